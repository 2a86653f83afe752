/*
 * Defines the three latches that hold back sign-in, chat connection and the saving of push
 * notification answers during startup. Each is a single shared instance that sets its conditions
 * when first used. The Apply functions store any value they are given and then report the matching
 * condition, and the last report runs Execute() before it returns. AuthLatch first tries the
 * methods known to the server and falls back to a session already signed in on the device.
 */
#include "app/latches/startup_latches.h"

#include <algorithm>

#include "alliance/chat/chat.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/enum.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_server.h"

namespace tsr {
namespace {

constexpr char kConditionPlayerDataLoadedFromServer[] = "PlayerDataLoadedFromServer";
constexpr char kConditionLocalPlayerDataLoaded[] = "LocalPlayerDataLoaded";

// The method that the platform's own sign-in stands for.
AuthConnectType PlatformAuthMethod() {
    switch (PlatformManager::GetPlatform()) {
        case InternalPlatform::Android: return AuthConnectType::Google;
        case InternalPlatform::IOS: return AuthConnectType::Apple;
        default: return AuthConnectType::None;
    }
}

bool IsServiceSupported(AuthConnectType method) {
    if (method == AuthConnectType::Facebook) {
        return FacebookManager::Inst()->FacebookLoginSupported();
    }
    return (method == AuthConnectType::Google || method == AuthConnectType::Apple) &&
           PlatformManager::Inst()->IsSignInSupported();
}

// Any method other than Facebook is answered by the platform's sign-in, even Email or None, so
// callers check IsServiceSupported() first.
bool IsSignedIn(AuthConnectType method) {
    return method == AuthConnectType::Facebook ? FacebookManager::Inst()->IsLoggedIn()
                                               : PlatformManager::Inst()->IsSignedIn();
}

void Authorize(AuthConnectType method) {
    Log::Info("[AuthLatch] Authorizing with {}", EnumName(method));
    // Recorded before the request, since AllowServerMethods() and
    // GameApp::OnPlatformSignInStatusChanged() read it to learn which method is in progress.
    GameStateData::Inst()->authConnectType = method;
    Deref(PlayerServer::FindServer()).AuthorizeSignIn(method, false, false);
}

}  // namespace

AuthLatch& AuthLatch::Current() {
    static AuthLatch current;
    return current;
}

void AuthLatch::ApplyPlayerDataLoadedFromServer(std::vector<AuthConnectType> methods) {
    // Must come before Trigger(), which may run Execute() at once and read the list.
    Current().userAuthMethods = std::move(methods);
    Current().Trigger(kConditionPlayerDataLoadedFromServer);
}

void AuthLatch::ApplyLocalPlayerDataLoaded() {
    Current().Trigger(kConditionLocalPlayerDataLoaded);
}

bool AuthLatch::IsLoginUIConditionSet() {
    return UIManager::GetCondition(UICondition::kAuthLogin);
}

void AuthLatch::Reset() {
    userAuthMethods.clear();
    Latch::Reset({kConditionPlayerDataLoadedFromServer, kConditionLocalPlayerDataLoaded});
}

void AuthLatch::Execute() {
    const std::shared_ptr<LocalPlayerData> localData = PlayerDataLoader::Inst()->localPlayerData;
    const AuthConnectType platformMethod = PlatformAuthMethod();
    // An earlier cancellation is turned into a saved exclusion before any method is tried, because
    // the loop below asks ShouldAutoAuthorizeWithAuthMethod() again.
    if (PlatformManager::Inst()->HaveAnyCancellationsOccurred() && platformMethod != AuthConnectType::None &&
        localData->ShouldAutoAuthorizeWithAuthMethod(platformMethod)) {
        localData->SetAutoAuthorizeExclusion(platformMethod, true);
        localData->SaveToSaveGame();
    }
    if (AllowServerMethods(*localData)) {
        return;
    }
    // Facebook takes precedence, and at most one method is authorised. On a platform without its
    // own method the second entry is None, which IsServiceSupported() rejects.
    for (const AuthConnectType method : {AuthConnectType::Facebook, platformMethod}) {
        if (IsServiceSupported(method) && IsSignedIn(method) && localData->ShouldAutoAuthorizeWithAuthMethod(method)) {
            Authorize(method);
            return;
        }
    }
}

bool AuthLatch::AllowServerMethods(LocalPlayerData& localData) const {
    // Starts as true when the login UI is waiting and a method has already been chosen, so no
    // second authorisation is started over it.
    bool isUnderWay = IsLoginUIConditionSet() && GameStateData::Inst()->authConnectType;
    localData.ResetAuthentication();
    // Iterates over a copy, so a Reset() of this latch during the loop can't invalidate the
    // iteration.
    for (const AuthConnectType method : std::vector(userAuthMethods)) {
        localData.AllowAuthentication(method);
        const bool isSupported = IsServiceSupported(method) &&
                                 (method != AuthConnectType::Apple || GameSettingsManager::GetAppleSignInEnabled());
        // Only the first usable method is acted on, but every one in the list is allowed. With
        // Google and then Facebook, both supported and signed in, Google is authorised and
        // Facebook is merely allowed.
        if (isSupported && !isUnderWay) {
            if (IsSignedIn(method)) {
                Authorize(method);
            } else {
                Deref(PlayerDataLoader::Inst()->selectedPlayerData.get())
                    .SetShouldTryLoginToAuthUICondition(method, true);
            }
        }
        // A supported method counts even if it only raised the login condition, and so does Email,
        // which this latch never authorises itself. With Email listed first, a Google entry after
        // it is allowed but not started.
        isUnderWay |= isSupported || method == AuthConnectType::Email;
    }
    // The server no longer lists Email, so the locally kept address is dropped.
    if (std::ranges::count(userAuthMethods, AuthConnectType::Email) == 0) {
        localData.linkedEmail.clear();
    }
    return isUnderWay;
}

ChatInitializationLatch& ChatInitializationLatch::Current() {
    static ChatInitializationLatch current;
    return current;
}

void ChatInitializationLatch::ApplyKey(std::string chatKey) {
    // Stored before the report, as Execute() may run inside it. Once the latch has closed, a new
    // key is kept but doesn't connect again until the latch starts over.
    Current().key = std::move(chatKey);
    Current().Trigger(kConditionChatKey);
}

void ChatInitializationLatch::ApplyPlayerGUID(std::string id) {
    Current().playerGUID = std::move(id);
    Current().Trigger(kConditionPlayerGUID);
}

void ChatInitializationLatch::ApplyAllianceGUID(std::string id) {
    Current().allianceGUID = std::move(id);
    Current().Trigger(kConditionAllianceGUID);
}

void ChatInitializationLatch::Reset() {
    // The old strings remain, but each Apply function overwrites its own before reporting it.
    Latch::Reset({kConditionPlayerGUID, kConditionAllianceGUID, kConditionChatKey});
}

void ChatInitializationLatch::Execute() {
    if (Chat* chat = Chat::Inst()) {
        chat->Connect(key, playerGUID);
    }
}

LocalPlayerDataLatch& LocalPlayerDataLatch::Current() {
    static LocalPlayerDataLatch current;
    return current;
}

void LocalPlayerDataLatch::Reset() {
    Latch::Reset({kPlayerDataNeedsSave, kLocalPlayerDataLoaded});
    pushNotificationQueries = {};
    pendingPushNotificationQueries = {};
}

void LocalPlayerDataLatch::Execute() {
    if (pushNotificationQueries.Count() == 0 && pendingPushNotificationQueries.Count() == 0) {
        return;
    }
    const PlayerDataLoader& loader = *PlayerDataLoader::Inst();
    // Each set is handed over only if it has entries, so an empty one doesn't replace what the
    // local record holds.
    if (pushNotificationQueries.Count() > 0) {
        loader.localPlayerData->SetPushNotificationQueries(pushNotificationQueries);
    }
    if (pendingPushNotificationQueries.Count() > 0) {
        loader.localPlayerData->SetPendingPushNotificationQueries(pendingPushNotificationQueries);
    }
    loader.localPlayerData->SaveToSaveGame();
    Deref(loader.selectedPlayerData.get()).SaveToSaveGame(0, true);
}

}  // namespace tsr
