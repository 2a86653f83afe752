/*
 * Decides whether the battle is over and who lost it, then hands the winner to HandleEndGame. A
 * check first lets abilities and the next enemy wave act, since either may change the answer, and
 * only then looks for a losing team. A retreat or an ability's verdict is noted in the battle's
 * fields and takes effect through that same check. Once the battle has ended or waits for a war
 * ruling, further checks answer true and do nothing more.
 */
#include <algorithm>
#include <optional>

#include "battle/abilities/activation_records.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/win_condition.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// An ability's verdict comes before a retreat, and the enemy's fall before the player's.
std::optional<int> FindLosingTeam(const GameModeGameBoard& battle) {
    // A manual end that names no team is no verdict, and the usual tests below decide.
    if (battle.shouldEndBattleManually && battle.manualLosingTeam != TeamType::None) {
        return static_cast<int>(battle.manualLosingTeam);
    }
    if (battle.retreat) {
        return kPlayerTeam;
    }
    // Some win conditions forbid downing the foes, so clearing the board can lose the battle for
    // the player.
    if (battle.IsEntireTeamDownIncludeHorde(kEnemyTeam)) {
        const bool hadToSpareThem =
            battle.winCondition.IsValid() && battle.winCondition.winCondition->playerDefeatedIfEnemiesDowned;
        return hadToSpareThem ? kPlayerTeam : kEnemyTeam;
    }
    return battle.IsEntireTeamDown(kPlayerTeam) ? std::optional(kPlayerTeam) : std::nullopt;
}

void AppendIdentifiers(const std::vector<Character*>& characters, std::vector<std::string>& identifiers) {
    std::ranges::transform(characters, std::back_inserter(identifiers), &Character::GetIdentifier);
}

}  // namespace

bool GameModeGameBoard::CheckForAndHandleEndGame() {
    const auto isOver = [&] { return gameEnded || awaitingWarRuling; };
    if (isOver()) {
        return true;
    }
    // The flag keeps a check made from within these abilities from firing them again without end.
    // A retreat or a manual end skips them, so that they cannot act on a battle already being
    // closed.
    if (!inCheckEndGameEventStack && !retreat && !shouldEndBattleManually) {
        inCheckEndGameEventStack = true;
        ActivateEventAbilities(GameBoardEventType::CheckEndGame, -1, -1, true);
        inCheckEndGameEventStack = false;
    }
    // The abilities of either step make checks of their own.
    if (!isOver()) {
        TryTagInNextHordeWaveOrWaveEnemy(true);
    }
    if (isOver()) {
        return true;
    }
    const std::optional<int> loser = FindLosingTeam(*this);
    // A team waiting for a character change is not beaten yet; a later check decides.
    if (!loser || (IsValidIndex(hasPendingCharacterChange, *loser) && hasPendingCharacterChange[*loser])) {
        return false;
    }

    // Noted before the two fields are reset below, because the puzzle's banner still asks how the
    // battle was won.
    endedByAbilityVerdict = shouldEndBattleManually && manualLosingTeam != TeamType::None;
    shouldEndBattleManually = false;
    manualLosingTeam = TeamType::None;
    abilityFollowUps.clear();
    ownerEffectActivations.clear();
    postAbilityFireActivations.clear();
    randomAbilityFires.clear();
    ClearExpiredTileCreationLogs();
    ClearStatusExpirations();
    if (!isOver()) {
        HandleEndGame(GetOpposingTeam(*loser), false);
    }
    return true;
}

bool GameModeGameBoard::WillGameEnd() const {
    if (IsEntireTeamDown(kPlayerTeam)) {
        return true;
    }
    // Waves count from 0, so with three of them the last is 2. On an earlier wave the battle can
    // only end if no horde characters are left to come.
    const int lastWave = GetNumHordeWaves(kEnemyTeam) - 1;
    if (!IsHordeMission() || currentHordeWave == lastWave) {
        return IsEntireTeamDown(kEnemyTeam);
    }
    return currentHordeWave > lastWave || GetNumHordeCharactersLeft(kEnemyTeam) == 0;
}

void GameModeGameBoard::RetreatEvent() {
    if (gameEnded || awaitingWarRuling) {
        return;
    }
    // Set before the check, which reads it to name the player's team as the loser.
    retreat = true;
    CheckForAndHandleEndGame();
    UpdateTeamCharacterProgress(kPlayerTeam, gameEnded, retreat);
    if (const auto player = CurrentPlayerOrNull()) {
        player->SaveToSaveGame(0, false);
    }
}

// Only records the verdict; the battle ends at the next CheckForAndHandleEndGame.
void GameModeGameBoard::SetShouldEndBattleManually(TeamType losingTeam) {
    manualLosingTeam = losingTeam;
    shouldEndBattleManually = true;
}

// Adds to the list without emptying it first, as does its counterpart for the enemies.
void GameModeGameBoard::ListPlayerCharacterIDs(std::vector<std::string>& vCharacterIDs) const {
    AppendIdentifiers(playerChars, vCharacterIDs);
}

void GameModeGameBoard::ListEnemyCharacterIDs(std::vector<std::string>& vCharacterIDs) const {
    AppendIdentifiers(enemyChars, vCharacterIDs);
}

}  // namespace tsr
