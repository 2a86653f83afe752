#include "localserver/local_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/log.h"
#include "engine/files/damaged_files.h"
#include "engine/files/settings.h"
#include "engine/text/strings.h"
#include "localserver/request_gate.h"
#include "localserver/routes/saves.h"

namespace tsr::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough that a few connections which say nothing leave room for every other call until they are hung up on.
constexpr int kThreadCount = 32;
// A connection has this long to send its whole request. The game moves its calls on between frames, so that a frame
// which takes long on a busy machine, as a screen that loads under the sanitizers, leaves a fresh connection silent or
// a long body half sent for as long: more than a second was seen. While it waits, it holds no thread that answers.
constexpr auto kWholeRequest = std::chrono::seconds(10);
// Connections of one client that may wait for their request at once; the game itself makes four calls at a time.
constexpr int kWaitingPerClient = 32;
// Connections of all clients together that may wait for their request at once. Any address of 127.0.0.0/8 reaches the
// server, so that a flood from many of them would otherwise leave the thread that reads so many to watch that an honest
// call waited seconds; a connection that says nothing is then hung up on after a fraction of a second, at 1,600 new
// ones a second, and one that sends its request at once is read long before.
constexpr int kWaitingInAll = 256;
// Once a request has arrived, the rest of what it says must come without a pause longer than this, as must the reader's
// room for its reply.
constexpr time_t kStallSeconds = 2;
// A call that waits for news is held this long at most, well within a client's time-out, and only so many at once, so
// that other calls always find a thread.
constexpr auto kLongestHold = std::chrono::seconds(20);
constexpr int kMostHeld = kThreadCount / 2;
// The longest that a long work for the routes (a save's upload) waits while others come before it.
constexpr auto kLongWorksWait = std::chrono::milliseconds(500);
constexpr std::string_view kFailNextPath = "/v3/cheat/fail_next/";
// What a call during the start's check of the database is told to wait before it is sent again.
constexpr int kRetryWhileStartingSeconds = 2;
Path PrepareDatabasePath(const Path& folder) {
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    return folder / "server.db";
}

// The game tells the player, once it shows anything, that the server started again from nothing, or mended rows of
// theirs.
void PrepareDatabase(Database& db, ServerContent& content, DateTime now, ByteView sealKey) {
    if (db.KeptAside()) {
        engine::DamagedFiles::Note("server");
    }
    if (Table::PrepareAll(db, content, now, sealKey)) {
        engine::DamagedFiles::Note("server rows");
    }
}

Request ReadRequest(const httplib::Request& raw) {
    Request request{.method = raw.method,
                    .path = raw.path,
                    .rawPath = raw.target.substr(0, raw.target.find('?')),
                    .headers = {},
                    .fields = raw.params,
                    .body = raw.body};
    for (const auto& [name, value] : raw.headers) {
        if (HttpHeaders::IsWellFormed(name, value)) {
            request.headers.Set(name, value);
        }
    }
    return request;
}

// The chat's paths hold its keys: of those, only the kind of call shows.
std::string LoggedPath(std::string_view path) {
    constexpr std::string_view kChat = "/chat/";
    return path.starts_with(kChat) ? std::string(path.substr(0, path.find('/', kChat.size()))) + "/***"
                                   : std::string(path);
}

void WriteReply(const Reply& reply, httplib::Response& raw) {
    raw.status = reply.status;
    raw.set_content(reply.body, reply.contentType);
}

// The key is read here, on the thread that makes the server, as the settings are not for the server's threads.
ServerOptions WithSignInKey(ServerOptions options) {
    if (options.signInKey.empty()) {
        options.signInKey = Settings::Key("gamesServiceTokenKey");
    }
    if (options.socialSignInKey.empty()) {
        options.socialSignInKey = Settings::Key("socialTokenKey");
    }
    if (options.deleteAccountSalt.empty()) {
        options.deleteAccountSalt = Settings::Key("deleteAccountSalt", 10);
    }
    if (options.sealKey.empty()) {
        options.sealKey = Settings::Key("rewardSealKey");
    }
    if (options.warToken.empty()) {
        // As the game reads it: made on first use, and shared through the settings.
        if (Settings::GetString("serverAvAToken").empty()) {
            Settings::Key("serverAvAToken");
        }
        options.warToken = Settings::GetString("serverAvAToken");
    }
    return options;
}

