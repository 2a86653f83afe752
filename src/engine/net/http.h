#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/routines/future.h"

namespace tsr::engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // No whole answer came: unreachable, refused, timed out, aborted, bad certificate.
    ProtocolError,        // The server answered with a status of 400 or more.
    DataProcessingError,  // The answer could not be taken: undecodable, or too large.
};

std::string_view ToString(HttpResult result);

// Headers in the order given. Names are compared without regard to case.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    static bool IsWellFormed(std::string_view name, std::string_view value);

    // Replaces a header of that name in its place. A name or value that could break out of its line throws.
    void Set(std::string_view name, std::string_view value);
    std::optional<std::string> Find(std::string_view name) const;

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

// One HTTP request and its reply. Certificates are always checked, and plain HTTP goes to this machine only.
// Destroying it drops the transfer, and nobody is called back.
//
//     HttpExchange exchange("GET", url);
//     co_await exchange.SendAsync();
//     if (exchange.Result() == HttpResult::Success) { Use(exchange.Text()); }
class HttpExchange {
public:
    HttpExchange(std::string method, std::string url);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    const std::string method;
    const std::string url;
    HttpHeaders requestHeaders;
    Bytes requestBody;
    float timeoutSeconds = 0;  // Of real time, for the whole exchange; none when 0.
    size_t maxReplyBytes = size_t{256} << 20;

    // Set for a request that the server holds open until it has news: a virtual clock does not wait for it.
    bool isLongPoll = false;

    void SetBody(ByteView body, std::string_view contentType);

    // Starts the transfer; once only. `onDone` runs on the main thread, in a later frame, and may destroy the exchange.
    void Send(Delegate<void()> onDone = {});
    Future<> SendAsync();

    // Ends a running transfer as a connection error. Its completion follows as usual.
    void Abort();

    // Blocks until this exchange is done, and runs its completion and no other.
    void Wait();

    bool IsDone() const { return result != HttpResult::InProgress; }
    HttpResult Result() const { return result; }
    int64_t StatusCode() const { return statusCode; }   // 0 when no answer came.
    const std::string& Error() const { return error; }  // "HTTP/1.1 404 Not Found", "Request timeout" ...
    const HttpHeaders& ReplyHeaders() const { return replyHeaders; }

    // How much of the reply's body has arrived so far.
    size_t BytesReceived() const;
    // The reply's body, once the exchange is done.
    const Bytes& Body() const { return replyBody; }
    std::string Text() const { return {replyBody.begin(), replyBody.end()}; }
    Bytes TakeBody() { return std::move(replyBody); }

private:
    friend class HttpTransfer;

    std::unique_ptr<class HttpTransfer> transfer;
    HttpResult result = HttpResult::InProgress;
    int64_t statusCode = 0;
    std::string error;
    HttpHeaders replyHeaders;
    Bytes replyBody;
};

}  // namespace tsr::engine
