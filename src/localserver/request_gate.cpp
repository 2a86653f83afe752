#include "localserver/request_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/text/strings.h"

namespace tsr::server {
namespace {

// The address of the connection's other end, without its port: what one client's connections share.
std::string ClientOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return {};
    }
    char text[INET6_ADDRSTRLEN] = {};
    const void* host = address.ss_family == AF_INET6
                           ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                           : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    return inet_ntop(address.ss_family, host, text, sizeof text) ? text : "";
}

// Where the head of a request ends, past its empty line; npos while it has not.
size_t HeadEnd(std::string_view received) {
    const size_t crlf = received.find("\r\n\r\n");
    const size_t lf = received.find("\n\n");
    if (crlf == std::string_view::npos && lf == std::string_view::npos) {
        return std::string_view::npos;
    }
    return crlf < lf ? crlf + 4 : lf + 2;
}

// The value of the head's first field of that name, without the white space around it.
std::optional<std::string_view> Field(std::string_view head, std::string_view name) {
    size_t lineStart = head.find('\n');
    while (lineStart != std::string_view::npos && lineStart + 1 < head.size()) {
        const size_t next = head.find('\n', lineStart + 1);
        const std::string_view line = head.substr(lineStart + 1, next - lineStart - 1);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && ToLowerAscii(Trim(line.substr(0, colon))) == ToLowerAscii(name)) {
            return Trim(line.substr(colon + 1));
        }
        lineStart = next;
    }
    return std::nullopt;
}

bool AsksToContinue(std::string_view head) {
    const std::optional<std::string_view> expect = Field(head, "Expect");
    return expect && ToLowerAscii(*expect) == "100-continue";
}

}  // namespace

RequestGate::RequestGate(Limits limits, int answeringThreads, Answer answer)
    : limits(limits), answer(std::move(answer)) {
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("The server cannot make its wake-up pipe.");
    }
    reader = std::thread([this] { Read(); });
    for (int i = 0; i < answeringThreads; ++i) {
        workers.emplace_back([this] { Work(); });
    }
}

RequestGate::~RequestGate() {
    Stop();
    close(wake[0]);
    close(wake[1]);
}

void RequestGate::Admit(int socket) {
    {
        const std::lock_guard lock(mutex);
        if (stopping) {
            close(socket);
            return;
        }
        admitted.push_back(socket);
    }
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);  // A full pipe wakes the reader all the same.
}

void RequestGate::Stop() {
    {
        const std::lock_guard lock(mutex);
        if (stopping && !reader.joinable()) {
            return;
        }
        stopping = true;
    }
    readyChanged.notify_all();
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
    if (reader.joinable()) {
        reader.join();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    workers.clear();
    // What was read whole but not yet answered: the client sends it again.
    for (const Waiting& connection : ready) {
        close(connection.socket);
    }
    ready.clear();
}

bool RequestGate::IsWhole(std::string_view received) {
    const size_t headEnd = HeadEnd(received);
    if (headEnd == std::string_view::npos) {
        return false;
    }
    const std::string_view head = received.substr(0, headEnd);
    const std::string_view body = received.substr(headEnd);
    if (const std::optional<std::string_view> coding = Field(head, "Transfer-Encoding")) {
        // The last chunk is empty, and no trailer follows it in what anyone sends here.
        return body == "0\r\n\r\n" || body.ends_with("\r\n0\r\n\r\n");
    }
    const std::optional<std::string_view> length = Field(head, "Content-Length");
    if (!length) {
        return true;
    }
    // A length that cannot be read goes on to be refused by the server.
    const std::optional<uint64_t> announced = ParseUInt64(*length);
    return !announced || body.size() >= *announced;
}

void RequestGate::Read() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> polled;
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
        }
        TakeAdmitted(waiting);

        const auto now = std::chrono::steady_clock::now();
        std::erase_if(waiting, [&](const Waiting& connection) {
            if (now - connection.admitted < limits.wholeRequest) {
                return false;
            }
            close(connection.socket);
            return true;
        });

        polled.assign(1, pollfd{.fd = wake[0], .events = POLLIN, .revents = 0});
        auto firstEnd = now + limits.wholeRequest;
        for (const Waiting& connection : waiting) {
            polled.push_back({.fd = connection.socket, .events = POLLIN, .revents = 0});
            firstEnd = std::min(firstEnd, connection.admitted + limits.wholeRequest);
        }
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(firstEnd - now).count();
        if (poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(timeout, 0))) < 0 && errno != EINTR) {
            Log::Error("The local server cannot wait for its connections: {}", std::strerror(errno));
            break;
        }
        if (polled[0].revents != 0) {
            char drained[64];
            while (read(wake[0], drained, sizeof drained) > 0) {
            }
        }

        // Walked from the back, so that those handed on or hung up on can be taken out as it goes.
        for (size_t i = waiting.size(); i-- > 0;) {
            if (polled[i + 1].revents == 0) {
                continue;
            }
            Waiting& connection = waiting[i];
            const Reception reception = Receive(connection, limits.largestRequest);
            // A client may close its sending side once its request is out: what came whole is answered all the same.
            if (reception != Reception::Failed &&
                (IsWhole(connection.received) || connection.received.size() > limits.largestRequest)) {
                HandOn(std::move(connection));
            } else if (reception == Reception::Open) {
                continue;
            } else {
                close(connection.socket);
            }
            waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    for (const Waiting& connection : waiting) {
        close(connection.socket);
    }
    const std::lock_guard lock(mutex);
    for (const int socket : admitted) {
        close(socket);
    }
    admitted.clear();
}

