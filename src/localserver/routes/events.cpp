#include "localserver/routes/events.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/base/sort.h"
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"
#include "engine/text/guid.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/alliances.h"
#include "localserver/seals.h"

namespace tsr::server {
namespace {

constexpr int kRivalCount = 5;
constexpr int kNoTier = -1;
// The wins that may come together all the same: those that the game kept through a restart, or a horde's last wave with
// the horde itself.
constexpr int64_t kWinsAtOnce = 3;

// The answers to the players' missions, a row each: the player, the event's run, and the score and wins after it.
constexpr char kMissionAnswers[] =
    "SELECT rowid AS answer, player, json_extract(mission, '$.leaderboard_guid') AS leaderboard, json_extract(mission, "
    "'$.score_after_mission') AS score, json_extract(mission, '$.wins_in_event') AS wins FROM (SELECT rowid, player, "
    "CASE WHEN typeof(reply) <> 'text' THEN NULL WHEN NOT json_valid(reply) THEN NULL WHEN json_type(reply, "
    "'$.mission_points.completed_mission') = 'object' THEN json_extract(reply, '$.mission_points.completed_mission') "
    "END AS mission FROM answered_requests) WHERE typeof(player) = 'text' AND json_type(mission, "
    "'$.leaderboard_guid') = 'text'";

// An entry whose player or event's run is damaged, or names one that is not there, takes it from the answers: of the
// players or runs that answers name and that have no entry beside it, the one whose latest answer ends with the
// entry's score and wins, else the one answered last.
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
}

// The latest answer to a player's mission in an event holds its entry's score and wins, and the answers that won a
// mission count its wins: a damaged entry or count is rebuilt from them, a made-up player's from `alliances.json`.
const Table kEntries(
    "CREATE TABLE IF NOT EXISTS event_entries (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, "
    "score INTEGER NOT NULL, wins INTEGER NOT NULL, tier INTEGER NOT NULL, PRIMARY KEY (player, leaderboard))",
    {.known = {{"leaderboard", "known_event(leaderboard)"}},
     .whole = {Table::Count("score"), Table::Count("wins"), {"tier", kNoTier, std::numeric_limits<int32_t>::max()}},
     .rebuild =
         "UPDATE OR IGNORE event_entries SET "
         "score = CASE WHEN typeof(score) = 'integer' THEN score ELSE coalesce((SELECT "
         "json_extract(a.reply, '$.mission_points.completed_mission.score_after_mission') FROM answered_requests a "
         "WHERE a.player = event_entries.player AND CASE WHEN typeof(a.reply) <> 'text' THEN 0 WHEN NOT "
         "json_valid(a.reply) THEN 0 ELSE json_extract(a.reply, "
         "'$.mission_points.completed_mission.leaderboard_guid') = event_entries.leaderboard END "
         "ORDER BY a.rowid DESC LIMIT 1), score) END, "
         "wins = CASE WHEN typeof(wins) = 'integer' THEN wins ELSE coalesce((SELECT sum(w.wins) FROM "
         "event_mission_wins w WHERE w.player = event_entries.player AND w.leaderboard = event_entries.leaderboard "
         "AND typeof(w.wins) = 'integer'), wins) END, "
         "tier = CASE WHEN typeof(tier) = 'integer' THEN tier ELSE -1 END WHERE rowid = ?",
     .rebuildInCode = RebuildEntry,
     .told = true});
const Table kAnswers(
    "CREATE TABLE IF NOT EXISTS answered_requests (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, "
    "reply TEXT NOT NULL)",
    {.json = {{"reply", Table::Shape::Object}}, .mayBeEmpty = {"guid"}});  // The request's guid, as the game sent it.
// A reward of the event's `spec` as it is granted and sent, under its own guid.
Json ThresholdReward(const Json& spec, const Json& leaderboard, const Json& guid) {
    return Json::Object({{"guid", guid},
                         {"name", spec["name"]},
                         {"description", spec["description"]},
                         {"rewards", spec["rewards"].IsArray() ? spec["rewards"] : Json::Array()},
                         {"type", spec["type"].AsText()},
                         {"is_progression_reward", true},
                         {"reward_spec_guid", spec["guid"]},
                         {"leaderboard_guid", leaderboard.At("guid")},
                         {"leaderboard_name", leaderboard["name"]},
                         {"threshold", spec["threshold"].AsInt()}});
}

std::vector<const RewardKind*>& RewardKinds() {
    static std::vector<const RewardKind*> kinds;
    return kinds;
}

// An event's score reward of `specGuid`, as it was granted under `guid`; none when the event or its spec is gone.
std::optional<Json> EventRewardAgain(Call& call, std::string_view leaderboardGuid, std::string_view specGuid,
                                     const Json& guid) {
    const std::optional<Json> leaderboard = FindLeaderboard(call, leaderboardGuid);
    if (!leaderboard || !(*leaderboard)["rewards"].IsArray()) {
        return std::nullopt;
    }
    for (const Json& spec : (*leaderboard)["rewards"].Items()) {
        if (spec["guid"].IsText() && spec["guid"].Text() == specGuid) {
            return ThresholdReward(spec, *leaderboard, guid);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> RewardAgain(Call& call, std::string_view leaderboard, std::string_view spec, const Json& guid) {
    const auto kind = std::ranges::find(RewardKinds(), leaderboard, &RewardKind::leaderboard);
    return kind != RewardKinds().end() ? (*kind)->again(call, spec, guid)
                                       : EventRewardAgain(call, leaderboard, spec, guid);
}

namespace {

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
constexpr char kRewardsAsSent[] =
    "SELECT a.player AS player, r.value AS reward, 0 AS source FROM answered_requests a, json_each(CASE WHEN "
    "typeof(a.reply) <> 'text' THEN '{}' WHEN NOT json_valid(a.reply) THEN '{}' WHEN json_type(a.reply, "
    "'$.player_rewards') = 'array' THEN a.reply ELSE '{}' END, '$.player_rewards') r WHERE r.type = 'object' "
    "UNION ALL SELECT b.attacker, r.value, 1 FROM versus_battles b, json_each(CASE WHEN typeof(b.reply) <> 'text' THEN "
    "'{}' WHEN NOT json_valid(b.reply) THEN '{}' WHEN json_type(b.reply, '$.rewards') = 'array' THEN b.reply ELSE '{}' "
    "END, '$.rewards') r WHERE r.type = 'object' "
    "UNION ALL SELECT s.player, r.value, 2 FROM saves s, json_each(CASE WHEN typeof(s.record) <> 'text' THEN '{}' WHEN "
    "NOT json_valid(s.record) THEN '{}' WHEN json_type(s.record, '$.PendingEventRewards') = 'array' THEN s.record ELSE "
    "'{}' END, '$.PendingEventRewards') r WHERE r.type = 'object' AND sealed_reward(s.player, r.value) = 1";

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
void RebuildReward(Call& call, const Json& rowid) {
    // One whose player is damaged, or gone for good, is the player's to whom the server sent it.
    call.db.Execute(
        SchemaSql{fmt::format(
            "UPDATE OR IGNORE player_rewards SET player = (SELECT sent.player FROM ({}) sent WHERE "
            "json_extract(sent.reward, '$.guid') = player_rewards.guid AND EXISTS (SELECT 1 FROM players p WHERE "
            "p.guid = sent.player) ORDER BY sent.source LIMIT 1) WHERE rowid = ? AND typeof(guid) = 'text' AND NOT "
            "EXISTS (SELECT 1 FROM players p WHERE p.guid = player_rewards.player)",
            kRewardsAsSent)},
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

// What a reward as it was sent names of its own row, as SQL over the row: true where the row names it the same, or the
// reward names none. A reward that does not parse names nothing.
#define TSR_REWARD_NAMES(test)                                                                                         \
    "CASE WHEN typeof(reward) <> 'text' THEN 1 WHEN NOT json_valid(reward) THEN 1 WHEN json_type(reward) <> 'object' " \
    "THEN 1 " test " ELSE 1 END"

// A reward whose guid, spec or leaderboard is damaged, or is not the one that the reward as it was sent names, takes it
// from the reward, where that is whole: the guid by which the game claims it, its spec (a campaign's is the campaign's
// name) and where it was granted. A war's prize, which names no leaderboard, is of the kind whose spec it names. One
// that would then be another row's copy keeps its damage, so that a prize is never offered twice.
const Table kRewards(
    "CREATE TABLE IF NOT EXISTS player_rewards (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, "
    "spec TEXT NOT NULL, leaderboard TEXT NOT NULL, reward TEXT NOT NULL, claimed INTEGER NOT NULL DEFAULT 0, "
    "UNIQUE (player, leaderboard, spec))",
    {.json = {{"reward", Table::Shape::Object, kSoundReward}},
     .known = {{"guid", TSR_REWARD_NAMES("WHEN json_type(reward, '$.guid') = 'text' THEN json_extract(reward, "
                                         "'$.guid') = guid")},
               {"leaderboard", TSR_REWARD_NAMES("WHEN json_type(reward, '$.leaderboard_guid') = 'text' THEN "
                                                "json_extract(reward, '$.leaderboard_guid') = leaderboard")},
               {"spec", TSR_REWARD_NAMES(
                            "WHEN json_extract(reward, '$.leaderboard_guid') = 'DeepLinkCampaign' THEN "
                            "coalesce(json_type(reward, '$.leaderboard_name') <> 'text', 0) OR json_extract(reward, "
                            "'$.leaderboard_name') = spec WHEN json_type(reward, '$.reward_spec_guid') = 'text' THEN "
                            "json_extract(reward, '$.reward_spec_guid') = spec")}},
     .whole = {Table::Flag("claimed")},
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
// that rest and that have no rest of theirs.
void RebuildCooldown(Call& call, const Json& rowid) {
    call.db.Execute(
        SchemaSql{fmt::format(
            "UPDATE OR IGNORE mission_cooldowns SET mission = coalesce((SELECT w.mission FROM ({}) w WHERE w.player = "
            "mission_cooldowns.player AND typeof(w.mission) = 'text' AND rested_mission(w.mission) AND NOT EXISTS "
            "(SELECT 1 FROM mission_cooldowns o WHERE o.player = w.player AND o.mission = w.mission) ORDER BY w.answer "
            "DESC LIMIT 1), mission) WHERE rowid = ? AND NOT (typeof(mission) = 'text' AND rested_mission(mission))",
            kWonAnswers)},
        {rowid});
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
// that does not list the mission may be the damaged name as well as the mission.
void RebuildMissionWins(Call& call, const Json& rowid) {
    const std::vector<std::string> keys = {"player", "leaderboard", "mission"};
    for (const std::string& key : keys) {
        // As the names before stand now.
        const Json row = call.db.QueryOne(
            "SELECT player, leaderboard, mission, wins, typeof(player) = 'text' AND EXISTS (SELECT 1 FROM players p "
            "WHERE p.guid = event_mission_wins.player) AS player_sound, typeof(leaderboard) = 'text' AND "
            "known_mission(leaderboard, mission) AS leaderboard_sound, typeof(mission) = 'text' AND "
            "known_mission(leaderboard, mission) AS mission_sound FROM event_mission_wins WHERE rowid = ?",
            {rowid});
        if (row.IsNull() || row[key + "_sound"].AsInt() != 0) {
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

// How far each player's event wins have used up the clock, in Unix milliseconds: each takes a battle's length of it.
const Table kWinTimes(
    "CREATE TABLE IF NOT EXISTS event_win_times (player TEXT PRIMARY KEY REFERENCES players, used_until INTEGER NOT "
    "NULL)",
    {.whole = {Table::UnixMilliseconds("used_until")}});

int MissionWins(Call& call, const Player& player, const Json& leaderboardGuid, const std::string& mission) {
    const Json row =
        call.db.QueryOne("SELECT wins FROM event_mission_wins WHERE player = ? AND leaderboard = ? AND mission = ?",
                         {player.guid, leaderboardGuid, mission});
    return row.IsNull() ? 0 : row["wins"].AsInt();
}

// The event's missions as the player stands in them: each entry with the player's wins of it, which the game takes
// for its own count.
void SetPlayersMissionWins(Call& call, const Player& player, Json& leaderboard) {
    Json* missions = leaderboard.Find("mission_points");
    if (!missions || !missions->IsArray()) {
        return;
    }
    for (Json& entry : missions->Items()) {
        const std::string mission = entry["mission_identifier"].AsText();
        SetWinCount(call, player.guid, leaderboard.At("guid"), mission,
                    MissionWins(call, player, leaderboard.At("guid"), mission), entry);
    }
}

Json Cooldown(const Json& mission, int64_t expiresAtMillis) {
    return Json::Object(
        {{"mission", mission}, {"expires_at", DateTime::FromUnixMilliseconds(expiresAtMillis).ToIsoString()}});
}

const ActivityPart kMissionCooldowns([](Call& call, const Player& player, Json& activity) {
    Json cooldowns = Json::Array();
    for (const Json& row : call.db.Query("SELECT * FROM mission_cooldowns WHERE player = ? AND expires_at > ?",
                                         {player.guid, call.now.ToUnixMilliseconds()})) {
        cooldowns.Add(Cooldown(row["mission"], row["expires_at"].AsInt64()));
    }
    activity.Set("mission_cooldowns", cooldowns);
});

}  // namespace

std::vector<Rival> Rivals(const Json& leaderboard) {
    static constexpr const char* kNames[kRivalCount] = {"Orla Venn", "Tamsin Krey", "Bodo Ashgrove", "Ilse Marrow",
                                                        "Quill Harrand"};
    // A long board ("rival_count") is filled out with more made-up players, named from these parts.
    static constexpr const char* kFirst[] = {"Ada",  "Brisk", "Corin",  "Dell", "Esker", "Fenna", "Garrow", "Hale",
                                             "Iver", "Jory",  "Kestel", "Lune", "Marek", "Nell",  "Odo",    "Prim"};
    static constexpr const char* kLast[] = {"Ashby",  "Brack",    "Coldwater", "Dunmore",  "Emberly",
                                            "Fallow", "Greaves",  "Holt",      "Ironside", "Juniper",
                                            "Kettle", "Larkspur", "Mossby",    "Nettle",   "Oakhart"};
    const std::string& guid = leaderboard.At("guid").Text();
    const uint32_t seed = Crc32(AsBytes(guid));
    const int base = leaderboard["starting_score"].IsNumber() ? leaderboard["starting_score"].AsInt() : 0;
    const int count =
        leaderboard["rival_count"].IsNumber() ? std::max(kRivalCount, leaderboard["rival_count"].AsInt()) : kRivalCount;
    std::vector<Rival> rivals;
    for (int i = 0; i < kRivalCount; ++i) {
        rivals.push_back({kNames[i], fmt::format("rival-{:08x}-{}", seed, i),
                          base + static_cast<int>((seed >> (i * 3)) % 97) + 120 * (kRivalCount - i)});
    }
    for (int i = kRivalCount; i < count; ++i) {
        const uint32_t mix = Crc32(AsBytes(fmt::format("{}-{}", guid, i)));
        rivals.push_back({fmt::format("{} {}", kFirst[mix % std::size(kFirst)], kLast[(mix >> 8) % std::size(kLast)]),
                          fmt::format("rival-{:08x}-{}", seed, i),
                          base + 3 * (count - i) + static_cast<int>((mix >> 16) % 3)});
    }
    return rivals;
}

namespace {

// Event times are microseconds since the Unix epoch, as the game reads them.
int64_t EventMicros(const Json& value) {
    return value.IsNumber() ? value.AsInt64() : 0;
}

// An event with a "calendar" runs for `runs_for_hours` and then starts again at once, from `first_starts_at` on. Each
// run is an event of its own, "<guid>-<run>" from 1, with its own standings, prizes and quests.
constexpr int64_t kMicrosPerHour = 3'600'000'000;

int64_t RunLength(const Json& event) {
    const int64_t hours =
        event.At("calendar")["runs_for_hours"].IsNumber() ? event.At("calendar")["runs_for_hours"].AsInt64() : 0;
    if (hours <= 0) {
        throw std::runtime_error("An event's calendar needs a positive runs_for_hours: " + event.At("guid").Text());
    }
    return hours * kMicrosPerHour;
}

// The run under way at that time; the first before it has begun.
int64_t RunAt(const Json& event, DateTime now) {
    const int64_t since = now.ToUnixMicroseconds() - EventMicros(event.At("calendar")["first_starts_at"]);
    return since < 0 ? 1 : since / RunLength(event) + 1;
}

Json RunOf(const Json& event, int64_t run) {
    const int64_t starts = EventMicros(event.At("calendar")["first_starts_at"]) + (run - 1) * RunLength(event);
    Json leaderboard = event;
    leaderboard.Remove("calendar");
    leaderboard.Set("guid", fmt::format("{}-{}", event.At("guid").Text(), run));
    leaderboard.Set("starts_at", starts);
    leaderboard.Set("ends_at", starts + RunLength(event));
    return leaderboard;
}

// The content's shield offers of that guid, each with the event that lists it.
std::vector<std::pair<const Json*, const Json*>> ShieldOffers(const Call& call, std::string_view guid) {
    std::vector<std::pair<const Json*, const Json*>> found;
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (event["shield_offers"].IsArray()) {
            for (const Json& offer : event["shield_offers"].Items()) {
                if (offer["guid"].IsText() && offer["guid"].Text() == guid) {
                    found.emplace_back(&event, &offer);
                }
            }
        }
    }
    return found;
}

// offered_shield(event guid, offer): 1 for a shield offer that the event, once it has begun, lists, else 0.
const ContentFunction kOfferedShield("offered_shield", 2,
                                     [](const Call& call, const std::vector<Json>& values) -> Json {
                                         if (!values[0].IsText() || !values[1].IsText()) {
                                             return 0;
                                         }
                                         const std::optional<Json> leaderboard =
                                             FindLeaderboard(call, values[0].Text());
                                         if (!leaderboard || !(*leaderboard)["shield_offers"].IsArray()) {
                                             return 0;
                                         }
                                         for (const Json& offer : (*leaderboard)["shield_offers"].Items()) {
                                             if (offer["guid"].IsText() && offer["guid"].Text() == values[1].Text()) {
                                                 return 1;
                                             }
                                         }
                                         return 0;
                                     });

// shield_run(offer, end in Unix milliseconds): the event, or the run of it, that sold the shield of that offer which
// ends then, as it was bought its hours before; null when no event lists the offer, or several do.
const ContentFunction kShieldRun("shield_run", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText() || !values[1].IsInteger()) {
        return nullptr;
    }
    const auto offers = ShieldOffers(call, values[0].Text());
    if (offers.size() != 1 || !offers.front().second->At("duration_hours").IsNumber()) {
        return nullptr;
    }
    const auto& [event, offer] = offers.front();
    const int64_t bought =
        values[1].AsInt64() - static_cast<int64_t>((*offer)["duration_hours"].AsDouble() * 3'600'000);
    if (!event->Has("calendar")) {
        return event->At("guid");
    }
    return RunOf(*event, RunAt(*event, DateTime::FromUnixMilliseconds(std::max<int64_t>(bought, 0)))).At("guid");
});

// shield_offer_of(event guid, cooldown in milliseconds): the one offer of the event whose cooldown lasts that long;
// null for none or several.
const ContentFunction kShieldOfferOf(
    "shield_offer_of", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
        if (!values[0].IsText() || !values[1].IsInteger()) {
            return nullptr;
        }
        const std::optional<Json> leaderboard = FindLeaderboard(call, values[0].Text());
        if (!leaderboard || !(*leaderboard)["shield_offers"].IsArray()) {
            return nullptr;
        }
        Json found;
        for (const Json& offer : (*leaderboard)["shield_offers"].Items()) {
            if (offer["guid"].IsText() && offer["cooldown_hours"].IsNumber() &&
                static_cast<int64_t>(offer["cooldown_hours"].AsDouble() * 3'600'000) == values[1].AsInt64()) {
                if (!found.IsNull()) {
                    return nullptr;
                }
                found = offer["guid"];
            }
        }
        return found;
    });

// Every line of the event: the players who joined it and the rivals, best first.
std::vector<Json> Standings(Call& call, const Json& leaderboard) {
    WriteMadeUpAlliances(call);
    const std::string& guid = leaderboard.At("guid").Text();
    std::vector<Json> lines;
    for (const Json& row :
         call.db.Query("SELECT p.guid AS guid, coalesce(p.name, '') AS name, e.score AS score, e.wins AS wins FROM "
                       "event_entries e JOIN players p ON p.guid = e.player WHERE e.leaderboard = ?",
                       {guid})) {
        lines.push_back(Json::Object({{"name", row["name"]},
                                      {"guid", row["guid"]},
                                      {"leaderboard_guid", guid},
                                      {"score", row["score"]},
                                      {"wins", row["wins"]}}));
    }
    for (const Rival& rival : Rivals(leaderboard)) {
        lines.push_back(Json::Object({{"name", rival.name},
                                      {"guid", rival.guid},
                                      {"leaderboard_guid", guid},
                                      {"score", rival.score},
                                      {"wins", 0}}));
    }
    engine::StableSort(lines, [](const Json& a, const Json& b) { return a["score"].AsInt() > b["score"].AsInt(); });
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].Set("standing", static_cast<int>(i + 1));
    }
    return lines;
}

Json ActivityWith(Call& call, const Player& player, std::string_view key, Json value) {
    Json reply = BriefActivity(call, player);
    reply.Set(key, std::move(value));
    return reply;
}

int Limit(const Call& call, size_t index) {
    return std::min(Call::Number(call.Segment(index), "limit"), 100);
}

// The event's entry for the mission; null for a mission that the event does not list.
const Json* PointsEntry(const Json& leaderboard, std::string_view mission) {
    if (leaderboard["mission_points"].IsArray()) {
        for (const Json& entry : leaderboard["mission_points"].Items()) {
            if (entry["mission_identifier"].AsText() == mission) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// known_event(guid): 1 for an event that has begun, running or ended, else 0.
const ContentFunction kKnownEvent("known_event", 1, [](const Call& call, const std::vector<Json>& values) -> Json {
    return values[0].IsText() && FindLeaderboard(call, values[0].Text()) ? 1 : 0;
});

// known_mission(event guid, mission): 1 for a mission that the event lists, else 0.
const ContentFunction kKnownMission("known_mission", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText() || !values[1].IsText()) {
        return 0;
    }
    const std::optional<Json> leaderboard = FindLeaderboard(call, values[0].Text());
    return leaderboard && PointsEntry(*leaderboard, values[1].Text()) ? 1 : 0;
});

// The mission's worth in the event: nothing for a mission that the event does not list.
int PointsFor(const Json& leaderboard, std::string_view mission) {
    const Json* entry = PointsEntry(leaderboard, mission);
    return entry ? (*entry)["point_value"].AsInt() : 0;
}

// Takes a battle's length of the player's time for a win, refusing it when the time since their last wins holds none:
// a few wins may come at once after a pause, and then no more than one for each shortest battle.
void SpendABattlesTime(Call& call, const Player& player) {
    const int64_t now = call.now.ToUnixMilliseconds();
    const Json row = call.db.QueryOne("SELECT used_until FROM event_win_times WHERE player = ?", {player.guid});
    // A clock that was turned back holds the player up for one battle at most.
    const int64_t used =
        row.IsNull() ? std::numeric_limits<int64_t>::min() : std::min(row["used_until"].AsInt64(), now);
    const int64_t from = std::max(used, now - kWinsAtOnce * kShortestBattleMs);
    if (from + kShortestBattleMs > now) {
        throw Refusal(kBadRequest, "No battle is won that soon.");
    }
    call.db.Execute("INSERT OR REPLACE INTO event_win_times VALUES (?, ?)", {player.guid, from + kShortestBattleMs});
}

// A win counts only as the game could have sent it: in the event of the mission's chapter, by a player who has the name
// that the game asks for before an event battle, of a mission that is not resting from an earlier win, and once a
// battle could have been fought.
void CheckWin(Call& call, const Player& player, const Json& leaderboard, const std::string& mission) {
    if (leaderboard["chapter"].IsText() && leaderboard["chapter"].Text() != call.Segment(0)) {
        throw Refusal(kBadRequest, "That mission is not of the event's chapter.");
    }
    if (player.name.empty()) {
        throw Refusal(kForbidden, "A player scores in events once they have a name.");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM mission_cooldowns WHERE player = ? AND mission = ? AND expires_at > ?",
                       {player.guid, mission, call.now.ToUnixMilliseconds()})
             .IsNull()) {
        throw Refusal(kConflict, "That mission is still resting.");
    }
    SpendABattlesTime(call, player);
}

// Each request is answered once, and a resent one (the game sends its kept results again after each start) gets the
// first answer, whatever has changed since.
const Route kMissionCompleted("POST", "/v3/mission/{}/{}/completed/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::string& requestGuid = call.Field("request_guid");
    if (std::optional<Json> earlier = AnsweredBefore(call, player, requestGuid)) {
        // The count of wins is today's, as in any other answer: the game takes it for its own.
        if (Json* points = earlier->Find("mission_points"); points && (*points)["scores_list"].IsArray()) {
            const Json guid = (*points)["completed_mission"]["leaderboard_guid"];
            for (Json& score : points->Find("scores_list")->Items()) {
                if (score.IsObject()) {
                    SetWinCount(call, player.guid, guid, call.Segment(1),
                                MissionWins(call, player, guid, call.Segment(1)), score);
                }
            }
        }
        return *earlier;
    }
    const Json& leaderboard = RunningLeaderboard(call, call.Field("leaderboard_guid"));
    // The game reports a versus battle as a versus result, which rates it; a mission's would enter the player unrated.
    if (leaderboard["is_pvp"].IsBool() && leaderboard["is_pvp"].AsBool()) {
        throw Refusal(kBadRequest, "A versus event's battles are reported as versus results.");
    }
    const std::string& mission = call.Segment(1);
    const bool won = !call.request.fields.contains("success") || call.Field("success") != "false";
    if (won) {
        CheckWin(call, player, leaderboard, mission);
    }
    Entry entry = JoinedEntry(call, player, leaderboard);
    const int before = entry.score;
    const int points = won ? PointsFor(leaderboard, mission) : 0;
    // A count or a score stops at the largest that its readers take.
    entry.score = Capped(int64_t{entry.score} + points);
    entry.wins = Capped(int64_t{entry.wins} + (won ? 1 : 0));
    StoreEntry(call, player, leaderboard, entry);
    if (won) {
        call.db.Execute(
            "INSERT INTO event_mission_wins VALUES (?, ?, ?, 1) ON CONFLICT (player, leaderboard, mission) "
            "DO UPDATE SET wins = min(wins + 1, 2147483647)",
            {player.guid, leaderboard.At("guid"), mission});
    }
    Json reply = BriefActivity(call, player);
    reply.Set("mission_points",
              Json::Object({{"completed_mission", Json::Object({{"mission_identifier", mission},
                                                                {"point_value", points},
                                                                {"score_after_mission", entry.score},
                                                                {"parent_score_after_mission", entry.score},
                                                                {"leaderboard_guid", leaderboard.At("guid")},
                                                                {"wins_in_event", entry.wins},
                                                                {"wins_in_parent_event", entry.wins},
                                                                {"won", won}})}}));
    // The mission's record with the wins counted now, so that the game takes the server's count with the answer.
    const Json* listed = PointsEntry(leaderboard, mission);
    if (listed) {
        Json counted = *listed;
        SetWinCount(call, player.guid, leaderboard.At("guid"), mission,
                    MissionWins(call, player, leaderboard.At("guid"), mission), counted);
        reply.Find("mission_points")->Set("scores_list", Json::Array({counted}));
    }
    reply.Set("player_rewards", GrantThresholdRewards(call, player, leaderboard, before, entry.score));
    // A win rests a mission that the event gives a cooldown.
    if (won && listed && (*listed)["cooldown_minutes"].IsNumber()) {
        const int64_t until = call.now.ToUnixMilliseconds() + (*listed)["cooldown_minutes"].AsInt64() * 60'000;
        call.db.Execute("INSERT OR REPLACE INTO mission_cooldowns (player, mission, expires_at) VALUES (?, ?, ?)",
                        {player.guid, mission, until});
        reply.Set("updated_cooldowns", Json::Array({Cooldown(Json(mission), until)}));
    }
    RememberAnswer(call, player, requestGuid, reply);
    return reply;
});

const Route kSelf("GET", "/v3/leaderboard/{}/self/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    Json ranks = Json::Array();
    const std::optional<Json> leaderboard = FindLeaderboard(call, call.Segment(0));
    if (leaderboard && !call.db
                            .QueryOne("SELECT 1 FROM event_entries WHERE player = ? AND leaderboard = ?",
                                      {player.guid, call.Segment(0)})
                            .IsNull()) {
        ranks.Add(PlayerLine(call, player, *leaderboard));
    }
    return Json::Object({{"player_ranks", ranks}});
});

Json KnownLeaderboard(Call& call) {
    std::optional<Json> leaderboard = FindLeaderboard(call, call.Segment(0));
    if (!leaderboard) {
        throw Refusal(kNotFound, "There is no such event.");
    }
    return std::move(*leaderboard);
}

Reply Page(Call& call, const Player& player, const Json& leaderboard, size_t first, size_t count) {
    const std::vector<Json> lines = Standings(call, leaderboard);
    Json page = Json::Array();
    for (size_t i = first; i < lines.size() && i < first + count; ++i) {
        page.Add(lines[i]);
    }
    return Json::Object({{"players", page},
                         {"leaderboard_guid", leaderboard.At("guid")},
                         {"current_player", PlayerLine(call, player, leaderboard)}});
}

const Route kLeaderboardPlayers("GET", "/v3/leaderboard/{}/players/offset/{}/limit/{}", [](Call& call) -> Reply {
    const Player player = Caller(call);
    return Page(call, player, KnownLeaderboard(call), Call::Number(call.Segment(1), "offset"), Limit(call, 2));
});

const Route kNeighbors("GET", "/v3/leaderboard/{}/players/neighbors/limit/{}", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Json& leaderboard = KnownLeaderboard(call);
    const int count = Limit(call, 1);
    const Json standing = PlayerLine(call, player, leaderboard)["standing"];
    // A player who has not played is on no line, and so has no neighbours.
    if (!standing.IsNumber()) {
        return Page(call, player, leaderboard, 0, 0);
    }
    const int first = std::max(0, standing.AsInt() - 1 - count / 2);
    return Page(call, player, leaderboard, first, count);
});

const Route kTotal("GET", "/v3/leaderboard/{}/total_score/", [](Call& call) -> Reply {
    Caller(call);
    const Json& leaderboard = KnownLeaderboard(call);
    int64_t total = 0;
    for (const Json& line : Standings(call, leaderboard)) {
        total += line["score"].AsInt();
    }
    return Json::Object({{"leaderboard_guid", leaderboard.At("guid")},
                         {"score_total", total},
                         {"score_target", leaderboard["score_target"].IsNumber() ? leaderboard["score_target"] : -1},
                         {"score_target_round", -1}});
});

const Route kWhole("GET", "/v3/leaderboard/{}/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    Json leaderboard = KnownLeaderboard(call);
    leaderboard.Set("player", PlayerLine(call, player, leaderboard));
    SetPlayersMissionWins(call, player, leaderboard);
    return Json::Object({{"leaderboard", leaderboard}});
});

// Every running event, each with the player's line on it; and the first run of an event that has not begun, which
// the game shows as coming, with the time it opens, rather than as a chapter of no event.
Json RunningLeaderboards(Call& call, const Player& player) {
    Json running = Json::Array();
    for (const Json& leaderboard : Leaderboards(call)) {
        if (call.now.ToUnixMicroseconds() < EventMicros(leaderboard["starts_at"])) {
            running.Add(leaderboard);
        } else if (IsRunning(call, leaderboard)) {
            Json withPlayer = leaderboard;
            withPlayer.Set("player", PlayerLine(call, player, leaderboard));
            SetPlayersMissionWins(call, player, withPlayer);
            running.Add(withPlayer);
        }
    }
    return running;
}

// Whatever is asked for, every running event: the game replaces its list with the reply's.
const Route kBatch("GET", "/v3/leaderboard/batch/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    return ActivityWith(call, player, "active_leaderboards", RunningLeaderboards(call, player));
});

const Route kJoinLeaderboard("POST", "/v3/leaderboard/{}/join/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Json& leaderboard = RunningLeaderboard(call, call.Segment(0));
    JoinedEntry(call, player, leaderboard);
    return ActivityWith(call, player, "changed_leaderboard_guid", leaderboard.At("guid"));
});

Reply ChooseTier(Call& call, int tier) {
    const Player player = Caller(call);
    const Json& leaderboard = RunningLeaderboard(call, call.Segment(0));
    const int tiers = leaderboard["tiers"].IsArray() ? static_cast<int>(leaderboard["tiers"].Size()) : 0;
    if (tier >= tiers) {
        throw Refusal(kBadRequest, "The event has no such tier.");
    }
    Entry entry = JoinedEntry(call, player, leaderboard);
    entry.tier = tier;
    StoreEntry(call, player, leaderboard, entry);
    return ActivityWith(call, player, "changed_leaderboard_guid", leaderboard.At("guid"));
}

const Route kTier("POST", "/v3/leaderboard/{}/tier/{}/choose/",
                  [](Call& call) { return ChooseTier(call, Call::Number(call.Segment(1), "tier")); });
const Route kOffset("POST", "/v3/leaderboard/{}/offset/{}/choose/",
                    [](Call& call) { return ChooseTier(call, Call::Number(call.Field("tier"), "tier")); });

const Route kLeaveEvent("POST", "/v3/cheat/leave_event/", [](Call& call) -> Reply {
    RequireDeveloperMode(call);
    const Player player = Caller(call);
    call.db.Execute("DELETE FROM event_entries WHERE player = ? AND leaderboard = ?",
                    {player.guid, call.Field("guid")});
    return BriefActivity(call, player);
});

const Route kResetFtue("POST", "/v3/cheat/reset_ftue_event/", [](Call& call) -> Reply {
    RequireDeveloperMode(call);
    const Player player = Caller(call);
    for (const Json& leaderboard : Leaderboards(call)) {
        if (leaderboard["is_ftue_event"].IsBool() && leaderboard["is_ftue_event"].AsBool()) {
            call.db.Execute("DELETE FROM event_entries WHERE player = ? AND leaderboard = ?",
                            {player.guid, leaderboard.At("guid")});
        }
    }
    return BriefActivity(call, player);
});

const Route kClaim("POST", "/v3/reward/claim/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::optional<Json> guids = Json::TryParse(call.Field("guids"));
    if (!guids || !guids->IsArray()) {
        throw Refusal(kBadRequest, "The guids must be a JSON array.");
    }
    for (const Json& guid : guids->Items()) {
        // A claim may be resent: one that is already claimed counts as done.
        if (!guid.IsText() ||
            call.db.QueryOne("SELECT 1 FROM player_rewards WHERE guid = ? AND player = ?", {guid, player.guid})
                .IsNull()) {
            throw Refusal(kNotFound, "The player has no such reward.");
        }
        call.db.Execute("UPDATE player_rewards SET claimed = 1 WHERE guid = ?", {guid});
    }
    Json reply = BriefActivity(call, player);
    reply.Set("success", true);
    return reply;
});

