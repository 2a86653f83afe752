/*
 * Asks the server for its content version and compares change lists by number. Request sends the
 * call and waits for it; its callback passes a good reply to ReadReply and leaves the outcome in a
 * shared optional, which the coroutine returns.
 */
#include "net/content_version.h"

#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"
#include "net/requests/aws_request_factory.h"

namespace tsr {
namespace {

// "CL1000000" becomes "cl1000000", then "1000000", and so 1000000. Text that does not parse gives
// 0.
int ChangeListNumber(std::string_view changelist) {
    return ParseInt(ReplaceAll(ToLowerAscii(changelist), "cl", "")).value_or(0);
}

std::optional<ContentVersion> ReadReply(const HttpExchange& exchange) {
    try {
        using Texts = OrderedMap<std::string, std::string>;
        // A reply that holds no map makes value() throw, which ends in the catch below like any
        // other unreadable reply.
        const Texts reply = JsonUtilityCustom::Deserialize<std::optional<Texts>>(exchange).value();
        const std::string platform(ContentVersion::kPlatformURLName);
        // The platform's own keys, "google" and "fallback_google", win over the general
        // "changelist" and "fallback".
        return ContentVersion{reply.GetOr(platform, reply.GetOr("changelist")),
                              reply.GetOr("fallback_" + platform, reply.GetOr("fallback"))};
    } catch (const std::exception& error) {
        Log::Error("The content version cannot be read. Request error: '{}', exception: {}", exchange.Error(),
                   error.what());
        return std::nullopt;
    }
}

}  // namespace

Task<std::optional<ContentVersion>> ContentVersion::Request() {
    // Shared, because the request goes on when its caller is stopped.
    const auto version = std::make_shared<std::optional<ContentVersion>>();
    const AwsWebRequestPtr request = AWSRequestFactory::CreateContentVersionRequest();
    request->callback = [version](WebRequestResult result, const HttpExchange& exchange) {
        // The JSON of an error status would read as a version with no change list.
        if (result == WebRequestResult::Success && exchange.Result() == HttpResult::Success) {
            *version = ReadReply(exchange);
        }
        // Also reached when the status was good but ReadReply could not read the body.
        if (!*version) {
            return HttpCallbackResult::NeedsResend;
        }
        Log::Info("changelist:{}, fallback:{}", (*version)->changelist, (*version)->fallback);
        return HttpCallbackResult::Success;
    };
    co_await request->Call();
    co_return *version;
}

// Equal numbers pass, and so do two change lists without a number, as 0 >= 0.
bool ContentVersion::IsNotOlderThan(std::string_view buildChangeList) const {
    return ChangeListNumber(changelist) >= ChangeListNumber(buildChangeList);
}

}  // namespace tsr
