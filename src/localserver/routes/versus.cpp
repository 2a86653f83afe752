// Battles between players: opponents, results and ratings, and shields.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/events.h"
#include "localserver/routes/hero_limits.h"
#include "localserver/routes/spends.h"
#include "localserver/seals.h"

namespace tsr::server {
namespace {

constexpr int kMaxOpponents = 10;
constexpr size_t kLargestTeam = 3;
constexpr int64_t kHighestStackCounted = 1'000'000;

// A player's team of their last result in each versus event, which others meet as their defence: one whose event is
// damaged, or is none that the server's clock has reached (`StoredEvent`), is of the latest event in which the player's
// result was taken and that has no team of theirs.
const Table kTeams(
    "CREATE TABLE IF NOT EXISTS versus_teams (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, "
    "team TEXT NOT NULL, PRIMARY KEY (player, leaderboard))",
    {.json = {{"team", Table::Shape::Array}},
     .known = {{"leaderboard", "known_event(leaderboard)"}},
     .rebuild = "UPDATE OR IGNORE versus_teams SET leaderboard = coalesce((SELECT b.leaderboard FROM versus_battles b "
                "WHERE b.attacker = versus_teams.player AND b.reply IS NOT NULL AND typeof(b.leaderboard) = 'text' AND "
                "known_event(b.leaderboard) AND NOT EXISTS (SELECT 1 FROM versus_teams t WHERE t.player = b.attacker "
                "AND t.leaderboard = b.leaderboard) ORDER BY b.rowid DESC LIMIT 1), leaderboard) WHERE rowid = ? AND "
                "NOT (typeof(leaderboard) = 'text' AND known_event(leaderboard))",
     .told = true});
// A battle's reply is there once its result was taken: a damaged one is of a result taken, never one still to come,
// and is rebuilt as the defender's report of it tells the ratings, with the attacker's rating and wins as they stand.
void RebuildVersusReply(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT b.leaderboard AS leaderboard, (SELECT score FROM event_entries e WHERE e.player = b.attacker AND "
        "e.leaderboard = b.leaderboard) AS rating, (SELECT wins FROM event_entries e WHERE e.player = b.attacker AND "
        "e.leaderboard = b.leaderboard) AS wins, (SELECT r.report FROM versus_reports r WHERE r.id = b.id AND "
        "typeof(r.report) = 'text' AND json_valid(r.report) AND json_type(r.report) = 'object') AS report FROM "
        "versus_battles b WHERE b.rowid = ? AND b.reply IS NOT NULL AND NOT (typeof(b.reply) = 'text' AND "
        "json_valid(b.reply) AND json_type(b.reply) = 'object')",
        {rowid});
    if (row.IsNull()) {
        return;
    }
    // What neither holds is left out, as the game reads a missing number: no rating or wins are made up.
    const Json report = row["report"].IsText() ? Json::Parse(row["report"].Text()) : Json::Object();
    Json reply = Json::Object({{"leaderboard", row["leaderboard"]},
                               {"attacker_won", report["attacker_won"].IsBool() && report["attacker_won"].AsBool()},
                               {"rewards", Json::Array()}});
    const Json rating = row["rating"].IsInteger() ? row["rating"] : report["attacker_rating"];
    const Json wins = row["wins"];
    const std::pair<const char*, Json> known[] = {{"attacker_rating", rating},
                                                  {"parent_evt_attacker_rating", rating},
                                                  {"defender_rating", report["defender_rating"]},
                                                  {"attacker_rating_delta", report["attacker_rating_delta"]},
                                                  {"defender_rating_delta", report["defender_rating_delta"]},
                                                  {"attacker_wins", wins},
                                                  {"parent_evt_attacker_wins", wins}};
    for (const auto& [key, value] : known) {
        if (value.IsInteger()) {
            reply.Set(key, value);
        }
    }
    call.db.Execute("UPDATE versus_battles SET reply = ? WHERE rowid = ?", {reply.Dump(), rowid});
}

// An offered battle whose event is damaged, or is none that the server's clock has reached, is that of the battles
// offered to the attacker with it.
const Table kOffered(
    "CREATE TABLE IF NOT EXISTS versus_battles (id TEXT PRIMARY KEY, attacker TEXT NOT NULL REFERENCES players, "
    "defender TEXT NOT NULL, leaderboard TEXT NOT NULL, reply TEXT)",
    {.json = {{"reply", Table::Shape::Object}},
     .known = {{"leaderboard", "known_event(leaderboard)"}},
     .rebuild = "UPDATE OR IGNORE versus_battles SET leaderboard = coalesce((SELECT b.leaderboard FROM versus_battles "
                "b JOIN versus_offers ob ON ob.battle = b.id JOIN versus_offers oo ON oo.battle = versus_battles.id "
                "WHERE b.attacker = versus_battles.attacker AND b.rowid <> versus_battles.rowid AND ob.offered_at = "
                "oo.offered_at AND typeof(b.leaderboard) = 'text' AND known_event(b.leaderboard)), leaderboard) WHERE "
                "rowid = ? AND NOT (typeof(leaderboard) = 'text' AND known_event(leaderboard))",
     .rebuildInCode = RebuildVersusReply});
const Table kVersusOffers(
    "CREATE TABLE IF NOT EXISTS versus_offers (battle TEXT PRIMARY KEY REFERENCES versus_battles, offered_at INTEGER "
    "NOT NULL)",
    {.whole = {Table::UnixMilliseconds("offered_at")}});
// How far each player's sets of offered battles have used their time: the next comes no sooner than a battle after it.
// One in doubt is taken as used up to the start that found it.
constexpr int kSetsAtOnce = 3;
const Table kOfferTimes(
    "CREATE TABLE IF NOT EXISTS versus_offer_times (player TEXT PRIMARY KEY REFERENCES players, used_until INTEGER NOT "
    "NULL)",
    {.whole = {Table::DoneAt("used_until")}});
// When each player's last versus result came; one in doubt came at the start.
const Table kVersusFought(
    "CREATE TABLE IF NOT EXISTS versus_fought (player TEXT PRIMARY KEY REFERENCES players, at INTEGER NOT NULL)",
    {.whole = {Table::DoneAt("at")}});
const Table kRemote(
    "CREATE TABLE IF NOT EXISTS versus_reports (id TEXT PRIMARY KEY, defender TEXT NOT NULL REFERENCES players, "
    "report TEXT NOT NULL, delivered INTEGER NOT NULL DEFAULT 0)",
    {.json = {{"report", Table::Shape::Object}}, .whole = {Table::Flag("delivered")}});
// A shield's hours, or those of its cooldown, in milliseconds.
int64_t HoursMs(const Json& hours) {
    return static_cast<int64_t>(hours.AsDouble() * 3'600'000);
}

// A shield's cooldown begins as it is bought, for its offer's hours, and the shield lasts its own: a damaged end or
// cooldown is rebuilt from the other; both damaged, the shield is taken as ended and its cooldown as running from the
// start. A damaged time of a break is of a shield that was broken: as broken when it was
// found, rather than whole again. A damaged event, or one that offers no such shield, is the run that sold its offer as
// long before its end as the offer lasts; a damaged offer, that of the event whose cooldown outlasts its shield by as
// long as the row's.
void RebuildShield(Call& call, const Json& rowid) {
    call.db.Execute(
        "UPDATE OR IGNORE shields SET leaderboard = coalesce(shield_run(offer, expires_at), leaderboard) WHERE rowid "
        "= ? AND NOT offered_shield(leaderboard, offer) AND typeof(offer) = 'text' AND typeof(expires_at) = 'integer'",
        {rowid});
    call.db.Execute(
        "UPDATE OR IGNORE shields SET offer = coalesce(shield_offer_of(leaderboard, cooldown_until - expires_at), "
        "offer) WHERE rowid = ? AND NOT offered_shield(leaderboard, offer) AND typeof(expires_at) = 'integer' AND "
        "typeof(cooldown_until) = 'integer'",
        {rowid});
    call.db.Execute(
        "UPDATE shields SET canceled_at = ? WHERE rowid = ? AND canceled_at IS NOT NULL AND typeof(canceled_at) <> "
        "'integer'",
        {call.now.ToUnixMilliseconds(), rowid});
    const Json row = call.db.QueryOne(
        "SELECT leaderboard, offer, CASE WHEN typeof(expires_at) = 'integer' THEN expires_at END AS expires_at, CASE "
        "WHEN typeof(cooldown_until) = 'integer' THEN cooldown_until END AS cooldown_until FROM shields WHERE rowid = "
        "? AND typeof(leaderboard) = 'text' AND typeof(offer) = 'text'",
        {rowid});
    if (row.IsNull() || (!row["expires_at"].IsNull() && !row["cooldown_until"].IsNull())) {
        return;
    }
    const std::optional<Json> leaderboard = StoredEvent(call, row["leaderboard"].Text());
    if (!leaderboard || !(*leaderboard)["shield_offers"].IsArray()) {
        return;
    }
    for (const Json& offer : (*leaderboard)["shield_offers"].Items()) {
        if (offer["guid"].IsText() && offer["guid"].Text() == row["offer"].Text()) {
            const int64_t outlasts = HoursMs(offer["cooldown_hours"]) - HoursMs(offer["duration_hours"]);
            if (row["expires_at"].IsNull() && row["cooldown_until"].IsNull()) {
                // Both in doubt: a purchase made, its shield ended and its cooldown running for its hours from the
                // start.
                const int64_t now = call.now.ToUnixMilliseconds();
                call.db.Execute("UPDATE shields SET expires_at = ?, cooldown_until = ? WHERE rowid = ?",
                                {now, now + HoursMs(offer["cooldown_hours"]), rowid});
            } else if (row["expires_at"].IsNull()) {
                call.db.Execute("UPDATE shields SET expires_at = ? WHERE rowid = ?",
                                {row["cooldown_until"].AsInt64() - outlasts, rowid});
            } else {
                call.db.Execute("UPDATE shields SET cooldown_until = ? WHERE rowid = ?",
                                {row["expires_at"].AsInt64() + outlasts, rowid});
            }
            return;
        }
    }
}

// A purchase that the server carried out keeps, in its answer, the shield that it bought (`BuyShield`): a shield that
// no row holds is put back from the latest answer of its offer, broken as the player's first battle of the event after
// the purchase broke it. An answer kept before answers named their shield tells of none.
int PutBackShields(Call& call) {
    struct Bought {
        Json player, leaderboard, offer;
        DateTime bought, expires, cooldown;
    };
    std::vector<Bought> found;
    for (const Json& kept : call.db.Query(
             "SELECT player, json_extract(reply, '$.shield.leaderboard_guid') AS leaderboard, json_extract(reply, "
             "'$.shield.offer_guid') AS offer, json_extract(reply, '$.shield.bought_at') AS bought, "
             "json_extract(reply, "
             "'$.shield.expires_at') AS expires, json_extract(reply, '$.shield.cooldown_until') AS cooldown FROM "
             "spend_requests s WHERE route = 'pvp_shield/buy' AND typeof(reply) = 'text' AND json_valid(reply) AND "
             "json_type(reply, '$.on_cooldown') = 'false' AND json_type(reply, '$.shield.leaderboard_guid') = 'text' "
             "AND json_type(reply, '$.shield.offer_guid') = 'text' AND EXISTS (SELECT 1 FROM players p WHERE p.guid = "
             "s.player) AND NOT EXISTS (SELECT 1 FROM shields h WHERE h.player = s.player AND h.leaderboard = "
             "json_extract(s.reply, '$.shield.leaderboard_guid') AND h.offer = json_extract(s.reply, "
             "'$.shield.offer_guid'))")) {
        const auto time = [&](const char* key) {
            return kept[key].IsText() ? DateTime::Parse(kept[key].Text()) : std::nullopt;
        };
        const std::optional<DateTime> bought = time("bought");
        const std::optional<DateTime> expires = time("expires");
        const std::optional<DateTime> cooldown = time("cooldown");
        if (bought && expires && cooldown) {
            found.push_back({kept["player"], kept["leaderboard"], kept["offer"], *bought, *expires, *cooldown});
        }
    }
    std::ranges::sort(found, std::greater{}, &Bought::bought);
    int count = 0;
    for (const Bought& shield : found) {
        call.db.Execute(
            "INSERT OR IGNORE INTO shields SELECT ?1, ?2, ?3, ?5, (SELECT min(o.offered_at) FROM versus_battles b JOIN "
            "versus_offers o ON o.battle = b.id WHERE b.attacker = ?1 AND b.leaderboard = ?2 AND b.reply IS NOT NULL "
            "AND typeof(o.offered_at) = 'integer' AND o.offered_at BETWEEN ?4 AND ?5), ?6 WHERE offered_shield(?2, ?3)",
            {shield.player, shield.leaderboard, shield.offer, shield.bought.ToUnixMilliseconds(),
             shield.expires.ToUnixMilliseconds(), shield.cooldown.ToUnixMilliseconds()});
        count += call.db.QueryOne("SELECT changes() AS n")["n"].AsInt();
    }
    return count;
}

// Whether the player (SQL) has a kept answer to a purchase of the shield of that event, offer and end (SQL, in Unix
// milliseconds), as SQL.
#define TSR_ANSWER_BOUGHT(player, leaderboard, offer, expires)                                                 \
    "EXISTS (SELECT 1 FROM spend_requests k WHERE k.player = " player                                          \
    " AND k.route = 'pvp_shield/buy' AND "                                                                     \
    "typeof(k.reply) = 'text' AND json_valid(k.reply) AND json_extract(k.reply, '$.shield.leaderboard_guid') " \
    "= " leaderboard " AND json_extract(k.reply, '$.shield.offer_guid') = " offer                              \
    " AND CAST(round((julianday("                                                                              \
    "json_extract(k.reply, '$.shield.expires_at')) - 2440587.5) * 86400000.0) AS INTEGER) = " expires ")"
// The player who bought a shield row's shield, where the buyer kept beside it (`shield_buyers`) and a kept answer of
// theirs both name another player than the row's, who holds no shield of that offer: null otherwise.
#define TSR_SHIELD_OF_ANOTHER \
    "(SELECT w.player FROM shield_buyers w WHERE w.leaderboard = shields.leaderboard AND w.offer = shields.offer AND " \
    "w.expires_at = shields.expires_at AND w.player IS NOT shields.player AND " TSR_ANSWER_BOUGHT(                     \
        "w.player", "w.leaderboard", "w.offer",                                                                        \
        "w.expires_at") " AND NOT EXISTS (SELECT 1 FROM shields o WHERE o.player = w.player AND o.leaderboard = "      \
                        "w.leaderboard AND o.offer = w.offer) LIMIT 1)"
// The player who bought a kept buyer's shield, where the shield row and a kept answer of theirs both name another
// player than the buyer's row, who has no buyer's row of that offer, and the row's player holds no shield of it: null
// otherwise.
#define TSR_BUYER_OF_ANOTHER \
    "(SELECT h.player FROM shields h WHERE h.leaderboard = shield_buyers.leaderboard AND h.offer = "              \
    "shield_buyers.offer AND h.expires_at = shield_buyers.expires_at AND h.player IS NOT shield_buyers.player AND " \
    TSR_ANSWER_BOUGHT("h.player", "h.leaderboard", "h.offer", "h.expires_at") " AND NOT EXISTS (SELECT 1 FROM "     \
    "shield_buyers v WHERE v.player = h.player AND v.leaderboard = h.leaderboard AND v.offer = h.offer) AND NOT "   \
    "EXISTS (SELECT 1 FROM shields o WHERE o.player = shield_buyers.player AND o.leaderboard = "                    \
    "shield_buyers.leaderboard AND o.offer = shield_buyers.offer) LIMIT 1)"

// Each offer's last purchase in each event: its shield's end and its own cooldown. The player is shielded while any
// shield of the event that is not broken lasts, so the protection runs to the latest of their ends. A shield whose
// player is another than the one whom its buyer kept beside it and their kept answer name is theirs again.
const Table kShields(
    "CREATE TABLE IF NOT EXISTS shields (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, "
    "offer TEXT NOT NULL, expires_at INTEGER NOT NULL, canceled_at INTEGER, cooldown_until INTEGER NOT NULL, "
    "PRIMARY KEY (player, leaderboard, offer))",
    {.known = {{"leaderboard", "offered_shield(leaderboard, offer)"},
               {"offer", "offered_shield(leaderboard, offer)"},
               {"player", TSR_SHIELD_OF_ANOTHER " IS NULL"}},
     .whole = {Table::UnixMilliseconds("expires_at"), Table::UnixMilliseconds("canceled_at"),
               Table::UnixMilliseconds("cooldown_until")},
     .rebuild = "UPDATE OR IGNORE shields SET player = coalesce(" TSR_SHIELD_OF_ANOTHER ", player) WHERE rowid = ?",
     .rebuildInCode = RebuildShield,
     .putBack = PutBackShields,
     .told = true,
     .indexes = {"leaderboard, offer"}});
// Who bought each offer's last purchase in each event, and its end, beside the shield's row and the purchase's kept
// answer: of the three, the one that names another player than the two others do is damaged.
const Table kShieldBuyers(
    "CREATE TABLE IF NOT EXISTS shield_buyers (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, "
    "offer TEXT NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (player, leaderboard, offer))",
    {.known = {{"player", TSR_BUYER_OF_ANOTHER " IS NULL"}},
     .whole = {Table::UnixMilliseconds("expires_at")},
     .rebuild = "UPDATE OR IGNORE shield_buyers SET player = coalesce(" TSR_BUYER_OF_ANOTHER
                ", player) WHERE rowid = ?",
     .told = true,
     .indexes = {"leaderboard, offer"}});
#undef TSR_BUYER_OF_ANOTHER
#undef TSR_SHIELD_OF_ANOTHER
#undef TSR_ANSWER_BOUGHT
// A database that kept one shield for each player and event, whose cooldown held back every offer, keeps it as the
// purchase of its offer.
const Upgrade kShieldsByOffer(
    2,
    "CREATE TABLE shields_by_offer (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, offer TEXT NOT "
    "NULL, expires_at INTEGER NOT NULL, canceled_at INTEGER, cooldown_until INTEGER NOT NULL, PRIMARY KEY (player, "
    "leaderboard, offer))");
const Upgrade kShieldsByOfferCopied(
    3,
    "INSERT OR IGNORE INTO shields_by_offer SELECT player, leaderboard, offer, expires_at, canceled_at, "
    "cooldown_until FROM shields");
const Upgrade kShieldsByOfferOld(4, "DROP TABLE shields");
const Upgrade kShieldsByOfferNamed(5, "ALTER TABLE shields_by_offer RENAME TO shields");

const Json& RequireVersus(const Json& leaderboard) {
    if (!leaderboard["is_pvp"].IsBool() || !leaderboard["is_pvp"].AsBool()) {
        throw Refusal(kBadRequest, "That event has no versus battles.");
    }
    return leaderboard;
}

Json VersusLeaderboard(Call& call, std::string_view guid) {
    return RequireVersus(RunningLeaderboard(call, guid));
}

// The versus run that a battle was offered in, as its result counts in it: the running one, or one that the clock has
// been moved back before since the battle was offered, which was played all the same (a run that has ended is answered
// before this).
Json BattlesRun(Call& call, std::string_view guid) {
    if (std::optional<Json> played = StoredEvent(call, guid); played && !IsRunning(call, *played)) {
        const Json& ends = (*played)["ends_at"];
        if (!ends.IsNumber() || ends.AsInt64() <= 0 || call.now.ToUnixMicroseconds() < ends.AsInt64()) {
            return RequireVersus(*played);
        }
    }
    return VersusLeaderboard(call, guid);
}

// A versus event's scores are ratings, which start at the event's starting rating.
Entry RatingOf(Call& call, const Player& player, const Json& leaderboard) {
    return JoinedEntry(call, player, leaderboard);
}

// The player's prizes of the event that they have not claimed, sealed as every reply sends them.
Json UnclaimedRewards(Call& call, const Player& player, const Json& leaderboard) {
    Json rewards = Json::Array();
    for (const Json& row : call.db.Query("SELECT reward FROM player_rewards WHERE player = ? AND leaderboard = ? AND "
                                         "claimed = 0 ORDER BY rowid",
                                         {player.guid, leaderboard.At("guid")})) {
        rewards.Add(SealedReward(call, player.guid, Json::Parse(row["reward"].Text())));
    }
    return rewards;
}

bool IsShielded(Call& call, std::string_view player, std::string_view leaderboard) {
    return !call.db
                .QueryOne(
                    "SELECT 1 FROM shields WHERE player = ? AND leaderboard = ? AND canceled_at IS NULL AND "
                    "expires_at > ?",
                    {player, leaderboard, call.now.ToUnixMilliseconds()})
                .IsNull();
}

// What the boosts that a result reports add to a won battle's rating, as a fraction: each event-points boost of the
// game's content adds its modifier for each of its stacks, up to its largest stack whatever the slots that it fills;
// another boost, or one that the game does not know, adds nothing.
float ReportedPointsModifier(Call& call) {
    if (!call.request.fields.contains("boosts")) {
        return 0;
    }
    const std::optional<Json> boosts = Json::TryParse(call.Field("boosts"));
    if (!boosts || !boosts->IsArray()) {
        throw Refusal(kBadRequest, "The boosts must be a JSON array of boosts with their stack sizes.");
    }
    const Json* content = call.content.GameFile("settings/boosts.json");
    std::map<std::string, int64_t> stacks;
    for (const Json& boost : boosts->Items()) {
        if (!boost.IsObject() || !boost["id"].IsText() || !boost["stack_size"].IsInteger() ||
            boost["stack_size"].AsInt64() < 0) {
            throw Refusal(kBadRequest, "A boost must be an id with a stack size of 0 or more.");
        }
        // Each stack is counted up to a bound far above any boost's largest, so that no sum runs over.
        stacks[boost["id"].Text()] += std::min<int64_t>(boost["stack_size"].AsInt64(), kHighestStackCounted);
    }
    float modifier = 0;
    for (const auto& [id, stack] : stacks) {
        const Json kind = content ? (*content)["Boosts"][id] : Json();
        if (!kind["Type"].IsText() || kind["Type"].Text() != "GameBoost_EventPoints" ||
            !kind["PointsModification"].IsNumber() || !kind["MaxStackSize"].IsInteger()) {
            continue;
        }
        const int64_t counted = std::clamp<int64_t>(stack, 0, kind["MaxStackSize"].AsInt64());
        modifier += kind["PointsModification"].AsFloat() * static_cast<float>(counted);
    }
    return modifier;
}

// The attacker's rating change: an Elo step whose loser, when rated below the event's flip value, loses less. A win
// gains the `boost` more, a fraction of its step; a loss loses no more for it.
int RatingChange(int attacker, int defender, bool attackerWon, const Json& leaderboard, float boost = 0) {
    const float k = leaderboard["elo_k_value"].IsNumber() ? leaderboard["elo_k_value"].AsFloat() : 50;
    const float flip = leaderboard["elo_flip"].IsNumber() ? leaderboard["elo_flip"].AsFloat() : 1000;
    const float winner = static_cast<float>(attackerWon ? attacker : defender);
    const float loser = static_cast<float>(attackerWon ? defender : attacker);
    const float a = std::pow(10.0f, winner / 400);
    const float b = std::pow(10.0f, loser / 400);
    float change = k * (1 - a / (a + b));
    if (!attackerWon) {
        change = -change;
        if (flip != 0 && loser < flip) {
            change *= loser / flip;
        }
    } else {
        change *= 1 + boost;
    }
    const int rounded = static_cast<int>(std::lround(change));
    return attackerWon ? std::max(rounded, 1) : rounded;
}

// A whole number of the hero's record, from `lowest` to `highest`; `otherwise` when the record has none.
int BoundedNumber(const Json& hero, std::string_view key, int lowest, int highest, int otherwise) {
    const Json& value = hero[key];
    if (value.IsNull()) {
        return otherwise;
    }
    if (!value.IsInteger() || value.AsInt64() < lowest || value.AsInt64() > highest) {
        throw Refusal(kBadRequest,
                      fmt::format("A hero's {} must be a whole number from {} to {}.", key, lowest, highest));
    }
    return value.AsInt();
}

Json BoundedNumbers(const Json& hero, std::string_view key, size_t most, int highest) {
    const Json& values = hero[key];
    if (values.IsNull()) {
        return Json::Array();
    }
    if (!values.IsArray() || values.Size() > most) {
        throw Refusal(kBadRequest, fmt::format("A hero's {} must be a list of at most {} numbers.", key, most));
    }
    Json kept = Json::Array();
    for (const Json& value : values.Items()) {
        if (!value.IsInteger() || value.AsInt64() < 0 || value.AsInt64() > highest) {
            throw Refusal(kBadRequest, fmt::format("A hero's {} must be whole numbers from 0 to {}.", key, highest));
        }
        kept.Add(value);
    }
    return kept;
}

std::string BoundedText(const Json& hero, std::string_view key) {
    const Json& value = hero[key];
    if (value.IsNull()) {
        return {};
    }
    static const Regex kName("^[A-Za-z0-9_]{0,64}$");
    if (!value.IsText() || !kName.IsMatch(value.Text())) {
        throw Refusal(kBadRequest, fmt::format("A hero's {} must be a name of the game.", key));
    }
    return value.Text();
}

// The team that a result brings, as the server keeps it to serve to other players: each of its heroes one of the
// game's, at levels that the game can give it, and nothing else of what the record held. A loss may name none: a
// game that kept no team of a battle that its closing cut short reports it so, and the loss counts all the same.
Json CheckedTeam(Call& call, std::string_view text, bool mayBeEmpty) {
    const std::optional<Json> team = Json::TryParse(text);
    if (!team || !team->IsArray() || (team->Size() == 0 && !mayBeEmpty) || team->Size() > kLargestTeam) {
        throw Refusal(kBadRequest, fmt::format("The team must be a JSON array of {} to {} heroes.", mayBeEmpty ? 0 : 1,
                                               kLargestTeam));
    }
    Json kept = Json::Array();
    for (const Json& hero : team->Items()) {
        const std::string id = hero.IsObject() ? BoundedText(hero, "id") : std::string();
        const std::optional<HeroLimits> limits = LimitsOfHero(call, id);
        if (!limits) {
            throw Refusal(kBadRequest, "A hero of the team is none of the game's.");
        }
        const int effectiveLevels = limits->effectiveLevels;
        const size_t abilities = limits->abilities;
        const Json& champion = hero["is_champion"];
        if (!champion.IsNull() && !champion.IsBool()) {
            throw Refusal(kBadRequest, "A hero's is_champion must be true or false.");
        }
        kept.Add(Json::Object({
            {"id", id},
            {"lvl", BoundedNumber(hero, "lvl", 1, limits->highestLevel, 1)},
            {"eff_lvl", BoundedNumber(hero, "eff_lvl", 0, effectiveLevels, 0)},
            {"abil_lvls", BoundedNumbers(hero, "abil_lvls", abilities, kHighestAbilityLevel)},
            {"abil_sets", BoundedNumbers(hero, "abil_sets", abilities, kHighestAbilityLevel)},
            {"is_champion", champion.IsBool() && champion.AsBool()},
            {"sup_id", BoundedText(hero, "sup_id")},
            {"sup_lvl", BoundedNumber(hero, "sup_lvl", -1, effectiveLevels, 0)},
            {"sup_rank", BoundedNumber(hero, "sup_rank", -1, kHighestAbilityLevel, 0)},
            {"costume", BoundedText(hero, "costume")},
        }));
    }
    return kept;
}

// The part of a checked team that is the player's own, as others will meet it: each hero that the player's save holds,
// at no level above the save's, with the support that the save equips to it; a hero that it does not hold is left out.
Json HeldTeam(Call& call, std::string_view player, const Json& team) {
    Json kept = Json::Array();
    for (const Json& hero : team.Items()) {
        const std::optional<HeldHero> held = HeldHeroOf(call, player, hero["id"].Text());
        if (!held) {
            continue;
        }
        Json abilities = Json::Array();
        for (size_t slot = 0; slot < hero["abil_lvls"].Size(); ++slot) {
            const int most = slot < held->abilityLevels.size() ? held->abilityLevels[slot] : 0;
            abilities.Add(std::min(hero["abil_lvls"].At(slot).AsInt(), most));
        }
        const bool support = !hero["sup_id"].Text().empty() && hero["sup_id"].Text() == held->support;
        Json own = hero;
        own.Set("lvl", std::min(hero["lvl"].AsInt(), held->level));
        own.Set("eff_lvl", std::min(hero["eff_lvl"].AsInt(), held->effectiveLevel));
        own.Set("abil_lvls", abilities);
        own.Set("is_champion", hero["is_champion"].AsBool() && held->champion);
        own.Set("sup_id", support ? held->support : std::string());
        own.Set("sup_lvl", support ? std::min(hero["sup_lvl"].AsInt(), held->supportLevel) : 0);
        own.Set("sup_rank", support ? std::min(hero["sup_rank"].AsInt(), held->supportRank) : 0);
        own.Set("costume", hero["costume"].Text() == held->costume ? held->costume : std::string());
        kept.Add(std::move(own));
    }
    return kept;
}

// Other players' stored teams on the event, shielded ones left out, each with a battle of its own. A player is offered
// one set of battles for each battle that they could fight: each set takes a battle's time of theirs since the last,
// though a few may come at once after a pause, as a game asks at its start and again after a restart; a set asked for
// sooner is empty, so that asking again and again makes no battles that play does not fight. The game asks as its
// queue of opponents runs out, and keeps what a set brought until it has fought it.
const Route kBattles("POST", "/v3/battles/{}/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    // A versus event that has not begun offers nobody yet; the game asks as soon as it learns of the coming run. One
    // that has ended offers nobody more: an ask sent while it ran, or by a device whose clock was moved on past its end
    // meanwhile, comes after.
    if (const std::optional<Json> idle = FindLeaderboard(call, call.Segment(0)); idle && !IsRunning(call, *idle)) {
        RequireVersus(*idle);
        return Json::Object({{"battles", Json::Array()}});
    }
    const Json& leaderboard = VersusLeaderboard(call, call.Segment(0));
    const int64_t now = call.now.ToUnixMilliseconds();
    const Json used = call.db.QueryOne("SELECT used_until FROM versus_offer_times WHERE player = ?", {player.guid});
    // The time used never runs past the clock that took it, so sets used up to a time past the clock were taken with
    // the clock ahead of this one, as a win's time is: by the clock as it stands the set asked for at this moment is
    // the first, and the next waits for a battle's time from it, rather than until the clock comes back to them.
    const int64_t usedUntil = used.IsNull()                        ? 0
                              : used["used_until"].AsInt64() > now ? now - kShortestBattleMs
                                                                   : used["used_until"].AsInt64();
    const int64_t from = std::max(usedUntil, now - kSetsAtOnce * kShortestBattleMs);
    if (from + kShortestBattleMs > now) {
        return Json::Object({{"battles", Json::Array()}});
    }
    call.db.Execute("INSERT OR REPLACE INTO versus_offer_times VALUES (?, ?)", {player.guid, from + kShortestBattleMs});
    const int limit =
        std::min(call.request.fields.contains("limit") ? Call::Number(call.Field("limit"), "limit") : kMaxOpponents,
                 kMaxOpponents);
    Json battles = Json::Array();
    const auto offer = [&](const std::string& defender) {
        const std::string id = Guid::New().ToString();
        call.db.Execute("INSERT INTO versus_battles (id, attacker, defender, leaderboard) VALUES (?, ?, ?, ?)",
                        {id, player.guid, defender, leaderboard.At("guid")});
        call.db.Execute("INSERT INTO versus_offers VALUES (?, ?)", {id, now});
        return id;
    };
    for (const Json& row : call.db.Query(
             "SELECT t.player AS guid, coalesce(p.name, '') AS name, t.team AS team FROM versus_teams t JOIN players p "
             "ON p.guid = t.player WHERE t.leaderboard = ? AND t.player != ? ORDER BY t.rowid DESC",
             {leaderboard.At("guid"), player.guid})) {
        if (static_cast<int>(battles.Size()) >= limit ||
            IsShielded(call, row["guid"].Text(), leaderboard["guid"].Text())) {
            continue;
        }
        const Player defender{row["guid"].Text(), row["name"].Text()};
        const std::string id = offer(defender.guid);
        battles.Add(Json::Object({{"battle_id", id},
                                  {"leaderboard_guid", leaderboard.At("guid")},
                                  {"rating", RatingOf(call, defender, leaderboard).score},
                                  {"name", defender.name},
                                  {"guid", defender.guid},
                                  {"enemy_data", Json::Parse(row["team"].Text())}}));
    }
    const Json& rivalTeams = leaderboard["rival_teams"];
    const std::vector<Rival> rivals = RatedRivals(call, leaderboard);
    for (size_t i = 0; rivalTeams.IsArray() && i < rivals.size() && i < rivalTeams.Size(); ++i) {
        if (static_cast<int>(battles.Size()) >= limit) {
            break;
        }
        const std::string id = offer(rivals[i].guid);
        battles.Add(Json::Object({{"battle_id", id},
                                  {"leaderboard_guid", leaderboard.At("guid")},
                                  {"rating", rivals[i].score},
                                  {"name", rivals[i].name},
                                  {"guid", rivals[i].guid},
                                  {"enemy_data", rivalTeams.At(i)}}));
    }
    return Json::Object({{"battles", battles}});
});

// The standing of one who took part in an ended run, or the starting rating of one who did not; an ended run takes no
// new entry.
Entry StandingInEndedRun(Call& call, std::string_view guid, const Json& run) {
    const Json row = call.db.QueryOne("SELECT score, wins FROM event_entries WHERE player = ? AND leaderboard = ?",
                                      {std::string(guid), run.At("guid")});
    return row.IsNull() ? Entry{StartingScore(run), 0} : Entry{row["score"].AsInt(), row["wins"].AsInt()};
}

Json EndedRunsResult(Call& call, const Player& player, const Json& run, const Json& battle, bool won) {
    const Entry attack = StandingInEndedRun(call, player.guid, run);
    Entry defence = StandingInEndedRun(call, battle["defender"].Text(), run);
    for (const Rival& rival : RatedRivals(call, run)) {
        defence.score = rival.guid == battle["defender"].Text() ? rival.score : defence.score;
    }
    const Json reply = Json::Object({{"leaderboard", run.At("guid")},
                                     {"attacker_rating", attack.score},
                                     {"parent_evt_attacker_rating", attack.score},
                                     {"defender_rating", defence.score},
                                     {"attacker_rating_delta", 0},
                                     {"defender_rating_delta", 0},
                                     {"attacker_wins", attack.wins},
                                     {"defender_wins", defence.wins},
                                     {"parent_evt_attacker_wins", attack.wins},
                                     {"attacker_won", won},
                                     {"rewards", Json::Array()}});
    call.db.Execute("UPDATE versus_battles SET reply = ? WHERE id = ?", {reply.Dump(), call.Field("battle_id")});
    Json sent = reply;
    sent.Set("rewards", UnclaimedRewards(call, player, run));
    return sent;
}

// Counted once for each battle offered: a resent result gets the first answer. Only a battle that the server offered
// this player, against the opponent that it named, is counted; and a result of either side only once a battle could
// have been fought since the offer and since the player's last result. The game queues the battles of an offer and
// fights them one by one. A win sooner than that is refused; a loss sooner than that, as a retreat at once may be,
// costs the attacker all the same, since only they lose by it, but lifts no defender and is told to none.
const Route kResult("POST", "/v3/result/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Json battle =
        call.db.QueryOne("SELECT defender, leaderboard, reply FROM versus_battles WHERE id = ? AND attacker = ?",
                         {call.Field("battle_id"), player.guid});
    if (battle.IsNull()) {
        throw Refusal(kNotFound, "That battle was not offered to this player.");
    }
    if (!battle["reply"].IsNull()) {
        return Json::Parse(battle["reply"].Text());
    }
    if (call.Field("defender_guid") != battle["defender"].Text() ||
        call.Field("leaderboard_guid") != battle["leaderboard"].Text()) {
        throw Refusal(kBadRequest, "That battle was offered against another opponent.");
    }
    const bool won = call.Field("attacker_won") == "true";
    const int64_t now = call.now.ToUnixMilliseconds();
    const Json offer =
        call.db.QueryOne("SELECT offered_at FROM versus_offers WHERE battle = ?", {call.Field("battle_id")});
    const Json last = call.db.QueryOne("SELECT at FROM versus_fought WHERE player = ?", {player.guid});
    // An offer made before the server kept its time is taken as made long ago.
    const int64_t offeredAt = offer.IsNull() ? 0 : offer["offered_at"].AsInt64();
    const int64_t lastAt = last.IsNull() ? 0 : last["at"].AsInt64();
    // A time past the clock was taken before the clock was turned back: a result since then was fought on the clock
    // as it stands, and the next is timed from it; an offer made before then is timed from the last result.
    const int64_t since = lastAt > now ? now - kShortestBattleMs : std::max(offeredAt > now ? 0 : offeredAt, lastAt);
    const bool fought = now - since >= kShortestBattleMs;
    if (won && !fought) {
        throw Refusal(kBadRequest, "No battle is won that soon.");
    }
    // A battle that outlives its run counts in none: not in the run that has ended, nor in the next, where it was not
    // fought. The answer tells the ratings of its run as they stand, with nothing changed, and is kept as any other.
    if (const std::optional<Json> run = FindLeaderboard(call, battle["leaderboard"].Text());
        run && !IsRunning(call, *run) && (*run)["ends_at"].IsNumber() && (*run)["ends_at"].AsInt64() > 0 &&
        call.now.ToUnixMicroseconds() >= (*run)["ends_at"].AsInt64()) {
        return EndedRunsResult(call, player, *run, battle, won);
    }
    const Json leaderboard = BattlesRun(call, battle["leaderboard"].Text());
    const Json team = HeldTeam(call, player.guid, CheckedTeam(call, call.Field("team"), !won));
    const Json defenderRow =
        call.db.QueryOne("SELECT guid, coalesce(name, '') AS name FROM players WHERE guid = ?", {battle["defender"]});
    // A rival's rating is kept in the answers to the battles against it, and it hears of nothing; nor does a defender
    // of a battle that was not fought.
    const bool isRival = defenderRow.IsNull();
    const bool movesDefender = !isRival && fought;
    const Player defender{isRival ? battle["defender"].Text() : defenderRow["guid"].Text(),
                          isRival ? "" : defenderRow["name"].Text()};
    Entry attack = RatingOf(call, player, leaderboard);
    Entry defence;
    if (isRival) {
        for (const Rival& rival : RatedRivals(call, leaderboard)) {
            defence.score = rival.guid == defender.guid ? rival.score : defence.score;
        }
    } else {
        defence = RatingOf(call, defender, leaderboard);
    }
    // The attacker's boosts lift their own gain only: the defender loses the battle's step.
    const int change = RatingChange(attack.score, defence.score, won, leaderboard, ReportedPointsModifier(call));
    const int defenderStep = fought ? -RatingChange(attack.score, defence.score, won, leaderboard) : 0;
    // A shielded defender loses nothing, whenever the battle was offered: their report tells the loss that the shield
    // kept from them.
    const bool shielded = !isRival && IsShielded(call, defender.guid, leaderboard["guid"].Text());
    const int defenderChange = shielded ? std::max(defenderStep, 0) : defenderStep;
    const int before = attack.score;
    const int defenceBefore = defence.score;
    // A rating or a count stops at the largest that its readers take.
    attack.score = std::max(0, Capped(int64_t{attack.score} + change));
    attack.wins = Capped(int64_t{attack.wins} + (won ? 1 : 0));
    defence.score = std::max(0, Capped(int64_t{defence.score} + defenderChange));
    defence.wins = Capped(int64_t{defence.wins} + (won || !fought ? 0 : 1));
    StoreEntry(call, player, leaderboard, attack);
    if (movesDefender) {
        StoreEntry(call, defender, leaderboard, defence);
        // A won defence moves the defender's rating up as a win of their own does, and so reaches their prizes: they
        // come with the defender's next reply that carries rewards.
        GrantThresholdRewards(call, defender, leaderboard, defenceBefore, defence.score);
    }
    // Without a team of their own the player's defence stays the one that they last fought with.
    if (team.Size() > 0) {
        call.db.Execute("INSERT OR REPLACE INTO versus_teams VALUES (?, ?, ?)",
                        {player.guid, leaderboard.At("guid"), team.Dump()});
    }
    if (movesDefender) {
        call.db.Execute("INSERT INTO versus_reports (id, defender, report) VALUES (?, ?, ?)",
                        {call.Field("battle_id"), defender.guid,
                         Json::Object({{"battle_id", call.Field("battle_id")},
                                       {"leaderboard_guid", leaderboard.At("guid")},
                                       {"leaderboard_name", leaderboard["name"]},
                                       {"leaderboard_type", leaderboard["type"]},
                                       {"attacker_name", player.name},
                                       {"attacker_guid", player.guid},
                                       {"attacker_won", won},
                                       {"is_shielded", shielded},
                                       {"attacker_losses", Call::Number(call.Field("num_attacker_losses"), "losses")},
                                       {"attacker_rating", attack.score},
                                       {"attacker_rating_delta", change},
                                       {"defender_rating", defence.score},
                                       {"defender_rating_delta", defenderStep}})
                             .Dump()});
    }
    const Json reply =
        Json::Object({{"leaderboard", leaderboard.At("guid")},
                      {"attacker_rating", attack.score},
                      {"parent_evt_attacker_rating", attack.score},
                      {"defender_rating", defence.score},
                      {"attacker_rating_delta", change},
                      {"defender_rating_delta", defenderChange},
                      {"attacker_wins", attack.wins},
                      {"defender_wins", defence.wins},
                      {"parent_evt_attacker_wins", attack.wins},
                      {"attacker_won", won},
                      {"rewards", GrantThresholdRewards(call, player, leaderboard, before, attack.score)}});
    call.db.Execute("UPDATE versus_battles SET reply = ? WHERE id = ?", {reply.Dump(), call.Field("battle_id")});
    call.db.Execute("INSERT OR REPLACE INTO versus_fought VALUES (?, ?)", {player.guid, now});
    // The reply, though kept with the prizes that this result reached, brings every prize of the event that waits for
    // the player's claim: also those that their defence reached since their last reply.
    Json sent = reply;
    sent.Set("rewards", UnclaimedRewards(call, player, leaderboard));
    return sent;
});

