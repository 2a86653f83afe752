#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/files/folders.h"
#include "localserver/local_server.h"
#include "localserver/server_keys.h"

namespace tsr::server {
namespace {

constexpr int kDefaultPort = 8470;

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

// Whether a stop has come, and whether the server had started by then.
struct StopState {
    std::mutex mutex;
    std::condition_variable stopped;
    bool started = false;
    bool stopping = false;
};

void ServeUntilStopped(const Path& dataFolder, int port, bool developerMode) {
    // Blocked before the server's threads exist, so that only the thread that waits for them below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Its own keys, never the player's settings: the games that play here take them from it. Its own folder too, never
    // the one of the server that the game runs for its player on this machine, whose database is that player's world.
    const Path folder = dataFolder.empty() ? Folders::DataHome() / "tessoran-server" : dataFolder;
    ServerOptions options{.dataFolder = folder,
                          .contentRoot = Folders::ShippedData(),
                          .utcNow = SystemUtcNow,
                          .port = port,
                          .developerMode = developerMode};
    ServerKeys::InFolder(folder).GiveTo(options);
    // A stop during the start's check of the database ends the program at once: what the check had mended is not
    // committed, and the next start checks the database as it was. The thread that waits for it outlives this call.
    static StopState state;
    std::thread([stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        const std::lock_guard lock(state.mutex);
        if (!state.started) {
            fmt::print(stderr, "Stopped during the start; the database is as it was.\n");
            std::_Exit(EXIT_SUCCESS);
        }
        state.stopping = true;
        state.stopped.notify_all();
    }).detach();
    const LocalServer server(std::move(options));
    fmt::print("Listening on {}\n", server.Origin());
    std::fflush(stdout);
    std::unique_lock lock(state.mutex);
    state.started = true;
    state.stopped.wait(lock, [] { return state.stopping; });
}

}  // namespace
}  // namespace tsr::server

int main(int argc, char** argv) {
    std::string dataFolder;
    int port = tsr::server::kDefaultPort;
    CLI::App app("Tessoran's server, for games on this machine that are started with --server.", "tessoran-server");
    app.add_option("--port", port, "On 127.0.0.1; 0 takes a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataFolder,
                   "Where the database and the server's keys are kept (default: ~/.local/share/tessoran-server)");
    bool developerMode = false;
    app.add_flag("--developer", developerMode, "Take the developer commands");
    CLI11_PARSE(app, argc, argv);
    try {
        tsr::server::ServeUntilStopped(dataFolder, port, developerMode);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
