#pragma once

#include "platform/social/social_login_service.h"

namespace tsr {

// A social network of one player and a few friends. It shows no screens, and remembers a login in the data folder.
class LocalSocialService final : public ISocialLoginService {
public:
    // Somebody whom the player knows.
    struct Friend {
        std::string id;
        std::string firstName;
        std::string lastName;
    };

    static LocalSocialService& Get();

    // Who logs in; by default somebody who belongs to this installation.
    std::string userId;
    bool cancelsLogin = false;
    std::vector<Friend> friends = {
        {"7001", "Odalys", "Brenmark"}, {"7002", "Tobiah", "Quillfeather"}, {"7003", "Nessa", "Varrowgate"}};

    // What the game has sent.
    int activations = 0;
    std::vector<std::string> askedPermissions;
    std::vector<std::string> sharedLinks;
    std::vector<SocialAppRequest> appRequests;
    std::vector<std::string> appEvents;

    void Init(Action done) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }

    // Signed afresh at each call, so that it never expires while the player stays logged in.
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    void RetrieveLoginStatus(Delegate<void(const std::optional<SocialAccessToken>&)> done) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Action done) override;

    void ShareLink(const std::string& url, SocialCallback done) override;
    void AppRequest(const SocialAppRequest& request, SocialCallback done) override;
    void GraphGet(const std::string& query, SocialCallback done) override;
    void LogAppEvent(const std::string& name) override { appEvents.push_back(name); }

private:
    // Gives the result in the next frame; or an error, when offline or logged out.
    void Answer(SocialResult result, SocialCallback done) const;
    SocialResult Look(const std::string& query) const;

    bool initialized = false;
    std::optional<SocialAccessToken> token;
};

}  // namespace tsr
