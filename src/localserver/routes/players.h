#pragma once

#include <string>

#include "localserver/route.h"

namespace tsr::server {

// A row of the table `players`.
struct Player {
    std::string guid;  // Public: other players see it.
    std::string name;  // Empty until one is registered.
};

// The player whose device made the call; a device that is new becomes a new player. It is the only source of a guid
// under which a route may read private data or change anything.
Player Caller(Call& call);
// The same, for a path that names the player: another player's guid is refused.
Player CallerNamed(Call& call, std::string_view guid);

}  // namespace tsr::server
