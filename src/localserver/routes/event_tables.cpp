// The events' tables, and how a damaged row of each is rebuilt from what the server still holds: the answers that it
// gave, the rewards that it sent and the event's content. What the columns hold is played out in events.cpp.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localserver/route.h"
#include "localserver/routes/alliances.h"
#include "localserver/routes/events.h"
#include "localserver/routes/saves.h"

namespace tsr::server::events::detail {
namespace {

constexpr int kNoTier = -1;

// The answers to the players' missions, a row each: the player, the event's run, and the score and wins after it.
constexpr char kMissionAnswers[] =
    "SELECT rowid AS answer, player, json_extract(mission, '$.leaderboard_guid') AS leaderboard, json_extract(mission, "
    "'$.score_after_mission') AS score, json_extract(mission, '$.wins_in_event') AS wins FROM (SELECT rowid, player, "
    "CASE WHEN typeof(reply) <> 'text' THEN NULL WHEN NOT json_valid(reply) THEN NULL WHEN json_type(reply, "
    "'$.mission_points.completed_mission') = 'object' THEN json_extract(reply, '$.mission_points.completed_mission') "
    "END AS mission FROM answered_requests) WHERE typeof(player) = 'text' AND json_type(mission, "
    "'$.leaderboard_guid') = 'text'";

// The ratings and wins of the players in versus battles, a row each as the battle left them: the attacker's and the
// defender's as the server answered the battle, and the defender's as their report holds it; each with the order in
// which the battle was offered. A reply or report that does not parse holds none.
constexpr char kVersusResults[] =
    "SELECT b.rowid AS offered, b.attacker AS player, b.leaderboard AS leaderboard, json_extract(b.reply, "
    "'$.attacker_rating') AS rating, json_extract(b.reply, '$.attacker_wins') AS wins FROM versus_battles b WHERE "
    "typeof(b.reply) = 'text' AND json_valid(b.reply) AND json_type(b.reply) = 'object' "
    "UNION ALL SELECT b.rowid, b.defender, b.leaderboard, json_extract(b.reply, '$.defender_rating'), "
    "json_extract(b.reply, '$.defender_wins') FROM versus_battles b WHERE typeof(b.reply) = 'text' AND "
    "json_valid(b.reply) AND json_type(b.reply) = 'object' "
    "UNION ALL SELECT coalesce((SELECT b.rowid FROM versus_battles b WHERE b.id = r.id), 0), r.defender, "
    "json_extract(r.report, '$.leaderboard_guid'), json_extract(r.report, '$.defender_rating'), NULL FROM "
    "versus_reports r WHERE typeof(r.report) = 'text' AND json_valid(r.report) AND json_type(r.report) = 'object'";

// An entry whose player or event's run is damaged, or names one that is not there, takes it from the answers: of the
// players or runs that answers name and that have no entry beside it, the one whose latest answer ends with the
// entry's score and wins, else the one answered last. A versus event's damaged rating and wins are those of the
// player's latest battle in it that the server holds.
void RebuildEntry(Call& call, const Json& rowid) {
    RebuildMadeUpEntry(call, rowid);
    for (const auto& [key, other] : {std::pair{"player", "leaderboard"}, std::pair{"leaderboard", "player"}}) {
        const Json row = call.db.QueryOne(
            "SELECT player, leaderboard, score, wins, typeof(player) = 'text' AND EXISTS (SELECT 1 FROM players p "
            "WHERE p.guid = event_entries.player) AS player_sound, typeof(leaderboard) = 'text' AND "
            "known_event(leaderboard) AS leaderboard_sound FROM event_entries WHERE rowid = ?",
            {rowid});
        if (row.IsNull() || row[std::string(key) + "_sound"].AsInt() != 0) {
            continue;
        }
        const Json found = call.db.QueryOne(
            SchemaSql{fmt::format(
                "SELECT a.{0} AS value FROM ({2}) a WHERE a.{1} = ? AND EXISTS (SELECT 1 FROM players p WHERE p.guid = "
                "a.player) AND known_event(a.leaderboard) AND NOT EXISTS (SELECT 1 FROM event_entries o WHERE "
                "o.player = a.player AND o.leaderboard = a.leaderboard) AND a.answer = (SELECT max(b.answer) FROM "
                "({2}) b WHERE b.player = a.player AND b.leaderboard = a.leaderboard) ORDER BY a.score IS ? AND "
                "a.wins IS ? DESC, a.answer DESC LIMIT 1",
                key, other, kMissionAnswers)},
            {row[other], row["score"], row["wins"]});
        if (!found.IsNull()) {
            call.db.Execute(SchemaSql{fmt::format("UPDATE OR IGNORE event_entries SET {} = ? WHERE rowid = ?", key)},
                            {found["value"], rowid});
        }
    }
    const auto latest = [](std::string_view column, std::string_view result) {
        return fmt::format(
            "CASE WHEN typeof({0}) = 'integer' THEN {0} ELSE coalesce((SELECT v.{1} FROM ({2}) v WHERE v.player = "
            "event_entries.player AND v.leaderboard = event_entries.leaderboard AND typeof(v.{1}) = 'integer' AND "
            "v.{1} BETWEEN 0 AND 2147483647 ORDER BY v.offered DESC LIMIT 1), {0}) END",
            column, result, kVersusResults);
    };
    call.db.Execute(SchemaSql{fmt::format("UPDATE OR IGNORE event_entries SET score = {}, wins = {} WHERE rowid = ?",
                                          latest("score", "rating"), latest("wins", "wins"))},
                    {rowid});
}

// An entry that answers or versus battles hold and that is gone is put back as the latest of them left it, with no
// tier chosen.
int PutBackEntries(Call& call) {
    int count = 0;
    for (const char* results : {kMissionAnswers, kVersusResults}) {
        const std::string order = results == kMissionAnswers ? "answer" : "offered";
        call.db.Execute(SchemaSql{
            fmt::format("INSERT OR IGNORE INTO event_entries SELECT a.player, a.leaderboard, a.{1}, a.wins, {2} "
                        "FROM ({0}) a WHERE typeof(a.player) = 'text' AND typeof(a.leaderboard) = 'text' AND "
                        "EXISTS (SELECT 1 FROM players p WHERE p.guid = a.player) AND known_event(a.leaderboard) "
                        "AND typeof(a.{1}) = 'integer' AND a.{1} BETWEEN 0 AND 2147483647 AND typeof(a.wins) = "
                        "'integer' AND a.wins BETWEEN 0 AND 2147483647 AND NOT EXISTS (SELECT 1 FROM "
                        "event_entries e WHERE e.player = a.player AND e.leaderboard = a.leaderboard) AND a.{3} = "
                        "(SELECT max(b.{3}) FROM ({0}) b WHERE b.player = a.player AND b.leaderboard = "
                        "a.leaderboard AND typeof(b.{1}) = 'integer' AND typeof(b.wins) = 'integer')",
                        results, results == kMissionAnswers ? "score" : "rating", kNoTier, order)});
        count += call.db.QueryOne("SELECT changes() AS n")["n"].AsInt();
    }
    return count;
}

// The latest answer to a player's mission in an event holds its entry's score and wins, and the answers that won a
// mission count its wins: a damaged entry or count is rebuilt from them, a versus event's from its battles, a made-up
// player's from `alliances.json`. Wins that none of them hold stop at the largest.
const Table kEntries(
    "CREATE TABLE IF NOT EXISTS event_entries (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, "
    "score INTEGER NOT NULL, wins INTEGER NOT NULL, tier INTEGER NOT NULL, PRIMARY KEY (player, leaderboard))",
    {.known = {{"leaderboard", "known_event(leaderboard)"}},
     .whole = {Table::Count("score"), Table::Tally("wins"), {"tier", kNoTier, std::numeric_limits<int32_t>::max()}},
     .rebuild =
         "UPDATE OR IGNORE event_entries SET "
         "score = CASE WHEN typeof(score) = 'integer' THEN score ELSE coalesce((SELECT "
         "json_extract(a.reply, '$.mission_points.completed_mission.score_after_mission') FROM answered_requests a "
         "WHERE a.player = event_entries.player AND CASE WHEN typeof(a.reply) <> 'text' THEN 0 WHEN NOT "
         "json_valid(a.reply) THEN 0 ELSE json_extract(a.reply, "
         "'$.mission_points.completed_mission.leaderboard_guid') = event_entries.leaderboard AND json_type(a.reply, "
         "'$.mission_points.completed_mission.score_after_mission') = 'integer' END "
         "ORDER BY a.rowid DESC LIMIT 1), score) END, "
         "wins = CASE WHEN typeof(wins) = 'integer' THEN wins ELSE coalesce((SELECT sum(w.wins) FROM "
         "event_mission_wins w WHERE w.player = event_entries.player AND w.leaderboard = event_entries.leaderboard "
         "AND typeof(w.wins) = 'integer'), wins) END, "
         "tier = CASE WHEN typeof(tier) = 'integer' THEN tier ELSE -1 END WHERE rowid = ?",
     .rebuildInCode = RebuildEntry,
     .putBack = PutBackEntries,
     .told = true});
// A reward as the game reads it, whose members are of the kinds that the server writes (the names that it copies from
// the content may be null): any other breaks the reading of every activity reply that carries it.
constexpr char kSoundReward[] =
    "json_type(reward, '$.guid') = 'text' AND json_type(reward, '$.rewards') = 'array' AND NOT EXISTS (SELECT 1 FROM "
    "json_each(reward, '$.rewards') WHERE type <> 'text') AND coalesce(json_type(reward, '$.name'), 'null') IN "
    "('text', 'null') AND coalesce(json_type(reward, '$.description'), 'null') IN ('text', 'null') AND "
    "coalesce(json_type(reward, '$.type'), 'text') = 'text' AND coalesce(json_type(reward, '$.reward_spec_guid'), "
    "'text') = 'text' AND coalesce(json_type(reward, '$.leaderboard_guid'), 'text') = 'text' AND "
    "coalesce(json_type(reward, '$.leaderboard_name'), 'null') IN ('text', 'null') AND coalesce(json_type(reward, "
    "'$.is_progression_reward'), 'true') IN ('true', 'false') AND coalesce(json_type(reward, '$.threshold'), "
    "'integer') = 'integer' AND coalesce(json_extract(reward, '$.threshold'), 0) BETWEEN -2147483648 AND 2147483647 "
    "AND coalesce(json_type(reward, '$.tier'), 'integer') = 'integer' AND coalesce(json_extract(reward, '$.tier'), 0) "
    "BETWEEN -2147483648 AND 2147483647";

// The rewards of a player as the server sent them, with their player: in a mission's answer, in a versus result, and as
// their game held them, unclaimed, in the save that it last uploaded, where their seal proves them the server's for
// that player (a client writes what it likes in a save). A stored text that is not JSON holds none.
const CheckedView kRewardsAsSentView(
    "rewards_as_sent",
    "SELECT a.player AS player, r.value AS reward, 0 AS source FROM answered_requests a, json_each(CASE WHEN "
    "typeof(a.reply) <> 'text' THEN '{}' WHEN NOT json_valid(a.reply) THEN '{}' WHEN json_type(a.reply, "
    "'$.player_rewards') = 'array' THEN a.reply ELSE '{}' END, '$.player_rewards') r WHERE r.type = 'object' "
    "UNION ALL SELECT b.attacker, r.value, 1 FROM versus_battles b, json_each(CASE WHEN typeof(b.reply) <> 'text' THEN "
    "'{}' WHEN NOT json_valid(b.reply) THEN '{}' WHEN json_type(b.reply, '$.rewards') = 'array' THEN b.reply ELSE '{}' "
    "END, '$.rewards') r WHERE r.type = 'object' "
    "UNION ALL SELECT s.player, r.value, 2 FROM saves s, json_each(CASE WHEN typeof(s.record) <> 'text' THEN '{}' WHEN "
    "NOT json_valid(s.record) THEN '{}' WHEN json_type(s.record, '$.PendingEventRewards') = 'array' THEN s.record ELSE "
    "'{}' END, '$.PendingEventRewards') r WHERE r.type = 'object' AND sealed_reward(s.player, r.value) = 1",
    {"answered_requests", "versus_battles", "saves"}, {"json_extract(reward, '$.guid')"});
constexpr char kRewardsAsSent[] = "SELECT player, reward, source FROM rewards_as_sent";

// The reward of that guid and leaderboard as the server sent it to the player, where that is sound: first as its own
// replies hold it, then as the player's save does.
std::optional<Json> RewardAsSent(Call& call, const Json& player, const Json& guid, const Json& leaderboard) {
    const Json row = call.db.QueryOne(
        SchemaSql{fmt::format("SELECT reward FROM ({}) WHERE player = ? AND json_extract(reward, '$.guid') = ? AND "
                              "json_extract(reward, '$.leaderboard_guid') = ? AND {} ORDER BY source LIMIT 1",
                              kRewardsAsSent, kSoundReward)},
        {player, guid, leaderboard});
    return row.IsNull() ? std::nullopt : Json::TryParse(row["reward"].AsText());
}

// A damaged reward is granted again from its spec, wherever its kind keeps it, or else as the server sent it.
// It keeps its row, its guid and its claim, so that it is offered once: never beside a claimed copy, and never twice
// for rows naming the same spec.
// Whether the server sent the reward of the row's guid to the row's player, or to no one that it keeps: as SQL over
// the row.
const std::string kSentToItsPlayer = fmt::format(
    "NOT EXISTS (SELECT 1 FROM ({0}) s WHERE json_extract(s.reward, '$.guid') = player_rewards.guid AND s.player IS "
    "NOT "
    "player_rewards.player) OR EXISTS (SELECT 1 FROM ({0}) s WHERE json_extract(s.reward, '$.guid') = "
    "player_rewards.guid AND s.player = player_rewards.player)",
    kRewardsAsSent);

void RebuildReward(Call& call, const Json& rowid) {
    // One whose player is damaged, gone for good, or another than the one to whom the server sent it, is theirs.
    call.db.Execute(
        SchemaSql{fmt::format(
            "UPDATE OR IGNORE player_rewards SET player = (SELECT sent.player FROM ({}) sent WHERE "
            "json_extract(sent.reward, '$.guid') = player_rewards.guid AND EXISTS (SELECT 1 FROM players p WHERE "
            "p.guid = sent.player) ORDER BY sent.source LIMIT 1) WHERE rowid = ? AND typeof(guid) = 'text' AND (NOT "
            "EXISTS (SELECT 1 FROM players p WHERE p.guid = player_rewards.player) OR NOT ({}))",
            kRewardsAsSent, kSentToItsPlayer)},
        {rowid});
    const Json row = call.db.QueryOne(
        SchemaSql{fmt::format("SELECT guid, player, spec, leaderboard FROM player_rewards WHERE rowid = ? AND "
                              "typeof(guid) = 'text' AND typeof(spec) = 'text' AND typeof(leaderboard) = 'text' AND "
                              "CASE WHEN typeof(reward) <> 'text' THEN 1 WHEN NOT json_valid(reward) THEN 1 WHEN "
                              "json_type(reward) <> 'object' THEN 1 ELSE NOT ({}) END",
                              kSoundReward)},
        {rowid});
    if (row.IsNull()) {
        return;
    }
    std::optional<Json> reward = RewardAgain(call, row["leaderboard"].Text(), row["spec"].Text(), row["guid"]);
    if (!reward) {
        reward = RewardAsSent(call, row["player"], row["guid"], row["leaderboard"]);
    }
    if (reward && reward->IsObject()) {
        call.db.Execute("UPDATE player_rewards SET reward = ? WHERE rowid = ?", {reward->Dump(), rowid});
    }
}

// Each prize claimed, by its guid, beside the reward's own flag: a flag that says unclaimed where this tells the claim
// is damaged, and set again, so that the game is never offered the prize twice.
const Table kRewardClaims(
    "CREATE TABLE IF NOT EXISTS reward_claims (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players)");

Table::Whole ClaimUnlessClaimedBefore() {
    Table::Whole claimed = Table::Claim("claimed");
    claimed.sound = "claimed = 1 OR NOT EXISTS (SELECT 1 FROM reward_claims c WHERE c.guid = player_rewards.guid)";
    return claimed;
}

// reward_granted(leaderboard, spec, player): 1 where the tables of the reward's kind show it granted to the player.
const ContentFunction kRewardGranted(
    "reward_granted", 3, [](const Call& call, const std::vector<Json>& values) -> Json {
        if (!values[0].IsText() || !values[1].IsText() || !values[2].IsText()) {
            return 0;
        }
        // The kind reads its tables as a route does; the mending's call is the same call.
        Call reading = call;
        return RewardGranted(reading, values[0].Text(), values[2].Text(), values[1].Text()) ? 1 : 0;
    });

// A reward that the server sent and holds no row of is the player's again, under its guid, where an answer or a
// versus reply sent it, or where the player's save holds it sealed and the tables of its kind show it granted (a war's
// prize); waiting for their claim only where the save that their game uploaded last holds it so and no claim of it is
// kept, else claimed, so that it is never paid twice.
int PutBackRewards(Call& call) {
    call.db.Execute(SchemaSql{fmt::format(
        "INSERT OR IGNORE INTO player_rewards (guid, player, spec, leaderboard, reward, claimed) SELECT "
        "json_extract(sent.reward, '$.guid'), sent.player, json_extract(sent.reward, '$.reward_spec_guid'), "
        "json_extract(sent.reward, '$.leaderboard_guid'), json_remove(sent.reward, '$.seal'), max(sent.source) < 2 OR "
        "EXISTS (SELECT 1 FROM reward_claims c WHERE c.guid = json_extract(sent.reward, '$.guid')) "
        "FROM ({0}) sent WHERE json_type(sent.reward, '$.guid') = 'text' AND json_type(sent.reward, "
        "'$.reward_spec_guid') = 'text' AND json_type(sent.reward, '$.leaderboard_guid') = 'text' AND EXISTS (SELECT 1 "
        "FROM players p WHERE p.guid = sent.player) AND NOT EXISTS (SELECT 1 FROM player_rewards r WHERE r.guid = "
        "json_extract(sent.reward, '$.guid')) AND (EXISTS (SELECT 1 FROM ({0}) kept WHERE kept.source < 2 AND "
        "json_extract(kept.reward, '$.guid') = json_extract(sent.reward, '$.guid') AND kept.player = sent.player) OR "
        "(sent.source = 2 AND reward_granted(json_extract(sent.reward, '$.leaderboard_guid'), "
        "json_extract(sent.reward, "
        "'$.reward_spec_guid'), sent.player) = 1)) AND "
        "{1} GROUP BY json_extract(sent.reward, '$.guid'), sent.player",
        kRewardsAsSent, kSoundReward)});
    return call.db.QueryOne("SELECT changes() AS n")["n"].AsInt();
}

// What a reward as it was sent names of its own row, as SQL over the row: true where the row names it the same, or the
// reward names none. A reward that does not parse names nothing.
#define TSR_REWARD_NAMES(test)                                                                                         \
    "CASE WHEN typeof(reward) <> 'text' THEN 1 WHEN NOT json_valid(reward) THEN 1 WHEN json_type(reward) <> 'object' " \
    "THEN 1 " test " ELSE 1 END"

// A reward whose guid, spec or leaderboard is damaged, or is not the one that the reward as it was sent names, takes it
// from the reward, where that is whole: the guid by which the game claims it, its spec (a campaign's is the campaign's
// name) and where it was granted. A war's prize, which names no leaderboard, is of the kind whose spec it names. One
// that would then be another row's copy keeps its damage, so that a prize is never offered twice. A claim in doubt
// stands: the game holds what it paid already.
const Table kRewards(
    "CREATE TABLE IF NOT EXISTS player_rewards (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, "
    "spec TEXT NOT NULL, leaderboard TEXT NOT NULL, reward TEXT NOT NULL, claimed INTEGER NOT NULL DEFAULT 0, "
    "UNIQUE (player, leaderboard, spec))",
    {.json = {{"reward", Table::Shape::Object, kSoundReward}},
     .known = {{"player", kSentToItsPlayer.c_str()},
               {"guid", TSR_REWARD_NAMES("WHEN json_type(reward, '$.guid') = 'text' THEN json_extract(reward, "
                                         "'$.guid') = guid")},
               {"leaderboard", TSR_REWARD_NAMES("WHEN json_type(reward, '$.leaderboard_guid') = 'text' THEN "
                                                "json_extract(reward, '$.leaderboard_guid') = leaderboard")},
               {"spec", TSR_REWARD_NAMES(
                            "WHEN json_extract(reward, '$.leaderboard_guid') = 'DeepLinkCampaign' THEN "
                            "coalesce(json_type(reward, '$.leaderboard_name') <> 'text', 0) OR json_extract(reward, "
                            "'$.leaderboard_name') = spec WHEN json_type(reward, '$.reward_spec_guid') = 'text' THEN "
                            "json_extract(reward, '$.reward_spec_guid') = spec")}},
     .whole = {ClaimUnlessClaimedBefore()},
     .rebuild = "UPDATE OR IGNORE player_rewards SET "
                "guid = CASE WHEN json_type(reward, '$.guid') = 'text' AND json_extract(reward, '$.guid') <> '' THEN "
                "json_extract(reward, '$.guid') WHEN typeof(guid) = 'text' AND guid <> '' THEN guid END, "
                "leaderboard = CASE WHEN json_type(reward, '$.leaderboard_guid') = 'text' AND json_extract(reward, "
                "'$.leaderboard_guid') <> '' THEN json_extract(reward, '$.leaderboard_guid') WHEN typeof(leaderboard) "
                "= 'text' AND leaderboard <> '' THEN leaderboard END, "
                "spec = CASE WHEN json_extract(reward, '$.leaderboard_guid') = 'DeepLinkCampaign' AND "
                "json_type(reward, '$.leaderboard_name') = 'text' AND json_extract(reward, '$.leaderboard_name') <> '' "
                "THEN json_extract(reward, '$.leaderboard_name') WHEN json_type(reward, '$.reward_spec_guid') = 'text' "
                "AND json_extract(reward, '$.reward_spec_guid') <> '' THEN json_extract(reward, '$.reward_spec_guid') "
                "WHEN typeof(spec) = 'text' AND spec <> '' THEN spec END "
                "WHERE rowid = ? AND typeof(reward) = 'text' AND json_valid(reward) AND json_type(reward) = 'object'",
     .rebuildInCode = RebuildReward,
     .putBack = PutBackRewards,
     .told = true});
#undef TSR_REWARD_NAMES
// The wins that the server answered, a row each: the player, the event's run and the mission. An answer that does not
// parse holds none.
constexpr char kWonAnswers[] =
    "SELECT answer, player, json_extract(mission, '$.leaderboard_guid') AS leaderboard, json_extract(mission, "
    "'$.mission_identifier') AS mission FROM (SELECT rowid AS answer, player, CASE WHEN typeof(reply) <> 'text' THEN "
    "NULL WHEN NOT "
    "json_valid(reply) THEN NULL WHEN json_type(reply, '$.mission_points.completed_mission') = 'object' THEN "
    "json_extract(reply, '$.mission_points.completed_mission') END AS mission FROM answered_requests) WHERE "
    "json_extract(mission, '$.won') = 1";

// rested_mission(mission): 1 for a mission that an event of the content rests after a win, else 0.
const ContentFunction kRestedMission("rested_mission", 1,
                                     [](const Call& call, const std::vector<Json>& values) -> Json {
                                         if (!values[0].IsText()) {
                                             return 0;
                                         }
                                         for (const Json& event :
                                              call.content.File("events").At("leaderboards").Items()) {
                                             if (event["mission_points"].IsArray()) {
                                                 for (const Json& entry : event["mission_points"].Items()) {
                                                     if (entry["mission_identifier"].AsText() == values[0].Text() &&
                                                         entry["cooldown_minutes"].IsNumber()) {
                                                         return 1;
                                                     }
                                                 }
                                             }
                                         }
                                         return 0;
                                     });

// A rest whose mission is damaged, or is none that an event rests, is of the mission that the player won last of those
// that rest and that have no rest of theirs. A damaged end is of a rest that runs, for the whole of its minutes from
// the start.
void RebuildCooldown(Call& call, const Json& rowid) {
    call.db.Execute(
        SchemaSql{fmt::format(
            "UPDATE OR IGNORE mission_cooldowns SET mission = coalesce((SELECT w.mission FROM ({}) w WHERE w.player = "
            "mission_cooldowns.player AND typeof(w.mission) = 'text' AND rested_mission(w.mission) AND NOT EXISTS "
            "(SELECT 1 FROM mission_cooldowns o WHERE o.player = w.player AND o.mission = w.mission) ORDER BY w.answer "
            "DESC LIMIT 1), mission) WHERE rowid = ? AND NOT (typeof(mission) = 'text' AND rested_mission(mission))",
            kWonAnswers)},
        {rowid});
    // A damaged end is of a rest that runs: for the whole of the mission's rest from the start.
    const Json row = call.db.QueryOne(
        "SELECT mission FROM mission_cooldowns WHERE rowid = ? AND typeof(expires_at) <> 'integer' AND "
        "typeof(mission) = 'text'",
        {rowid});
    if (row.IsNull()) {
        return;
    }
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (!event["mission_points"].IsArray()) {
            continue;
        }
        for (const Json& entry : event["mission_points"].Items()) {
            if (entry["mission_identifier"].AsText() == row["mission"].Text() && entry["cooldown_minutes"].IsNumber()) {
                call.db.Execute("UPDATE mission_cooldowns SET expires_at = ? WHERE rowid = ?",
                                {call.now.ToUnixMilliseconds() + entry["cooldown_minutes"].AsInt64() * 60'000, rowid});
                return;
            }
        }
    }
}

// A mission that an event rests after a win, until the time in milliseconds.
const Table kCooldowns(
    "CREATE TABLE IF NOT EXISTS mission_cooldowns (player TEXT NOT NULL REFERENCES players, mission TEXT NOT NULL, "
    "expires_at INTEGER NOT NULL, PRIMARY KEY (player, mission))",
    {.known = {{"mission", "rested_mission(mission)"}},
     .whole = {Table::UnixMilliseconds("expires_at")},
     .rebuildInCode = RebuildCooldown});

// A count of wins whose player, run or mission is damaged takes the name from the wins that the server answered and
// that no row counts, which its other two names fit: that whose count of answers is the row's, else the most. A run
// that does not list the mission may be the damaged name as well as the mission; and a damaged count whose names the
// server answered no win of may have had any of them damaged into another's that is there, such as a made-up rival's.
void RebuildMissionWins(Call& call, const Json& rowid) {
    const std::vector<std::string> keys = {"player", "leaderboard", "mission"};
    for (const std::string& key : keys) {
        // As the names before stand now.
        const Json row = call.db.QueryOne(
            SchemaSql{fmt::format(
                "SELECT player, leaderboard, mission, wins, typeof(player) = 'text' AND EXISTS (SELECT 1 FROM players "
                "p WHERE p.guid = event_mission_wins.player) AS player_sound, typeof(leaderboard) = 'text' AND "
                "known_mission(leaderboard, mission) AS leaderboard_sound, typeof(mission) = 'text' AND "
                "known_mission(leaderboard, mission) AS mission_sound, typeof(wins) <> 'integer' AND NOT EXISTS "
                "(SELECT 1 FROM ({}) w WHERE w.player = event_mission_wins.player AND w.leaderboard = "
                "event_mission_wins.leaderboard AND w.mission = event_mission_wins.mission) AS unanswered FROM "
                "event_mission_wins WHERE rowid = ?",
                kWonAnswers)},
            {rowid});
        // A damaged count whose names the server answered no win of may be of names damaged into others' too.
        if (row.IsNull() || (row[key + "_sound"].AsInt() != 0 && row["unanswered"].AsInt() == 0)) {
            continue;
        }
        std::vector<std::string> others;
        std::ranges::copy_if(keys, std::back_inserter(others), [&](const std::string& other) { return other != key; });
        const Json found = call.db.QueryOne(
            SchemaSql{fmt::format(
                "SELECT {0} AS value FROM ({1}) w WHERE {2} = ? AND {3} = ? AND typeof({0}) = 'text' AND EXISTS "
                "(SELECT 1 FROM players p WHERE p.guid = w.player) AND known_event(leaderboard) AND "
                "known_mission(leaderboard, mission) AND NOT EXISTS (SELECT 1 FROM event_mission_wins o WHERE "
                "o.player = w.player AND o.leaderboard = w.leaderboard AND o.mission = w.mission) GROUP BY {0} ORDER "
                "BY count(*) = ? DESC, count(*) DESC LIMIT 1",
                key, kWonAnswers, others[0], others[1])},
            {row[others[0]], row[others[1]], row["wins"]});
        if (!found.IsNull()) {
            call.db.Execute(
                SchemaSql{fmt::format("UPDATE OR IGNORE event_mission_wins SET {} = ? WHERE rowid = ?", key)},
                {found["value"], rowid});
        }
    }
    // A damaged count, once its names are whole.
    call.db.Execute(SchemaSql{fmt::format("UPDATE OR IGNORE event_mission_wins SET wins = (SELECT count(*) FROM ({}) w "
                                          "WHERE w.player = event_mission_wins.player AND w.leaderboard = "
                                          "event_mission_wins.leaderboard AND w.mission = event_mission_wins.mission) "
                                          "WHERE rowid = ? AND typeof(wins) <> 'integer'",
                                          kWonAnswers)},
                    {rowid});
}

// Each player's wins of each mission in an event's run, which the game's difficulty climbs with. A damaged count is
// counted again from the answers that won it, and its damaged names taken from them.
const Table kMissionWins(
    "CREATE TABLE IF NOT EXISTS event_mission_wins (player TEXT NOT NULL, leaderboard TEXT NOT NULL, mission TEXT "
    "NOT NULL, wins INTEGER NOT NULL, PRIMARY KEY (player, leaderboard, mission))",
    {.names = {{"player", "players", "guid"}},
     .known = {{"leaderboard", "known_event(leaderboard)"}, {"mission", "known_mission(leaderboard, mission)"}},
     .whole = {Table::Count("wins")},
     .rebuildInCode = RebuildMissionWins,
     .told = true});
// A database that counted no mission's wins yet counts those of the answers it gave before it kept them: each won
// report was answered once, and every answer since also counted its win here. An answer that does not parse counts
// nothing.
const Upgrade kMissionWinsAnsweredBefore(
    1,
    "WITH answers AS MATERIALIZED (SELECT player, CASE WHEN typeof(reply) <> 'text' THEN NULL WHEN NOT "
    "json_valid(reply) THEN NULL WHEN json_type(reply, '$.mission_points.completed_mission') = 'object' THEN "
    "json_extract(reply, '$.mission_points.completed_mission') END AS mission FROM answered_requests "
    "WHERE NOT EXISTS (SELECT 1 FROM event_mission_wins)) "
    "INSERT INTO event_mission_wins SELECT player, json_extract(mission, '$.leaderboard_guid') AS leaderboard, "
    "json_extract(mission, '$.mission_identifier') AS identifier, count(*) FROM answers "
    "WHERE json_extract(mission, '$.won') = 1 AND typeof(leaderboard) = 'text' "
    "AND typeof(identifier) = 'text' "
    "GROUP BY player, leaderboard, identifier");

// The wins that the server counted and whose answers it keeps no more, one row of each player, event's run and
// mission that has one: both the count of the mission's wins and the entry's wins exceed the won answers, so that
// no one damaged count names one.
std::string UnansweredWins() {
    return fmt::format(
        "SELECT w.player AS player, w.leaderboard AS leaderboard, w.mission AS mission FROM event_mission_wins w "
        "WHERE typeof(w.player) = 'text' AND typeof(w.leaderboard) = 'text' AND typeof(w.mission) = 'text' AND "
        "typeof(w.wins) = 'integer' AND EXISTS (SELECT 1 FROM players p WHERE p.guid = w.player) AND w.wins > (SELECT "
        "count(*) FROM ({0}) a WHERE a.player = w.player AND a.leaderboard = w.leaderboard AND a.mission = w.mission) "
        "AND (SELECT e.wins FROM event_entries e WHERE e.player = w.player AND e.leaderboard = w.leaderboard AND "
        "typeof(e.wins) = 'integer') > (SELECT count(*) FROM ({0}) a WHERE a.player = w.player AND a.leaderboard = "
        "w.leaderboard)",
        kWonAnswers);
}

// An answer that holds what it says of no more than a request that was answered: the mission of a win that the server
// counted and answered no more, if there is one.
Json LostAnswer(Call& call, const Json& player) {
    Json lost = Json::Object({{"rebuilt", true}});
    const Json won = call.db.QueryOne(SchemaSql{UnansweredWins() + " AND w.player = ? LIMIT 1"}, {player});
    if (!won.IsNull()) {
        lost.Set("mission_points",
                 Json::Object({{"completed_mission", Json::Object({{"mission_identifier", won["mission"]},
                                                                   {"leaderboard_guid", won["leaderboard"]},
                                                                   {"won", true}})}}));
    }
    return lost;
}

// A damaged answer was given: its request is answered, never carried out again.
void RebuildAnswer(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT player FROM answered_requests WHERE rowid = ? AND NOT (typeof(reply) = 'text' AND json_valid(reply) "
        "AND json_type(reply) = 'object')",
        {rowid});
    if (!row.IsNull()) {
        call.db.Execute("UPDATE OR IGNORE answered_requests SET reply = ? WHERE rowid = ?",
                        {LostAnswer(call, row["player"]).Dump(), rowid});
    }
}

// A result that the player's last uploaded save still held to send, whose answer is gone while the server counted a
// win of its mission that no answer holds, was answered: it is answered again as such, and scores nothing more.
int PutBackHeldAnswers(Call& call) {
    int count = 0;
    for (const Json& held : call.db.Query(SchemaSql{fmt::format(
             "SELECT player, json_extract(request, '$.ID') AS id, json_extract(request, '$.URL') AS url, "
             "json_extract(request, '$.PostData.leaderboard_guid') AS leaderboard FROM ({}) h WHERE "
             "json_type(request, '$.ID') = 'text' AND json_type(request, '$.URL') = 'text' AND json_type(request, "
             "'$.PostData.leaderboard_guid') = 'text' AND json_extract(request, '$.Type') = "
             "'PVECompletedMissionRequest' AND coalesce(json_extract(request, '$.PostData.success'), '') <> 'false' "
             "AND NOT EXISTS (SELECT 1 FROM answered_requests a WHERE a.guid = json_extract(h.request, '$.ID'))",
             kHeldRequests)})) {
        // ".../mission/<chapter>/<mission>/completed/"
        const std::string& url = held["url"].Text();
        const size_t end = url.rfind("/completed/");
        const size_t start = end == std::string::npos || end == 0 ? std::string::npos : url.rfind('/', end - 1);
        if (start == std::string::npos) {
            continue;
        }
        const std::string mission = url.substr(start + 1, end - start - 1);
        const Json won = call.db.QueryOne(
            SchemaSql{UnansweredWins() + " AND w.player = ? AND w.leaderboard = ? AND w.mission = ? LIMIT 1"},
            {held["player"], held["leaderboard"], mission});
        if (won.IsNull()) {
            continue;
        }
        const Json lost =
            Json::Object({{"rebuilt", true},
                          {"mission_points",
                           Json::Object({{"completed_mission", Json::Object({{"mission_identifier", mission},
                                                                             {"leaderboard_guid", won["leaderboard"]},
                                                                             {"won", true}})}})}});
        call.db.Execute("INSERT OR IGNORE INTO answered_requests VALUES (?, ?, ?)",
                        {held["id"], held["player"], lost.Dump()});
        ++count;
    }
    return count;
}

// Each request answered, with its answer, by the request's guid as the game sent it.
const Table kAnswers(
    "CREATE TABLE IF NOT EXISTS answered_requests (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, "
    "reply TEXT NOT NULL)",
    {.json = {{"reply", Table::Shape::Object}},
     .mayBeEmpty = {"guid"},
     .rebuildInCode = RebuildAnswer,
     .putBack = PutBackHeldAnswers});

// How far each player's event wins have used up the clock, in Unix milliseconds: each takes a battle's length of it.
// One in doubt is used up to the start.
const Table kWinTimes(
    "CREATE TABLE IF NOT EXISTS event_win_times (player TEXT PRIMARY KEY REFERENCES players, used_until INTEGER NOT "
    "NULL)",
    {.whole = {Table::DoneAt("used_until")}});

}  // namespace
}  // namespace tsr::server::events::detail
