#include "app/ui/async_player_message_manager.h"

#include "app/ui/ui_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(AsyncPlayerMessageManager, Component) {}

void AsyncPlayerMessageManager::EnqueueMessage(PlayerMessage message) {
    messages.push_back(std::move(message));
}

const PlayerMessage& AsyncPlayerMessageManager::GetNextMessage() const {
    if (messages.empty()) {
        ThrowMisuse("There is no player message to show");
    }
    return messages.front();
}

void AsyncPlayerMessageManager::PopMessage() {
    if (!messages.empty()) {
        messages.pop_front();
    }
}

bool AsyncPlayerMessageManager::TryShowMessage() {
    if (messages.empty()) {
        return false;
    }
    const GameStateData* state = GameStateData::GetInstance();
    if (state && state->UIMessagePopupDisplayingMessage.value_or(false)) {
        return false;
    }
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player || !player->IsFeatureUnlocked(KelmFeature::Campaign) || !player->IsOldFTUEFinished()) {
        return false;
    }
    UIManager::TriggerTransition("MessagePopup");
    return true;
}

}  // namespace tsr
