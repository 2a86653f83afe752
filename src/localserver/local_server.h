#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localserver/route.h"

namespace tsr::server {

struct ServerOptions {
    std::filesystem::path dataFolder;   // Where the database is kept.
    std::filesystem::path contentRoot;  // Holds `server/`, and the content to deliver.
    std::filesystem::path serverFiles;  // Files of its `server/` are read in place of the content root's.
    std::function<DateTime()> utcNow;   // Called from the server's threads.
    int port = 0;                       // 0 takes a free one.
    bool keepRequests = false;          // For `Requests`.
    bool developerMode = false;         // Takes the developer commands.
    // Checks the games service's id tokens; when empty, the setting `gamesServiceTokenKey` is read.
    Bytes signInKey = {};
    // Checks the social network's access tokens; when empty, the setting `socialTokenKey` is read.
    Bytes socialSignInKey = {};
    // Proves that a deletion link is the game's; when empty, the setting `deleteAccountSalt` is read.
    Bytes deleteAccountSalt = {};
    // What every call of the war server must carry; when empty, the setting `serverAvAToken` is read.
    std::string warToken = {};
    // Seals what the server gives a player to keep in their save; when empty, the setting `rewardSealKey` is read. No
    // one else is given it.
    Bytes sealKey = {};
    // The player's save download hands the four keys before the seal's to the game, as a server that runs on its own
    // must: the game's own server leaves it to the settings that both read.
    bool handsOutKeys = false;
};

// A way for the server to misbehave, in tests.
struct Fault {
    static constexpr int kAlways = -1;

    std::string path = {};  // Applies to the paths that contain this.
    int times = 1;
    std::chrono::milliseconds delay = {};  // Of real time.
    // With any of these the route does not run.
    std::optional<int> status = {};
    std::optional<std::string> body = {};
    // Refused as the route that the request names refuses what its rules do not take, with this reason.
    std::optional<std::string> refusal = {};
};

// The game server, the alliance-war server and the content server in one, on loopback. It answers, on threads of its
// own, for as long as it exists. Any thread may call it.
class LocalServer {
public:
    // Throws when the database or the port cannot be had.
    explicit LocalServer(ServerOptions options);
    ~LocalServer();
    LocalServer(LocalServer&& other) noexcept;

    // Such as "http://127.0.0.1:8470".
    const std::string& Origin() const;

    // The oldest fault that fits a request is the one that applies.
    void AddFault(Fault fault);
    // Also ends the delays that are running.
    void ClearFaults();
    // Those received so far whose path contains the text.
    std::vector<Request> Requests(std::string_view path = {}) const;

    // Stops answering and lets go of its threads and its database, keeping what it holds in memory (the requests and
    // faults among it), so that a copy of this process (fork) carries none of them. It keeps its port from other
    // sockets without listening there. Call it while no call is being answered.
    void Suspend();
    // Answers again, on the same port and from the database as it is on disk. Throws when either cannot be had, and is
    // then still suspended.
    void Resume();

private:
    class Service;

    std::unique_ptr<Service> service;
};

}  // namespace tsr::server
