#pragma once

#include "localserver/route.h"

namespace tsr::server {

// Writes the alliances that the server makes up (`alliances.json`), their players and those players' event scores,
// once for a database. An alliance or a player whose name a real player already took is left out.
void WriteMadeUpAlliances(Call& call);
// Put back, as `WriteMadeUpAlliances` wrote them, a made-up alliance or player of that guid that rows name and that is
// not there; anything else is left alone. For `Table::Rules::restoreInCode`.
void RestoreMadeUpAlliance(Call& call, const Json& guid);
void RestoreMadeUpPlayer(Call& call, const Json& guid);
// Set the damaged values of a made-up alliance's row, or of a made-up player's name, of that rowid from what
// `WriteMadeUpAlliances` wrote; any other row is left alone. For `Table::Rules::rebuildInCode`.
void RebuildMadeUpAlliance(Call& call, const Json& rowid);
void RebuildMadeUpPlayer(Call& call, const Json& rowid);
// Set the damaged score, wins or tier of a made-up player's entry in an event (`event_entries`) of that rowid as
// `WriteMadeUpAlliances` wrote it: the score that `alliances.json` gives them there, no wins and no tier.
void RebuildMadeUpEntry(Call& call, const Json& rowid);

}  // namespace tsr::server
