#include "localserver/seals.h"

#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"

#include <optional>
#include <vector>

namespace tsr::server {
namespace {

// The seal of what `parts` name, written as hex digits; none without a key. The parts are written as a JSON array, so
// that no two lists of them read alike.
std::string Seal(const Call& call, const Json& parts) {
    return call.sealKey.empty() ? std::string() : ToHex(HmacSha256(call.sealKey, AsBytes(parts.Dump())));
}

bool Holds(const Call& call, const Json& parts, const Json& seal) {
    const std::string expected = Seal(call, parts);
    return !expected.empty() && seal.IsText() && SameBytes(AsBytes(seal.Text()), AsBytes(expected));
}

// What a reward's seal is made of; null for a reward that lacks a part.
Json RewardParts(std::string_view player, const Json& reward) {
    const Json& guid = reward["guid"];
    const Json& leaderboard = reward["leaderboard_guid"];
    const Json& spec = SpecOfReward(reward);
    if (!guid.IsText() || guid.Text().empty() || !leaderboard.IsText() || !spec.IsText()) {
        return Json();
    }
    return Json::Array({"prize", std::string(player), guid, leaderboard, spec});
}

Json WinCountParts(std::string_view player, const Json& leaderboard, std::string_view mission, int64_t wins) {
    return Json::Array({"wins", std::string(player), leaderboard, std::string(mission), wins});
}

// sealed_reward(player, reward as JSON text): 1 for a reward whose seal holds for that player, else 0. A rebuild takes
// from a player's save only what it proves so.
const ContentFunction kSealedReward("sealed_reward", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText() || !values[1].IsText()) {
        return 0;
    }
    const std::optional<Json> held = Json::TryParse(values[1].Text());
    return held && RewardSealHolds(call, values[0].Text(), *held) ? 1 : 0;
});

}  // namespace

const Json& SpecOfReward(const Json& reward) {
    return reward["leaderboard_guid"] == Json(kCampaignRewardLeaderboard) ? reward["leaderboard_name"]
                                                                          : reward["reward_spec_guid"];
}

Json SealedReward(const Call& call, std::string_view player, Json reward) {
    const Json parts = RewardParts(player, reward);
    if (reward.IsObject() && !parts.IsNull()) {
        reward.Set("seal", Seal(call, parts));
    }
    return reward;
}

bool RewardSealHolds(const Call& call, std::string_view player, const Json& held) {
    const Json parts = RewardParts(player, held);
    return !parts.IsNull() && Holds(call, parts, held["seal"]);
}

void SetWinCount(const Call& call, std::string_view player, const Json& leaderboard, std::string_view mission,
                 int64_t wins, Json& entry) {
    entry.Set("win_count", wins);
    entry.Set("win_count_seal", Seal(call, WinCountParts(player, leaderboard, mission, wins)));
}

bool WinCountSealHolds(const Call& call, std::string_view player, const Json& leaderboard, std::string_view mission,
                       int64_t wins, const Json& seal) {
    return Holds(call, WinCountParts(player, leaderboard, mission, wins), seal);
}

}  // namespace tsr::server