// What the server reads of a connection that the gate has read whole: the request it received, then the socket.
class ReceivedStream final : public httplib::Stream {
public:
    ReceivedStream(int socket, std::string received) : socket_(socket), received(std::move(received)) {}

    bool is_readable() const override { return taken < received.size() || Await(POLLIN); }
    bool is_writable() const override { return Await(POLLOUT); }

    ssize_t read(char* into, size_t size) override {
        if (taken < received.size()) {
            const size_t count = std::min(size, received.size() - taken);
            std::copy_n(received.data() + taken, count, into);
            taken += count;
            return static_cast<ssize_t>(count);
        }
        return Await(POLLIN) ? recv(socket_, into, size, 0) : -1;
    }

    ssize_t write(const char* from, size_t size) override {
        size_t sent = 0;
        while (sent < size) {
            const ssize_t count = send(socket_, from + sent, size - sent, MSG_NOSIGNAL);
            if (count > 0) {
                sent += static_cast<size_t>(count);
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && Await(POLLOUT)) {
                continue;
            } else {
                return -1;
            }
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    bool Await(short event) const {
        pollfd polled{.fd = socket_, .events = event, .revents = 0};
        return poll(&polled, 1, static_cast<int>(kStallSeconds * 1000)) > 0;
    }

    void Address(int (*of)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        char text[INET_ADDRSTRLEN] = {};
        if (of(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)) {
            ip = text;
            port = ntohs(address.sin_port);
        }
    }

    int socket_;
    std::string received;
    size_t taken = 0;
};

// Runs each task as it is given: the listener's only task is to admit a connection to the gate, which takes no time.
class AtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

// The library's server, whose connections are read whole by a `RequestGate` before one of its threads answers them.
class GatedServer final : public httplib::Server {
public:
    GatedServer()
        : gate({.wholeRequest = kWholeRequest,
                .waitingPerClient = kWaitingPerClient,
                .waitingInAll = kWaitingInAll,
                .largestRequest = kLargestUploadBytes + (64 << 10)},
               kThreadCount, [this](int socket, std::string received) { Answer(socket, std::move(received)); }) {
        new_task_queue = [] { return new AtOnce; };
    }

    // Once the listener has stopped: hangs up on the connections still being read, and waits for the calls being
    // answered.
    void StopAnswering() { gate.Stop(); }

private:
    bool process_and_close_socket(socket_t socket) override {
        gate.Admit(socket);
        return true;
    }

    void Answer(int socket, std::string received) {
        ReceivedStream stream(socket, std::move(received));
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request&) {});
        close(socket);
    }

    RequestGate gate;
};

// Runs the routes, which run one at a time, on a thread of its own: each thread that answers a call hands its route
// over and waits for it (and so, on another, the reading of the bodies that routes read first). What a route takes and
// frees, such as a player's record parsed, is then this one thread's to use again: the C library keeps what a thread
// has freed for that thread, so that each of the threads that answer would otherwise keep the most that any route took
// on it.
class RouteRunner {
public:
    RouteRunner() : thread([this] { Serve(); }) {}
    ~RouteRunner() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    RouteRunner(const RouteRunner&) = delete;
    RouteRunner& operator=(const RouteRunner&) = delete;

    // What `work` answers; a failure, which it should have answered itself, when it throws. A `long` work (a save's
    // upload) waits for those that are not, which come and go in a moment, unless it has waited `kLongWorksWait`.
    Reply Run(const std::function<Reply()>& work, bool isLong = false) {
        Job job{.work = &work, .isLong = isLong, .since = std::chrono::steady_clock::now()};
        std::unique_lock lock(mutex);
        jobs.push_back(&job);
        wake.notify_all();
        done.wait(lock, [&] { return job.reply.has_value(); });
        return std::move(*job.reply);
    }

private:
    struct Job {
        const std::function<Reply()>* work;
        bool isLong;
        std::chrono::steady_clock::time_point since;
        std::optional<Reply> reply = {};
    };

    // The oldest job that is not long, unless the oldest long one has waited its longest.
    Job* TakeNext() {
        const auto firstLong = std::ranges::find_if(jobs, &Job::isLong);
        const auto firstShort = std::ranges::find_if(jobs, [](const Job* job) { return !job->isLong; });
        const auto next =
            firstShort == jobs.end() || (firstLong != jobs.end() &&
                                         std::chrono::steady_clock::now() - (*firstLong)->since >= kLongWorksWait)
                ? firstLong
                : firstShort;
        Job* job = *next;
        jobs.erase(next);
        return job;
    }

