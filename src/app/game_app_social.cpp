/*
 * Reacts to platform sign-in and keeps the player's Facebook gifts and friends up to date.
 * TickRecurringFacebookOperations() decides when a request is due from two timestamps, which the
 * update methods set themselves, so a direct call to either also postpones the next periodic one.
 * Both updates need a logged-in Facebook session, and the gift lookup also needs loaded player
 * data.
 */
#include <algorithm>

#include "app/game_app.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/store_replies.h"
#include "content/services/friend_list_manager.h"
#include "engine/scene/clock.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

constexpr double kMinSecondsBetweenRequests = 610;
constexpr int kMaxUsersPerRequest = 50;

// Null unless the player is logged in.
FacebookManager* ActiveSocialLogin() {
    FacebookManager* facebook = FacebookManager::Inst();
    return facebook && facebook->IsLoggedIn() ? facebook : nullptr;
}

double SecondsSince(DateTime time) {
    return (Clock::UtcNow() - time).TotalSeconds();
}

}  // namespace

void GameApp::OnPlatformSignInStatusChanged() {
    GameStateData& gameState = *GameStateData::Inst();
    gameState.authConnectStatus = AuthConnectStatus::LoginComplete;

    const PlatformManager* platform = PlatformManager::Inst();
    if (const PlayerDataLoader* loader = PlayerDataLoader::GetInstance(); loader && platform) {
        if (loader->localPlayerData && platform->HaveAnyCancellationsOccurred()) {
            // The method comes from authConnectType, which is set when an authorisation starts;
            // None stands in when there has been none.
            loader->localPlayerData->SetAutoAuthorizeExclusion(
                gameState.authConnectType.value_or(AuthConnectType::None), true);
        }
        if (loader->selectedPlayerData && platform->IsSignedIn()) {
            loader->selectedPlayerData->CheckForAchievements();
        }
    }
    TryUpdateFacebookGiftUsers();
}

void GameApp::TickRecurringFacebookOperations() {
    if (!PlayerDataLoader::LoadedPlayerData() || !ActiveSocialLogin()) {
        return;
    }
    if (SecondsSince(lastFacebookGiftCheckTime) >= kMinSecondsBetweenRequests) {
        TryUpdateFacebookGiftUsers();
    }
    const double refreshSeconds = 60.0 * GameSettingsManager::settings().facebookFriendsListRefreshMinutes;
    // The configured interval is raised to at least 610 s: 5 minutes (300 s) becomes 610 s, while
    // 15 minutes stays 900 s. Zero or less turns off the periodic refresh and leaves just the
    // initial request.
    const bool isStale = refreshSeconds > 0 && SecondsSince(lastFacebookFriendListUpdateTime) >=
                                                   std::max(refreshSeconds, kMinSecondsBetweenRequests);
    if (!initialFriendUpdateSent || isStale) {
        UpdateFacebookFriendsList();
    }
}

void GameApp::TryUpdateFacebookGiftUsers() {
    FacebookManager* facebook = ActiveSocialLogin();
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!facebook || !player) {
        return;
    }
    // Stamped even when no name turns out to be missing, so that the tick doesn't scan the gifts
    // again until the interval has passed.
    lastFacebookGiftCheckTime = Clock::UtcNow();
    std::vector<std::string> givers;
    for (const PendingGift& gift : player->pendingGifts) {
        // Asks only about givers whose name is still empty, each once and at most 50 in a batch.
        // The rest wait for a later call.
        if (gift.giverName.empty() && Count(givers) < kMaxUsersPerRequest &&
            std::ranges::count(givers, gift.giverFacebookID) == 0) {
            givers.push_back(gift.giverFacebookID);
        }
    }
    if (!givers.empty()) {
        facebook->RequestBatchUserInfo(givers);
    }
}

void GameApp::UpdateFacebookFriendsList() {
    if (FacebookManager* facebook = ActiveSocialLogin()) {
        // Set only once a login is found; without one the flag stays false and the tick tries
        // again.
        initialFriendUpdateSent = true;
        lastFacebookFriendListUpdateTime = Clock::UtcNow();
        GameStateData::Inst()->friendSelectionWaitingOnFriendsList = true;
        facebook->GetFriendsList(std::string(FriendListManager::GetFriendsListDataFieldsSpecifier()),
                                 GameSettingsManager::settings().requireInstalledFriendRequestCount);
    }
}

void GameApp::OnGetFacebookGifts(const std::vector<ReceivedFacebookGift>& gifts) {
    PlayerData& player = Deref(PlayerDataLoader::Inst()->selectedPlayerData.get());
    bool anyAdded = false;
    for (const ReceivedFacebookGift& gift : gifts) {
        if (Deref(ComicManager::GetInstance()).CanPlayerReceiveComic(gift.data)) {
            player.AddPendingGift(gift.senderID, gift.data, gift.senderGUID, gift.senderPlayerName,
                                  gift.senderAllianceName, gift.senderAllianceGuid, gift.senderAllianceRole);
            anyAdded = true;
        }
        // A request is deleted whether or not its gift was accepted.
        if (!gift.requestID.empty()) {
            FacebookManager::Inst()->DeleteRequest(gift.requestID);
        }
    }
    // One save covers the whole batch, and none is made if no gift was added.
    if (anyAdded) {
        player.SaveToSaveGame(0, true);
    }
    // Looks up the names of givers whose gifts have just arrived without one.
    TryUpdateFacebookGiftUsers();
}

}  // namespace tsr