const ActivityPart kEvents([](Call& call, const Player& player, Json& activity) {
    activity.Set("active_leaderboards", RunningLeaderboards(call, player));
});

const ActivityPart kUnclaimed([](Call& call, const Player& player, Json& activity) {
    Json rewards = Json::Array();
    for (const Json& row : call.db.Query("SELECT reward FROM player_rewards WHERE player = ? AND claimed = 0 "
                                         "ORDER BY rowid",
                                         {player.guid})) {
        rewards.Add(SealedReward(call, player.guid, Json::Parse(row["reward"].Text())));
    }
    activity.Set("player_rewards", rewards);
});

}  // namespace

std::vector<Json> Leaderboards(const Call& call) {
    std::vector<Json> events;
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        events.push_back(event.Has("calendar") ? RunOf(event, RunAt(event, call.now)) : event);
    }
    return events;
}

std::optional<Json> CurrentLeaderboard(const Call& call, std::string_view fileGuid) {
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (event["guid"].AsText() == fileGuid) {
            return event.Has("calendar") ? RunOf(event, RunAt(event, call.now)) : event;
        }
    }
    return std::nullopt;
}

std::optional<Json> FindLeaderboard(const Call& call, std::string_view guid) {
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (!event.Has("calendar")) {
            if (event["guid"].AsText() == guid) {
                return event;
            }
            continue;
        }
        // "<series>-<run>", for a run that has begun.
        const std::string series = event.At("guid").Text() + "-";
        if (!guid.starts_with(series)) {
            continue;
        }
        const std::string_view number = guid.substr(series.size());
        int64_t run = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), run);
        if (error == std::errc() && end == number.data() + number.size() && !number.starts_with('0') && run >= 1 &&
            run <= RunAt(event, call.now)) {
            return RunOf(event, run);
        }
    }
    return std::nullopt;
}

