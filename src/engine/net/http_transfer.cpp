#include "engine/net/http_transfer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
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

}  // namespace

// One transfer as the transfer thread has it. The thread alone touches the handle and the reply until `finished`, and
// the main thread alone after it. Whoever lets go of it last frees the handle, which is out of the line by then.
struct Wire {
    Wire() = default;
    Wire(const Wire&) = delete;
    ~Wire() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerLines);
        curl_url_cleanup(address);
    }

    CURL* easy = nullptr;
    CURLU* address = nullptr;
    curl_slist* headerLines = nullptr;
    size_t maxReplyBytes = 0;
    bool longPoll = false;

    std::string statusLine;
    HttpHeaders replyHeaders;
    Bytes replyBody;
    std::atomic<size_t> received = 0;
    std::atomic<bool> dropped = false;  // Nobody waits for it any more.

    // Under the line's lock.
    bool finished = false;
    CURLcode code = CURLE_OK;
    std::string lineError;
    long status = 0;
};

namespace {

// The transfer thread and what it shares with the main thread. Never destroyed, as the transfers are not.
struct Line {
    Line() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<std::shared_ptr<Wire>> handedIn;  // Under the lock.
    bool stopping = false;                        // Under the lock.
    std::vector<std::shared_ptr<Wire>> running;   // The thread's own.
    std::thread thread;                           // The main thread's.
};

Line& TheLine() {
    static Line& line = *new Line;
    return line;
}

void Finish(Line& line, Wire& wire, CURLcode code, std::string lineError = {}) {
    long status = 0;
    curl_easy_getinfo(wire.easy, CURLINFO_RESPONSE_CODE, &status);
    const std::lock_guard lock(line.mutex);
    wire.code = code;
    wire.lineError = std::move(lineError);
    wire.status = status;
    wire.finished = true;
    line.finishedOne.notify_all();
    InFlight::Announce();
}

// Takes in what was handed in and lets go of what nobody waits for; true when the thread is to stop.
bool TakeHandedIn(Line& line) {
    std::vector<std::shared_ptr<Wire>> handedIn;
    {
        const std::lock_guard lock(line.mutex);
        if (line.stopping) {
            return true;
        }
        handedIn.swap(line.handedIn);
    }
    for (std::shared_ptr<Wire>& wire : handedIn) {
        if (wire->dropped) {
            continue;
        }
        if (const CURLMcode code = curl_multi_add_handle(line.multi, wire->easy); code != CURLM_OK) {
            Finish(line, *wire, CURLE_FAILED_INIT, curl_multi_strerror(code));
        } else {
            line.running.push_back(std::move(wire));
        }
    }
    std::erase_if(line.running, [&](const std::shared_ptr<Wire>& wire) {
        return wire->dropped && curl_multi_remove_handle(line.multi, wire->easy) == CURLM_OK;
    });
    return false;
}

void Serve() {
    Line& line = TheLine();
    while (!TakeHandedIn(line)) {
        int count = 0;
        curl_multi_perform(line.multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(line.multi, &count)) {
            Wire* wire = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &wire);
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(line.multi, wire->easy);
            Finish(line, *wire, code);
            std::erase_if(line.running, [&](const std::shared_ptr<Wire>& held) { return held.get() == wire; });
        }
        // The library wakes sooner for its own timers, and the main thread wakes it for new work.
        curl_multi_poll(line.multi, nullptr, 0, 1000, nullptr);
    }
}

void EnsureRunning(Line& line) {
    if (!line.thread.joinable()) {
        {
            const std::lock_guard lock(line.mutex);
            line.stopping = false;
        }
        line.thread = std::thread(Serve);
    }
}

// A wait for news may be held for as long as there is none: with the thread stopped, true when nothing but such waits
// that have heard nothing yet is on its way.
bool OnlyWaitsForNews(Line& line) {
    const auto waitsUnheard = [](const std::shared_ptr<Wire>& wire) {
        return (wire->longPoll && wire->statusLine.empty() && wire->received == 0) || wire->dropped;
    };
    const std::lock_guard lock(line.mutex);
    return std::ranges::all_of(line.running, waitsUnheard) &&
           std::ranges::all_of(line.handedIn, [](const auto& wire) { return wire->longPoll || wire->dropped; });
}

// With the thread stopped, takes the waits for news off the line and hands them in again, to go from the start once the
// thread runs again.
void SetAsideWaitsForNews(Line& line) {
    for (const std::shared_ptr<Wire>& wire : line.running) {
        curl_multi_remove_handle(line.multi, wire->easy);
        wire->replyHeaders = {};
    }
    const std::lock_guard lock(line.mutex);
    line.handedIn.insert(line.handedIn.begin(), line.running.begin(), line.running.end());
    line.running.clear();
}

// Each engine's run ends with no thread left behind. What is still on its way goes on with the next.
void StopLine() {
    Line& line = TheLine();
    if (!line.thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(line.mutex);
        line.stopping = true;
    }
    curl_multi_wakeup(line.multi);
    line.thread.join();
}

size_t OnHeader(char* data, size_t, size_t size, void* userData) {
    Wire& wire = *static_cast<Wire*>(userData);
    const std::string_view line = Trim(std::string_view(data, size));
    if (line.starts_with("HTTP/")) {
        // Each reply along a chain of redirections begins afresh.
        wire.statusLine = line;
        wire.replyHeaders = {};
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        const std::string_view name = line.substr(0, colon);
        const std::string value(Trim(line.substr(colon + 1)));
        if (HttpHeaders::IsWellFormed(name, value)) {
            const std::optional<std::string> earlier = wire.replyHeaders.Find(name);
            wire.replyHeaders.Set(name, earlier ? *earlier + ", " + value : value);
        }
    }
    return size;
}

