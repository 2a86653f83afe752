#include "localserver/routes/event_place_prizes.h"

#include "engine/text/guid.h"
#include "localserver/routes/events.h"

namespace tsr::server {
namespace {

bool IsPlaceBandSpec(const Json& spec) {
    return spec["type"] == Json("final_rank") && spec["guid"].IsText() && spec["threshold"].IsInteger() &&
           spec["threshold"].AsInt64() >= 1;
}

int64_t RunEndMicros(const Json& leaderboard) {
    return leaderboard["ends_at"].IsNumber() ? leaderboard["ends_at"].AsInt64() : 0;
}

// Whether the player holds a place prize of the run, claimed or not, under any of its bands: a row whose reward is
// damaged still names its spec.
bool HoldsPlacePrize(Call& call, const Player& player, const Json& leaderboard) {
    for (const Json& row : call.db.Query("SELECT spec FROM player_rewards WHERE player = ? AND leaderboard = ?",
                                         {player.guid, leaderboard.At("guid")})) {
        for (const Json& spec : leaderboard["rewards"].Items()) {
            if (IsPlaceBandSpec(spec) && spec["guid"] == row["spec"]) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

const Json* PlaceBand(const Json& leaderboard, int place) {
    if (place < 1 || !leaderboard["rewards"].IsArray()) {
        return nullptr;
    }
    const Json* band = nullptr;
    for (const Json& spec : leaderboard["rewards"].Items()) {
        if (IsPlaceBandSpec(spec) && spec["threshold"].AsInt64() >= place &&
            (!band || spec["threshold"].AsInt64() < (*band)["threshold"].AsInt64())) {
            band = &spec;
        }
    }
    return band;
}

void GrantPlacePrizes(Call& call, const Player& player) {
    // A server that first saw the player after a run had ended, as after the loss of its database, did not hold them on
    // that run's standings: what their save proves of its prizes is theirs again (see `saves.cpp`), and no more.
    const Json started = call.db.QueryOne("SELECT started FROM player_starts WHERE player = ?", {player.guid});
    for (const Json& row : call.db.Query(
             "SELECT leaderboard FROM event_entries e WHERE player = ? AND typeof(leaderboard) = 'text' AND NOT EXISTS "
             "(SELECT 1 FROM player_rewards r WHERE r.player = e.player AND r.leaderboard = e.leaderboard AND CASE "
             "WHEN typeof(r.reward) <> 'text' THEN 0 WHEN NOT json_valid(r.reward) THEN 0 ELSE json_extract(r.reward, "
             "'$.type') = 'final_rank' END) ORDER BY rowid",
             {player.guid})) {
        const std::optional<Json> leaderboard = FindLeaderboard(call, row["leaderboard"].Text());
        if (!leaderboard || !(*leaderboard)["rewards"].IsArray()) {
            continue;
        }
        const int64_t ends = RunEndMicros(*leaderboard);
        if (ends == 0 || call.now.ToUnixMicroseconds() < ends ||
            (!started.IsNull() && started["started"].AsInt64() * 1000 >= ends) ||
            HoldsPlacePrize(call, player, *leaderboard)) {
            continue;
        }
        // No score is taken once the run has ended, so its standings are still those of its end.
        const Json standing = PlayerLine(call, player, *leaderboard)["standing"];
        const Json* band = standing.IsNumber() ? PlaceBand(*leaderboard, standing.AsInt()) : nullptr;
        if (!band) {
            continue;
        }
        const Json reward = ThresholdReward(*band, *leaderboard, Guid::New().ToString());
        call.db.Execute(
            "INSERT OR IGNORE INTO player_rewards (guid, player, spec, leaderboard, reward) VALUES (?, ?, ?, ?, ?)",
            {reward["guid"], player.guid, band->At("guid"), leaderboard->At("guid"), reward.Dump()});
    }
}

}  // namespace tsr::server
