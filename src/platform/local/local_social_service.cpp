#include "platform/local/local_social_service.h"

#include <chrono>

#include "content/server_time.h"
#include "content/shared_keys.h"
#include "engine/crypto/digest.h"
#include "engine/device/device.h"
#include "engine/text/encoding.h"
#include "platform/local/local_service.h"

namespace tsr {
namespace {

constexpr std::string_view kSocialStateFile = "social_login.json";

constexpr std::chrono::seconds kTokenLifetime{3600};

// The account's claims, hex-written, a dot, and their HMAC-SHA256 under the key that the game's server also has: the
// server links the account only on a token that the network signed, and knows the account again in every run. Until
// a server of its own has handed out its key, the account has no token to send.
SocialAccessToken TokenOf(const std::string& userId) {
    const std::optional<Bytes> key = SharedKeys::SocialTokenKey();
    if (!key) {
        return {"", userId};
    }
    const Json claims =
        Json::Object({{"sub", userId}, {"exp", server_time::Now().ToUnixSeconds() + kTokenLifetime.count()}});
    const std::string claimsText = ToHex(AsBytes(claims.Dump()));
    return {claimsText + "." + ToHex(HmacSha256(*key, AsBytes(claimsText))), userId};
}

}  // namespace

ISocialLoginService& ISocialLoginService::Get() {
    return LocalSocialService::Get();
}

LocalSocialService& LocalSocialService::Get() {
    static LocalSocialService service;
    return service;
}

std::optional<SocialAccessToken> LocalSocialService::CurrentAccessToken() const {
    return token ? std::optional(TokenOf(token->userId)) : std::nullopt;
}

void LocalSocialService::Init(Action done) {
    LocalService::AnswerLater([this, done] {
        initialized = true;
        done();
    });
}

void LocalSocialService::RetrieveLoginStatus(Delegate<void(const std::optional<SocialAccessToken>&)> done) {
    LocalService::AnswerLater([this, done] {
        if (const Json state = LocalService::ReadState(kSocialStateFile); state["userId"].IsText()) {
            token = TokenOf(state["userId"].Text());
        }
        done(token);
    });
}

void LocalSocialService::LogInWithReadPermissions(const std::vector<std::string>& permissions, Action done) {
    askedPermissions = permissions;
    LocalService::AnswerLater([this, done] {
        if (!cancelsLogin && Device::Get().IsOnline()) {
            token = TokenOf(userId.empty() ? "f" + Device::Get().UniqueId() : userId);
            LocalService::WriteState(kSocialStateFile, Json::Object({{"userId", token->userId}}));
        }
        done();
    });
}

void LocalSocialService::Answer(SocialResult result, SocialCallback done) const {
    if (!Device::Get().IsOnline() || !token) {
        result = {token ? "The network cannot be reached." : "Nobody is logged in.", {}};
    }
    LocalService::AnswerLater([result, done] { done(result); });
}

void LocalSocialService::ShareLink(const std::string& url, SocialCallback done) {
    sharedLinks.push_back(url);
    Answer({{}, "{}"}, std::move(done));
}

void LocalSocialService::AppRequest(const SocialAppRequest& request, SocialCallback done) {
    appRequests.push_back(request);
    Answer({{}, "{}"}, std::move(done));
}

void LocalSocialService::GraphGet(const std::string& query, SocialCallback done) {
    Answer(Look(query), std::move(done));
}

SocialResult LocalSocialService::Look(const std::string& query) const {
    Json everyone = Json::Array();
    for (const Friend& person : friends) {
        Json entry = Json::Object(
            {{"id", person.id}, {"name", person.firstName + " " + person.lastName}, {"first_name", person.firstName}});
        if (query.starts_with("/" + person.id + "?")) {
            return {{}, entry.Dump()};
        }
        everyone.Add(std::move(entry));
    }
    if (query.starts_with("me/friends?")) {
        return {{}, Json::Object({{"data", everyone}}).Dump()};
    }
    return {"There is no such user.", {}};
}

}  // namespace tsr
