#pragma once

#include <optional>
#include <string_view>

#include "localserver/route.h"

namespace tsr::server {

// The alliances that the war makes up to fight the players' own (`war.json`), as the game server shows them to a
// player who opens one from the war's standings: their members by name, the first their admin. They stand in no
// search and take no one, since the war alone makes them up. None for another guid.
std::optional<Json> WarOpponentAlliance(Call& call, std::string_view guid);

// The profile of a member of such an alliance, whose heroes are the alliance's. None for another guid.
std::optional<Json> WarOpponentMember(Call& call, std::string_view guid);

}  // namespace tsr::server
