#pragma once

#include "localserver/route.h"

namespace tsr::server {

// Writes the alliances that the server makes up (`alliances.json`), their players and those players' event scores,
// once for a database. An alliance or a player whose name a real player already took is left out.
void WriteMadeUpAlliances(Call& call);

}  // namespace tsr::server
