#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "engine/files/folders.h"
#include "engine/scene/random.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/random_battles.h"
#include "support/recording_battle_view.h"
#include "support/test_abilities.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// Hundreds of seeded battles, each moment of which must stay as it was when the trace was written: a change that only
// makes the rules faster leaves every swap, match, point of damage and draw where it was. A difference is a fault of
// the change. The trace is written only where none exists yet, by running with TSR_WRITE_GOLDEN_TRACE=1.
constexpr int kTraceMaxMoves = 300;

engine::Path TraceFile() {
    return engine::Folders::ShippedData().parent_path() / "tests/battle/rules/golden_trace.txt";
}

// Where a stream stands, without moving it.
unsigned NextDraw(const Random& stream) {
    Random copy = stream;
    return static_cast<unsigned>(copy.Range(0, 1 << 30));
}

std::string DescribeBoard(const GameBoardTileBoard& board) {
    std::string text;
    for (const TileLocation loc : board.Locations()) {
        const GameBoardTile& tile = board.At(loc);
        const TileTypeStruct& types = tile.GetFullType();
        text += fmt::format("{}", static_cast<int>(types.type));
        if (types.IsSpecial() || types.IsFrozen() || tile.GetOwnerTeamIndex() != -1) {
            text += fmt::format("[{} {} {} {} {}]", types.id, static_cast<int>(types.frozen), tile.GetOwnerTeamIndex(),
                                tile.GetCounterTurnsLeft(), types.cloakSubType);
            for (const TileSubType subType : types.subTypes.GetAllSubTypes()) {
                text += fmt::format(" {}", static_cast<int>(subType));
            }
        }
        text += ',';
    }
    return text;
}

// One moment of a battle, in full. The trace keeps only its digest.
std::string DescribeMoment(TestBattle& battle, std::string_view move) {
    GameModeGameBoard& rules = battle.Rules();
    std::string text = fmt::format("turn {} team {} move {} ended {}\nboard {}\n", rules.GetTotalTurnsSinceInit(),
                                   rules.GetCurrentTeamIndex(), move, rules.gameEnded, DescribeBoard(rules.GetBoard()));
    std::vector<Character*> characters;
    rules.ListAllCharacters(characters);
    for (const Character* character : characters) {
        text += fmt::format("{} {}/{}/{} {}; ", character->GetTeamIndex(), character->GetHealthMin(),
                            character->GetTempTotalHealth(), character->GetHealthMax(),
                            static_cast<int>(character->GetStatus()));
    }
    text += "\nAP";
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (const ColorType color : ColorTypeC::kAPColors) {
            text += fmt::format(" {}", battle.AP(color, team));
        }
    }
    return text + fmt::format("\nstreams {} {}", NextDraw(Random::Rules()), NextDraw(Random::Decoration()));
}

