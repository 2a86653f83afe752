#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The digest under which a device of that id is kept: the id itself never is.
std::string DeviceDigest(std::string_view deviceId);

// Keeps the call's time as when the player last played, as an alliance's members see it.
void RecordPlay(Call& call, const Player& player);

// A player who has no name here and whose save has one lost it with the server's row (a save holds a name only after
// this server gave it): it is theirs again, unless another player has it now or it is no name that could be
// registered, and then the game asks them for another, as it would for a taken name.
Player WithNameOfSave(Call& call, Player player);
// The player's save was stored anew: the name that it holds is read out of it when next asked for.
void ForgetNameOfSave(Call& call, const std::string& guid);
// How many times the server has read a stored save's name out of its record since it started.
uint64_t StoredNamesRead();

// The player of a save that a device uploads to a server holding no save of theirs, as a server that lost its database
// would be: the player made for the device takes the record's own id, when it is an id and no other player's, so that
// the player comes back as themself rather than as a stranger. Anything else leaves the player as they are.
Player TakeRecordsPlayer(Call& call, const Player& player, const Json& record);

// What another player sees of a player of this server: their name, alliance, and the level, heroes and supports of
// their last uploaded save, as `/v3/remote_player_data/` answers it.
Json ProfileOfPlayer(Call& call, const std::string& guid, const std::string& name);

}  // namespace tsr::server
