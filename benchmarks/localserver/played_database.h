#pragma once

#include <filesystem>
#include <string>

#include "engine/base/bytes.h"
#include "localserver/local_server.h"

// A server database as a few minutes of many players' honest play leave it, for the benchmarks of the server's start
// and of its answers under load.
namespace tsr {

// What the played database holds.
struct Played {
    int players = 20;
    // Of the first players, how many uploaded a save of the largest size that an upload takes, last.
    int largestSaves = 0;
};

// The options of a server on that folder, with keys of its own and on a clock that only `PlayedClock` moves.
server::ServerOptions PlayedServerOptions(const std::filesystem::path& dataFolder);
// The time of the played server's clock: it stands where the play left it.
void SetPlayedClock(int64_t unixMilliseconds);
int64_t PlayedClock();

// The folder of a server that has been played on so, and stopped: made once for each `Played`, beside the system's
// other temporary files, and kept for the next run. Copy its database before a server starts on it, as a start mends
// rows in place.
std::filesystem::path PlayedFolder(const Played& played);

// The largest save that an upload takes, deflated, as a player's game sends it: its JSON as large as a record may be,
// and its deflated size within what a request may carry: of that player (`PublicGUID`), in that line of saves.
Bytes LargestSave(const std::string& player, const std::string& lineage, int counter);

}  // namespace tsr
