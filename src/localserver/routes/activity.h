#pragma once

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {

// What every activity reply begins with: the time, and who the player is.
Json BriefActivity(const Call& call, const Player& player);
// The reply to loading or refreshing: the brief one with every feature's part.
Json FullActivity(Call& call, const Player& player);

// Defining one at namespace scope adds a feature's keys to the replies of loading and refreshing. Parts run in no
// particular order.
struct ActivityPart {
    using Writer = void (*)(Call&, const Player&, Json& activity);

    explicit ActivityPart(Writer write);
};

}  // namespace tsr::server
