#include "net/requests/aws_web_request.h"

#include <algorithm>

#include "assets/retry_overlay.h"
#include "content/localization/localization_manager.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/net_reports.h"
#include "net/requests/aws_request_manager.h"
#include "platform/platform_manager.h"

namespace tsr {

TSR_ENUM(WebRequestType, POST, PUT, GET);
TSR_ENUM(WebRequestResult, Success, Failure, Canceled);
TSR_ENUM(HttpCallbackResult, Success, NeedsResend);

namespace {

constexpr int64_t kRetryableStatuses[] = {408, 425, 429, 500, 502, 503, 504};
constexpr char kUnreadableReplyHeading[] = "UI_Retry_UnreadableReplyHeading";
constexpr char kUnreadableReplyBody[] = "UI_Retry_UnreadableReplyBody";

bool GotReply(HttpResult result) {
    return result == HttpResult::Success || result == HttpResult::ProtocolError;
}

void SetStandardHeaders(HttpHeaders& headers) {
    const BuildVersion& build = ApplicationController::buildVersion();
    headers.Set("x-halvix-build-version", build.MajorBuildVersion);
    if (const std::string adID = NetReports::Get().AdvertisementID(); !adID.empty()) {
        headers.Set("X-Halvix-Ad-ID", adID);
    }
    headers.Set("x-halvix-build-changelist", build.ChangeListVersion);
    headers.Set("X-Halvix-Current-Data-CL", build.ChangeListVersion);
    headers.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    headers.Set("x-halvix-client-platform", PlatformManager::GetPlatformNameLower());
    headers.Set("X-Halvix-Session-Id", GameClient::GetSessionID());
}

// Plain HTTP would hand the device id and the session to anyone on the way; only this machine may be spoken to so.
bool IsAllowedAddress(std::string_view url) {
    if (!url.starts_with("http://")) {
        return true;
    }
    const std::string_view rest = url.substr(7);
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    return host == "127.0.0.1" || host == "localhost" || rest.starts_with("[::1]");
}

}  // namespace

AwsWebRequestPtr AwsWebRequest::Create(WebRequestType type, std::string url, std::shared_ptr<IAwsRequestData> data) {
    auto request = std::make_shared<AwsWebRequest>();
    request->type = type;
    request->url = std::move(url);
    request->data = std::move(data);
    return request;
}

bool AwsWebRequest::ShouldCancel(HttpResult result, int64_t statusCode) {
    return result != HttpResult::ConnectionError && result != HttpResult::DataProcessingError &&
           std::ranges::count(kRetryableStatuses, statusCode) == 0;
}

void AwsWebRequest::AddHeader(std::string_view key, std::optional<std::string> value) {
    if (!headers.Add(key, std::move(value))) {
        ThrowMisuse(fmt::format("the request already has the header '{}'", key));
    }
}

void AwsWebRequest::Submit() {
    AwsRequestManager::Inst()->Submit(shared_from_this());
}

Future<WebRequestResult> AwsWebRequest::Call() {
    return StartTask(Run(shared_from_this()));
}

void AwsWebRequest::Cancel() {
    isCanceled = true;
    hasGivenUp = false;
}

std::unique_ptr<HttpExchange> AwsWebRequest::GenerateHttpRequest() const {
    if (!IsAllowedAddress(url)) {
        ThrowMisuse("plain HTTP is only for a server on this machine");
    }
    auto exchange = std::make_unique<HttpExchange>(EnumName(type), url);
    exchange->timeoutSeconds = static_cast<float>(timeoutSec);
    exchange->isLongPoll = isLongPoll;
    SetStandardHeaders(exchange->requestHeaders);
    for (const auto& [key, value] : headers) {
        if (!value) {
            Log::Error(
                "AWSWebRequest::GenerateHttpRequest - url '{}' is attempting to set a null header value for key '{}'!"
                "This causes the request to never be sent! Defaulting this to string.Empty! WE SHOULD PROBABLY FIX "
                "THIS!",
                LoggedUrl(), key);
        }
        exchange->requestHeaders.Set(key, value.value_or(""));
    }
    return exchange;
}

Task<WebRequestResult> AwsWebRequest::Run([[maybe_unused]] AwsWebRequestPtr self) {
    auto exchange = std::make_unique<HttpExchange>(EnumName(type), url);
    while (!isCanceled) {
        std::unique_ptr<HttpExchange> attempt = PrepareAttempt();
        if (!attempt) {
            break;
        }
        exchange = std::move(attempt);
        co_await exchange->SendAsync();
        ++currentAttemptCount;
        if (isCanceled) {
            break;
        }
        GiveUpIfHopeless(*exchange);

        const std::optional<Verdict> verdict =
            GotReply(exchange->Result()) ? std::optional(Judge(*exchange)) : std::nullopt;
        if (verdict == Verdict::Taken) {
            co_return WebRequestResult::Success;
        }
        if (!co_await AwaitResend(exchange.get(), verdict)) {
            break;
        }
    }
    const WebRequestResult result = WasWithdrawn() ? WebRequestResult::Canceled : WebRequestResult::Failure;
    Guarded("a request's callback", [&] { callback(result, *exchange); });
    co_return result;
}

// Null when the request cannot be written, which no repetition would cure.
std::unique_ptr<HttpExchange> AwsWebRequest::PrepareAttempt() const {
    try {
        std::unique_ptr<HttpExchange> exchange = GenerateHttpRequest();
        if (data) {
            data->Write(*exchange);
        }
        return exchange;
    } catch (const std::exception& error) {
        Log::Error("{} - {}", LoggedUrl(), error.what());
        return nullptr;
    }
}

void AwsWebRequest::GiveUpIfHopeless(const HttpExchange& exchange) {
    const HttpResult result = exchange.Result();
    if (result != HttpResult::Success && (ShouldCancel(result, exchange.StatusCode()) || !resendOnFailure)) {
        isCanceled = true;
        hasGivenUp = true;
        resendOnFailure = false;
        if (std::ranges::count(answeredStatuses, exchange.StatusCode()) == 0) {
            Log::Error("[WebRequest][{}] (url: {}, code: {}, error: {})", ToString(result), LoggedUrl(),
                       exchange.StatusCode(), exchange.Error());
        }
    }
}

AwsWebRequest::Verdict AwsWebRequest::Judge(HttpExchange& exchange) {
    Verdict verdict = Verdict::Threw;
    Guarded("a request's callback", [&] {
        const bool isTaken = callback(WebRequestResult::Success, exchange) == HttpCallbackResult::Success;
        verdict = isTaken ? Verdict::Taken : Verdict::NeedsResend;
    });
    return verdict;
}

// Whether to go on after an attempt that was not taken. There is no verdict when no reply came.
Task<bool> AwsWebRequest::AwaitResend(const HttpExchange* exchange, std::optional<Verdict> verdict) {
    if (shouldShowFullScreenRetryPopup && IRetryOverlay::Get()) {
        // The player hears of a lost connection even when the request will not be sent again.
        if (verdict && (verdict == Verdict::Threw || !resendOnFailure || isCanceled)) {
            co_return false;
        }
        co_return co_await AskPlayer(exchange, !verdict && MayResend());
    }
    if (!MayResend()) {
        co_return false;
    }
    co_await ResendDelay();
    co_return true;
}

Task<bool> AwsWebRequest::AskPlayer(const HttpExchange* exchange, bool showPopupUI) {
    // Before the texts have loaded, the template's own words stay, and the status still shows.
    const bool unreadable = IsUnreadableReply(*exchange) && LocalizationManager::IsValidToken(kUnreadableReplyBody);
    const RetryPrompt prompt{
        .errorCode = " " + ErrorText(*exchange),
        .showPopupUI = showPopupUI,
        .retryAmount = currentAttemptCount - 1,
        .retryDelay = static_cast<float>(resendDelayMS) / 1000 * static_cast<float>(currentAttemptCount),
        .maxAutoRetries = maxAttemptCount,
        .popupType = PopupTemplateType::WebRequest,
        .blockIgnoring = exchange->Result() == HttpResult::ConnectionError,
        .headingText = unreadable ? kUnreadableReplyHeading : "",
        .bodyText = unreadable ? kUnreadableReplyBody : "",
    };
    const auto answer = std::make_shared<PopupResult>(PopupResult::Count);
    const bool wasAsked = Guarded("the retry overlay", [&] {
        IRetryOverlay::Get()->DisplayFailedOverlayPopup([answer](PopupResult given) { *answer = given; }, prompt);
    });
    if (wasAsked) {
        do {
            co_await ResendDelay();
        } while (!WasWithdrawn() && *answer == PopupResult::Count);
    }
    co_return *answer == PopupResult::Submit;
}

Wait AwsWebRequest::ResendDelay() const {
    const double end = Clock::PreciseRealTime() + resendDelayMS / 1000.0;
    return WaitUntil([this, end, frame = Clock::FrameCount()] {
        return WasWithdrawn() || (Clock::FrameCount() != frame && Clock::PreciseRealTime() >= end);
    });
}

// The server answered, but with nothing that the request could take: a body that is empty, cut short, malformed or
// too large. An error status is the server's own refusal, not this.
bool AwsWebRequest::IsUnreadableReply(const HttpExchange& exchange) {
    return exchange.Result() == HttpResult::Success || exchange.Result() == HttpResult::DataProcessingError;
}

std::string AwsWebRequest::ErrorText(const HttpExchange& exchange) const {
    if (exchange.Result() == HttpResult::Success) {
        return fmt::format("HTTP {}{}", exchange.StatusCode(),
                           shouldShowUrlInError ? fmt::format(" <{}>", LoggedUrl()) : "");
    }
    return fmt::format("{} ({}): {}{}", ToString(exchange.Result()), exchange.StatusCode(), exchange.Error(),
                       shouldShowUrlInError ? fmt::format(" <{}>", LoggedUrl()) : "");
}

std::string AwsWebRequest::LoggedUrl() const {
    std::string shown = url;
    for (const std::string& secret : secrets) {
        for (size_t at = secret.empty() ? std::string::npos : shown.find(secret); at != std::string::npos;
             at = shown.find(secret, at)) {
            shown.replace(at, secret.size(), "***");
        }
    }
    return shown;
}

}  // namespace tsr
