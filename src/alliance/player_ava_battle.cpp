#include "alliance/ava_battle.h"
#include "engine/base/log.h"
#include "save/player_data.h"

namespace tsr {

// The player's record keeps only the id of the attack under way in the alliance war; the forms that take the war's
// battle record, which the alliance keeps, stand beside it.

void PlayerData::SetAvABattle(const std::shared_ptr<AVABattle>& battle) {
    if (!battle || !battle->Validate(true)) {
        return;
    }
    if (!activeAVABattleId.empty()) {
        Log::Error("SetAvABattle - still has an active battle!");
    }
    activeAVABattleId = battle->BattleId;
    SaveToSaveGame();
}

void PlayerData::ClearAvABattle(const std::shared_ptr<AVABattle>& battle) {
    if (battle) {
        ClearAvABattle(std::string_view(battle->BattleId));
    }
}

}  // namespace tsr