const Json& ShieldOffer(const Json& leaderboard, std::string_view offer) {
    if (leaderboard["shield_offers"].IsArray()) {
        for (const Json& candidate : leaderboard["shield_offers"].Items()) {
            if (candidate["guid"].AsText() == offer) {
                return candidate;
            }
        }
    }
    throw Refusal(kNotFound, "The event sells no such shield.");
}

std::string IsoOf(const Json& millis) {
    return DateTime::FromUnixMilliseconds(millis.AsInt64()).ToIsoString();
}

// A purchase that the route does not carry out is refused as one whose offer is cooling down: the game gives its price
// back.
Reply ShieldRefused(std::string_view reason) {
    return Json::Object({{"on_cooldown", true}, {"message", std::string(reason)}});
}

// Each offer cools down on its own: another offer's cooldown, or a shield that is up, holds back none.
Reply BuyShield(Call& call, const Player& player) {
    const Json& leaderboard = VersusLeaderboard(call, call.Field("leaderboard_guid"));
    const Json& offer = ShieldOffer(leaderboard, call.Field("offer_guid"));
    const int64_t now = call.now.ToUnixMilliseconds();
    const Json current =
        call.db.QueryOne("SELECT cooldown_until FROM shields WHERE player = ? AND leaderboard = ? AND offer = ?",
                         {player.guid, leaderboard.At("guid"), offer.At("guid")});
    if (!current.IsNull() && current["cooldown_until"].AsInt64() > now) {
        return Json::Object({{"on_cooldown", true}});
    }
    // The offer's cooldown runs from its purchase, as its panel says ("Again after 8h") and the game counts it, whether
    // the shield is broken meanwhile or not.
    const int64_t expires = now + HoursMs(offer["duration_hours"]);
    const int64_t cooldown = now + HoursMs(offer["cooldown_hours"]);
    call.db.Execute("INSERT OR REPLACE INTO shields VALUES (?, ?, ?, ?, NULL, ?)",
                    {player.guid, leaderboard.At("guid"), offer.At("guid"), expires, cooldown});
    call.db.Execute("INSERT OR REPLACE INTO shield_buyers VALUES (?, ?, ?, ?)",
                    {player.guid, leaderboard.At("guid"), offer.At("guid"), expires});
    // Kept with the purchase's id, the answer holds its shield: a row of it that is lost is put back from it.
    return Json::Object({{"on_cooldown", false},
                         {"shield", Json::Object({{"leaderboard_guid", leaderboard.At("guid")},
                                                  {"offer_guid", offer.At("guid")},
                                                  {"bought_at", call.now.ToIsoString()},
                                                  {"expires_at", IsoOf(expires)},
                                                  {"cooldown_until", IsoOf(cooldown)}})}});
}

