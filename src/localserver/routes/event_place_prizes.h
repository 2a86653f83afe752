#pragma once

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {

// An event's place prizes are its rewards of type `final_rank`, each a band of places: from the place after the band
// of the next lower `threshold` down to its own (the largest whole number for every place below).

// The band that holds `place`, 1 being the first; null when no band reaches so far down.
const Json* PlaceBand(const Json& leaderboard, int place);

// Grants the player, once for each run that has ended and that they entered, the band of the place where the run's
// standings left them.
void GrantPlacePrizes(Call& call, const Player& player);

}  // namespace tsr::server