size_t OnData(char* data, size_t, size_t size, void* userData) {
    Wire& wire = *static_cast<Wire*>(userData);
    if (wire.dropped || wire.replyBody.size() + size > wire.maxReplyBytes) {
        return 0;
    }
    wire.replyBody.insert(wire.replyBody.end(), data, data + size);
    wire.received = wire.replyBody.size();
    return size;
}

const FrameHook pollTransfers(Phase::Poll, &HttpTransfer::Poll);
const FrameHook stopLine(Phase::Quit, &StopLine);

}  // namespace

bool HttpTransfer::StopThreadWhenIdle(double seconds) {
    Line& line = TheLine();
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        StopLine();
        // The thread's own list is the main thread's to read once the thread has ended.
        const bool idle = OnlyWaitsForNews(line);
        if (idle || std::chrono::steady_clock::now() >= giveUpAt) {
            if (idle) {
                SetAsideWaitsForNews(line);
            } else {
                EnsureRunning(line);
            }
            return idle;
        }
        EnsureRunning(line);
        InFlight::AwaitAnnouncement(0.01);
    }
}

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
    Line& line = TheLine();
    auto prepared = std::make_shared<Wire>();
    prepared->maxReplyBytes = exchange.maxReplyBytes;
    prepared->longPoll = exchange.isLongPoll;
    CURLU* address = prepared->address = curl_url();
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

    CURL* easy = prepared->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, prepared.get());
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
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, prepared.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, prepared.get());
    prepared->headerLines = RequestHeaders();
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, prepared->headerLines);
    SetRequest(easy);

    wire = std::move(prepared);
    {
        const std::lock_guard lock(line.mutex);
        line.handedIn.push_back(wire);
    }
    EnsureRunning(line);
    curl_multi_wakeup(line.multi);
}

curl_slist* HttpTransfer::RequestHeaders() const {
    curl_slist* lines = nullptr;
    for (const auto& [name, value] : exchange.requestHeaders.Entries()) {
        // To the library "Name:" takes a header away, and "Name;" sends it empty.
        lines = curl_slist_append(lines, (Trim(value).empty() ? name + ";" : name + ": " + value).c_str());
    }
    lines = curl_slist_append(lines, "Expect:");
    if (!exchange.requestHeaders.Find("Content-Type")) {
        lines = curl_slist_append(lines, "Content-Type:");
    }
    return lines;
}

void HttpTransfer::SetRequest(CURL* easy) {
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

bool HttpTransfer::Collect() {
    if (!wire) {
        return false;
    }
    {
        const std::lock_guard lock(TheLine().mutex);
        if (!wire->finished) {
            return false;
        }
    }
    const std::shared_ptr<Wire> done = std::move(wire);
    exchange.statusCode = done->status;
    exchange.replyHeaders = std::move(done->replyHeaders);
    exchange.replyBody = std::move(done->replyBody);
    const CURLcode code = done->code;
    if (!done->lineError.empty()) {
        End(HttpResult::ConnectionError, done->lineError);
    } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        End(HttpResult::DataProcessingError, "The reply is too large or cannot be decoded");
    } else if (code != CURLE_OK) {
        End(HttpResult::ConnectionError, Describe(code));
    } else if (done->status >= 400) {
        // Newer versions of the protocol send no words with the number, and callers look for these.
        End(HttpResult::ProtocolError, done->status == 404 ? "HTTP/1.1 404 Not Found" : done->statusLine);
    } else {
        End(HttpResult::Success, {});
    }
    return true;
}

void HttpTransfer::End(HttpResult result, std::string message) {
    if (HasEnded()) {
        return;
    }
    outcome = result;
    error = std::move(message);
    if (const std::shared_ptr<Wire> dropped = std::move(wire)) {
        dropped->dropped = true;
        curl_multi_wakeup(TheLine().multi);
    }
}

size_t HttpTransfer::BytesReceived() const {
    return wire ? bytesSeen : exchange.replyBody.size();
}

void HttpTransfer::Complete() {
    exchange.result = outcome;
    exchange.error = std::move(error);
    const Delegate<void()> callback = std::move(onDone);
    exchange.transfer.reset();  // Destroys this.
    Guarded("an HTTP completion", callback);
}

void HttpTransfer::Wait() {
    Line& line = TheLine();
    if (wire) {
        EnsureRunning(line);
    }
    while (!HasEnded() && !Collect()) {
        std::unique_lock lock(line.mutex);
        line.finishedOne.wait(lock, [&] { return wire->finished; });
    }
    Complete();
}

void HttpTransfer::Poll() {
    if (Transfers().empty()) {
        return;
    }
    // The waits for news that a stop set aside go again.
    if (Line& line = TheLine(); !line.thread.joinable()) {
        std::unique_lock lock(line.mutex);
        if (!line.handedIn.empty()) {
            lock.unlock();
            EnsureRunning(line);
        }
    }
    // The progress that the game reads moves on from frame to frame, as the frames see it.
    for (HttpTransfer* transfer : Transfers()) {
        if (transfer->wire) {
            transfer->bytesSeen = transfer->wire->received;
        }
    }
    for (const Ref<HttpTransfer>& transfer : std::vector<Ref<HttpTransfer>>(Transfers().begin(), Transfers().end())) {
        if (!transfer) {
            continue;
        }
        if (transfer->HasEnded() || transfer->Collect()) {
            transfer->Complete();
        } else if (Clock::IsVirtual() && !transfer->exchange.isLongPoll) {
            break;  // A repeatable run hears the replies in the order of their requests.
        }
    }
}

}  // namespace tsr::engine