// The answer of the purchase that bought the player's shield of that offer, rebuilt from its row: none where no such
// shield or offer is there, or where another kept answer of the player's names that shield (its event, offer and
// purchase), or one kept before answers named their shield could be that one's.
std::optional<Json> ShieldAnswered(const Call& call, const Json& player, const Json& leaderboard,
                                   const Json& offerGuid) {
    if (!leaderboard.IsText() || !offerGuid.IsText()) {
        return std::nullopt;
    }
    const Json row = call.db.QueryOne(
        "SELECT expires_at, cooldown_until FROM shields WHERE player = ? AND leaderboard = "
        "? AND offer = ? AND typeof(expires_at) = 'integer' AND typeof(cooldown_until) = "
        "'integer'",
        {player, leaderboard, offerGuid});
    const std::optional<Json> event = StoredEvent(call, leaderboard.Text());
    if (row.IsNull() || !event || !(*event)["shield_offers"].IsArray()) {
        return std::nullopt;
    }
    const Json* offer = nullptr;
    for (const Json& sold : (*event)["shield_offers"].Items()) {
        if (sold["guid"] == offerGuid && sold["duration_hours"].IsNumber()) {
            offer = &sold;
        }
    }
    if (!offer) {
        return std::nullopt;
    }
    const int64_t bought = row["expires_at"].AsInt64() - HoursMs((*offer)["duration_hours"]);
    for (const Json& kept : call.db.Query("SELECT reply FROM spend_requests WHERE player = ? AND route = "
                                          "'pvp_shield/buy' AND typeof(reply) = 'text' AND json_valid(reply) AND "
                                          "json_type(reply, '$.on_cooldown') = 'false'",
                                          {player})) {
        const Json said = Json::Parse(kept["reply"].Text())["shield"];
        const std::optional<DateTime> at =
            said["bought_at"].IsText() ? DateTime::Parse(said["bought_at"].Text()) : std::nullopt;
        if (!at || (at->ToUnixMilliseconds() == bought && said["leaderboard_guid"] == leaderboard &&
                    said["offer_guid"] == offerGuid)) {
            return std::nullopt;
        }
    }
    return Json::Object({{"on_cooldown", false},
                         {"shield", Json::Object({{"leaderboard_guid", leaderboard},
                                                  {"offer_guid", offerGuid},
                                                  {"bought_at", DateTime::FromUnixMilliseconds(bought).ToIsoString()},
                                                  {"expires_at", IsoOf(row["expires_at"])},
                                                  {"cooldown_until", IsoOf(row["cooldown_until"])}})}});
}

