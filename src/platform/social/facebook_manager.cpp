/*
 * Carries the game's login, sharing, requests and friend look-ups to the social login service, and
 * passes the answers on to the player state and the friend list. Calls that reach the service
 * first check that login is supported or that the player is logged in, and otherwise do nothing.
 * Login runs in steps through callbacks: a token at hand ends it at once, else the login status is
 * asked for, and only then is the player prompted.
 */
#include "platform/social/facebook_manager.h"

#include "content/services/friend_list_manager.h"
#include "engine/base/math.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "platform/platform_player.h"

namespace tsr {

TSR_TYPE(FacebookManager, Component) {}

namespace {

ISocialLoginService& Service() {
    return ISocialLoginService::Get();
}

// Null after an error, or for a text that is no JSON.
Json BodyOf(const SocialResult& result) {
    return result.error.empty() ? Json::TryParse(result.rawResult).value_or(Json()) : Json();
}

// An error, unreadable JSON and a missing name all end in the failure branch, so each answer is
// reported one way or the other.
void OnUserInfo(const std::string& userId, const SocialResult& result) {
    if (const Json body = BodyOf(result); body["name"].IsText()) {
        platform_player::UpdateGiftListGiverName(userId, body["name"].Text());
    } else {
        platform_player::OnFailedToGetGiftListGiverName(userId);
    }
}

void OnFriends(const SocialResult& result, int limit) {
    if (!result.error.empty()) {
        Log::Warning("[FacebookManager] {}", result.error);
    }
    if (Json friends = BodyOf(result)["data"]; friends.IsArray()) {
        // The upper bound keeps resize from padding the list with empty entries: of 20 friends, a
        // limit of 50 keeps 20, 5 keeps 5, and a negative one keeps none.
        friends.Items().resize(Clamp(limit, 0, Count(friends.Items())));
        FriendListManager::Inst()->ParseFriendsList(friends.Dump());
    }
    // Runs after a failure as well, so that the friend selection stops waiting.
    platform_player::SetFriendSelectionWaitingOnFriendsList(false);
}

}  // namespace

void FacebookManager::OnCreate() {
    if (!FacebookLoginSupported()) {
        return;
    }
    // Checks again when called back, so an Init that ends without success activates nothing. It
    // captures nothing and so does not depend on this component's lifetime.
    const auto activate = [] {
        if (Service().IsInitialized()) {
            Service().ActivateApp();
        }
    };
    Service().IsInitialized() ? activate() : Service().Init(activate);
}

void FacebookManager::Login(std::vector<std::string> permissions) {
    if (!FacebookLoginSupported()) {
        return;
    }
    // An existing token with a user id skips the service, and the permissions passed in are not
    // used.
    if (const auto token = Service().CurrentAccessToken();
        Service().IsInitialized() && token && !token->userId.empty()) {
        OnLoginAnswer();
        return;
    }
    // Kept in a member because they are needed only when the status answer arrives; another Login
    // before then replaces them.
    loginPermissions = std::move(permissions);
    Service().RetrieveLoginStatus({this, &FacebookManager::OnLoginStatus});
}

void FacebookManager::OnLoginStatus(const std::optional<SocialAccessToken>& token) {
    if (Service().CurrentAccessToken() && token && !token->userId.empty()) {
        facebookPlayerId = token->userId;
        onSignInStatusChanged();
    } else {
        Service().LogInWithReadPermissions(loginPermissions, {this, &FacebookManager::OnLoginAnswer});
    }
}

// Listeners are told even when there is no token, and facebookPlayerId then keeps its former
// value, so the event alone does not mean that the player is logged in.
void FacebookManager::OnLoginAnswer() {
    if (const auto token = Service().CurrentAccessToken()) {
        facebookPlayerId = token->userId;
    }
    onSignInStatusChanged();
}

std::string FacebookManager::GetAuthToken() const {
    const auto token = FacebookLoginSupported() ? Service().CurrentAccessToken() : std::nullopt;
    return token ? token->tokenString : "";
}

// Where login is unsupported the callback is dropped uncalled, so a caller must not wait for it.
void FacebookManager::ShareLink(const std::string& url, SocialCallback callback) {
    if (FacebookLoginSupported()) {
        Service().ShareLink(url, std::move(callback));
    }
}

void FacebookManager::SendRequest(const SocialAppRequest& request, SocialCallback callback) {
    if (FacebookLoginSupported()) {
        Service().AppRequest(request, std::move(callback));
    }
}

// Recipients are separated by commas: "12,34" becomes two entries. The unnamed fourth argument is
// ignored.
void FacebookManager::SendRequest(const std::string& message, const std::string& title, const std::string& recipients,
                                  const std::string&, const std::string& data) {
    SendRequest({.message = message, .to = Split(recipients, ','), .data = data, .title = title});
}

// Sends one request per id, each answered on its own. The id is captured by value, since the list
// may be gone by then.
void FacebookManager::RequestBatchUserInfo(const std::vector<std::string>& userIds) {
    if (!FacebookLoginSupported()) {
        return;
    }
    for (const std::string& id : userIds) {
        // The id came with another player's gift, and must not change what is asked.
        Service().GraphGet("/" + PercentEncode(id) + "?fields=name",
                           [id](const SocialResult& result) { OnUserInfo(id, result); });
    }
}

// The limit is not part of the query; it is applied to the answer in OnFriends.
void FacebookManager::GetFriendsList(const std::string& fields, int limit) {
    if (IsLoggedIn()) {
        Service().GraphGet("me/friends?fields=" + fields,
                           [limit](const SocialResult& result) { OnFriends(result, limit); });
    }
}

void FacebookManager::TrackEvent(const std::string& name) {
    if (FacebookLoginSupported()) {
        Service().LogAppEvent(name);
    }
}

}  // namespace tsr
