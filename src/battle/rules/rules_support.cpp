/*
 * Holds small helpers for the battle rules: a random pick, a sort, an icon refresh, the seating of
 * a character who joins late, and a save. Each works on what its caller passes in or on global
 * services, and none keeps state of its own.
 */
#include "battle/rules/rules_support.h"

#include <climits>

#include "battle/board/events/notify_events.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/sort.h"
#include "engine/scene/random.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

// `count` must be above zero, because the remainder by zero is undefined. A draw of 17 with a
// count of 5 gives index 2.
int DrawIndex(int count) {
    return Random::Rules().Range(0, INT_MAX) % count;
}

// The sort is stable, so characters with equal health keep the order in which the caller listed
// them.
void SortGuardChoiceByTotalHealth(std::vector<Character*>& characters) {
    StableSortBy(characters, &Character::GetTempTotalHealth);
}

void RefreshTileIcons(GameModeGameBoard& battle, int nTeam) {
    if (nTeam == kPlayerTeam) {
        for (const ColorType color : ColorTypeC::kBasicColors) {
            battle.CalcAndSendUIForTileColorIconOpacity(color);
        }
    }
}

void SeatNewcomer(GameModeGameBoard& battle, Character& newcomer, int nTeam, int nChar) {
    newcomer.SetNotifyCharacterEvent(std::make_shared<GameBoardNotifyCharacterEvent>(&battle, nTeam, nChar));
    newcomer.SetPlayerInputRequestInterface(std::make_shared<GameBoardPlayerInputRequest>(&battle));
    newcomer.SetTeamAndCharIndex(nTeam, nChar);
    newcomer.SetOpposingTeam(battle.GetTeam(GameModeGameBoard::GetOpposingTeam(nTeam)));
    newcomer.SetCurrentMission(battle.missionIdentifier);
}

void SaveDuringBattle() {
    if (const auto player = CurrentPlayerOrNull()) {
        player->SaveToSaveGame(GameSettingsManager::settings().GetWaitBeforeCloudSaveInGameboardSeconds(), false);
    }
}

}  // namespace tsr