// A purchase that a save holds as waiting was carried out when a shield of its offer stands whose purchase no kept
// answer tells of: its answer is that shield's. An answer kept before answers named their shield could be that one's,
// and a player who has one is told nothing.
const HeldSpend kHeldShield("ShieldPurchaseRequest", "pvp_shield/buy",
                            [](Call& call, const Json& player, const Json& pending) -> std::optional<Json> {
                                const Json& form = pending["PostData"];
                                return ShieldAnswered(call, player, form["leaderboard_guid"], form["offer_guid"]);
                            });

// shield_answered(player, leaderboard, offer): the JSON text of `ShieldAnswered`, for a kept answer whose reply is
// damaged; null where it tells none.
const ContentFunction kShieldAnswered("shield_answered", 3,
                                      [](const Call& call, const std::vector<Json>& values) -> Json {
                                          const std::optional<Json> answer =
                                              ShieldAnswered(call, values[0], values[1], values[2]);
                                          return answer ? Json(answer->Dump()) : Json();
                                      });

// A purchase sent again is answered with what it did the first time: its shield bought, or refused as cooling down,
// whatever has been bought since.
const Route kBuyShield("POST", "/v3/pvp_shield/buy/", ShieldRefused, [](Call& call) -> Reply {
    const Player player = Caller(call);
    return AnswerSpend(call, player.guid, "pvp_shield/buy", SpendIdOf(call), [&] { return BuyShield(call, player); });
});

