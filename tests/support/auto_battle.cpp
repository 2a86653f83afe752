/*
 * Plays a mission's battle frame by frame, making a move whenever the board waits for one. Play
 * holds the shared loop, and the public players differ in the move they hand to it and in whether
 * abilities fire by themselves. The team, the mission and the result pass through GameStateData,
 * so FieldOwnHeroes has to run before the battle loads. Play clears the loaned heroes before it
 * starts the mission, so names set by LendTeam before that call do not last.
 */
#include "support/auto_battle.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/battle_type.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {

namespace {

// At 60 frames a second this is about 55 minutes of battle. A battle that gets stuck then comes
// back with `ended` false instead of looping forever.
constexpr int kMaxFrames = 200000;

// Called whenever the battle waits for the player's move.
using Mover = std::function<void(BattleFlow&, GameModeGameBoard&)>;

AutoBattleOutcome Play(TestGame& game, std::string_view missionId, const std::function<void(GameModeGameBoard&)>& atEnd,
                       const Mover& move) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // Loans and tiles of an earlier battle must not leak into this one. They are cleared before
    // the mission starts, so as not to wipe what the start itself sets.
    state.gameBoardLoanedCharacterIdentifier0.clear();
    state.gameBoardLoanedCharacterIdentifier1.clear();
    state.gameBoardLoanedCharacterIdentifier2.clear();
    state.gameBoardTileSetup.clear();
    // Without this, a win left by the battle before could be taken for a win of this one.
    state.gameBoardBattleResult = BattleResult::Unknown;
    Deref(MissionManager::GetInstance()).ForceStartMission(missionId);

    BattleFlow flow;
    flow.Load();
    GameModeGameBoard& rules = Deref(flow.GetGameBoard());
    for (int frame = 0; frame < kMaxFrames && !rules.gameEnded; ++frame) {
        flow.Update(1.0f / 60);
        // The update just made may have ended the battle, so the loop's condition has to be tested
        // again before a move.
        if (flow.IsQueueEmpty() && flow.AcceptingInput() && !rules.gameEnded) {
            move(flow, rules);
        }
    }
    // Taken before the extra second, so it tells whether the battle ended within the frame limit.
    // The result is read after that second.
    const bool ended = rules.gameEnded;
    game.RunFor(1);
    const AutoBattleOutcome outcome{ended, state.gameBoardBattleResult == BattleResult::Win,
                                    rules.GetPlayerTurnsSinceInit()};
    // The rules come from the flow, so they are read here and in the outcome above before the flow
    // is disposed of.
    if (atEnd) {
        atEnd(rules);
    }
    flow.Dispose();
    state.gameBoardMission.clear();
    return outcome;
}

void MakeSwap(BattleFlow& flow, GameModeGameBoard& rules, TileLocation from, TileLocation to) {
    // The rules get the swap first; then both tiles are selected in the flow, the starting one
    // before its target.
    rules.ValidateAndSwapTiles(from, to, SwapType::PlayerSwapDrag, true, true);
    flow.SelectedTile(from.Col(), from.Row(), true, false);
    flow.SelectedTile(to.Col(), to.Row(), true, false);
}

void MakeHintedSwap(BattleFlow& flow, GameModeGameBoard& rules) {
    // Copies the two tiles, so the move keeps its ends even if the swap gives the board a new
    // hint.
    const auto [from, to] = rules.currentHintSwapTiles;
    MakeSwap(flow, rules, from, to);
}

}  // namespace

void FieldOwnHeroes(const std::vector<std::string_view>& heroes) {
    PlayerData& player = CurrentPlayer();
    PlayerTeamDescriptionFromGameStateData team;
    int slot = 0;
    for (const std::string_view hero : heroes) {
        // An empty name takes up no slot: {"", "A"} puts A in slot 0.
        if (hero.empty()) {
            continue;
        }
        // Zero stands for no comic found. If the player has several of the same hero, the last one
        // in the list is used.
        int64_t comic = 0;
        for (const auto& owned : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
            if (owned->GetCharacterIdentifier() == hero) {
                comic = owned->GetInstanceID();
            }
        }
        // An award fills in the new comic's id, which the lines below need; a hero that can't be
        // awarded ends the test with an exception.
        if (comic == 0 && !player.SilentlyAwardCharacterComic(std::string(hero), nullptr, comic)) {
            throw std::runtime_error("no hero " + std::string(hero) + " to field");
        }
        Deref(player.GetCharacterProgressData(comic)).SetHealthToMax();
        team.SetComic(slot++, comic);
    }
    // Empties the slots that no hero took, so that no earlier team shows through.
    for (; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        team.RemoveChar(slot);
    }
    team.WriteToGameStateData();
}

void LendTeam(std::string_view first, std::string_view second, std::string_view third, int level,
              const std::vector<int>& abilityLevels) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.gameBoardLoanedCharacterIdentifier0 = first;
    state.gameBoardLoanedCharacterIdentifier1 = second;
    state.gameBoardLoanedCharacterIdentifier2 = third;
    state.gameBoardLoanedCharacterLevel0 = state.gameBoardLoanedCharacterLevel1 = state.gameBoardLoanedCharacterLevel2 =
        level;
    state.gameBoardLoanedCharacter0AbilityLevels = state.gameBoardLoanedCharacter1AbilityLevels =
        state.gameBoardLoanedCharacter2AbilityLevels = abilityLevels;
    // Resets the overrides of all three loans, so that none from an earlier loan outlives the new
    // level.
    state.gameBoardLoanedCharacterEffectiveLevelOverrides = {0, 0, 0};
}

AutoBattleOutcome PlayWithAbilities(TestGame& game, std::string_view missionId,
                                    const std::function<void(GameModeGameBoard&)>& atEnd) {
    PlayerData& player = CurrentPlayer();
    // The option belongs to the player and would outlast the battle, so its old value is put back
    // afterwards.
    const bool hadAutoFire = player.ShouldAutoFireAbilities();
    player.SetAutoFireAbilities(true);

    // With the option on, the rules fire what the team has charge for as each of its turns opens.
    const AutoBattleOutcome outcome = Play(game, missionId, atEnd, MakeHintedSwap);
    CurrentPlayer().SetAutoFireAbilities(hadAutoFire);
    return outcome;
}

AutoBattleOutcome PlayHintedSwaps(TestGame& game, std::string_view missionId,
                                  const std::function<void(GameModeGameBoard&)>& atEnd) {
    return Play(game, missionId, atEnd, MakeHintedSwap);
}

AutoBattleOutcome PlayHintedSwapsAfter(TestGame& game, std::string_view missionId, TileLocation from, TileLocation to,
                                       const std::function<void(GameModeGameBoard&)>& atEnd) {
    bool first = true;
    return Play(game, missionId, atEnd, [&](BattleFlow& flow, GameModeGameBoard& rules) {
        // The exchange gives true on the first move only, so the forced swap is made once and
        // hints take over. Capturing by reference works because Play has finished with the move
        // before it returns.
        if (std::exchange(first, false)) {
            MakeSwap(flow, rules, from, to);
        } else {
            MakeHintedSwap(flow, rules);
        }
    });
}

}  // namespace tsr