bool IsRunning(const Call& call, const Json& leaderboard) {
    const int64_t now = call.now.ToUnixMicroseconds();
    const int64_t ends = EventMicros(leaderboard["ends_at"]);
    return EventMicros(leaderboard["starts_at"]) <= now && (ends == 0 || now < ends);
}

Json RunningLeaderboard(const Call& call, std::string_view guid) {
    std::optional<Json> leaderboard = FindLeaderboard(call, guid);
    if (!leaderboard || !IsRunning(call, *leaderboard)) {
        throw Refusal(kNotFound, "There is no such event running.");
    }
    return std::move(*leaderboard);
}

Entry JoinedEntry(Call& call, const Player& player, const Json& leaderboard) {
    const Json row =
        call.db.QueryOne("SELECT score, wins, tier FROM event_entries WHERE player = ? AND leaderboard = ?",
                         {player.guid, leaderboard.At("guid")});
    if (!row.IsNull()) {
        return {row["score"].AsInt(), row["wins"].AsInt(), row["tier"].AsInt()};
    }
    Entry entry{leaderboard["starting_score"].IsNumber() ? leaderboard["starting_score"].AsInt() : 0, 0, kNoTier};
    StoreEntry(call, player, leaderboard, entry);
    return entry;
}

void StoreEntry(Call& call, const Player& player, const Json& leaderboard, const Entry& entry) {
    call.db.Execute("INSERT OR REPLACE INTO event_entries VALUES (?, ?, ?, ?, ?)",
                    {player.guid, leaderboard.At("guid"), entry.score, entry.wins, entry.tier});
}