const Route kBreakShield("POST", "/v3/pvp_shield/break/{}/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    call.db.Execute("UPDATE shields SET canceled_at = ? WHERE player = ? AND leaderboard = ? AND canceled_at IS NULL",
                    {call.now.ToUnixMilliseconds(), player.guid, call.Segment(0)});
    return Json::Object({{"success", true}});
});

const ActivityPart kActiveShields([](Call& call, const Player& player, Json& activity) {
    Json shields = Json::Array();
    // Each shield that is up, and each offer still cooling down.
    for (const Json& row : call.db.Query("SELECT * FROM shields WHERE player = ?1 AND (cooldown_until > ?2 OR "
                                         "(canceled_at IS NULL AND expires_at > ?2))",
                                         {player.guid, call.now.ToUnixMilliseconds()})) {
        Json shield = Json::Object({{"offer_guid", row["offer"]},
                                    {"leaderboard_guid", row["leaderboard"]},
                                    {"expires_at", IsoOf(row["expires_at"])},
                                    {"cooldown_until", IsoOf(row["cooldown_until"])}});
        if (!row["canceled_at"].IsNull()) {
            shield.Set("canceled_at", IsoOf(row["canceled_at"]));
        }
        shields.Add(shield);
    }
    activity.Set("active_shields", shields);
});

// Each attack on the player is reported once.
const ActivityPart kReports([](Call& call, const Player& player, Json& activity) {
    Json matches = Json::Array();
    for (const Json& row : call.db.Query("SELECT report FROM versus_reports WHERE defender = ? AND delivered = 0 "
                                         "ORDER BY rowid",
                                         {player.guid})) {
        matches.Add(Json::Parse(row["report"].Text()));
    }
    call.db.Execute("UPDATE versus_reports SET delivered = 1 WHERE defender = ?", {player.guid});
    activity.Set("remote_matches", matches);
});

}  // namespace
}  // namespace tsr::server
