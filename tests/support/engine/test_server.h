#pragma once

// The library was built with these, and its header must agree.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <string>
#include <thread>

namespace tsr {

// A real HTTP server on a free loopback port. Add its routes, then call `Start`. Handlers run on other threads.
class TestServer : public httplib::Server {
public:
    ~TestServer() override { Stop(); }

    void Start() {
        port = bind_to_any_port("127.0.0.1");
        set_keep_alive_max_count(1);  // An idle connection would hold up the stop.
        thread = std::thread([this] { listen_after_bind(); });
        while (!is_running()) {
            std::this_thread::yield();
        }
    }

    void Stop() {
        if (thread.joinable()) {
            stop();
            thread.join();
        }
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    int port = 0;
    std::thread thread;
};

}  // namespace tsr
