#include "localserver/routes/events.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/base/sort.h"
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"
#include "engine/text/guid.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/alliances.h"
#include "localserver/routes/event_place_prizes.h"
#include "localserver/routes/saves.h"
#include "localserver/seals.h"

namespace tsr::server {
namespace {

constexpr int kRivalCount = 5;
constexpr int kNoTier = -1;
// The wins that may come together all the same: those that the game kept through a restart, or a horde's last wave with
// the horde itself.
constexpr int64_t kWinsAtOnce = 3;

}  // namespace

Json ThresholdReward(const Json& spec, const Json& leaderboard, const Json& guid) {
    return Json::Object({{"guid", guid},
                         {"name", spec["name"]},
                         {"description", spec["description"]},
                         {"rewards", spec["rewards"].IsArray() ? spec["rewards"] : Json::Array()},
                         {"type", spec["type"].AsText()},
                         // The prize window shows a place prize as the place's, and a score prize on the way to it.
                         {"is_progression_reward", spec["type"] != Json("final_rank")},
                         {"reward_spec_guid", spec["guid"]},
                         {"leaderboard_guid", leaderboard.At("guid")},
                         {"leaderboard_name", leaderboard["name"]},
                         {"threshold", spec["threshold"].AsInt()}});
}

namespace {

std::vector<const RewardKind*>& RewardKinds() {
    static std::vector<const RewardKind*> kinds;
    return kinds;
}

// An event's score reward of `specGuid`, as it was granted under `guid`; none when the event or its spec is gone.
std::optional<Json> EventRewardAgain(Call& call, std::string_view leaderboardGuid, std::string_view specGuid,
                                     const Json& guid) {
    const std::optional<Json> leaderboard = StoredEvent(call, leaderboardGuid);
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

bool RewardGranted(Call& call, std::string_view leaderboard, std::string_view player, std::string_view spec) {
    const auto kind = std::ranges::find(RewardKinds(), leaderboard, &RewardKind::leaderboard);
    return kind != RewardKinds().end() && (*kind)->granted && (*kind)->granted(call, player, spec);
}

namespace {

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

// A rest runs from a win for the minutes that the event gives the mission. One stamped by a clock ahead of this one is
// left no longer than those minutes from now, so that the clock put right does not lengthen it: the row is shortened to
// that, and runs out by the clock as it stands. The length is the longest that an event running now gives the mission;
// a mission that none lists rests no more.
void ShortenRestsPastTheirLength(Call& call, const Player& player) {
    const int64_t now = call.now.ToUnixMilliseconds();
    const std::vector<Json> events = Leaderboards(call);
    for (const Json& row : call.db.Query("SELECT mission, expires_at FROM mission_cooldowns WHERE player = ? AND "
                                         "typeof(expires_at) = 'integer' AND expires_at > ?",
                                         {player.guid, now})) {
        int64_t longest = 0;
        for (const Json& event : events) {
            const Json* entry = PointsEntry(event, row["mission"].AsText());
            if (entry && (*entry)["cooldown_minutes"].IsNumber()) {
                longest = std::max(longest, (*entry)["cooldown_minutes"].AsInt64() * 60'000);
            }
        }
        if (row["expires_at"].AsInt64() > now + longest) {
            call.db.Execute("UPDATE mission_cooldowns SET expires_at = ? WHERE player = ? AND mission = ?",
                            {now + longest, player.guid, row["mission"]});
        }
    }
}

// The time that event wins used never runs past the clock that took it: a mark past the clock was taken with the clock
// ahead of this one, or before it was turned back. The activity of a start takes it as used just then, one win's time
// before the clock, as a win does (`SpendABattlesTime`), so that the battles fought from the start on count as ever:
// one win at once, and one more for each battle's time since, up to the few that come after a pause.
const ActivityPart kWinTimes([](Call& call, const Player& player, Json&) {
    const int64_t now = call.now.ToUnixMilliseconds();
    call.db.Execute(
        "UPDATE event_win_times SET used_until = ? WHERE player = ? AND typeof(used_until) = 'integer' AND used_until "
        "> ?",
        {now - kShortestBattleMs, player.guid, now});
});

const ActivityPart kMissionCooldowns([](Call& call, const Player& player, Json& activity) {
    ShortenRestsPastTheirLength(call, player);
    Json cooldowns = Json::Array();
    for (const Json& row : call.db.Query("SELECT * FROM mission_cooldowns WHERE player = ? AND expires_at > ?",
                                         {player.guid, call.now.ToUnixMilliseconds()})) {
        cooldowns.Add(Cooldown(row["mission"], row["expires_at"].AsInt64()));
    }
    activity.Set("mission_cooldowns", cooldowns);
});

}  // namespace

int StartingScore(const Json& leaderboard) {
    if (leaderboard["starting_score"].IsNumber()) {
        return leaderboard["starting_score"].AsInt();
    }
    return leaderboard["is_pvp"].IsBool() && leaderboard["is_pvp"].AsBool() ? kStartingRating : 0;
}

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
    // A rival stands above the score that the players start from, as a versus rival above the starting rating.
    const int base = StartingScore(leaderboard);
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

std::vector<Rival> RatedRivals(Call& call, const Json& leaderboard) {
    std::vector<Rival> rivals = Rivals(leaderboard);
    for (Rival& rival : rivals) {
        const Json answered = call.db.QueryOne(
            "SELECT json_extract(reply, '$.defender_rating') AS rating FROM versus_battles WHERE defender = ? AND "
            "leaderboard = ? AND typeof(reply) = 'text' AND json_valid(reply) AND json_type(reply, "
            "'$.defender_rating') "
            "= 'integer' ORDER BY rowid DESC LIMIT 1",
            {rival.guid, leaderboard.At("guid")});
        rival.score = answered.IsNull() ? rival.score : answered["rating"].AsInt();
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

// offered_shield(event guid, offer): 1 for a shield offer that the event lists, one that a stored row may name
// (`StoredEvent`), else 0.
const ContentFunction kOfferedShield("offered_shield", 2,
                                     [](const Call& call, const std::vector<Json>& values) -> Json {
                                         if (!values[0].IsText() || !values[1].IsText()) {
                                             return 0;
                                         }
                                         const std::optional<Json> leaderboard = StoredEvent(call, values[0].Text());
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

// shield_offer_of(event guid, milliseconds): the one offer of the event whose cooldown, which runs from its purchase,
// outlasts its shield by that long (a negative time for a cooldown that ends first); null for none or several.
const ContentFunction kShieldOfferOf(
    "shield_offer_of", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
        if (!values[0].IsText() || !values[1].IsInteger()) {
            return nullptr;
        }
        const std::optional<Json> leaderboard = StoredEvent(call, values[0].Text());
        if (!leaderboard || !(*leaderboard)["shield_offers"].IsArray()) {
            return nullptr;
        }
        Json found;
        for (const Json& offer : (*leaderboard)["shield_offers"].Items()) {
            if (offer["guid"].IsText() && offer["cooldown_hours"].IsNumber() && offer["duration_hours"].IsNumber() &&
                static_cast<int64_t>(offer["cooldown_hours"].AsDouble() * 3'600'000) -
                        static_cast<int64_t>(offer["duration_hours"].AsDouble() * 3'600'000) ==
                    values[1].AsInt64()) {
                if (!found.IsNull()) {
                    return nullptr;
                }
                found = offer["guid"];
            }
        }
        return found;
    });

// Every line of the event: the players who joined it and the rivals, best first. A player's line names the alliance
// of which they are a full member and their role there, by which the game draws it in its alliance's look, and
// whether a shield of the event covers them now; a rival's names neither.
std::vector<Json> Standings(Call& call, const Json& leaderboard) {
    WriteMadeUpAlliances(call);
    const std::string& guid = leaderboard.At("guid").Text();
    std::vector<Json> lines;
    for (const Json& row : call.db.Query(
             "SELECT p.guid AS guid, coalesce(p.name, '') AS name, e.score AS score, e.wins AS wins, a.guid AS "
             "alliance, a.name AS alliance_name, m.role AS role, EXISTS (SELECT 1 FROM shields s WHERE s.player = "
             "e.player AND s.leaderboard = e.leaderboard AND s.canceled_at IS NULL AND s.expires_at > ?2) AS shielded "
             "FROM event_entries e JOIN players p ON p.guid = e.player LEFT JOIN alliance_members m ON m.player = "
             "e.player AND m.role != 'Applicant' LEFT JOIN alliances a ON a.guid = m.alliance WHERE e.leaderboard = ?1",
             {guid, call.now.ToUnixMilliseconds()})) {
        Json line = Json::Object({{"name", row["name"]},
                                  {"guid", row["guid"]},
                                  {"leaderboard_guid", guid},
                                  {"score", row["score"]},
                                  {"wins", row["wins"]},
                                  {"shielded", row["shielded"].AsInt() != 0}});
        if (row["alliance"].IsText()) {
            line.Set("alliance_guid", row["alliance"]);
            line.Set("alliance_name", row["alliance_name"]);
            line.Set("alliance_role", row["role"]);
        }
        lines.push_back(std::move(line));
    }
    for (const Rival& rival : RatedRivals(call, leaderboard)) {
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

std::optional<Json> FindEvent(const Call& call, std::string_view guid, bool anyRun);

// run_began(guid): when the run of a calendar's of that guid began, in Unix milliseconds; null for any other name.
const ContentFunction kRunBegan("run_began", 1, [](const Call& call, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText()) {
        return nullptr;
    }
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (!event.Has("calendar") && event["guid"].AsText() == values[0].Text()) {
            return nullptr;
        }
    }
    const std::optional<Json> run = FindEvent(call, values[0].Text(), true);
    return run ? Json(EventMicros((*run)["starts_at"]) / 1000) : Json();
});

// known_event(guid): 1 for an event that a stored row may name (`StoredEvent`), else 0.
const ContentFunction kKnownEvent("known_event", 1, [](const Call& call, const std::vector<Json>& values) -> Json {
    return values[0].IsText() && StoredEvent(call, values[0].Text()) ? 1 : 0;
});

// known_mission(event guid, mission): 1 for a mission that the event lists, else 0.
const ContentFunction kKnownMission("known_mission", 2, [](const Call& call, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText() || !values[1].IsText()) {
        return 0;
    }
    const std::optional<Json> leaderboard = StoredEvent(call, values[0].Text());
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
    // The time used never runs past the clock that took it, so a mark past the clock was taken before the clock was
    // turned back: the battle that the win ends was fought on the clock as it stands now, and counts, and the next
    // waits for a battle's length from now.
    const int64_t used = row.IsNull()                        ? std::numeric_limits<int64_t>::min()
                         : row["used_until"].AsInt64() > now ? now - kShortestBattleMs
                                                             : row["used_until"].AsInt64();
    const int64_t from = std::max(used, now - kWinsAtOnce * kShortestBattleMs);
    if (from + kShortestBattleMs > now) {
        throw Refusal(kBadRequest, "No battle is won that soon.");
    }
    call.db.Execute("INSERT OR REPLACE INTO event_win_times VALUES (?, ?)", {player.guid, from + kShortestBattleMs});
}

// A win counts only as the game could have sent it: of a mission that the event lists, in the event of the mission's
// chapter, by a player who has the name that the game asks for before an event battle, of a mission that is not
// resting from an earlier win, and once a battle could have been fought.
void CheckWin(Call& call, const Player& player, const Json& leaderboard, const std::string& mission) {
    if (leaderboard["chapter"].IsText() && leaderboard["chapter"].Text() != call.Segment(0)) {
        throw Refusal(kBadRequest, "That mission is not of the event's chapter.");
    }
    if (!PointsEntry(leaderboard, mission)) {
        throw Refusal(kBadRequest, "The event has no such mission.");
    }
    if (player.name.empty()) {
        throw Refusal(kForbidden, "A player scores in events once they have a name.");
    }
    ShortenRestsPastTheirLength(call, player);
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

// A claim of a prize that the server does not hold is refused as not found.
const Route kClaim("POST", "/v3/reward/claim/", kNotFound, [](Call& call) -> Reply {
    const Player player = Caller(call);
    // A prize is paid into the record that claims it: one that another device of the account has left behind would lose
    // it with its save, and the prize stays for the account's copy to claim.
    if (!CallGoesOnFromStoredSave(call, player.guid)) {
        return PlayedElsewhereRefusal();
    }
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
        call.db.Execute("INSERT OR IGNORE INTO reward_claims VALUES (?, ?)", {guid, player.guid});
    }
    Json reply = BriefActivity(call, player);
    reply.Set("success", true);
    return reply;
});

const ActivityPart kEvents([](Call& call, const Player& player, Json& activity) {
    activity.Set("active_leaderboards", RunningLeaderboards(call, player));
});

const ActivityPart kUnclaimed([](Call& call, const Player& player, Json& activity) {
    GrantPlacePrizes(call, player);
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

namespace {

// The event of that guid; a run of a calendar's only when it has begun, unless `anyRun`.
std::optional<Json> FindEvent(const Call& call, std::string_view guid, bool anyRun) {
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
            (anyRun || run <= RunAt(event, call.now))) {
            return RunOf(event, run);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> FindLeaderboard(const Call& call, std::string_view guid) {
    return FindEvent(call, guid, false);
}

// The event that a stored row names: one that has begun, running or ended, by the latest time that the server's clock
// has stood at (`ClockReached`). A run of a calendar's that began by then was played, though the clock has been moved
// back before it since; one that began later was never reached, and a row that names it is damaged.
std::optional<Json> StoredEvent(const Call& call, std::string_view guid) {
    if (std::optional<Json> begun = FindLeaderboard(call, guid)) {
        return begun;
    }
    std::optional<Json> coming = FindEvent(call, guid, true);
    if (coming && EventMicros((*coming)["starts_at"]) > ClockReached(call).ToUnixMicroseconds()) {
        coming.reset();
    }
    return coming;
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
    Entry entry{StartingScore(leaderboard), 0, kNoTier};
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
    // One who has not entered yet stands nowhere, with the score that entering gives: a versus event's starting rating.
    return Json::Object({{"name", player.name},
                         {"guid", player.guid},
                         {"leaderboard_guid", leaderboard.At("guid")},
                         {"score", StartingScore(leaderboard)}});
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

RewardKind::RewardKind(std::string_view leaderboard, Again again, Granted granted)
    : leaderboard(leaderboard), again(again), granted(granted) {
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
    if (reply["rebuilt"].IsBool()) {
        // Nothing is paid now: the mission that it won, if the server knows it, stands at the player's score.
        Json mission = reply["mission_points"]["completed_mission"];
        reply = BriefActivity(call, player);
        if (mission.IsObject()) {
            const Json entry =
                call.db.QueryOne("SELECT score, wins FROM event_entries WHERE player = ? AND leaderboard = ?",
                                 {player.guid, mission["leaderboard_guid"]});
            mission.Set("point_value", 0);
            for (const char* key : {"score_after_mission", "parent_score_after_mission"}) {
                mission.Set(key, entry.IsNull() ? Json(0) : entry["score"]);
            }
            for (const char* key : {"wins_in_event", "wins_in_parent_event"}) {
                mission.Set(key, entry.IsNull() ? Json(0) : entry["wins"]);
            }
            reply.Set("mission_points", Json::Object({{"completed_mission", mission}}));
        }
    }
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
