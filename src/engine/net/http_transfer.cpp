#include "engine/net/http_transfer.h"

#include <arpa/inet.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

constexpr const char* kCannotConnect = "Cannot connect to destination host";

// In the order sent. Never destroyed, because an exchange in a static may go later than it would.
std::vector<HttpTransfer*>& Transfers() {
    static auto& transfers = *new std::vector<HttpTransfer*>;
    return transfers;
}

CURLM* Multi() {
    static CURLM* const multi = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return multi;
}

std::string PartOf(CURLU* address, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(address, part, &text, 0);
    std::string result = text ? text : "";
    curl_free(text);
    return result;
}

bool IsLoopback(const std::string& host) {
    in_addr number;
    return host == "localhost" || (inet_pton(AF_INET, host.c_str(), &number) == 1 && ntohl(number.s_addr) >> 24 == 127);
}

std::string Describe(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return kCannotConnect;
        case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        default: return curl_easy_strerror(code);
    }
}

const FrameHook pollTransfers(Phase::Poll, &HttpTransfer::Poll);

}  // namespace

HttpTransfer::HttpTransfer(HttpExchange& exchange, Delegate<void()> onDone)
    : exchange(exchange), onDone(std::move(onDone)) {
    if (!exchange.isLongPoll) {
        inFlight = InFlight::Begin();
    }
    Start();
    Transfers().push_back(this);
}

HttpTransfer::~HttpTransfer() {
    End(HttpResult::ConnectionError, {});
    std::erase(Transfers(), this);
}

void HttpTransfer::Start() {
    CURLM* multi = Multi();
    address = curl_url();
    if (curl_url_set(address, CURLUPART_URL, exchange.url.c_str(), 0) != CURLUE_OK) {
        return End(HttpResult::ConnectionError, "Malformed URL");
    }
    const std::string scheme = PartOf(address, CURLUPART_SCHEME);
    const bool isLoopback = IsLoopback(PartOf(address, CURLUPART_HOST));
    if (scheme != "https" && !(scheme == "http" && isLoopback)) {
        return End(HttpResult::ConnectionError, "Insecure connection not allowed");
    }
    if (!Device::Get().IsOnline()) {
        return End(HttpResult::ConnectionError, kCannotConnect);
    }

    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_CURLU, address);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(exchange.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    if (isLoopback) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    SetRequest();
    if (const CURLMcode code = curl_multi_add_handle(multi, easy); code != CURLM_OK) {
        End(HttpResult::ConnectionError, curl_multi_strerror(code));
    }
}

void HttpTransfer::SetRequest() {
    for (const auto& [name, value] : exchange.requestHeaders.Entries()) {
        // To the library "Name:" takes a header away, and "Name;" sends it empty.
        headerLines = curl_slist_append(headerLines, (Trim(value).empty() ? name + ";" : name + ": " + value).c_str());
    }
    headerLines = curl_slist_append(headerLines, "Expect:");
    if (!exchange.requestHeaders.Find("Content-Type")) {
        headerLines = curl_slist_append(headerLines, "Content-Type:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);

    const std::string_view body = AsText(exchange.requestBody);
    if (!body.empty() || exchange.method == "POST" || exchange.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
    }
    if (exchange.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (exchange.method != "POST") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
    }
}

size_t HttpTransfer::OnHeader(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::string_view line = Trim(std::string_view(data, size));
    if (line.starts_with("HTTP/")) {
        // Each reply along a chain of redirections begins afresh.
        transfer.statusLine = line;
        transfer.exchange.replyHeaders = {};
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        const std::string_view name = line.substr(0, colon);
        const std::string value(Trim(line.substr(colon + 1)));
        HttpHeaders& headers = transfer.exchange.replyHeaders;
        if (HttpHeaders::IsWellFormed(name, value)) {
            const std::optional<std::string> earlier = headers.Find(name);
            headers.Set(name, earlier ? *earlier + ", " + value : value);
        }
    }
    return size;
}

size_t HttpTransfer::OnData(char* data, size_t, size_t size, void* self) {
    HttpExchange& exchange = static_cast<HttpTransfer*>(self)->exchange;
    if (exchange.replyBody.size() + size > exchange.maxReplyBytes) {
        return 0;
    }
    exchange.replyBody.insert(exchange.replyBody.end(), data, data + size);
    return size;
}

void HttpTransfer::OnFinished(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    exchange.statusCode = status;
    if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        End(HttpResult::DataProcessingError, "The reply is too large or cannot be decoded");
    } else if (code != CURLE_OK) {
        End(HttpResult::ConnectionError, Describe(code));
    } else if (status >= 400) {
        // Newer versions of the protocol send no words with the number, and callers look for these.
        End(HttpResult::ProtocolError, status == 404 ? "HTTP/1.1 404 Not Found" : statusLine);
    } else {
        End(HttpResult::Success, {});
    }
}

void HttpTransfer::End(HttpResult result, std::string message) {
    if (HasEnded()) {
        return;
    }
    outcome = result;
    error = std::move(message);
    if (easy) {
        curl_multi_remove_handle(Multi(), easy);
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerLines);
    curl_url_cleanup(address);
}

void HttpTransfer::Complete() {
    exchange.result = outcome;
    exchange.error = std::move(error);
    const Delegate<void()> callback = std::move(onDone);
    exchange.transfer.reset();  // Destroys this.
    Guarded("an HTTP completion", callback);
}

void HttpTransfer::Pump() {
    int count = 0;
    curl_multi_perform(Multi(), &count);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &count)) {
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->OnFinished(message->data.result);
    }
}

void HttpTransfer::Wait() {
    for (Pump(); !HasEnded(); Pump()) {
        curl_multi_poll(Multi(), nullptr, 0, 100, nullptr);
    }
    Complete();
}

void HttpTransfer::Poll() {
    if (Transfers().empty()) {
        return;
    }
    Pump();
    for (const Ref<HttpTransfer>& transfer : std::vector<Ref<HttpTransfer>>(Transfers().begin(), Transfers().end())) {
        if (!transfer) {
            continue;
        }
        if (transfer->HasEnded()) {
            transfer->Complete();
        } else if (Clock::IsVirtual() && !transfer->exchange.isLongPoll) {
            break;  // A repeatable run hears the replies in the order of their requests.
        }
    }
}

}  // namespace tsr::engine