Json PlayerLine(Call& call, const Player& player, const Json& leaderboard) {
    for (const Json& line : Standings(call, leaderboard)) {
        if (line["guid"].Text() == player.guid) {
            return line;
        }
    }
    return Json::Object({{"name", player.name}, {"guid", player.guid}, {"leaderboard_guid", leaderboard.At("guid")}});
}

Json GrantThresholdRewards(Call& call, const Player& player, const Json& leaderboard, int before, int after) {
    Json granted = Json::Array();
    if (!leaderboard["rewards"].IsArray()) {
        return granted;
    }
    for (const Json& spec : leaderboard["rewards"].Items()) {
        const int threshold = spec["threshold"].AsInt();
        const std::string type = spec["type"].AsText();
        if (type != "progress_score" || threshold <= before || threshold > after) {
            continue;
        }
        // A score reaches a threshold again after a start dropped the damaged entry that had reached it: the prize
        // that the player holds from then, claimed or not, is theirs once.
        if (!call.db
                 .QueryOne("SELECT 1 FROM player_rewards WHERE player = ? AND leaderboard = ? AND spec = ?",
                           {player.guid, leaderboard.At("guid"), spec["guid"].AsText()})
                 .IsNull()) {
            continue;
        }
        Json reward = ThresholdReward(spec, leaderboard, Guid::New().ToString());
        call.db.Execute("INSERT INTO player_rewards (guid, player, spec, leaderboard, reward) VALUES (?, ?, ?, ?, ?)",
                        {reward["guid"], player.guid, spec["guid"].AsText(), leaderboard.At("guid"), reward.Dump()});
        granted.Add(SealedReward(call, player.guid, std::move(reward)));
    }
    return granted;
}

RewardKind::RewardKind(std::string_view leaderboard, Again again) : leaderboard(leaderboard), again(again) {
    RewardKinds().push_back(this);
}

std::optional<Json> AnsweredBefore(Call& call, const Player& player, std::string_view requestGuid) {
    const Json row = call.db.QueryOne("SELECT player, reply FROM answered_requests WHERE guid = ?", {requestGuid});
    if (row.IsNull()) {
        return std::nullopt;
    }
    if (row["player"].Text() != player.guid) {
        throw Refusal(kConflict, "That request id is another player's.");
    }
    Json reply = Json::Parse(row["reply"].Text());
    reply.Set("time", call.now.ToIsoString());
    return reply;
}

void RememberAnswer(Call& call, const Player& player, std::string_view requestGuid, const Json& reply) {
    call.db.Execute("INSERT INTO answered_requests VALUES (?, ?, ?)", {requestGuid, player.guid, reply.Dump()});
}

void RequireDeveloperMode(const Call& call) {
    if (!call.developerMode) {
        throw Refusal(kForbidden, "Developer commands are off on this server.");
    }
}

}  // namespace tsr::server