    void Serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) {
                return;
            }
            Job* job = TakeNext();
            lock.unlock();
            Reply reply = Reply::Error(kInternalError, "The server failed.");
            try {
                reply = (*job->work)();
            } catch (...) {
                Log::Error("The local server failed to answer a call.");
            }
            lock.lock();
            job->reply = std::move(reply);
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;  // Of `jobs` and `stopping`.
    std::condition_variable done;  // Of a job's reply.
    std::deque<Job*> jobs;
    bool stopping = false;
    std::thread thread;  // Last: it starts once the rest is made.
};

// The socket that holds a server's port; see `HoldPort`.
struct PortHolder {
    PortHolder() = default;
    explicit PortHolder(int socket) : socket(socket) {}
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    ~PortHolder() {
        if (socket >= 0) {
            close(socket);
        }
    }

    int socket = -1;
};

}  // namespace

// All that the server's threads share.
class LocalServer::Service {
public:
    explicit Service(ServerOptions given)
        : options(WithSignInKey(std::move(given))),
          db(std::in_place, PrepareDatabasePath(options.dataFolder)),
          content(options.contentRoot, options.serverFiles) {
        // It listens while it checks its database, which may take seconds: a call meanwhile is told so.
        Configure();
        Listen(options.port);
        try {
            PrepareDatabase(*db, content, options.utcNow(), options.sealKey);
        } catch (...) {
            Stop();
            throw;
        }
        ready = true;
    }

    ~Service() {
        ClearFaults();
        Stop();
    }

    void Suspend() {
        Stop();
        db.reset();
    }

    // A resume that fails leaves the server as suspended.
    void Resume() {
        try {
            db.emplace(PrepareDatabasePath(options.dataFolder));
            PrepareDatabase(*db, content, options.utcNow(), options.sealKey);
            http = std::make_unique<GatedServer>();
            routes = std::make_unique<RouteRunner>();
            bodies = std::make_unique<RouteRunner>();
            Configure();
            Listen(port);
        } catch (...) {
            http.reset();
            routes.reset();
            bodies.reset();
            db.reset();
            throw;
        }
    }

    const std::string& Origin() const { return origin; }

    void AddFault(Fault fault) {
        const std::lock_guard lock(faultMutex);
        faults.push_back(std::move(fault));
    }

    void ClearFaults() {
        const std::lock_guard lock(faultMutex);
        faults.clear();
        ++timesCleared;
        cleared.notify_all();
    }

    std::vector<Request> Requests() {
        const std::lock_guard lock(faultMutex);
        return requests;
    }

private:
    // Ends the calls that are held and those that are being answered, and the threads that answer them.
    void Stop() {
        if (!http) {
            return;
        }
        {
            const std::lock_guard lock(routeMutex);
            stopping = true;
            changed.notify_all();
        }
        http->stop();
        listener.join();
        http->StopAnswering();
        http.reset();
        routes.reset();
        bodies.reset();
        const std::lock_guard lock(routeMutex);
        stopping = false;
    }

