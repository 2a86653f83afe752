#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/delegate.h"

namespace tsr {

// What a login leaves with the service.
struct SocialAccessToken {
    std::string tokenString;
    std::string userId;
};

// The service's answer: an error, or else a JSON text.
struct SocialResult {
    std::string error;
    std::string rawResult;
};

// A message to friends, such as a gift.
struct SocialAppRequest {
    std::string message = {};
    std::vector<std::string> to = {};
    std::vector<std::string> filters = {};
    std::vector<std::string> excludeIds = {};
    std::optional<int> maxRecipients = {};
    std::string data = {};
    std::string title = {};
};

using SocialCallback = Delegate<void(const SocialResult&)>;

// The social network's client. Every answer comes in a later frame.
class ISocialLoginService {
public:
    static ISocialLoginService& Get();

    virtual void Init(Action done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    // None while nobody is logged in.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // Picks up an earlier login without asking the player.
    virtual void RetrieveLoginStatus(Delegate<void(const std::optional<SocialAccessToken>&)> done) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Action done) = 0;

    virtual void ShareLink(const std::string& url, SocialCallback done) = 0;
    virtual void AppRequest(const SocialAppRequest& request, SocialCallback done) = 0;
    virtual void GraphGet(const std::string& query, SocialCallback done) = 0;
    virtual void LogAppEvent(const std::string& name) = 0;

protected:
    ~ISocialLoginService() = default;
};

}  // namespace tsr
