#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "engine/net/http.h"
#include "engine/routines/future.h"
#include "net/requests/request_data.h"

namespace tsr {

enum class WebRequestType { POST, PUT, GET };
enum class WebRequestResult { Success, Failure, Canceled };
enum class HttpCallbackResult { Success, NeedsResend };

// Judges each reply, of any status, under the result Success, and ends the request by taking one. A request whose
// replies were all turned down (NeedsResend, or an exception), or that got none, ends with one last call under Failure
// or Canceled, whose answer does not matter. So exactly one call is final, and a wait can always be released in it.
//
// The exchange is the latest attempt's, and lasts for the call. `TakeBody` hands a large reply on to a worker.
using WebRequestCallback = Delegate<HttpCallbackResult(WebRequestResult, HttpExchange&)>;

using AwsWebRequestPtr = std::shared_ptr<class AwsWebRequest>;

// One request of the client, with its standard headers and its retries. Take it from `AWSRequestFactory`, set its
// options and callback, and submit it.
class AwsWebRequest : public std::enable_shared_from_this<AwsWebRequest> {
public:
    static AwsWebRequestPtr Create(WebRequestType type, std::string url, std::shared_ptr<IAwsRequestData> data = {});

    // Whether an attempt that failed in this way is not worth repeating.
    static bool ShouldCancel(HttpResult result, int64_t statusCode);

    // A key that is there already throws. A null value is logged as an error, and sent empty.
    void AddHeader(std::string_view key, std::optional<std::string> value);

    // Queues it with the request manager, which keeps it alive.
    void Submit();
    // Runs it now, outside the queue. It keeps itself alive until it ends.
    Future<WebRequestResult> Call();
    // An attempt in flight runs on, but counts as cancelled.
    void Cancel();

    // One attempt, with its headers but without its body.
    std::unique_ptr<HttpExchange> GenerateHttpRequest() const;

    int maxAttemptCount = 3;  // Beyond it, only the retry overlay's answer sends it again.
    int resendDelayMS = 1000;
    int timeoutSec = 30;
    bool isCanceled = false;  // By the caller, or because the request gave up.
    bool resendOnFailure = true;
    bool shouldShowFullScreenRetryPopup = true;
    bool shouldShowUrlInError = true;
    bool isLongPoll = false;           // See HttpExchange.
    std::vector<std::string> secrets;  // Parts of the URL that the logs and the retry overlay show as "***".
    // Error statuses that the callback takes as an answer of their own: the request is not sent again, and they are
    // not logged as errors.
    std::vector<int64_t> answeredStatuses;
    int currentAttemptCount = 0;
    WebRequestCallback callback;
    WebRequestType type = WebRequestType::GET;
    std::string url;
    std::shared_ptr<IAwsRequestData> data;
    OrderedMap<std::string, std::optional<std::string>> headers;

private:
    enum class Verdict { Taken, NeedsResend, Threw };

    // `self` is there to keep the request alive.
    Task<WebRequestResult> Run(AwsWebRequestPtr self);
    std::unique_ptr<HttpExchange> PrepareAttempt() const;
    void GiveUpIfHopeless(const HttpExchange& exchange);
    Verdict Judge(HttpExchange& exchange);
    Task<bool> AwaitResend(const HttpExchange* exchange, std::optional<Verdict> verdict);
    Task<bool> AskPlayer(const HttpExchange* exchange, bool showPopupUI);
    Wait ResendDelay() const;
    static bool IsUnreadableReply(const HttpExchange& exchange);
    std::string ErrorText(const HttpExchange& exchange) const;
    std::string LoggedUrl() const;

    bool WasWithdrawn() const { return isCanceled && !hasGivenUp; }
    bool MayResend() const { return resendOnFailure && !isCanceled && currentAttemptCount < maxAttemptCount; }

    bool hasGivenUp = false;
};

}  // namespace tsr