void RequestGate::TakeAdmitted(std::vector<Waiting>& waiting) {
    std::vector<int> taken;
    {
        const std::lock_guard lock(mutex);
        taken.swap(admitted);
    }
    for (const int socket : taken) {
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        Waiting connection{
            .socket = socket, .client = ClientOf(socket), .admitted = std::chrono::steady_clock::now(), .received = {}};
        // `waiting` is in the order of admission, so the first of the client's is the one that has waited longest.
        const auto clientsOwn = [&](const Waiting& other) { return other.client == connection.client; };
        if (std::ranges::count_if(waiting, clientsOwn) >= limits.waitingPerClient) {
            const auto longest = std::ranges::find_if(waiting, clientsOwn);
            close(longest->socket);
            waiting.erase(longest);
        }
        if (std::ssize(waiting) >= limits.waitingInAll) {
            close(waiting.front().socket);
            waiting.erase(waiting.begin());
        }
        waiting.push_back(std::move(connection));
    }
}

RequestGate::Reception RequestGate::Receive(Waiting& connection, size_t largest) {
    char buffer[16 << 10];
    for (;;) {
        const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
        if (got > 0) {
            const bool hadHead = HeadEnd(connection.received) != std::string::npos;
            connection.received.append(buffer, static_cast<size_t>(got));
            const size_t headEnd = HeadEnd(connection.received);
            // A client that waits to be told to go on with its body is told so here, as the server will not see it
            // until the body has come; the server tells it again, as any number of such interim answers may come.
            if (!hadHead && headEnd != std::string::npos && headEnd == connection.received.size() &&
                AsksToContinue(std::string_view(connection.received).substr(0, headEnd)) &&
                !IsWhole(connection.received)) {
                constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
                send(connection.socket, kGoOn.data(), kGoOn.size(), MSG_NOSIGNAL);
            }
            if (connection.received.size() > largest) {
                return Reception::Open;
            }
            continue;
        }
        if (got == 0) {
            return Reception::Ended;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Reception::Open : Reception::Failed;
    }
}

void RequestGate::HandOn(Waiting connection) {
    {
        const std::lock_guard lock(mutex);
        ready.push_back(std::move(connection));
    }
    readyChanged.notify_one();
}

void RequestGate::Work() {
    for (;;) {
        Waiting connection;
        {
            std::unique_lock lock(mutex);
            readyChanged.wait(lock, [this] { return stopping || !ready.empty(); });
            if (stopping) {
                return;
            }
            connection = std::move(ready.front());
            ready.pop_front();
        }
        try {
            answer(connection.socket, std::move(connection.received));
        } catch (const std::exception& error) {
            Log::Error("The local server failed to answer a call: {}", error.what());
        }
    }
}

}  // namespace tsr::server