    // The server holds its port from its first listen to its end, while it is suspended too: a socket bound there that
    // does not listen keeps every other socket from it, another server's or a connection's own end, and leaves it to
    // this server's listener and to those of copies of this process (fork), as all of them allow the address to be
    // reused. The port is then `port`.
    bool HoldPort(int wanted) {
        if (portHolder.socket >= 0) {
            return true;
        }
        PortHolder holder{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
        const int on = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(wanted));
        socklen_t size = sizeof address;
        if (holder.socket < 0 || inet_pton(AF_INET, kLoopback, &address.sin_addr) != 1 ||
            setsockopt(holder.socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
            bind(holder.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(holder.socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return false;
        }
        std::swap(portHolder.socket, holder.socket);
        port = ntohs(address.sin_port);
        return true;
    }

    void Configure() {
        const auto handler = [this](const httplib::Request& raw, httplib::Response& response) {
            if (!ready) {
                AnswerWhileStarting(raw, response);
                return;
            }
            Request request = ReadRequest(raw);
            if (request.path == kFailNextPath) {
                WriteReply(TakeFaultOrder(request), response);
                return;
            }
            const std::optional<Reply> faulty = Misbehave(request);
            if (!faulty && Route::ReadsBody(request)) {
                bodies->Run([&] {
                    Route::ReadBody(request);
                    return Reply(nullptr);
                });
            }
            WriteReply(faulty ? *faulty : Answer(request), response);
        };
        http->Get(".*", handler).Post(".*", handler).Put(".*", handler);
        http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) {
                WriteReply(Reply::Error(response.status, "The request cannot be taken."), response);
            }
        });
        http->set_payload_max_length(kLargestUploadBytes);
        http->set_tcp_nodelay(true);
        // The library's own choice would let a second server share the port, and a restarted game inherit it.
        http->set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            fcntl(socket, F_SETFD, FD_CLOEXEC);
        });
    }

    // While the database is checked at the start, nothing is read or written: a ping is answered, and any other call
    // is refused as one to send again shortly, as the game does with a 503.
    static void AnswerWhileStarting(const httplib::Request& raw, httplib::Response& response) {
        if (raw.path == "/v3/ping/") {
            WriteReply(Json::Object({{"success", true}}), response);
            return;
        }
        WriteReply(Reply::Error(kServiceUnavailable,
                                "The server is starting: it is checking its database. Try again in a few seconds."),
                   response);
        response.set_header("Retry-After", std::to_string(kRetryWhileStartingSeconds));
    }

    // On `wanted`, or a free port when it is 0.
    void Listen(int wanted) {
        if (!HoldPort(wanted) || !http->bind_to_port(kLoopback, port)) {
            throw std::runtime_error(fmt::format("The server cannot listen on port {} of {}.", wanted, kLoopback));
        }
        origin = fmt::format("http://{}:{}", kLoopback, port);
        listener = std::thread([this] { http->listen_after_bind(); });
        // Until then the library would ignore a stop.
        while (!http->is_running()) {
            std::this_thread::yield();
        }
    }

    // A developer's order to fail the calls whose path contains `path`: with `status` (503 unless given), the next
    // `times` (1 unless given) of them. Only in developer mode, so that scenarios can show how the game copes.
    Reply TakeFaultOrder(const Request& request) {
        if (request.method != "POST") {
            return Reply::Error(kMethodNotAllowed, "Post the fault.");
        }
        if (!options.developerMode) {
            return Reply::Error(kForbidden, "Only a server in developer mode takes developer commands.");
        }
        const auto field = [&](const char* name) -> std::optional<std::string> {
            const auto found = request.fields.find(name);
            return found == request.fields.end() ? std::nullopt : std::optional(found->second);
        };
        const std::optional<std::string> path = field("path");
        if (!path || path->empty()) {
            return Reply::Error(kBadRequest, "Name the path to fail.");
        }
        try {
            const int times = field("times") ? Call::Number(*field("times"), "times") : 1;
            // A refusal is the route's own answer, with its status and the reason, as a player can meet it.
            if (const std::optional<std::string> refusal = field("refusal")) {
                if (refusal->empty() || field("status") || times < 1) {
                    return Reply::Error(kBadRequest, "A refusal gives its reason, at least once, and no status.");
                }
                AddFault({.path = *path, .times = times, .refusal = *refusal});
                return Json::Object({{"success", true}});
            }
            const int status = field("status") ? Call::Number(*field("status"), "status") : kServiceUnavailable;
            if (status < kBadRequest || status > 599 || times < 1) {
                return Reply::Error(kBadRequest, "A fault answers 400 to 599, at least once.");
            }
            AddFault({.path = *path, .times = times, .status = status});
        } catch (const Refusal& refusal) {
            return Reply::Error(refusal.status, refusal.what());
        }
        return Json::Object({{"success", true}});
    }

    // Waits out the delay of the fault that applies, and answers the reply that it forces.
    std::optional<Reply> Misbehave(const Request& request) {
        std::unique_lock lock(faultMutex);
        if (options.keepRequests) {
            requests.push_back(request);
        }
        const auto found = std::ranges::find_if(
            faults, [&](const Fault& fault) { return fault.times != 0 && Contains(request.path, fault.path); });
        if (found == faults.end()) {
            return std::nullopt;
        }
        if (found->times > 0) {
            --found->times;
        }
        const Fault fault = *found;
        cleared.wait_for(lock, fault.delay, [this, before = timesCleared] { return timesCleared != before; });
        if (fault.refusal) {
            return Route::Refuse(request, *fault.refusal);
        }
        if (!fault.status && !fault.body) {
            return std::nullopt;
        }
        Reply reply = Reply::Error(fault.status.value_or(kOk), "The server was told to fail.");
        reply.body = fault.body.value_or(reply.body);
        return reply;
    }

    // A route that has no news yet is run again after each change that another call commits, until its hold ends.
    // Calls wait for the route thread without holding each other up there: the longest work goes when the others have.
    Reply Answer(const Request& request) {
        const bool isLong = Route::ReadsBody(request);
        const auto holdEnds = std::chrono::steady_clock::now() + kLongestHold;
        std::unique_lock lock(routeMutex);
        bool mayHold = heldCount < kMostHeld;
        for (int timesHeld = 0;; ++timesHeld) {
            lock.unlock();
            uint64_t seen = 0;
            Reply reply = routes->Run([&] { return AnswerOnce(request, mayHold, timesHeld, seen); }, isLong);
            lock.lock();
            if (!reply.held) {
                return reply;
            }
            ++heldCount;
            mayHold = changed.wait_until(lock, holdEnds, [&] { return stopping || version != seen; }) && !stopping;
            --heldCount;
        }
    }

    // `seen` is the count of the answered calls that the route saw done.
    Reply AnswerOnce(const Request& request, bool mayHold, int timesHeld, uint64_t& seen) {
        try {
            Transaction transaction(*db);
            Call call{.request = request,
                      .segments = {},
                      .db = *db,
                      .content = content,
                      .now = options.utcNow(),
                      .developerMode = options.developerMode,
                      .signInKey = options.signInKey,
                      .socialSignInKey = options.socialSignInKey,
                      .deleteAccountSalt = options.deleteAccountSalt,
                      .warToken = options.warToken,
                      .sealKey = options.sealKey,
                      .handsOutKeys = options.handsOutKeys,
                      .dataFolder = options.dataFolder,
                      .mayHold = mayHold,
                      .timesHeld = timesHeld};
            Reply reply = Route::Dispatch(call);
            transaction.Commit();
            const std::lock_guard lock(routeMutex);
            if (!reply.held) {
                ++version;
                changed.notify_all();
            }
            seen = version;
            return reply;
        } catch (const Refusal& refusal) {
            return Reply::Error(refusal.status, refusal.what());
        } catch (const std::exception& error) {
            Log::Error("The local server failed to answer {} {}: {}", request.method, LoggedPath(request.path),
                       error.what());
            return Reply::Error(kInternalError, "The server failed.");
        }
    }

    const ServerOptions options;
    int port = 0;
    std::string origin;

    std::mutex routeMutex;
    std::condition_variable changed;  // Of `version`, after each call that was answered.
    uint64_t version = 0;             // Changed on the route thread alone.
    int heldCount = 0;
    bool stopping = false;
    std::optional<Database> db;       // While it answers.
    std::atomic<bool> ready = false;  // Once the database has been checked at the start, and calls may read it.
    ServerContent content;

    std::mutex faultMutex;
    std::condition_variable cleared;
    int timesCleared = 0;
    std::vector<Fault> faults;
    std::vector<Request> requests;

    std::unique_ptr<GatedServer> http = std::make_unique<GatedServer>();    // While it answers.
    std::unique_ptr<RouteRunner> routes = std::make_unique<RouteRunner>();  // While it answers.
    // Reads the bodies that a route reads before it runs (`Route::BodyReader`), one at a time, so that what their parse
    // takes and frees stays one thread's too, as the routes' does.
    std::unique_ptr<RouteRunner> bodies = std::make_unique<RouteRunner>();  // While it answers.
    std::thread listener;
    PortHolder portHolder;
};

LocalServer::LocalServer(ServerOptions options) : service(std::make_unique<Service>(std::move(options))) {}

LocalServer::~LocalServer() = default;

LocalServer::LocalServer(LocalServer&& other) noexcept = default;

const std::string& LocalServer::Origin() const {
    return service->Origin();
}

void LocalServer::AddFault(Fault fault) {
    service->AddFault(std::move(fault));
}

void LocalServer::ClearFaults() {
    service->ClearFaults();
}

void LocalServer::Suspend() {
    service->Suspend();
}

void LocalServer::Resume() {
    service->Resume();
}

std::vector<Request> LocalServer::Requests(std::string_view path) const {
    std::vector<Request> requests = service->Requests();
    std::erase_if(requests, [path](const Request& request) { return !Contains(request.path, path); });
    return requests;
}

}  // namespace tsr::server
