#include <algorithm>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "battle/board/ftue_active_step_native_state.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/board/tutorial_limits.h"
#include "battle/rules/ending/team_up_drops.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/color_type.h"
#include "content/records/tile_sub_type.h"
#include "engine/host/script.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/view/game_board.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

// The steps with which a script plays a battle, by touch as the player does.
namespace tsr {
namespace {

constexpr float kLongestTurnSeconds = 300;

bool IsBattleOver() {
    const BattleFlow* flow = BattleFlow::Current();
    return !flow || flow->HasGameEnded();
}

std::string WhyNoBattle() {
    return BattleFlow::Current() && GameBoard::FrontEnd() ? "" : "No battle is open.";
}

// A battle step waits as any step does for the battle to open, and then as long as a turn may take for its move.
Routine AwaitBattle() {
    co_await Script::Await(WhyNoBattle);
}

// A count of moves, from 1 up.
int MovesOf(const ScriptLine& line) {
    const int moves = line.Integer(0);
    if (moves < 1) {
        Script::Fail(fmt::format("autoplay plays 1 move or more, not {}.", moves));
    }
    return moves;
}

std::string WhyNoMove() {
    const BattleFlow* flow = BattleFlow::Current();
    if (!flow || !GameBoard::FrontEnd()) {
        return "No battle is open.";
    }
    return flow->IsQueueEmpty() && flow->AcceptingInput() ? "" : "The battle is at " + flow->DescribeFrontCommand();
}

// The buttons with which a lesson's panel waits for the player to read it and go on.
constexpr const char* kLessonContinueButtons[] = {"infoTapToContinue", "narrativeTapToContinue",
                                                  "infoWithArtTapToContinue"};

// The lesson's button that can be pressed now, if one shows.
const char* LessonWaitingToContinue() {
    for (const char* name : kLessonContinueButtons) {
        for (const SceneObject* node : Script::VisibleNodes(name)) {
            const Selectable* button = node->GetComponent<Selectable>();
            if (button && button->IsEnabled() && button->IsInteractable()) {
                return name;
            }
        }
    }
    return nullptr;
}

// The lesson's step on screen now, if any: a tap on its button moves the lesson on to another.
const void* CurrentLessonStep() {
    const Sequence* lesson = FTUESettingsManager::GetActiveSequence();
    return lesson ? static_cast<const void*>(lesson->GetCurrentStep()) : nullptr;
}

// Taps on through the lesson's panels, one after another, as the player reads them before the next move.
Routine ContinueLessons() {
    while (const char* name = LessonWaitingToContinue()) {
        const void* step = CurrentLessonStep();
        co_await Script::TapAt(co_await Script::ReachablePoint(name));
        co_await Script::Await([name, step] {
            return CurrentLessonStep() == step && LessonWaitingToContinue() == name
                       ? fmt::format("The lesson stays at \"{}\" after its tap.", name)
                       : "";
        });
    }
}

// Empty when a touch on the tile reaches the board, and not a panel over it that it would press instead.
std::string TileCover(TileLocation tile) {
    const GameBoard* board = GameBoard::FrontEnd();
    if (!board) {
        return "No battle is open.";
    }
    const Hit hit = CanvasSystem::TopHitAt(board->GetTilePixel(tile));
    if (hit.object && hit.object->GetTransform().IsChildOf(&board->GetTransform())) {
        return "";
    }
    return fmt::format("The tile at {} {} is covered by {}.", tile.Col(), tile.Row(),
                       hit.object ? hit.object->Path() : std::string("nothing of the board"));
}

// The move that a lesson forces, or else the one that the game hints.
std::pair<TileLocation, TileLocation> NextMove() {
    if (const FTUEActiveStepNativeState* step = CurrentTutorialStep(); step && step->ValidMatchLocIsSet()) {
        return {step->validMatchLoc1, step->validMatchLoc2};
    }
    return Deref(BattleFlow::Current()->GetGameBoard()).currentHintSwapTiles;
}

Routine Drag(TileLocation from, TileLocation to) {
    co_await Script::Await([from] { return TileCover(from); });
    const GameBoard& board = Deref(GameBoard::FrontEnd());
    co_await Script::DragBetween(board.GetTilePixel(from), board.GetTilePixel(to));
}

const ScriptStep kSwap("swap", [](ScriptLine line) -> Routine {
    co_await AwaitBattle();
    co_await Script::Await(WhyNoMove, kLongestTurnSeconds);
    co_await Drag({line.Integer(0), line.Integer(1)}, {line.Integer(2), line.Integer(3)});
});

// What a fixed wait after a move or an ability would guess at: the board has settled and the player may move again, or
// the battle has ended.
const ScriptStep kWaitTurn("wait-turn", [](ScriptLine) -> Routine {
    co_await AwaitBattle();
    co_await Script::Await([] { return IsBattleOver() ? "" : WhyNoMove(); }, kLongestTurnSeconds);
});

// With a number, it stops after so many moves. It plays as a player who has switched on the option to fire abilities
// without choosing their targets, so that the game fires them as each turn opens.
const ScriptStep kAutoplay("autoplay", [](ScriptLine line) -> Routine {
    const int maxMoves = line.ArgumentCount() > 0 ? MovesOf(line) : 2000;
    co_await AwaitBattle();
    const bool hadAutoFire = CurrentPlayer().ShouldAutoFireAbilities();
    CurrentPlayer().SetAutoFireAbilities(true);
    // A battle that an ability has just won is already played to its end.
    co_await Script::Await([] { return IsBattleOver() ? "" : WhyNoMove(); }, kLongestTurnSeconds);
    for (int move = 0; move < maxMoves && !IsBattleOver(); ++move) {
        co_await ContinueLessons();
        const auto [from, to] = NextMove();
        co_await Drag(from, to);
        co_await Script::Await([] { return IsBattleOver() ? "" : WhyNoMove(); }, kLongestTurnSeconds);
    }
    CurrentPlayer().SetAutoFireAbilities(hadAutoFire);
    if (line.ArgumentCount() == 0 && !IsBattleOver()) {
        Script::Fail("The battle does not end.");
    }
});

// A touch on one tile, as a prompt that asks for a tile wants it.
const ScriptStep kTapTile("tap-tile", [](ScriptLine line) -> Routine {
    const TileLocation tile{line.Integer(0), line.Integer(1)};
    co_await AwaitBattle();
    co_await Script::Await([tile] { return TileCover(tile); });
    co_await Script::TapAt(Deref(GameBoard::FrontEnd()).GetTilePixel(tile));
});

#if TSR_DEVELOPER
// The tiles of the special kind that a step names, row by row from the top left.
std::vector<TileLocation> SpecialTilesOf(const ScriptLine& line) {
    const std::optional<TileSubType> kind = ParseEnum<TileSubType>(line.Word(0));
    if (!kind || *kind == TileSubType::None) {
        Script::Fail(fmt::format("\"{}\" is no kind of special tile.", line.Word(0)));
        return {};
    }
    const GameBoardTileBoard& grid = Deref(BattleFlow::Current()->GetGameBoard()).GetBoard();
    std::vector<TileLocation> found;
    for (const TileLocation loc : grid.Locations()) {
        if (grid.At(loc).GetSubTypes().HasSubType(*kind)) {
            found.push_back(loc);
        }
    }
    if (found.empty()) {
        Script::Fail(fmt::format("No tile on the board is of the kind {}.", line.Word(0)));
    }
    return found;
}

// Whether, after the tiles at `a` and `b` change places, the tile then at `loc` stands in a line of three of its colour
// or more.
bool InALineAfterSwap(const GameBoardTileBoard& grid, TileLocation a, TileLocation b, TileLocation loc) {
    const auto colorAt = [&](TileLocation at) { return grid.At(at == a ? b : at == b ? a : at).GetColor(); };
    const ColorType color = colorAt(loc);
    for (const auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int line = 1;
        for (const int sign : {1, -1}) {
            for (TileLocation at(loc.Col() + sign * dx, loc.Row() + sign * dy);
                 grid.IsValidLocation(at) && colorAt(at) == color;
                 at = TileLocation(at.Col() + sign * dx, at.Row() + sign * dy)) {
                ++line;
            }
        }
        if (line >= 3) {
            return true;
        }
    }
    return false;
}

// Reaches the first tile of a special kind with a touch, or with the mouse alone: to read its panel, say.
Routine ReachSpecialTile(ScriptLine line, bool touch) {
    co_await AwaitBattle();
    co_await Script::Await(WhyNoMove, kLongestTurnSeconds);
    const std::vector<TileLocation> tiles = SpecialTilesOf(line);
    if (tiles.empty()) {
        co_return;
    }
    const TileLocation tile = tiles.front();
    co_await Script::Await([tile] { return TileCover(tile); });
    const Vec2 point = Deref(GameBoard::FrontEnd()).GetTilePixel(tile);
    co_await (touch ? Script::TapAt(point) : Script::HoverAt(point));
}

const ScriptStep kTapSpecial("tap-special", [](ScriptLine line) { return ReachSpecialTile(line, true); });
const ScriptStep kHoverSpecial("hover-special", [](ScriptLine line) { return ReachSpecialTile(line, false); });

// Makes the first swap, row by row from the top left, that puts a tile of a special kind in a line.
const ScriptStep kMatchSpecial("match-special", [](ScriptLine line) -> Routine {
    co_await AwaitBattle();
    co_await Script::Await(WhyNoMove, kLongestTurnSeconds);
    const std::vector<TileLocation> special = SpecialTilesOf(line);
    const GameBoardTileBoard& grid = Deref(BattleFlow::Current()->GetGameBoard()).GetBoard();
    for (const TileLocation a : grid.Locations()) {
        for (const TileLocation b : {TileLocation(a.Col() + 1, a.Row()), TileLocation(a.Col(), a.Row() + 1)}) {
            const auto lined = [&](TileLocation loc) {
                return InALineAfterSwap(grid, a, b, loc == a ? b : loc == b ? a : loc);
            };
            if (grid.IsValidLocation(b) && std::ranges::any_of(special, lined)) {
                co_await Drag(a, b);
                co_return;
            }
        }
    }
    if (!special.empty()) {
        Script::Fail(fmt::format("No swap puts a tile of the kind {} in a line.", line.Word(0)));
    }
});

// team-up-roll ROLL: the next draw of a team-up after a win comes out as that roll, from 0 (one drops) to 1 (none).
const ScriptStep kTeamUpRoll("team-up-roll", [](ScriptLine line) -> Routine {
    FixNextTeamUpDropRoll(static_cast<float>(line.Number(0, 0, 1)));
    co_return;
});

// Fills the pool of every colour of a team (the player's by default) to its cap, so that each ability can be cast.
const ScriptStep kCharge("charge", [](ScriptLine line) -> Routine {
    const int side = line.ArgumentCount() > 0 ? line.Integer(0) : 0;
    co_await AwaitBattle();
    co_await Script::Await(WhyNoMove, kLongestTurnSeconds);
    Team* found = Deref(BattleFlow::Current()->GetGameBoard()).GetTeam(side);
    if (!found) {
        Script::Fail(fmt::format("The battle has no team {}.", side));
        co_return;
    }
    Team& team = *found;
    for (const ColorType color : ColorTypeC::kAPColors) {
        team.SetTeamActionPointsForColor(color, team.GetAPCapForColor(color), false, true);
    }
    team.FlushCacheUINotifications(true);
    co_await NextFrame();
});

// At the player's turn, does `change` to each standing character of the team, and shows what it did.
Routine ChangeStanding(int side, std::function<void(Character&)> change) {
    co_await AwaitBattle();
    co_await Script::Await(WhyNoMove, kLongestTurnSeconds);
    Team* found = Deref(BattleFlow::Current()->GetGameBoard()).GetTeam(side);
    if (!found) {
        Script::Fail(fmt::format("The battle has no team {}.", side));
        co_return;
    }
    for (Character* character : std::vector(found->GetCharacters())) {
        if (character && !character->IsDowned()) {
            change(*character);
        }
    }
    found->FlushCacheUINotifications(true);
    co_await NextFrame();
}

// The team (the foes' by default) and the health of a step that changes health.
std::pair<int, int> TeamAndHealth(const ScriptLine& line) {
    const bool named = line.ArgumentCount() > 1;
    return {named ? line.Integer(0) : 1, line.Integer(named ? 1 : 0)};
}

// Lowers each standing character of a team (the foes' by default) to at most that health, so that a battle's outcome
// does not hang on the draw.
const ScriptStep kWound("wound", [](ScriptLine line) -> Routine {
    const auto [side, health] = TeamAndHealth(line);
    if (health < 1) {
        Script::Fail("A wound leaves at least 1 health.");
    }
    co_await ChangeStanding(side, [health](Character& character) {
        // Through the maximum's change, which tells the screen of the new health as a blow's does.
        if (character.GetHealthMin() > health) {
            character.ModifyHealthMax(0, health - character.GetHealthMin());
        }
    });
});

// Raises each standing character of a team (the foes' by default) to at least that health, its maximum with it, so
// that a battle lasts as long as a script needs it to, whatever its content's levels.
const ScriptStep kFortify("fortify", [](ScriptLine line) -> Routine {
    const auto [side, health] = TeamAndHealth(line);
    if (health < 1) {
        Script::Fail("A fortified character has at least 1 health.");
    }
    co_await ChangeStanding(side, [health](Character& character) {
        if (character.GetHealthMin() < health) {
            character.ModifyHealthMax(std::max(health - character.GetHealthMax(), 0),
                                      health - character.GetHealthMin());
        }
    });
});
#endif

}  // namespace
}  // namespace tsr
