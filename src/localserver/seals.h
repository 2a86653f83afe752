#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "localserver/route.h"

namespace tsr::server {

// What the server gives a player to keep in their save carries a seal, a keyed digest under the server's own key
// (`Call::sealKey`, kept apart from the database): each prize that it grants, and each count of a mission's wins that
// it answers, for that player and that run. A server that has lost the player takes back from their save only what a
// seal proves it gave (see `saves.cpp`); no client can make one, and a server whose key is gone holds none.

// The leaderboard that a deep-link campaign's rewards are granted under, in place of an event's run.
inline constexpr char kCampaignRewardLeaderboard[] = "DeepLinkCampaign";

// The reward's spec, which it is granted from, as its row keeps it: a campaign's is the campaign's name.
const Json& SpecOfReward(const Json& reward);

// The reward as the player receives it, with the seal of its guid, its leaderboard (the run it was granted in) and its
// spec; one that lacks any of them goes unsealed.
Json SealedReward(const Call& call, std::string_view player, Json reward);
// Whether a reward that the player's save holds carries the seal that the server gave it.
bool RewardSealHolds(const Call& call, std::string_view player, const Json& held);

// Sets the entry's `win_count` to the player's wins of the mission in the run, and `win_count_seal` to their seal.
void SetWinCount(const Call& call, std::string_view player, const Json& leaderboard, std::string_view mission,
                 int64_t wins, Json& entry);
// Whether a count of wins that the player's save holds carries the seal that the server gave it.
bool WinCountSealHolds(const Call& call, std::string_view player, const Json& leaderboard, std::string_view mission,
                       int64_t wins, const Json& seal);

}  // namespace tsr::server
