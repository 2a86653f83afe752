/*
 * Runs a whole battle without a screen by feeding made-up fighters, a board and drops to the
 * game's own flow. The set-up becomes content files and a filled game state; the flow then loads
 * from them and is advanced frame by frame until its queue is empty. Player actions go to the
 * rules and the flow, and most run the queue out before they return, whereas a swap leaves that to
 * the caller. The state must be filled before the flow loads.
 */
#include "support/test_battle.h"

#include <stdexcept>

#include "battle/abilities/ability.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_grid.h"

namespace tsr {
namespace {

// 36,000 frames, ten minutes of play at sixty frames a second. RunUntilIdle gives up after that
// many.
constexpr int kMaxFramesUntilIdle = 10 * 60 * 60;

using BattleFiles = std::vector<std::pair<std::string, std::string>>;

std::string LevelsOf(const TestFighter& fighter) {
    // A colour's own damage wins over the general one: damage 10 with Red set to 50 gives 50 for
    // red and 10 for the rest.
    const auto strength = [&](ColorType color) {
        const auto special = fighter.colorDamage.find(color);
        return special != fighter.colorDamage.end() ? special->second : fighter.damage;
    };
    using enum ColorType;
    // Each stat becomes a list of one value, which suits a fighter whose maxLevel is 1.
    const std::pair<const char*, int> stats[] = {
        {"strengthWhite", strength(White)},
        {"strengthRed", strength(Red)},
        {"strengthBlue", strength(Blue)},
        {"strengthGreen", strength(Green)},
        {"strengthPurple", strength(Purple)},
        {"strengthBlack", strength(Black)},
        {"resourcefulness", strength(Auxiliary)},
        {"precision", 1},
        {"matchDamageFactor", 1},
        {"healthFactor", 1},
        {"abilityDamageFactor", 1},
        {"effectiveLevel", 1},
        {"xpNeededForLevel", 100},
        {"minutesForFullHealthRecovery", 60},
    };
    // The outer object stays open here; each stat adds itself with a leading comma, and the last
    // line closes it. Health 1000 with a fraction of 0.5 is written as 1000.5.
    std::string json = fmt::format(R"({{"name": "{}", "maxLevel": 1, "maxHP": {{"BaseValues": [{}]}})", fighter.id,
                                   static_cast<float>(fighter.health) + fighter.healthFraction);
    for (const auto& [name, value] : stats) {
        json += fmt::format(R"(, "{}": {{"BaseValues": [{}]}})", name, value);
    }
    return json + "}";
}

// A catalogue of nothing but the two teams.
BattleFiles ContentFor(const TestBattleSetUp& setUp) {
    // Shipped fighters already have their definitions, so no catalogue or fighter file is made for
    // them.
    if (setUp.shipped) {
        return {};
    }
    BattleFiles files = {
        {"characters/catalogue.json", R"({"definitionsFolder": "fighters", "MaxAbilitySlotsCharacter": 3})"}};
    // Heroes and foes alike are written to the foes folder. An id used in both teams gives two
    // entries with the same path, so fighters that differ need different ids.
    for (const auto* team : {&setUp.heroes, &setUp.foes}) {
        for (const TestFighter& fighter : *team) {
            files.emplace_back(fmt::format("fighters/levels/{}.json", fighter.id), LevelsOf(fighter));
            // The separating comma is added only when there are extra members, as a trailing comma
            // would break the JSON.
            files.emplace_back(fmt::format("fighters/foes/{}.json", fighter.id),
                               fmt::format(R"({{"Name": "{}", "CanSwapTiles": true{}{}}})", fighter.id,
                                           fighter.members.empty() ? "" : ", ", fighter.members));
        }
    }
    return files;
}

// An empty id stands for a slot that the team does not fill, so a team may have fewer than three
// fighters.
std::string IdAt(const std::vector<TestFighter>& team, int slot) {
    return IsValidIndex(team, slot) ? team[slot].id : std::string();
}

// The heroes enter as loaned characters, so they need not belong to any player's roster. Only the
// first three of each team are used.
void LineUpTeams(const TestBattleSetUp& setUp, GameStateData& state) {
    state.gameBoardLoanedCharacterIdentifier0 = IdAt(setUp.heroes, 0);
    state.gameBoardLoanedCharacterIdentifier1 = IdAt(setUp.heroes, 1);
    state.gameBoardLoanedCharacterIdentifier2 = IdAt(setUp.heroes, 2);
    state.gameBoardLoanedCharacterEffectiveLevelOverrides = {1, 1, 1};
    state.gameBoardLoanedCharacter0AbilityStartingSetIndexes =
        state.gameBoardLoanedCharacter1AbilityStartingSetIndexes =
            state.gameBoardLoanedCharacter2AbilityStartingSetIndexes = {0, 0, 0};
    state.gameBoardLoanedCharacter0AbilityLevels = state.gameBoardLoanedCharacter1AbilityLevels =
        state.gameBoardLoanedCharacter2AbilityLevels = {1, 1, 1};

    state.gameBoardEnemyCharacter0 = IdAt(setUp.foes, 0);
    state.gameBoardEnemyCharacter1 = IdAt(setUp.foes, 1);
    state.gameBoardEnemyCharacter2 = IdAt(setUp.foes, 2);
    const auto costumeAt = [&](int slot) { return IsValidIndex(setUp.foes, slot) ? setUp.foes[slot].costume : ""; };
    state.gameBoardEnemyCharacterCostume0 = costumeAt(0);
    state.gameBoardEnemyCharacterCostume1 = costumeAt(1);
    state.gameBoardEnemyCharacterCostume2 = costumeAt(2);
    state.gameBoardEnemyCharacter0AbilityLevels = state.gameBoardEnemyCharacter1AbilityLevels =
        state.gameBoardEnemyCharacter2AbilityLevels = {1, 1, 1};
}

}  // namespace

// Members are built in the order of their declaration, not of this list: the content comes before
// the engine, and the engine before the state spawned in it. The flow is declared last, so it is
// destroyed first, while the state and engine still exist. Keep that order in the class.
TestBattle::TestBattle(const TestBattleSetUp& setUp)
    : seed(setUp.seed), content(ContentFor(setUp)), engine(setUp.seed), state(engine.Spawn<GameStateData>()) {
    Prepare(setUp, state);
    if (setUp.start) {
        Start();
    }
}

void TestBattle::DrawOn(BattleView* view) {
    // The screen shows the player's options and points.
    if (!PlayerDataLoader::GetInstance()) {
        // Spawned only when there is no loader yet, so a second call keeps the player data already
        // there.
        engine.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
    }
    flow.SetView(view);
}

void TestBattle::Start() {
    flow.Load();
    RunUntilIdle();
}

void TestBattle::Restart(std::string_view board, std::string_view drops) {
    // First, as the end of a battle forgets its board.
    flow.Dispose();
    SetBoard(state, board, drops);
    Start();
}

BattleFiles TestBattle::FilesFor(const TestBattleSetUp& setUp) {
    return ContentFor(setUp);
}

bool TestBattle::RunWindowUntilIdle(TestEngine& engine, const BattleFlow& flow) {
    // One step is taken before the queue is looked at, so work that this frame queues is waited
    // for too.
    engine.Step();
    for (int frame = 0; frame < 10'000 && !flow.IsQueueEmpty(); ++frame) {
        engine.Step();
    }
    return flow.IsQueueEmpty();
}

void TestBattle::Prepare(const TestBattleSetUp& setUp, GameStateData& state) {
    LineUpTeams(setUp, state);
    SetBoard(state, setUp.board, setUp.drops);
}

// An empty board leaves the size and the tiles of the state alone. Both lists are appended to, so
// anything left in them from an earlier battle would come before the new tiles.
void TestBattle::SetBoard(GameStateData& state, std::string_view board, std::string_view drops) {
    if (!board.empty()) {
        const GameBoardTileBoard grid = MakeGrid(board);
        state.gameBoardCols = grid.GetNumCols();
        state.gameBoardRows = grid.GetNumRows();
        for (const TileLocation loc : grid.Locations()) {
            // Board tiles are stored by the name of their type, whereas the drops below are stored
            // as the type itself.
            state.gameBoardTileSetup.push_back(HString::Create(EnumUtils::ToSubstring(grid.At(loc).GetTileType())));
        }
    }
    for (const char letter : drops) {
        // A letter's position in kTileLetters is the number of its tile type, so each drop must be
        // one of those letters. Board() makes the same conversion the other way.
        state.gameBoardTileDropList.push_back(static_cast<TileType>(kTileLetters.find(letter)));
    }
}

void TestBattle::AnswerAbilityInput() {
    // The locations are gathered before any is answered, as answering runs the battle and may
    // change the board.
    std::vector<TileLocation> blue;
    for (const TileLocation loc : Rules().GetBoard().Locations()) {
        if (Tile(loc).GetTileType() == TileType::Blue) {
            blue.push_back(loc);
        }
    }
    AnswerAbilityInput(blue);
}

// The tile prompt and the panel are checked one after the other, so an ability that asks for tiles
// and then for a choice gets both answers in one call. When nothing is asked for, this does
// nothing.
void TestBattle::AnswerAbilityInput(std::span<const TileLocation> tiles) {
    if (flow.IsWaitingForTiles()) {
        for (const TileLocation loc : tiles) {
            flow.SelectedTile(loc.Col(), loc.Row(), false, false);
            // The queue runs after every tile, so each selection is dealt with before the next is
            // made.
            RunUntilIdle();
        }
        flow.SelectedConfirmTilePrompt();
        RunUntilIdle();
    }
    if (flow.IsWaitingForPanel()) {
        const Ability& pending = *flow.GetPendingInputAbility();
        if (pending.GetCharacterChoiceInputType() != CharacterChoiceInputType::None) {
            flow.SelectedCharacterChoiceInput("1");
        } else if (pending.GetPatternInputType() != PatternInputType::None) {
            for (int sign = 0; sign < pending.GetBaseData()->GetPatternLength(); ++sign) {
                // The choices wrap round when the pattern is longer than their number: five signs
                // from three choices are 0, 1, 2, 0, 1.
                flow.AddSelectedPatternChoice(sign % Count(pending.GetBaseData()->GetPatternInputChoices()));
            }
            flow.SelectedPatternInput();
        } else {
            flow.SelectedEffectSetChoiceInput("1");
        }
        RunUntilIdle();
    }
}

GameBoardTile& TestBattle::Tile(TileLocation loc) {
    return Rules().GetBoard().At(loc);
}

std::string TestBattle::Board() {
    std::string text;
    for (const TileLocation loc : Rules().GetBoard().Locations()) {
        // A slash goes before the first column of every row but the top one, which relies on the
        // locations coming row by row. The text has the form that a set-up's board takes, so the
        // two can be compared directly.
        if (loc.Col() == 0 && loc.Row() > 0) {
            text += '/';
        }
        text += At(kTileLetters, static_cast<int>(Tile(loc).GetTileType()));
    }
    return text;
}

int TestBattle::AP(ColorType color, int team) {
    return Deref(Rules().GetTeam(team)).GetTeamActionPointsForColor(color);
}

void TestBattle::SetAP(ColorType color, int amount, int team) {
    Deref(Rules().GetTeam(team)).SetTeamActionPointsForColor(color, amount, false, false);
    // Lets whatever the change of points sets off finish before the test looks at the battle.
    RunUntilIdle();
}

SwapResult TestBattle::Swap(TileLocation from, TileLocation to) {
    // A swap made while the battle is busy is a mistake in the test, so it throws instead of being
    // dropped.
    if (!flow.AcceptingInput()) {
        throw std::logic_error("The battle takes no input now");
    }
    // The rules make the swap first, and the flow is then told of both tiles whatever the result,
    // so a test of a refused swap should look at the returned value.
    const SwapResult result = Rules().ValidateAndSwapTiles(from, to, SwapType::PlayerSwapDrag, true, true);
    flow.SelectedTile(from.Col(), from.Row(), true, false);
    flow.SelectedTile(to.Col(), to.Row(), true, false);
    return result;
}

void TestBattle::MakeBestMove() {
    Rules().InternalFindAndSendMoveHint({0, 0}, true, false);
    // The hint search leaves its answer in the rules. It is copied out here, so the swap cannot
    // alter the locations while it uses them.
    const auto [from, to] = Rules().currentHintSwapTiles;
    Swap(from, to);
}

void TestBattle::RunUntilIdle() {
    for (int frame = 0; frame < kMaxFramesUntilIdle; ++frame) {
        // At least one frame is played, even when the queue is already empty. Only the flow
        // advances; the engine is not stepped.
        flow.Update(Engine::kVirtualFrame);
        if (flow.IsQueueEmpty()) {
            return;
        }
    }
    throw std::runtime_error(fmt::format("The battle of seed {} is stuck at {}", seed, flow.DescribeFrontCommand()));
}

}  // namespace tsr
