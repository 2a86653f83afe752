/*
 * Collects what becomes known about the player in one shared latch and hands it to the player
 * record and to tracking when the latch executes. Storing the id or the player also triggers a
 * condition; a campaign or a device token is only stored, so neither brings about publishing by
 * itself.
 */
#include "services/player_identity_latch.h"

#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/tracking_manager.h"

namespace tsr {

PlayerIdentityLatch& PlayerIdentityLatch::Current() {
    static PlayerIdentityLatch& latch = []() -> PlayerIdentityLatch& {
        auto* made = new PlayerIdentityLatch;  // Lives as long as the process.
        made->Reset();
        return *made;
    }();
    return latch;
}

void PlayerIdentityLatch::ApplyGUID(std::string_view guid) {
    // Stored before the trigger, so that whatever the trigger sets off already finds the id.
    Current().GUID = guid;
    Current().Trigger(conditionPlayerGUID);
}

void PlayerIdentityLatch::ApplyPlayer(PlayerData& player) {
    Current().name = player.playerName;
    Current().spender = player.everSpentMoney;
    Current().Trigger(conditionPlayerData);
}

void PlayerIdentityLatch::ApplyCampaign(std::string_view campaign) {
    Current().deepLinkCampaigns.Add(std::string(campaign));
}

void PlayerIdentityLatch::ApplyDeviceToken(std::string_view token) {
    Current().deviceToken = token;
}

void PlayerIdentityLatch::Reset() {
    Latch::Reset({std::string(conditionPlayerData), std::string(conditionPlayerGUID)});
}

void PlayerIdentityLatch::Execute() {
    if (!deepLinkCampaigns.empty()) {
        // Works on a copy and empties the set first, so a campaign applied while these are being
        // recorded cannot disturb the loop.
        const std::vector<std::string> campaigns(deepLinkCampaigns.begin(), deepLinkCampaigns.end());
        deepLinkCampaigns.Clear();
        for (const std::string& campaign : campaigns) {
            PlayerData::RecordAnalyticsCampaign(campaign);
        }
    }
    if (!deviceToken.empty()) {
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            player->ApplyDeviceToken(deviceToken);
        }
    }
    if (const Ref<TrackingManager> tracking = TrackingManager::Inst()) {
        tracking->SetTrackingUserID(name, GUID);
    }
}

}  // namespace tsr
