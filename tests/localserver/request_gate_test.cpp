#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "localserver/request_gate.h"

namespace tsr::server {
namespace {

sockaddr_in Loopback(const std::string& host, uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    EXPECT_EQ(inet_pton(AF_INET, host.c_str(), &address.sin_addr), 1) << host;
    return address;
}

// A gate in front of a listening socket of its own, whose answer is the request's first line.
class Gated : public testing::Test {
protected:
    static constexpr int kPerClient = 4;
    static constexpr int kInAll = 8;

    Gated() {
        const sockaddr_in address = Loopback("127.0.0.1", 0);
        bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(listener, 256);
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &size);
        port = ntohs(bound.sin_port);
    }

    ~Gated() override {
        gate.Stop();
        close(listener);
        for (const int socket : opened) {
            close(socket);
        }
    }

    // A connection from that address of 127.0.0.0/8, which the gate has been given.
    int Connect(const std::string& from) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in source = Loopback(from, 0);
        const sockaddr_in server = Loopback("127.0.0.1", port);
        EXPECT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0) << from;
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0) << from;
        gate.Admit(accept(listener, nullptr, nullptr));
        opened.push_back(socket);
        return socket;
    }

    // All that the server sent before it hung up; the wait is only there so that a fault fails rather than hangs.
    static std::string AnswerTo(int socket) {
        const timeval wait{.tv_sec = 20, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string answer;
        char buffer[256];
        ssize_t got = 0;
        while ((got = recv(socket, buffer, sizeof buffer, 0)) > 0) {
            answer.append(buffer, static_cast<size_t>(got));
        }
        return got == 0 ? answer : "(no end)";
    }

    // Which of the connections, that have sent nothing, the gate has hung up on. Those expected to be are waited for
    // until a deadline, which only keeps a fault from hanging the test; the others are looked at as they are.
    static std::vector<bool> HungUp(const std::vector<int>& sockets, const std::vector<bool>& expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<bool> hungUp;
        for (size_t i = 0; i < sockets.size(); ++i) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd polled{.fd = sockets[i], .events = POLLIN, .revents = 0};
            char byte = 0;
            hungUp.push_back(poll(&polled, 1, expected[i] ? std::max<int>(0, static_cast<int>(left.count())) : 0) ==
                                 1 &&
                             recv(sockets[i], &byte, 1, MSG_DONTWAIT) == 0);
        }
        return hungUp;
    }

    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    uint16_t port = 0;
    std::vector<int> opened;
    RequestGate gate{{.wholeRequest = std::chrono::minutes(1),
                      .waitingPerClient = kPerClient,
                      .waitingInAll = kInAll,
                      .largestRequest = 1 << 16},
                     2,
                     [](int socket, std::string received) {
                         const std::string line = received.substr(0, received.find("\r\n"));
                         const std::string reply = fmt::format("{} bytes, {}", received.size(), line);
                         send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
                         close(socket);
                     }};
};

// Connections that say nothing, each from another loopback address, push out the longest-waiting of them beyond the
// bound of all clients together, and the calls that come whole are answered all the while.
TEST_F(Gated, BoundsTheConnectionsWaitingFromEveryAddressTogether) {
    std::vector<int> silent;
    for (int round = 0; round < 3; ++round) {
        for (int client = 1; client <= 10; ++client) {
            silent.push_back(Connect(fmt::format("127.0.{}.{}", round + 1, client)));
        }
        const int honest = Connect("127.0.0.1");
        const std::string request = fmt::format("GET /honest/{} HTTP/1.1\r\n\r\n", round);
        ASSERT_GT(send(honest, request.data(), request.size(), MSG_NOSIGNAL), 0);
        EXPECT_EQ(AnswerTo(honest), fmt::format("{} bytes, GET /honest/{} HTTP/1.1", request.size(), round));
    }
    // The honest call was admitted after all of them, so the gate had pushed out all that it would before it read it.
    const size_t kept = kInAll - 1;  // The honest call took the last place, and left it when it was read.
    std::vector<bool> expected(silent.size(), true);
    std::fill(expected.end() - kept, expected.end(), false);
    EXPECT_EQ(HungUp(silent, expected), expected);
}

// One address keeps only so many connections waiting, however few the others' are.
TEST_F(Gated, BoundsTheConnectionsWaitingFromOneAddress) {
    std::vector<int> silent;
    for (int i = 0; i < kPerClient + 2; ++i) {
        silent.push_back(Connect("127.0.5.5"));
    }
    const int other = Connect("127.0.5.6");
    ASSERT_GT(send(other, "GET / HTTP/1.1\r\n\r\n", 18, MSG_NOSIGNAL), 0);
    EXPECT_EQ(AnswerTo(other), "18 bytes, GET / HTTP/1.1");
    const std::vector<bool> expected = {true, true, false, false, false, false};  // The longest-waiting two.
    EXPECT_EQ(HungUp(silent, expected), expected);
}

// A client that closes its sending side once its request is out hears the answer to what came whole; what came in part
// is hung up on without one.
TEST_F(Gated, AnswersARequestThatCameWholeBeforeTheClientStoppedSending) {
    const struct {
        const char* why;
        std::string sent;
        bool answered;
    } cases[] = {
        {"a head", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"a head and its body", "POST /b HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", true},
        {"half a head", "GET /c HTTP/1.1\r\nHost:", false},
        {"less body than announced", "POST /d HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int socket = Connect("127.0.0.1");
        ASSERT_EQ(send(socket, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), std::ssize(c.sent));
        shutdown(socket, SHUT_WR);
        const std::string line = c.sent.substr(0, c.sent.find("\r\n"));
        EXPECT_EQ(AnswerTo(socket), c.answered ? fmt::format("{} bytes, {}", c.sent.size(), line) : "");
    }
}

}  // namespace
}  // namespace tsr::server