// FNV-1a, cut to 32 bits: enough to tell one moment from another.
std::string Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return fmt::format("{:08x}", static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

std::string SwapText(TileLocation from, TileLocation to) {
    return fmt::format("{},{}>{},{}", from.Col(), from.Row(), to.Col(), to.Row());
}

// The moments of one battle: after each of the player's swaps has resolved, and whenever the player may move again,
// with the last swap that the enemy made.
struct Trace {
    std::vector<std::string> moments;
    std::string Line(std::string_view name) const {
        std::string line(name);
        for (const std::string& moment : moments) {
            line += ' ' + Digest(moment);
        }
        return line;
    }
};

// What the rules told a view since the moment before, in order, and then nothing more.
std::string TakeCalls(RecordingBattleView& view) {
    std::string text = "\nview";
    for (std::vector<std::string>* calls : {&view.calls, &view.tiles.calls}) {
        for (const std::string& call : *calls) {
            text += "\n" + call;
        }
        text += "\n--";
        calls->clear();
    }
    return text;
}

// A battle drawn on `view` adds to each moment what the view was told on the way to it.
Trace PlayBattle(TestBattle& battle, int seed, RecordingBattleView* view) {
    const auto moment = [&](std::string_view move) {
        std::string text = DescribeMoment(battle, move);
        return view ? text + TakeCalls(*view) : text;
    };
    Random::SeedStreams(seed);
    if (view) {
        TakeCalls(*view);
    }
    battle.Start();
    Trace trace;
    trace.moments.push_back(moment("start"));
    while (!battle.Rules().gameEnded && Count(trace.moments) < kTraceMaxMoves) {
        battle.MakeBestMove();
        const auto [from, to] = battle.Rules().currentHintSwapTiles;
        trace.moments.push_back(moment(SwapText(from, to)));
        battle.RunUntilIdle();
        const std::vector<TileLocation>& last = battle.Rules().lastSwappedLocs;
        trace.moments.push_back(moment(last.size() == 2 ? SwapText(At(last, 0), At(last, 1)) : std::string("none")));
    }
    return trace;
}

std::map<std::string, std::string> ReadTrace() {
    std::map<std::string, std::string> lines;
    std::ifstream in(TraceFile());
    for (std::string line; std::getline(in, line);) {
        lines[line.substr(0, line.find(' '))] = line;
    }
    return lines;
}

// Checks each battle against its line of the trace, naming the first moment that differs; or, when asked, adds it.
class Golden {
public:
    Golden() : expected(ReadTrace()), writing(std::getenv("TSR_WRITE_GOLDEN_TRACE") != nullptr) {}

    void Check(TestBattle& battle, const std::string& name, int seed, RecordingBattleView* view = nullptr) {
        SCOPED_TRACE(name);
        const Trace trace = PlayBattle(battle, seed, view);
        const std::string line = trace.Line(name);
        if (writing) {
            if (!expected.contains(name)) {
                std::ofstream(TraceFile(), std::ios::app) << line << '\n';
            }
            return;
        }
        ASSERT_TRUE(expected.contains(name)) << "not in the trace";
        std::istringstream words(expected.at(name));
        std::string word;
        words >> word;
        for (const std::string& moment : trace.moments) {
            ASSERT_TRUE(words >> word) << "the battle goes on past its end, at\n" << moment;
            ASSERT_EQ(word, Digest(moment)) << "the battle differs first at\n" << moment;
        }
        EXPECT_FALSE(words >> word) << "the battle ends early";
    }

private:
    std::map<std::string, std::string> expected;
    bool writing;
};

// Each runs ten battles of one pair of teams, as a player replays a mission.
class GoldenTrace : public testing::TestWithParam<int> {};

TEST(GoldenTrace, BattlesOfTheBenchmarksTeamsPlayAsTheyAlwaysHave) {
    Golden golden;
    using enum ColorType;
    TestBattle battle({.heroes = {{"hero", 500, 10, {{Red, 16}}}, {"hero1", 500, 10, {{Blue, 16}}}, {"hero2", 500}},
                       .foes = {{"foe", 500, 10, {{Green, 16}}}, {"foe1", 500, 10, {{Black, 16}}}, {"foe2", 500}},
                       .start = false});
    for (int seed = 1; seed <= 30 && !HasFailure(); ++seed) {
        golden.Check(battle, fmt::format("even-{}", seed), seed);
    }
}

TEST_P(GoldenTrace, BattlesOfRandomTeamsPlayAsTheyAlwaysHave) {
    Golden golden;
    const int teams = GetParam();
    TestBattle battle(RandomTeamsSetUp(teams));
    for (int i = 0; i < 10 && !HasFailure(); ++i) {
        golden.Check(battle, fmt::format("plain-{}-{}", teams, i), 1000 + teams * 10 + i);
    }
}

TEST_P(GoldenTrace, BattlesInWhichBothSidesFireTheirAbilitiesPlayAsTheyAlwaysHave) {
    Golden golden;
    const TestContent abilities(StockAbilityFiles());
    const int teams = GetParam();
    TestBattle battle(RandomTeamsWithAbilitiesSetUp(teams));
    battle.DrawOn(nullptr);  // For the player's record.
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < 10 && !HasFailure(); ++i) {
        golden.Check(battle, fmt::format("abilities-{}-{}", teams, i), 2000 + teams * 10 + i);
    }
}

TEST_P(GoldenTrace, BattlesOfTheGamesOwnCharactersPlayAsTheyAlwaysHave) {
    Golden golden;
    const int n = GetParam();
    TestBattle battle(ShippedTeamsSetUp(n));
    battle.DrawOn(nullptr);
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < 10 && !HasFailure(); ++i) {
        golden.Check(battle, fmt::format("shipped-{}-{}", n, i), 3000 + n * 10 + i);
    }
}

// Some of the same battles drawn on a screen, with every call that the screen gets: a step that the rules skip or
// take another way only where no view draws, or because nobody seems to listen, shows here and nowhere above. The
// calls carry the abilities' names and descriptions as shown: an edit of the game's texts or characters is a reason to
// write these lines again (delete them and run with TSR_WRITE_GOLDEN_TRACE=1), a change that only makes the rules
// faster never is.
void CheckDrawn(TestBattle& battle, const std::string& name, int firstSeed) {
    Golden golden;
    RecordingBattleView view;
    battle.DrawOn(&view);
    view.tiles.flow = &battle.Flow();
    CurrentPlayer().SetAutoFireAbilities(true);
    for (int i = 0; i < 3 && !testing::Test::HasFailure(); ++i) {
        golden.Check(battle, fmt::format("drawn-{}-{}", name, i), firstSeed + i, &view);
    }
}

TEST_P(GoldenTrace, BattlesInWhichBothSidesFireTheirAbilitiesShowOnAScreenWhatTheyAlwaysHave) {
    const TestContent abilities(StockAbilityFiles());
    TestBattle battle(RandomTeamsWithAbilitiesSetUp(GetParam()));
    CheckDrawn(battle, fmt::format("abilities-{}", GetParam()), 2000 + GetParam() * 10);
}

TEST_P(GoldenTrace, BattlesOfTheGamesOwnCharactersShowOnAScreenWhatTheyAlwaysHave) {
    TestBattle battle(ShippedTeamsSetUp(GetParam()));
    CheckDrawn(battle, fmt::format("shipped-{}", GetParam()), 3000 + GetParam() * 10);
}

INSTANTIATE_TEST_SUITE_P(Teams, GoldenTrace, testing::Range(1, 11));

}  // namespace
}  // namespace tsr
