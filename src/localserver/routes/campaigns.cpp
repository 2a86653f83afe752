// The deep-link campaigns: a link brings a player in, and the game claims the campaign's reward once.
#include "engine/text/guid.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/events.h"
#include "localserver/routes/players.h"
#include "localserver/routes/saves.h"
#include "localserver/seals.h"

namespace tsr::server {
namespace {

// A claim whose time is damaged is kept, as made when it was found, in Unix milliseconds: dropped, it would let the
// campaign be granted again. One whose campaign is damaged is of a campaign whose reward the player holds and no other
// claim of theirs names: each such claim takes one of those campaigns, so that all of them stay claimed.
void RebuildClaimedAt(Call& call, const Json& rowid) {
    call.db.Execute("UPDATE campaign_claims SET claimed_at = ? WHERE rowid = ? AND typeof(claimed_at) <> 'integer'",
                    {call.now.ToUnixMilliseconds(), rowid});
}

const Table kClaims(
    "CREATE TABLE IF NOT EXISTS campaign_claims (player TEXT NOT NULL REFERENCES players, campaign TEXT NOT NULL, "
    "claimed_at INTEGER NOT NULL, PRIMARY KEY (player, campaign))",
    {.whole = {Table::UnixMilliseconds("claimed_at")},
     .rebuild = "UPDATE OR IGNORE campaign_claims SET campaign = (SELECT r.spec FROM player_rewards r WHERE r.player = "
                "campaign_claims.player AND r.leaderboard = 'DeepLinkCampaign' AND typeof(r.spec) = 'text' AND NOT "
                "EXISTS (SELECT 1 FROM campaign_claims c WHERE c.player = r.player AND c.campaign = r.spec) ORDER BY "
                "r.rowid LIMIT 1) WHERE rowid = ? AND typeof(campaign) <> 'text' AND EXISTS (SELECT 1 FROM "
                "player_rewards r WHERE r.player = campaign_claims.player AND r.leaderboard = 'DeepLinkCampaign' AND "
                "typeof(r.spec) = 'text' AND NOT EXISTS (SELECT 1 FROM campaign_claims c WHERE c.player = r.player "
                "AND c.campaign = r.spec))",
     .rebuildInCode = RebuildClaimedAt,
     .told = true});

std::string TextOf(const Json& value) {
    return value.IsText() ? value.Text() : std::string();
}

const Json* FindCampaign(Call& call, std::string_view name) {
    for (const Json& campaign : call.content.File("campaigns").At("campaigns").Items()) {
        if (TextOf(campaign["name"]) == name) {
            return &campaign;
        }
    }
    return nullptr;
}

int64_t Micros(const Json& value) {
    return value.IsNumber() ? value.AsInt64() : 0;
}

bool Listed(const Json& list, std::string_view guid) {
    for (const Json& entry : list.Items()) {
        if (TextOf(entry) == guid) {
            return true;
        }
    }
    return false;
}

// Why the player cannot have the campaign's reward, or "Success".
std::string_view Verdict(Call& call, const Player& player, const Json* campaign, std::string_view name) {
    // The reward that the player holds of it tells so too, when a start dropped the claim.
    if (!call.db.QueryOne("SELECT 1 FROM campaign_claims WHERE player = ? AND campaign = ?", {player.guid, name})
             .IsNull() ||
        !call.db
             .QueryOne("SELECT 1 FROM player_rewards WHERE player = ? AND leaderboard = ? AND spec = ?",
                       {player.guid, kCampaignRewardLeaderboard, name})
             .IsNull()) {
        return "AlreadyClaimed";
    }
    if (!campaign) {
        return "NoCampaign";
    }
    const int64_t now = call.now.ToUnixMicroseconds();
    const int64_t startsAt = Micros((*campaign)["starts_at"]);
    const int64_t endsAt = Micros((*campaign)["ends_at"]);
    if ((startsAt != 0 && now < startsAt) || (endsAt != 0 && now >= endsAt)) {
        return "Expired";
    }
    const int maxClaims = (*campaign)["max_claims"].IsNumber() ? (*campaign)["max_claims"].AsInt() : 0;
    if (maxClaims > 0 &&
        call.db.QueryOne("SELECT count(*) AS n FROM campaign_claims WHERE campaign = ?", {name})["n"].AsInt() >=
            maxClaims) {
        return "AllClaimed";
    }
    if ((*campaign)["new_players_only"].IsBool() && (*campaign)["new_players_only"].AsBool()) {
        // A player whom the server saw before the campaign began, or before it kept such dates, is not new.
        const Json started = call.db.QueryOne("SELECT started FROM player_starts WHERE player = ?", {player.guid});
        if (started.IsNull() || started["started"].AsInt64() * 1000 < startsAt) {
            return "NewPlayersOnly";
        }
    }
    if ((*campaign)["whitelist"].IsArray() && !Listed((*campaign)["whitelist"], player.guid)) {
        return "NotInWhitelist";
    }
    return "Success";
}

// The campaign's reward as the player receives it, under its own row's guid.
Json CampaignReward(const Json& campaign, std::string_view name, const Json& guid) {
    return Json::Object({{"guid", guid},
                         {"name", TextOf(campaign["display_name"])},
                         {"description", TextOf(campaign["description"])},
                         {"rewards", campaign["rewards"].IsArray() ? campaign["rewards"] : Json::Array()},
                         {"type", "generic"},
                         {"leaderboard_guid", kCampaignRewardLeaderboard},
                         {"leaderboard_name", name}});
}

void Grant(Call& call, const Player& player, const Json& campaign, std::string_view name) {
    call.db.Execute("INSERT INTO campaign_claims VALUES (?, ?, ?)", {player.guid, name, call.now.ToUnixMilliseconds()});
    const Json reward = CampaignReward(campaign, name, Guid::New().ToString());
    call.db.Execute("INSERT INTO player_rewards (guid, player, spec, leaderboard, reward) VALUES (?, ?, ?, ?, ?)",
                    {reward["guid"], player.guid, name, kCampaignRewardLeaderboard, reward.Dump()});
}

// A damaged reward is granted again from the campaign of `campaigns.json` that its spec names, ended or not.
const RewardKind kCampaignRewards(kCampaignRewardLeaderboard, [](Call& call, std::string_view name, const Json& guid) {
    const Json* campaign = FindCampaign(call, name);
    return campaign ? std::optional(CampaignReward(*campaign, name, guid)) : std::nullopt;
});

const Route kClaimCampaigns("POST", "/v3/reward/claim_campaigns/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    // As a prize's claim: a record left behind by another device of the account would lose the campaign's reward.
    if (!CallGoesOnFromStoredSave(call, player.guid)) {
        return PlayedElsewhereRefusal();
    }
    const std::optional<Json> names = Json::TryParse(call.Field("campaigns"));
    if (!names || !names->IsArray()) {
        throw Refusal(kBadRequest, "The campaigns must be a JSON array.");
    }
    Json results = Json::Object();
    for (const Json& entry : names->Items()) {
        if (!entry.IsText() || results.Has(entry.Text())) {
            continue;
        }
        const std::string& name = entry.Text();
        const Json* campaign = FindCampaign(call, name);
        const std::string_view verdict = Verdict(call, player, campaign, name);
        if (verdict == "Success") {
            Grant(call, player, *campaign, name);
        }
        results.Set(name,
                    Json::Object({{"status", verdict},
                                  {"display_name", campaign ? TextOf((*campaign)["display_name"]) : std::string()}}));
    }
    return Json::Object({{"claim_results", results}, {"activity_result", FullActivity(call, player)}});
});

}  // namespace
}  // namespace tsr::server
