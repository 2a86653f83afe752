#pragma once

#include "core/components/singleton_behaviour.h"
#include "engine/base/event.h"
#include "platform/social/social_login_service.h"

namespace tsr {

// Logs the player in to the social network, and fetches friends and sends gifts through it. A login lasts for the run.
class FacebookManager : public SingletonBehaviour<FacebookManager> {
public:
    // After every answer to a login, a cancelled one too.
    static inline Event<> onSignInStatusChanged;

    // When false, nothing reaches the service.
    virtual bool FacebookLoginSupported() const { return true; }

    void Login(std::vector<std::string> permissions);
    bool IsLoggedIn() const { return FacebookLoginSupported() && !facebookPlayerId.empty(); }
    const std::string& FacebookPlayerId() const { return facebookPlayerId; }
    // Empty while the service has nobody logged in.
    std::string GetAuthToken() const;

    void ShareLink(const std::string& url, SocialCallback callback = {});
    void SendRequest(const SocialAppRequest& request, SocialCallback callback = {});
    // The recipients' ids are joined by commas.
    void SendRequest(const std::string& message, const std::string& title, const std::string& recipients,
                     const std::string& suggested, const std::string& data);
    // The service needs neither.
    void DeleteRequest(const std::string& /*requestId*/) {}
    void CloseSession() {}

    // Puts each giver's name on their gifts in the player's record.
    void RequestBatchUserInfo(const std::vector<std::string>& userIds);
    // Replaces the friend list manager's list with at most `limit` friends.
    void GetFriendsList(const std::string& fields, int limit);
    void TrackEvent(const std::string& name);

private:
    void OnCreate() override;
    void OnLoginStatus(const std::optional<SocialAccessToken>& token);
    void OnLoginAnswer();

    std::string facebookPlayerId;
    std::vector<std::string> loginPermissions;
};

}  // namespace tsr
