// The alliance war: its calendar, the offensives that match an alliance against a made-up one, the fronts, objectives
// and defenders, attacks and their reservations, morale and resolve, scores, the log, blessings and rewards. Every call
// carries the war token. The rules are in docs/server.md.
#include <algorithm>

#include "engine/base/sort.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "localserver/routes/events.h"
#include "localserver/routes/players.h"
#include "localserver/war_schedule.h"

namespace tsr::server {
namespace {

using war::Step;

constexpr int kObjectivesPerFront = 5;
constexpr int64_t kReservationMs = 5 * 60'000;  // A reserved attack that has not begun frees its objective then.
constexpr int64_t kBattleMs = 30 * 60'000;      // A begun one, too.
constexpr char kLeaderboardType[] = "AVA_Standard";
constexpr int kMaxGiftedMorale = 10;

// The calendar's start, how far the developer has moved the war's clock on, and up to when it has been played out.
const Table kCalendar(
    "CREATE TABLE IF NOT EXISTS war_calendar (id INTEGER PRIMARY KEY CHECK (id = 1), start_ms INTEGER NOT NULL, "
    "offset_ms INTEGER NOT NULL, processed_ms INTEGER NOT NULL)");
// An alliance's standing choice, and the change that holds from the next offensive: '', 'in' or 'out'.
const Table kEnrolment(
    "CREATE TABLE IF NOT EXISTS war_alliances (alliance TEXT PRIMARY KEY, opted_in INTEGER NOT NULL, pending TEXT "
    "NOT NULL)");
const Table kBlessings(
    "CREATE TABLE IF NOT EXISTS war_blessings (operation TEXT PRIMARY KEY, buff TEXT NOT NULL, affiliation TEXT NOT "
    "NULL, chosen_by TEXT NOT NULL)");
// One alliance's offensive against its made-up opponent; `players` are the members when it was matched.
const Table kOffensives(
    "CREATE TABLE IF NOT EXISTS war_offensives (offensive TEXT NOT NULL, operation TEXT NOT NULL, alliance TEXT NOT "
    "NULL, alliance_name TEXT NOT NULL, opponent TEXT NOT NULL, opponent_name TEXT NOT NULL, domain TEXT NOT NULL, "
    "players TEXT NOT NULL, PRIMARY KEY (offensive, alliance))");
const Table kFronts(
    "CREATE TABLE IF NOT EXISTS war_fronts (offensive TEXT NOT NULL, alliance TEXT NOT NULL, idx INTEGER NOT NULL, "
    "star_limit INTEGER NOT NULL, controlled_by TEXT NOT NULL, captured INTEGER NOT NULL, PRIMARY KEY (offensive, "
    "alliance, idx))");
const Table kObjectives(
    "CREATE TABLE IF NOT EXISTS war_objectives (offensive TEXT NOT NULL, alliance TEXT NOT NULL, front INTEGER NOT "
    "NULL, idx INTEGER NOT NULL, captured_by TEXT NOT NULL, captured_by_name TEXT NOT NULL, PRIMARY KEY (offensive, "
    "alliance, front, idx))");
// `placement` is the defender as it was sent; `health` is what is left of it.
const Table kDefenders(
    "CREATE TABLE IF NOT EXISTS war_defenders (offensive TEXT NOT NULL, alliance TEXT NOT NULL, front INTEGER NOT "
    "NULL, objective INTEGER NOT NULL, slot INTEGER NOT NULL, character TEXT NOT NULL, assigned_by TEXT NOT NULL, "
    "assigned_by_name TEXT NOT NULL, health INTEGER NOT NULL, maximum_health INTEGER NOT NULL, placement TEXT NOT "
    "NULL, PRIMARY KEY (offensive, alliance, front, objective, slot))");
// state: 'reserved', 'fighting', 'resolved' or 'interrupted'.
const Table kBattles(
    "CREATE TABLE IF NOT EXISTS war_battles (guid TEXT PRIMARY KEY, offensive TEXT NOT NULL, alliance TEXT NOT NULL, "
    "front INTEGER NOT NULL, objective INTEGER NOT NULL, attacker TEXT NOT NULL, started_ms INTEGER NOT NULL, state "
    "TEXT NOT NULL, attackers TEXT NOT NULL)");
const Table kMoraleTable(
    "CREATE TABLE IF NOT EXISTS war_morale (offensive TEXT NOT NULL, player TEXT NOT NULL, morale INTEGER NOT NULL, "
    "since_ms INTEGER NOT NULL, PRIMARY KEY (offensive, player))");
const Table kResolveTable(
    "CREATE TABLE IF NOT EXISTS war_resolve (offensive TEXT NOT NULL, player TEXT NOT NULL, character TEXT NOT NULL, "
    "used INTEGER NOT NULL, PRIMARY KEY (offensive, player, character))");
const Table kPurchases(
    "CREATE TABLE IF NOT EXISTS war_resolve_purchases (offensive TEXT NOT NULL, player TEXT NOT NULL, count INTEGER "
    "NOT NULL, PRIMARY KEY (offensive, player))");
// `side` is the alliance or the opponent that scored, `player` who of it did ('' for the opponent).
const Table kScores(
    "CREATE TABLE IF NOT EXISTS war_scores (offensive TEXT NOT NULL, alliance TEXT NOT NULL, side TEXT NOT NULL, "
    "player TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (offensive, alliance, side, player))");
const Table kLogTable(
    "CREATE TABLE IF NOT EXISTS war_log (offensive TEXT NOT NULL, alliance TEXT NOT NULL, occurred_ms INTEGER NOT "
    "NULL, entry TEXT NOT NULL)");

// --- Answers.

// A refusal by the war's rules: the game reads its message, which is a token of its texts.
[[noreturn]] void Refuse(std::string_view token) {
    throw Refusal(kOk, std::string(token));
}

Json Ok(Json reply = Json::Object()) {
    reply.Set("success", true);
    reply.Set("message", "");
    return reply;
}

std::string Iso(DateTime time) {
    return time.ToIsoString();
}

DateTime FromMs(int64_t ms) {
    return DateTime::FromUnixMilliseconds(ms);
}

bool SameSecret(std::string_view a, std::string_view b) {
    unsigned difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(i < b.size() ? b[i] : 0);
    }
    return difference == 0;
}

void CheckWarToken(const Call& call) {
    const std::string given = call.request.headers.Find("Authorization").value_or("");
    const std::string expected = "TOKEN " + std::string(call.warToken);
    if (call.warToken.empty() || !SameSecret(given, expected)) {
        throw Refusal(kUnauthorized, "The war token is missing or wrong.");
    }
}

const Json& Content(Call& call) {
    return call.content.File("war");
}

// The stars of a hero of the game, by its war identifier; none for one that the game does not have.
std::optional<int> HeroStars(Call& call, std::string_view id) {
    static const Regex kId("^[A-Za-z0-9_]{1,64}$");
    if (!kId.IsMatch(id)) {
        return std::nullopt;
    }
    const Json* hero = call.content.GameFile(fmt::format("characters/definitions/heroes/{}.json", id));
    return hero && (*hero)["rarity"].IsInteger() ? std::optional((*hero)["rarity"].AsInt()) : std::nullopt;
}

war::Timings TimingsOf(Call& call) {
    return war::Timings::From(Content(call)["schedule"]);
}

uint32_t Hash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// --- The clock.

struct Calendar {
    DateTime start;
    int64_t offsetMs = 0;
    int64_t processedMs = 0;
};

Calendar LoadCalendar(Call& call) {
    const Json row = call.db.QueryOne("SELECT * FROM war_calendar WHERE id = 1");
    if (!row.IsNull()) {
        return {FromMs(row["start_ms"].AsInt64()), row["offset_ms"].AsInt64(), row["processed_ms"].AsInt64()};
    }
    // The first operation opens for opt-in on the minute that the war is first asked about.
    const int64_t start = call.now.ToUnixMilliseconds() / 60'000 * 60'000;
    call.db.Execute("INSERT INTO war_calendar VALUES (1, ?, 0, ?)", {start, start});
    return {FromMs(start), 0, start};
}

DateTime WarNow(Call& call) {
    return call.now.AddMilliseconds(static_cast<double>(LoadCalendar(call).offsetMs));
}

// --- Alliances and offensives.

struct Membership {
    std::string alliance;
    std::string name;
    std::string role;
};

std::optional<Membership> FullMembership(Call& call, std::string_view player) {
    const Json row = call.db.QueryOne(
        "SELECT m.alliance AS alliance, a.name AS name, m.role AS role FROM alliance_members m JOIN alliances a ON "
        "a.guid = m.alliance WHERE m.player = ? AND m.role != 'Applicant'",
        {player});
    if (row.IsNull()) {
        return std::nullopt;
    }
    return Membership{row["alliance"].Text(), row["name"].Text(), row["role"].Text()};
}

struct Enrolment {
    bool optedIn = false;
    std::string pending;

    std::string State() const {
        if (pending == "in") {
            return "PendingOptIn";
        }
        if (pending == "out") {
            return "PendingOptOut";
        }
        return optedIn ? "OptedIn" : "OptedOut";
    }
};

Enrolment EnrolmentOf(Call& call, std::string_view alliance) {
    const Json row = call.db.QueryOne("SELECT * FROM war_alliances WHERE alliance = ?", {alliance});
    return row.IsNull() ? Enrolment{} : Enrolment{row["opted_in"].AsInt() != 0, row["pending"].Text()};
}

// An alliance's offensive and the other side of it.
struct Match {
    std::string offensive;
    std::string operation;
    std::string alliance;
    std::string allianceName;
    std::string opponent;
    std::string opponentName;
    std::string domain;
    Json players;

    bool HasPlayer(std::string_view guid) const {
        return std::ranges::any_of(players.Items(), [guid](const Json& p) { return p.Text() == guid; });
    }
};

Match MatchOf(const Json& row) {
    return {row["offensive"].Text(), row["operation"].Text(),
            row["alliance"].Text(),  row["alliance_name"].Text(),
            row["opponent"].Text(),  row["opponent_name"].Text(),
            row["domain"].Text(),    Json::Parse(row["players"].Text())};
}

std::optional<Match> FindMatch(Call& call, std::string_view offensive, std::string_view alliance) {
    const Json row =
        call.db.QueryOne("SELECT * FROM war_offensives WHERE offensive = ? AND alliance = ?", {offensive, alliance});
    return row.IsNull() ? std::nullopt : std::optional(MatchOf(row));
}

// The alliance's latest offensive of the step's operation: the one running, or the last one fought.
std::optional<Match> LatestMatch(Call& call, const Step& step, std::string_view alliance) {
    const Json row = call.db.QueryOne(
        "SELECT * FROM war_offensives WHERE operation = ? AND alliance = ? ORDER BY offensive DESC LIMIT 1",
        {step.OperationId(), alliance});
    return row.IsNull() ? std::nullopt : std::optional(MatchOf(row));
}

const Json& OpponentOf(Call& call, std::string_view guid) {
    for (const Json& opponent : Content(call).At("opponents").Items()) {
        if (opponent.At("guid").Text() == guid) {
            return opponent;
        }
    }
    return Content(call).At("opponents").At(0);
}

int SlotsPerObjective(Call& call) {
    const Json& slots = Content(call)["slots_per_objective"];
    return slots.IsInteger() ? std::clamp(slots.AsInt(), 1, 5) : 3;
}

// --- Scores and the log.

void AddScore(Call& call, const Match& match, std::string_view side, std::string_view player, int points) {
    if (points == 0) {
        return;
    }
    call.db.Execute(
        "INSERT INTO war_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (offensive, alliance, side, player) DO UPDATE SET "
        "score = score + excluded.score",
        {match.offensive, match.alliance, side, player, points});
}

int SideScore(Call& call, std::string_view offensive, std::string_view alliance, std::string_view side) {
    return call.db
        .QueryOne(
            "SELECT coalesce(sum(score), 0) AS s FROM war_scores WHERE offensive = ? AND alliance = ? AND side = ?",
            {offensive, alliance, side})["s"]
        .AsInt();
}

void Log(Call& call, const Match& match, DateTime when, std::string_view eventType, std::string_view playerName,
         std::string_view side, Json details) {
    const Json entry = Json::Object({{"occurred_at", Iso(when)},
                                     {"player_name", playerName},
                                     {"alliance_guid", side},
                                     {"event_type", eventType},
                                     {"details", std::move(details)}});
    call.db.Execute("INSERT INTO war_log VALUES (?, ?, ?, ?)",
                    {match.offensive, match.alliance, when.ToUnixMilliseconds(), entry.Dump()});
}

// --- Fronts, objectives and defenders.

struct Front {
    int index = 0;
    int starLimit = 0;
    std::string controlledBy;
    bool captured = false;

    // Who may place defenders on it: its owner until it is captured, then the one who captured it.
    bool HeldBy(const Match& match, std::string_view side) const {
        const std::string other = controlledBy == match.alliance ? match.opponent : match.alliance;
        return (captured ? other : controlledBy) == side;
    }
};

std::vector<Front> FrontsOf(Call& call, const Match& match) {
    std::vector<Front> fronts;
    for (const Json& row : call.db.Query("SELECT * FROM war_fronts WHERE offensive = ? AND alliance = ? ORDER BY idx",
                                         {match.offensive, match.alliance})) {
        fronts.push_back(
            {row["idx"].AsInt(), row["star_limit"].AsInt(), row["controlled_by"].Text(), row["captured"].AsInt() != 0});
    }
    return fronts;
}

int64_t OpenSinceMs(DateTime now, std::string_view state) {
    return now.ToUnixMilliseconds() - (state == "reserved" ? kReservationMs : kBattleMs);
}

// The battle that holds the objective now, if any.
Json OpenBattleOn(Call& call, const Match& match, int front, int objective, DateTime now) {
    return call.db.QueryOne(
        "SELECT * FROM war_battles WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND ((state = "
        "'reserved' AND started_ms > ?) OR (state = 'fighting' AND started_ms > ?))",
        {match.offensive, match.alliance, front, objective, OpenSinceMs(now, "reserved"),
         OpenSinceMs(now, "fighting")});
}

Json DefenderJson(const Json& row) {
    Json defender = Json::Parse(row["placement"].Text());
    defender.Remove("debug");
    defender.Set("assigned_by", row["assigned_by"]);
    defender.Set("assigned_by_name", row["assigned_by_name"]);
    defender.Set("id", row["character"]);
    defender.Set("slot_id", row["slot"]);
    defender.Set("health", row["health"]);
    defender.Set("maximum_health", row["maximum_health"]);
    if (!defender.Has("play_group")) {
        defender.Set("play_group", "");
    }
    return defender;
}

std::vector<Json> DefenderRows(Call& call, const Match& match, int front, int objective) {
    return call.db.Query(
        "SELECT * FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? ORDER BY "
        "slot",
        {match.offensive, match.alliance, front, objective});
}

Json DefendersJson(Call& call, const Match& match, int front, int objective) {
    Json defenders = Json::Array();
    for (const Json& row : DefenderRows(call, match, front, objective)) {
        defenders.Add(DefenderJson(row));
    }
    return defenders;
}

Json ObjectiveRow(Call& call, const Match& match, int front, int objective) {
    return call.db.QueryOne(
        "SELECT * FROM war_objectives WHERE offensive = ? AND alliance = ? AND front = ? AND idx = ?",
        {match.offensive, match.alliance, front, objective});
}

Json ObjectiveJson(Call& call, const Match& match, int front, int objective, DateTime now) {
    const Json row = ObjectiveRow(call, match, front, objective);
    return Json::Object({{"assigned_characters", DefendersJson(call, match, front, objective)},
                         {"id", objective},
                         {"captured", !row["captured_by"].Text().empty()},
                         {"locked", !OpenBattleOn(call, match, front, objective, now).IsNull()},
                         {"captured_by", row["captured_by"]},
                         {"captured_by_name", row["captured_by_name"]}});
}

Json FrontJson(Call& call, const Match& match, const Front& front, DateTime now) {
    Json objectives = Json::Array();
    for (int i = 0; i < kObjectivesPerFront; ++i) {
        objectives.Add(ObjectiveJson(call, match, front.index, i, now));
    }
    return Json::Object({{"index", front.index},
                         {"star_limit", front.starLimit},
                         {"locked", false},
                         {"controlled_by", front.controlledBy},
                         {"captured", front.captured},
                         {"objectives", objectives}});
}

// The opponent's hero for a place on its map, the same one each time, within the front's star limit.
Json OpponentHero(Call& call, const Match& match, int starLimit, uint32_t seed) {
    const Json& opponent = OpponentOf(call, match.opponent);
    std::vector<const Json*> fitting;
    for (const Json& hero : opponent.At("heroes").Items()) {
        if (HeroStars(call, hero.At("id").Text()).value_or(1) <= starLimit) {
            fitting.push_back(&hero);
        }
    }
    if (fitting.empty()) {
        fitting.push_back(&opponent.At("heroes").At(0));
    }
    return *fitting[seed % fitting.size()];
}

void PlaceOpponentHero(Call& call, const Match& match, int front, int objective, int slot, int starLimit,
                       uint32_t seed) {
    const Json hero = OpponentHero(call, match, starLimit, seed);
    const Json& opponent = OpponentOf(call, match.opponent);
    const Json& members = opponent.At("members");
    const std::string byName = members.At(seed % members.Size()).Text();
    const int health = hero.At("health").AsInt();
    const Json placement =
        Json::Object({{"instance_id", 0},
                      {"eff_lvl", hero.At("level")},
                      {"abil_lvls", hero["ability_levels"].IsArray() ? hero["ability_levels"] : Json::Array()},
                      {"abil_sets", Json::Array()},
                      {"is_champion", false},
                      {"sup_id", ""},
                      {"sup_level", -1},
                      {"sup_rank", -1},
                      {"costume", ""},
                      {"purchase", false},
                      {"purchase_count", 0}});
    call.db.Execute("INSERT OR REPLACE INTO war_defenders VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {match.offensive, match.alliance, front, objective, slot, hero.At("id"), match.opponent, byName,
                     health, health, placement.Dump()});
}

// --- Playing out the calendar.

// Every alliance that takes part is matched against a made-up one, on a domain of its own.
void Matchmake(Call& call, const Step& step) {
    call.db.Execute("UPDATE war_alliances SET opted_in = 1, pending = '' WHERE pending = 'in'");
    call.db.Execute("UPDATE war_alliances SET opted_in = 0, pending = '' WHERE pending = 'out'");
    const Json& content = Content(call);
    const Json& domains = content.At("domains");
    const Json& domain = domains.At(static_cast<size_t>(step.offensive) % domains.Size());
    const int slots = SlotsPerObjective(call);
    for (const Json& row : call.db.Query(
             "SELECT w.alliance AS alliance, a.name AS name FROM war_alliances w JOIN alliances a ON a.guid = "
             "w.alliance WHERE w.opted_in = 1 ORDER BY w.alliance")) {
        const std::string alliance = row["alliance"].Text();
        Json players = Json::Array();
        for (const Json& member : call.db.Query(
                 "SELECT player FROM alliance_members WHERE alliance = ? AND role != 'Applicant' ORDER BY player",
                 {alliance})) {
            players.Add(member["player"]);
        }
        if (players.Size() == 0) {
            continue;
        }
        const Json& opponents = content.At("opponents");
        const Json& opponent = opponents.At(Hash(alliance + step.OffensiveId()) % opponents.Size());
        const Match match{step.OffensiveId(),
                          step.OperationId(),
                          alliance,
                          row["name"].Text(),
                          opponent.At("guid").Text(),
                          opponent.At("name").Text(),
                          domain.At("id").Text(),
                          players};
        call.db.Execute("INSERT OR IGNORE INTO war_offensives VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {match.offensive, match.operation, match.alliance, match.allianceName, match.opponent,
                         match.opponentName, match.domain, players.Dump()});
        int index = 0;
        for (const Json& front : domain.At("fronts").Items()) {
            const bool ours = front.At("side").Text() == "alliance";
            const int starLimit = front.At("star_limit").AsInt();
            call.db.Execute("INSERT OR IGNORE INTO war_fronts VALUES (?, ?, ?, ?, ?, 0)",
                            {match.offensive, alliance, index, starLimit, ours ? alliance : match.opponent});
            for (int objective = 0; objective < kObjectivesPerFront; ++objective) {
                call.db.Execute("INSERT OR IGNORE INTO war_objectives VALUES (?, ?, ?, ?, '', '')",
                                {match.offensive, alliance, index, objective});
                // The opponent holds its objectives with more defenders the deeper they lie.
                for (int slot = 0; !ours && slot < std::min(slots, 1 + objective / 2); ++slot) {
                    PlaceOpponentHero(call, match, index, objective, slot, starLimit,
                                      Hash(fmt::format("{}/{}/{}/{}", match.offensive, index, objective, slot)));
                }
            }
            ++index;
        }
    }
}

// Takes the objective for `side`, and the front with it when that was its last one; answers whether it did.
bool Capture(Call& call, const Match& match, int front, int objective, std::string_view side, std::string_view name) {
    call.db.Execute(
        "UPDATE war_objectives SET captured_by = ?, captured_by_name = ? WHERE offensive = ? AND alliance = ? AND "
        "front = ? AND idx = ?",
        {side, name, match.offensive, match.alliance, front, objective});
    const int left = call.db
                         .QueryOne(
                             "SELECT count(*) AS n FROM war_objectives WHERE offensive = ? AND alliance = ? AND "
                             "front = ? AND captured_by = ''",
                             {match.offensive, match.alliance, front})["n"]
                         .AsInt();
    if (left > 0) {
        return false;
    }
    call.db.Execute("UPDATE war_fronts SET captured = 1 WHERE offensive = ? AND alliance = ? AND idx = ?",
                    {match.offensive, match.alliance, front});
    return true;
}

int Points(Call& call, std::string_view key, int fallback) {
    const Json& value = Content(call)["points"][key];
    return value.IsInteger() ? value.AsInt() : fallback;
}

// At the end of each engagement the opponent strikes the alliance's fronts: each strike downs the weakest defender
// still standing on the first objective not yet taken, or takes that objective when nobody defends it.
void OpponentAttacks(Call& call, const Step& engagement) {
    const Json& strikes = Content(call)["opponent_strikes"];
    const int count = (strikes.IsInteger() ? strikes.AsInt() : 2) + engagement.engagement;
    const DateTime when = engagement.end.AddSeconds(-1);
    for (const Json& row :
         call.db.Query("SELECT * FROM war_offensives WHERE offensive = ?", {engagement.OffensiveId()})) {
        const Match match = MatchOf(row);
        const Json& members = OpponentOf(call, match.opponent).At("members");
        for (int strike = 0; strike < count; ++strike) {
            const Json target = call.db.QueryOne(
                "SELECT o.front AS front, o.idx AS idx FROM war_objectives o JOIN war_fronts f ON f.offensive = "
                "o.offensive AND f.alliance = o.alliance AND f.idx = o.front WHERE o.offensive = ? AND o.alliance = ? "
                "AND f.controlled_by = ? AND f.captured = 0 AND o.captured_by = '' ORDER BY o.front, o.idx LIMIT 1",
                {match.offensive, match.alliance, match.alliance});
            if (target.IsNull()) {
                break;
            }
            const int front = target["front"].AsInt();
            const int objective = target["idx"].AsInt();
            const std::string attacker = members.At((strike + engagement.engagement) % members.Size()).Text();
            const Json weakest = call.db.QueryOne(
                "SELECT slot, character FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND "
                "objective = ? AND health > 0 ORDER BY health, slot LIMIT 1",
                {match.offensive, match.alliance, front, objective});
            Json downed = Json::Array();
            int score = 0;
            bool objectiveCaptured = false;
            bool frontCaptured = false;
            if (!weakest.IsNull()) {
                call.db.Execute(
                    "UPDATE war_defenders SET health = 0 WHERE offensive = ? AND alliance = ? AND front = ? AND "
                    "objective = ? AND slot = ?",
                    {match.offensive, match.alliance, front, objective, weakest["slot"]});
                downed.Add(weakest["character"]);
                score = Points(call, "defender_downed", 10);
            } else {
                objectiveCaptured = true;
                frontCaptured = Capture(call, match, front, objective, match.opponent, match.opponentName);
                score =
                    Points(call, "objective_captured", 50) + (frontCaptured ? Points(call, "front_captured", 200) : 0);
            }
            AddScore(call, match, match.opponent, "", score);
            Log(call, match, when, "ATTACK_RESOLVED", attacker, match.opponent,
                Json::Object({{"front", front},
                              {"objective", objective},
                              {"defenders_downed", downed},
                              {"attackers_score", score},
                              {"defenders_score", 0},
                              {"auto_resolved", weakest.IsNull()},
                              {"objective_captured", objectiveCaptured},
                              {"front_captured", frontCaptured}}));
        }
    }
}

// Before each later engagement the opponent sends a fresh hero in place of each of its downed defenders on the
// objectives that it still holds.
void OpponentReinforces(Call& call, const Step& step) {
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE offensive = ?", {step.OffensiveId()})) {
        const Match match = MatchOf(row);
        for (const Json& downed : call.db.Query(
                 "SELECT d.front AS front, d.objective AS objective, d.slot AS slot, f.star_limit AS star_limit FROM "
                 "war_defenders d JOIN war_fronts f ON f.offensive = d.offensive AND f.alliance = d.alliance AND f.idx "
                 "= d.front JOIN war_objectives o ON o.offensive = d.offensive AND o.alliance = d.alliance AND o.front "
                 "= d.front AND o.idx = d.objective WHERE d.offensive = ? AND d.alliance = ? AND d.assigned_by = ? AND "
                 "d.health = 0 AND f.captured = 0 AND o.captured_by = ''",
                 {match.offensive, match.alliance, match.opponent})) {
            PlaceOpponentHero(call, match, downed["front"].AsInt(), downed["objective"].AsInt(), downed["slot"].AsInt(),
                              downed["star_limit"].AsInt(),
                              Hash(fmt::format("{}/{}/{}", match.offensive, step.engagement, downed.Dump())));
        }
    }
}

// The operation's standing of one alliance against its opponents: 1 when it scored the most.
int OperationStanding(Call& call, std::string_view operation, std::string_view alliance) {
    int own = 0;
    int best = 0;
    for (const Json& side : call.db.Query(
             "SELECT s.side AS side, sum(s.score) AS score FROM war_scores s JOIN war_offensives w ON w.offensive = "
             "s.offensive AND w.alliance = s.alliance WHERE w.operation = ? AND s.alliance = ? GROUP BY s.side",
             {operation, alliance})) {
        (side["side"].Text() == alliance ? own : best) = std::max(side["score"].AsInt(), 0);
    }
    return own >= best ? 1 : 2;
}

Json RewardSpec(const Json& tier, std::string_view operation) {
    Json spec = tier;
    spec.Set("guid", fmt::format("{}-{}", tier.At("guid").Text(), operation));
    spec.Set("leaderboard_guid", kLeaderboardType);
    if (!spec.Has("type")) {
        spec.Set("type", "generic");
    }
    return spec;
}

// The tiers that the player and the alliance reached in the operation.
std::pair<Json, Json> ReachedRewards(Call& call, std::string_view operation, std::string_view alliance,
                                     std::string_view player) {
    const Json& tiers = Content(call).At("rewards");
    const int standing = OperationStanding(call, operation, alliance);
    const int score = call.db
                          .QueryOne(
                              "SELECT coalesce(sum(s.score), 0) AS s FROM war_scores s JOIN war_offensives w ON "
                              "w.offensive = s.offensive AND w.alliance = s.alliance WHERE w.operation = ? AND "
                              "s.alliance = ? AND s.player = ?",
                              {operation, alliance, player})["s"]
                          .AsInt();
    Json players = Json::Array();
    for (const Json& tier : tiers.At("player").Items()) {
        if (score >= tier.At("threshold").AsInt()) {
            players.Add(RewardSpec(tier, operation));
        }
    }
    Json alliances = Json::Array();
    for (const Json& tier : tiers.At("alliance").Items()) {
        if (standing <= tier.At("threshold").AsInt()) {
            alliances.Add(RewardSpec(tier, operation));
        }
    }
    return {players, alliances};
}

// Everyone who fought in the operation receives what they and their alliance reached, once, as pending rewards.
void GrantRewards(Call& call, const Step& step) {
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE operation = ?", {step.OperationId()})) {
        const Match match = MatchOf(row);
        for (const Json& player : match.players.Items()) {
            const auto [own, alliance] = ReachedRewards(call, match.operation, match.alliance, player.Text());
            for (const Json* list : {&own, &alliance}) {
                for (const Json& spec : list->Items()) {
                    call.db.Execute(
                        "INSERT OR IGNORE INTO player_rewards (guid, player, spec, leaderboard, reward) SELECT ?, ?, "
                        "?, "
                        "?, ? WHERE EXISTS (SELECT 1 FROM players WHERE guid = ?)",
                        {Guid::New().ToString(), player, spec.At("guid"), kLeaderboardType, spec.Dump(), player});
                }
            }
        }
    }
}

void EnterStep(Call& call, const Step& step, const Step& previous) {
    if (previous.stage == war::kEngagement) {
        OpponentAttacks(call, previous);
    }
    if (step.stage == war::kMatchmaking) {
        Matchmake(call, step);
    } else if (step.stage == war::kMobilization) {
        OpponentReinforces(call, step);
    } else if (step.stage == war::kEnd) {
        call.db.Execute(
            "UPDATE war_battles SET state = 'interrupted' WHERE offensive = ? AND state IN ('reserved', "
            "'fighting')",
            {step.OffensiveId()});
    } else if (step.phase == war::kReward) {
        GrantRewards(call, step);
    }
}

// Plays out every change of step since the last call, in order, and answers the step under way.
Step Progress(Call& call) {
    const Calendar calendar = LoadCalendar(call);
    const war::Timings timings = TimingsOf(call);
    const DateTime now = call.now.AddMilliseconds(static_cast<double>(calendar.offsetMs));
    const Step current = war::StepAt(timings, calendar.start, now);
    if (now.ToUnixMilliseconds() > calendar.processedMs) {
        const DateTime processed = FromMs(calendar.processedMs);
        Step previous = war::StepAt(timings, calendar.start, processed);
        for (int operation = previous.operation; operation <= current.operation; ++operation) {
            for (const Step& step : war::StepsOf(timings, calendar.start, operation)) {
                if (step.start > processed && step.start <= now) {
                    EnterStep(call, step, previous);
                    previous = step;
                }
            }
        }
        call.db.Execute("UPDATE war_calendar SET processed_ms = ? WHERE id = 1", {now.ToUnixMilliseconds()});
    }
    return current;
}

// --- The caller.

struct Context {
    Player player;
    std::optional<Membership> membership;
    Step step;
    DateTime now;
    std::optional<Match> match;  // The alliance's offensive under way, when the player fights in it.
};

// Every war call starts here: the token, the player that the path names, and the calendar played out. A last
// segment after the route's own names the operation, which must be the one under way or "global".
Context Begin(Call& call, size_t routeSegments, bool namesPlayer = true) {
    CheckWarToken(call);
    Context context{namesPlayer ? CallerNamed(call, call.Segment(0)) : Caller(call), std::nullopt, {}, {}, {}};
    context.step = Progress(call);
    context.now = WarNow(call);
    if (call.segments.size() > routeSegments) {
        const std::string& operation = call.segments.back();
        if (operation != "global" && operation != context.step.OperationId()) {
            Refuse("AVA_INVALID_OPERATION");
        }
    }
    context.membership = FullMembership(call, context.player.guid);
    if (context.membership && context.step.phase == war::kOffensive) {
        context.match = FindMatch(call, context.step.OffensiveId(), context.membership->alliance);
        if (context.match && !context.match->HasPlayer(context.player.guid)) {
            context.match.reset();
        }
    }
    return context;
}

// The caller's alliance's latest offensive of the operation; the caller must be in an alliance.
std::optional<Match> LatestMatchOfMember(Call& call, const Context& context) {
    if (!context.membership) {
        Refuse("AVA_NOT_IN_ALLIANCE");
    }
    return LatestMatch(call, context.step, context.membership->alliance);
}

const Match& RequireMatch(const Context& context) {
    if (!context.match) {
        Refuse("AVA_NOT_IN_OFFENSIVE");
    }
    return *context.match;
}

Json Body(const Call& call) {
    std::optional<Json> body = Json::TryParse(call.request.body);
    if (!body || !body->IsObject()) {
        throw Refusal(kBadRequest, "The body must be a JSON object.");
    }
    return *body;
}

int IntOf(const Json& body, std::string_view key) {
    const Json& value = body[key];
    if (!value.IsInteger()) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a whole number.", key));
    }
    return value.AsInt();
}

std::string TextOf(const Json& body, std::string_view key) {
    const Json& value = body[key];
    if (!value.IsText()) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a text.", key));
    }
    return value.Text();
}

const Front& FrontAt(const std::vector<Front>& fronts, std::string_view segment) {
    const std::optional<int> index = ParseInt(segment);
    if (!index || *index < 0 || *index >= static_cast<int>(fronts.size())) {
        Refuse("AVA_INVALID_FRONT_INDEX");
    }
    return fronts[static_cast<size_t>(*index)];
}

int ObjectiveAt(std::string_view segment) {
    const std::optional<int> index = ParseInt(segment);
    if (!index || *index < 0 || *index >= kObjectivesPerFront) {
        Refuse("AVA_INVALID_OJECTIVE_INDEX");
    }
    return *index;
}

// --- Morale and resolve.

struct Morale {
    int value = 0;
    DateTime nextRefresh;
    DateTime full;
    bool atMax = false;
};

int MaxMorale(Call& call) {
    const Json& value = Content(call)["morale"]["maximum"];
    return value.IsInteger() ? value.AsInt() : 5;
}

int64_t MoraleRefreshMs(Call& call) {
    const Json& value = Content(call)["morale"]["refresh_minutes"];
    return (value.IsInteger() ? value.AsInt64() : 60) * 60'000;
}

// Morale comes back one point each refresh after it was last spent, up to the maximum.
Morale MoraleOf(Call& call, const Match& match, std::string_view player, DateTime now) {
    const int maximum = MaxMorale(call);
    const int64_t refresh = MoraleRefreshMs(call);
    const Json row =
        call.db.QueryOne("SELECT * FROM war_morale WHERE offensive = ? AND player = ?", {match.offensive, player});
    if (row.IsNull()) {
        return {maximum, now, now, true};
    }
    const int64_t since = row["since_ms"].AsInt64();
    const int64_t elapsed = std::max<int64_t>(now.ToUnixMilliseconds() - since, 0);
    const int stored = row["morale"].AsInt();
    if (stored >= maximum) {
        return {stored, now, now, true};
    }
    const int value = static_cast<int>(std::min<int64_t>(maximum, stored + elapsed / refresh));
    if (value >= maximum) {
        return {value, now, now, true};
    }
    const int64_t next = since + (elapsed / refresh + 1) * refresh;
    return {value, FromMs(next), FromMs(next + (maximum - value - 1) * refresh), false};
}

void StoreMorale(Call& call, const Match& match, std::string_view player, int value, DateTime now) {
    const Morale before = MoraleOf(call, match, player, now);
    // What has come back so far is kept; the time of the next point stays where it was.
    const int64_t since =
        before.atMax ? now.ToUnixMilliseconds() : before.nextRefresh.ToUnixMilliseconds() - MoraleRefreshMs(call);
    call.db.Execute("INSERT OR REPLACE INTO war_morale VALUES (?, ?, ?, ?)", {match.offensive, player, value, since});
}

int ResolvePerHero(Call& call) {
    const Json& value = Content(call)["resolve_per_hero"];
    return value.IsInteger() ? value.AsInt() : 2;
}

int ResolveLeft(Call& call, const Match& match, std::string_view player, std::string_view character) {
    const Json row =
        call.db.QueryOne("SELECT used FROM war_resolve WHERE offensive = ? AND player = ? AND character = ?",
                         {match.offensive, player, character});
    return std::max(ResolvePerHero(call) - (row.IsNull() ? 0 : row["used"].AsInt()), 0);
}

int Purchases(Call& call, const Match& match, std::string_view player) {
    const Json row = call.db.QueryOne("SELECT count FROM war_resolve_purchases WHERE offensive = ? AND player = ?",
                                      {match.offensive, player});
    return row.IsNull() ? 0 : row["count"].AsInt();
}

void AddPurchases(Call& call, const Match& match, std::string_view player, int change) {
    call.db.Execute("INSERT OR REPLACE INTO war_resolve_purchases VALUES (?, ?, ?)",
                    {match.offensive, player, std::max(Purchases(call, match, player) + change, 0)});
}

// --- Standings.

struct Side {
    std::string guid;
    std::string name;
    int score = 0;
};

// The alliance and its opponents, by score, over one offensive or over the operation.
std::vector<Side> Sides(Call& call, const Match& match, bool wholeOperation) {
    std::vector<Side> sides;
    const auto add = [&](std::string_view guid, std::string_view name, int score) {
        const auto found = std::ranges::find_if(sides, [guid](const Side& side) { return side.guid == guid; });
        if (found == sides.end()) {
            sides.push_back({std::string(guid), std::string(name), score});
        } else {
            found->score += score;
        }
    };
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE operation = ? AND alliance = ?",
                                         {match.operation, match.alliance})) {
        const Match other = MatchOf(row);
        if (!wholeOperation && other.offensive != match.offensive) {
            continue;
        }
        add(other.alliance, other.allianceName, SideScore(call, other.offensive, other.alliance, other.alliance));
        add(other.opponent, other.opponentName, SideScore(call, other.offensive, other.alliance, other.opponent));
    }
    StableSort(sides, [](const Side& a, const Side& b) { return a.score > b.score; });
    return sides;
}

Json Leaderboard(Call& call, const Match& match, bool wholeOperation) {
    Json rankings = Json::Array();
    Json own = nullptr;
    int rank = 0;
    for (const Side& side : Sides(call, match, wholeOperation)) {
        const Json line = Json::Object(
            {{"alliance", side.guid}, {"alliance_name", side.name}, {"rank", ++rank}, {"score", side.score}});
        if (side.guid == match.alliance) {
            own = line;
        }
        rankings.Add(line);
    }
    return Json::Object({{"rankings", rankings}, {"alliance_rank", own}});
}

// --- Blessings.

struct Blessing {
    std::string buff;
    std::string affiliation;
};

Blessing BlessingOf(Call& call, const Step& step) {
    const Json row = call.db.QueryOne("SELECT * FROM war_blessings WHERE operation = ?", {step.OperationId()});
    if (!row.IsNull()) {
        return {row["buff"].Text(), row["affiliation"].Text()};
    }
    const Json& blessings = Content(call).At("blessings");
    const Json& buffs = blessings.At("buffs");
    const Json& affiliations = blessings.At("affiliations");
    const size_t n = static_cast<size_t>(step.operation);
    return {buffs.At(n % buffs.Size()).Text(), affiliations.At(n % affiliations.Size()).Text()};
}

// The admin of an alliance that won the operation chooses the next one's blessing during the reward phase.
bool CanChooseBlessing(Call& call, const Context& context) {
    if (context.step.phase != war::kReward || !context.membership || context.membership->role != "Admin") {
        return false;
    }
    const Json row = call.db.QueryOne("SELECT 1 FROM war_offensives WHERE operation = ? AND alliance = ?",
                                      {context.step.OperationId(), context.membership->alliance});
    return !row.IsNull() && OperationStanding(call, context.step.OperationId(), context.membership->alliance) == 1;
}

std::string NextOperationId(const Step& step) {
    return fmt::format("op-{}", step.operation + 2);
}

// --- The schedule.

Json ScheduleBody(Call& call, const Context& context) {
    const Step& step = context.step;
    const Membership& membership = *context.membership;
    const std::optional<Match> match = LatestMatch(call, step, membership.alliance);
    const Blessing blessing = BlessingOf(call, step);
    const war::Timings timings = TimingsOf(call);
    Json body = Json::Object({{"id", step.OperationId()},
                              {"operation_id", step.OperationId()},
                              {"current_phase", step.phase},
                              {"ends_at", Iso(step.phaseEnd)},
                              {"offensive_count", step.OffensivesFought()},
                              {"opponent", match ? match->opponent : ""},
                              {"opponent_name", match ? match->opponentName : ""},
                              {"buff", blessing.buff},
                              {"affiliation", blessing.affiliation},
                              {"current_offensive", nullptr},
                              {"total_offensives", timings.offensives},
                              {"total_engagements", timings.engagements},
                              {"player_rewards", Json::Array()},
                              {"alliance_rewards", Json::Array()},
                              {"offensive_rank", nullptr},
                              {"operation_rank", nullptr},
                              {"opt_in_state", EnrolmentOf(call, membership.alliance).State()}});
    if (step.phase == war::kOffensive) {
        body.Set("current_offensive", Json::Object({{"current_phase", step.stage},
                                                    {"ends_at", Iso(step.end)},
                                                    {"engagement_count", step.EngagementsFought()}}));
    }
    if (match) {
        body.Set("offensive_rank", Leaderboard(call, *match, false)["alliance_rank"]);
        body.Set("operation_rank", Leaderboard(call, *match, true)["alliance_rank"]);
        if (step.phase != war::kOptIn && step.phase != war::kOffensive) {
            auto [own, alliance] = ReachedRewards(call, match->operation, match->alliance, context.player.guid);
            body.Set("player_rewards", own);
            body.Set("alliance_rewards", alliance);
        }
    }
    return body;
}

// --- Routes. Each is also reached with the operation's id as one more segment.

struct WarRoute {
    WarRoute(std::string_view method, std::string_view pattern, Route::Handler handler)
        : plain(method, pattern, handler), withOperation(method, Extended(pattern), handler) {}

    static std::string_view Extended(std::string_view pattern) {
        static std::vector<std::unique_ptr<std::string>> kept;
        kept.push_back(std::make_unique<std::string>(std::string(pattern) + "{}/"));
        return *kept.back();
    }

    Route plain;
    Route withOperation;
};

const WarRoute kIsOptedIn("GET", "/war/alliances/is_opted_in/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    if (!context.membership) {
        return Ok(Json::Object({{"isOptedIn", false}, {"pendingDeactivation", false}, {"onMembershipList", false}}));
    }
    const Enrolment enrolment = EnrolmentOf(call, context.membership->alliance);
    return Ok(Json::Object({{"isOptedIn", enrolment.optedIn || enrolment.pending == "in"},
                            {"pendingDeactivation", enrolment.pending == "out"},
                            {"onMembershipList", context.match.has_value()}}));
});

// An alliance's admin opts it in or out: at once outside an offensive, else from the next one.
Reply ChangeEnrolment(Call& call, bool optIn) {
    const Context context = Begin(call, 1);
    if (!context.membership) {
        Refuse("AVA_NOT_IN_ALLIANCE");
    }
    if (context.membership->role != "Admin") {
        Refuse("AVA_NOT_ALLIANCE_ADMIN");
    }
    const std::string& alliance = context.membership->alliance;
    Enrolment enrolment = EnrolmentOf(call, alliance);
    const bool already = optIn ? (enrolment.optedIn ? enrolment.pending != "out" : enrolment.pending == "in")
                               : (enrolment.optedIn ? enrolment.pending == "out" : enrolment.pending != "in");
    if (already) {
        return Json::Object({{"success", false},
                             {"message", optIn ? "AVA_ALLIANCE_ALREADY_OPTED_IN" : "AVA_ALLIANCE_ALREADY_OPTED_OUT"},
                             {"opt_in_state", enrolment.State()}});
    }
    if (context.step.phase == war::kOffensive && enrolment.optedIn != optIn) {
        enrolment.pending = optIn ? "in" : "out";
    } else {
        enrolment = {optIn, ""};
    }
    call.db.Execute("INSERT OR REPLACE INTO war_alliances VALUES (?, ?, ?)",
                    {alliance, enrolment.optedIn ? 1 : 0, enrolment.pending});
    return Ok(Json::Object({{"opt_in_state", enrolment.State()}}));
}

const WarRoute kOptIn("POST", "/war/alliances/opt_in/{}/", [](Call& call) { return ChangeEnrolment(call, true); });
const WarRoute kOptOut("POST", "/war/alliances/opt_out/{}/", [](Call& call) { return ChangeEnrolment(call, false); });

const WarRoute kSchedule("GET", "/war/schedule/get_player_operation/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    if (!context.membership) {
        return Ok(Json::Object({{"body", nullptr}}));
    }
    Json reply = Ok(Json::Object({{"body", ScheduleBody(call, context)}}));
    // A member who joined after the alliance was matched sits this offensive out.
    if (context.step.phase == war::kOffensive && !context.match &&
        FindMatch(call, context.step.OffensiveId(), context.membership->alliance)) {
        reply.Set("success", false);
        reply.Set("message", "AVA_ALLIANCE_MEMBERSHIP_MISMATCH");
    }
    return reply;
});

const WarRoute kScore("GET", "/war/score/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const std::optional<Match> match = LatestMatchOfMember(call, context);
    if (!match) {
        return Ok(
            Json::Object({{"score", Json::Object({{"score", 0}, {"total_score", 0}, {"score_eligible", false}})}}));
    }
    const Json own = call.db.QueryOne(
        "SELECT coalesce(sum(s.score), 0) AS s FROM war_scores s JOIN war_offensives w ON w.offensive = s.offensive "
        "AND w.alliance = s.alliance WHERE w.operation = ? AND s.alliance = ? AND s.side = ? AND s.player = ?",
        {match->operation, match->alliance, match->alliance, context.player.guid});
    int total = 0;
    for (const Side& side : Sides(call, *match, true)) {
        total += side.guid == match->alliance ? side.score : 0;
    }
    return Ok(Json::Object({{"score", Json::Object({{"score", own["s"]},
                                                    {"total_score", total},
                                                    {"score_eligible", match->HasPlayer(context.player.guid)}})}}));
});

const WarRoute kDomain("GET", "/war/operations/domain/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    return Ok(Json::Object({{"domain_id", RequireMatch(context).domain}}));
});

const WarRoute kAllFronts("GET", "/war/operations/fronts/get/{}/all/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    Json fronts = Json::Array();
    for (const Front& front : FrontsOf(call, match)) {
        fronts.Add(FrontJson(call, match, front, context.now));
    }
    return Ok(Json::Object({{"fronts", fronts}}));
});

const WarRoute kFront("GET", "/war/operations/fronts/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    return Ok(Json::Object({{"front", FrontJson(call, match, FrontAt(fronts, call.Segment(1)), context.now)}}));
});

const WarRoute kAllObjectives("GET", "/war/operations/objectives/get/{}/{}/all/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    Json objectives = Json::Object();
    for (int i = 0; i < kObjectivesPerFront; ++i) {
        objectives.Set(std::to_string(i), ObjectiveJson(call, match, front.index, i, context.now));
    }
    return Ok(Json::Object({{"objectives", objectives}}));
});

const WarRoute kObjective("GET", "/war/operations/objectives/get/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    return Ok(Json::Object(
        {{"objective", ObjectiveJson(call, match, front.index, ObjectiveAt(call.Segment(2)), context.now)}}));
});

// Defenders are placed on a front that the alliance holds: its own during mobilisation, and one that it has captured
// during an engagement too.
void RequireMobilising(const Context& context, const Match& match, const Front& front) {
    if (!front.HeldBy(match, match.alliance)) {
        Refuse("AVA_FRONT_NOT_HELD");
    }
    const std::string& stage = context.step.stage;
    const bool mobilising = stage == war::kInitialMobilization || stage == war::kMobilization;
    if (!mobilising && !(front.captured && stage == war::kEngagement)) {
        Refuse("AVA_NOT_MOBILIZATION_PHASE");
    }
}

// Refuses a hero that the game does not have, or one with more stars than the front allows.
void RequireHeroFor(Call& call, const Front& front, std::string_view id) {
    const std::optional<int> stars = HeroStars(call, id);
    if (!stars) {
        Refuse("AVA_CHARACTER_INVALID_ID");
    }
    if (*stars > front.starLimit) {
        Refuse("AVA_FRONT_STAR_TOO_HIGH");
    }
}

const WarRoute kAssign("POST", "/war/operations/objectives/post/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    const Json body = Body(call);
    const bool debug = body["debug"].IsBool() && body["debug"].AsBool();
    if (debug) {
        RequireDeveloperMode(call);
    }
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    if (!debug) {
        RequireMobilising(context, match, front);
    }
    if (!ObjectiveRow(call, match, front.index, objective)["captured_by"].Text().empty() && !front.captured) {
        Refuse("AVA_OBJECTIVE_TAKEN");
    }
    const std::string character = TextOf(body, "id");
    RequireHeroFor(call, front, character);
    const int slot = IntOf(body, "slot_id");
    if (slot < 0 || slot >= SlotsPerObjective(call)) {
        Refuse("AVA_INVALID_SLOT");
    }
    const int maximumHealth = IntOf(body, "maximum_health");
    if (maximumHealth <= 0) {
        throw Refusal(kBadRequest, "The maximum_health must be above 0.");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective "
                       "= ? AND slot = ?",
                       {match.offensive, match.alliance, front.index, objective, slot})
             .IsNull()) {
        Refuse("AVA_SLOT_TAKEN");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND assigned_by = ? AND "
                       "character = ?",
                       {match.offensive, match.alliance, context.player.guid, character})
             .IsNull()) {
        Refuse("AVA_CHARACTER_ALREADY_ASSIGNED");
    }
    const bool purchase = body["purchase"].IsBool() && body["purchase"].AsBool();
    if (!debug) {
        if (ResolveLeft(call, match, context.player.guid, character) > 0) {
            call.db.Execute(
                "INSERT INTO war_resolve VALUES (?, ?, ?, 1) ON CONFLICT (offensive, player, character) DO UPDATE SET "
                "used = used + 1",
                {match.offensive, context.player.guid, character});
        } else if (purchase) {
            AddPurchases(call, match, context.player.guid, 1);
        } else {
            Refuse("AVA_CHARACTER_NO_RESOLVE");
        }
    }
    const Json placement =
        Json::Object({{"instance_id", body["instance_id"].IsInteger() ? body["instance_id"] : 0},
                      {"eff_lvl", body["eff_lvl"].IsInteger() ? body["eff_lvl"] : -1},
                      {"abil_lvls", body["abil_lvls"].IsArray() ? body["abil_lvls"] : Json::Array()},
                      {"abil_sets", body["abil_sets"].IsArray() ? body["abil_sets"] : Json::Array()},
                      {"is_champion", body["is_champion"].IsBool() && body["is_champion"].AsBool()},
                      {"sup_id", body["sup_id"].IsText() ? body["sup_id"] : ""},
                      {"sup_level", body["sup_level"].IsInteger() ? body["sup_level"] : -1},
                      {"sup_rank", body["sup_rank"].IsInteger() ? body["sup_rank"] : -1},
                      {"costume", body["costume"].IsText() ? body["costume"] : ""},
                      {"purchase", purchase},
                      {"purchase_count", body["purchase_count"].IsInteger() ? body["purchase_count"] : 0}});
    call.db.Execute("INSERT INTO war_defenders VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {match.offensive, match.alliance, front.index, objective, slot, character, context.player.guid,
                     context.player.name, maximumHealth, maximumHealth, placement.Dump()});
    Log(call, match, context.now, "DEFENDER_ASSIGNED", context.player.name, match.alliance,
        Json::Object({{"front", front.index}, {"objective", objective}, {"slot", slot}, {"character", character}}));
    return Ok();
});

const WarRoute kRemove("POST", "/war/operations/objectives/remove/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    const Json body = Body(call);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    const int slot = IntOf(body, "slot_id");
    const std::string character = TextOf(body, "id");
    const Json row = call.db.QueryOne(
        "SELECT * FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND slot = ? "
        "AND character = ?",
        {match.offensive, match.alliance, front.index, objective, slot, character});
    if (row.IsNull()) {
        Refuse("AVA_CHARACTER_INVALID_ID");
    }
    const bool own = row["assigned_by"].Text() == context.player.guid;
    const bool byAdmin = !own && context.membership->role == "Admin" && row["assigned_by"].Text() != match.opponent;
    if (!own && !byAdmin) {
        Refuse("AVA_DEFENDER_NOT_OWNED");
    }
    RequireMobilising(context, match, front);
    call.db.Execute(
        "DELETE FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND slot = ?",
        {match.offensive, match.alliance, front.index, objective, slot});
    // A placement that was taken back because it could not be paid for gives its purchase back.
    if (own && body["remove_purchased_resolve"].IsBool() && body["remove_purchased_resolve"].AsBool() &&
        Json::Parse(row["placement"].Text())["purchase"].IsBool() &&
        Json::Parse(row["placement"].Text())["purchase"].AsBool()) {
        AddPurchases(call, match, context.player.guid, -1);
    }
    Log(call, match, context.now, "DEFENDER_REMOVED", context.player.name, match.alliance,
        Json::Object({{"front", front.index},
                      {"objective", objective},
                      {"slot", slot},
                      {"character", character},
                      {"originally_assigned_by_name", row["assigned_by_name"]},
                      {"removed_by_admin", byAdmin}}));
    return Ok();
});

Json CombatJson(Call& call, const Match& match, const Json& battle, bool frontCaptured) {
    const int front = battle["front"].AsInt();
    const int objective = battle["objective"].AsInt();
    return Json::Object({{"guid", battle["guid"]},
                         {"front_index", front},
                         {"objective_id", objective},
                         {"attacker", battle["attacker"]},
                         {"attack_started", Iso(FromMs(battle["started_ms"].AsInt64()))},
                         {"defenders", DefendersJson(call, match, front, objective)},
                         {"resolved", battle["state"].Text() == "resolved"},
                         {"front_captured", frontCaptured}});
}

void RequireEngagement(const Context& context) {
    if (context.step.stage != war::kEngagement) {
        Refuse("AVA_NOT_ENGAGEMENT_PHASE");
    }
}

const WarRoute kTryAttack("POST", "/war/operations/objectives/try_attack/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    RequireEngagement(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    if (front.HeldBy(match, match.alliance)) {
        Refuse("AVA_FONT_ALREADY_OWNED");
    }
    if (!ObjectiveRow(call, match, front.index, objective)["captured_by"].Text().empty()) {
        Refuse("AVA_OBJECTIVE_TAKEN");
    }
    const Json holder = OpenBattleOn(call, match, front.index, objective, context.now);
    if (!holder.IsNull()) {
        Refuse("AVA_OBJECTIVE_ALREADY_ATTACKED");
    }
    const int64_t now = context.now.ToUnixMilliseconds();
    if (!call.db
             .QueryOne("SELECT 1 FROM war_battles WHERE offensive = ? AND attacker = ? AND ((state = 'reserved' AND "
                       "started_ms > ?) OR (state = 'fighting' AND started_ms > ?))",
                       {match.offensive, context.player.guid, OpenSinceMs(context.now, "reserved"),
                        OpenSinceMs(context.now, "fighting")})
             .IsNull()) {
        Refuse("AVA_COMBAT_ALREADY_IN_PROGRESS");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    if (morale.value <= 0) {
        Refuse("AVA_PLAYER_NO_MORALE");
    }
    const bool defended = !call.db
                               .QueryOne(
                                   "SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = "
                                   "? AND objective = ? AND health > 0",
                                   {match.offensive, match.alliance, front.index, objective})
                               .IsNull();
    const std::string guid = Guid::New().ToString();
    if (defended) {
        call.db.Execute("INSERT INTO war_battles VALUES (?, ?, ?, ?, ?, ?, ?, 'reserved', '{}')",
                        {guid, match.offensive, match.alliance, front.index, objective, context.player.guid, now});
        const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
        return Ok(Json::Object({{"combat_state", CombatJson(call, match, battle, false)}}));
    }
    // Nobody defends it: it is taken at once, for a point of morale.
    StoreMorale(call, match, context.player.guid, morale.value - 1, context.now);
    call.db.Execute("INSERT INTO war_battles VALUES (?, ?, ?, ?, ?, ?, ?, 'resolved', '{}')",
                    {guid, match.offensive, match.alliance, front.index, objective, context.player.guid, now});
    const bool frontCaptured = Capture(call, match, front.index, objective, match.alliance, match.allianceName);
    const int score =
        Points(call, "objective_captured", 50) + (frontCaptured ? Points(call, "front_captured", 200) : 0);
    AddScore(call, match, match.alliance, context.player.guid, score);
    Log(call, match, context.now, "ATTACK_RESOLVED", context.player.name, match.alliance,
        Json::Object({{"front", front.index},
                      {"objective", objective},
                      {"defenders_downed", Json::Array()},
                      {"attackers_score", score},
                      {"defenders_score", 0},
                      {"auto_resolved", true},
                      {"objective_captured", true},
                      {"front_captured", frontCaptured}}));
    const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
    Json reply = Ok(Json::Object({{"combat_state", CombatJson(call, match, battle, frontCaptured)}}));
    reply.Set("message", "AVA_BATTLE_AUTO_RESOLVED");
    return reply;
});

// The caller's own battle of this offensive; another's is refused, whoever's alliance it is.
Json OwnBattle(Call& call, const Context& context, const Match& match, std::string_view guid) {
    const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
    if (battle.IsNull() || battle["offensive"].Text() != match.offensive) {
        Refuse("AVA_BATTLE_NOT_FOUND");
    }
    if (battle["attacker"].Text() != context.player.guid || battle["alliance"].Text() != match.alliance) {
        Refuse("AVA_RESERVATION_NOT_OWNED");
    }
    return battle;
}

// The reserved battle begins: it costs a point of morale.
Reply BeginBattle(Call& call, std::optional<std::pair<int, int>> place) {
    const Context context = Begin(call, place ? 3 : 1);
    const Match& match = RequireMatch(context);
    RequireEngagement(context);
    const Json body = Body(call);
    const Json battle = OwnBattle(call, context, match, TextOf(body, "id"));
    if (place && (battle["front"].AsInt() != place->first || battle["objective"].AsInt() != place->second)) {
        Refuse("AVA_BATTLE_NOT_FOUND");
    }
    if (battle["state"].Text() != "reserved" ||
        battle["started_ms"].AsInt64() <= OpenSinceMs(context.now, "reserved")) {
        Refuse("AVA_RESERVATION_EXPIRED");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    if (morale.value <= 0) {
        Refuse("AVA_PLAYER_NO_MORALE");
    }
    const Json& characters = body["characters"];
    if (!characters.IsObject() || characters.Size() == 0) {
        throw Refusal(kBadRequest, "The characters must be an object of health by character.");
    }
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = fronts.at(static_cast<size_t>(battle["front"].AsInt()));
    for (const JsonMember& attacker : characters.Members()) {
        RequireHeroFor(call, front, attacker.key);
    }
    StoreMorale(call, match, context.player.guid, morale.value - 1, context.now);
    call.db.Execute("UPDATE war_battles SET state = 'fighting', started_ms = ?, attackers = ? WHERE guid = ?",
                    {context.now.ToUnixMilliseconds(), characters.Dump(), battle["guid"]});
    const Json begun = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {battle["guid"]});
    return Ok(Json::Object({{"combat_state", CombatJson(call, match, begun, false)}}));
}

const WarRoute kAttack("POST", "/war/operations/objectives/attack/{}/",
                       [](Call& call) { return BeginBattle(call, {}); });
const WarRoute kAttackOld("POST", "/war/operations/objectives/attack/{}/{}/{}/", [](Call& call) {
    return BeginBattle(call,
                       std::pair(Call::Number(call.Segment(1), "front"), Call::Number(call.Segment(2), "objective")));
});

const WarRoute kResolve("POST", "/war/operations/objectives/resolve_attack/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Json body = Body(call);
    const Json battle = OwnBattle(call, context, match, TextOf(body, "id"));
    if (battle["state"].Text() != "fighting") {
        Refuse("AVA_BATTLE_NOT_IN_PROGRESS");
    }
    const int front = battle["front"].AsInt();
    const int objective = battle["objective"].AsInt();
    call.db.Execute("UPDATE war_battles SET state = 'resolved' WHERE guid = ?", {battle["guid"]});
    // A battle left before any move harms nobody.
    const bool actionTaken = body["action_taken"].IsBool() && body["action_taken"].AsBool();
    const Json& defenderHealth = body["defender_health"];
    const Json& attackerHealth = body["attacker_health"];
    Json downed = Json::Array();
    if (actionTaken && defenderHealth.IsObject()) {
        for (const Json& row : DefenderRows(call, match, front, objective)) {
            const Json* left = defenderHealth.Find(row["character"].Text());
            if (!left || !left->IsInteger() || row["health"].AsInt() <= 0) {
                continue;
            }
            const int health = std::clamp(left->AsInt(), 0, row["health"].AsInt());
            call.db.Execute(
                "UPDATE war_defenders SET health = ? WHERE offensive = ? AND alliance = ? AND front = ? AND "
                "objective = ? AND slot = ?",
                {health, match.offensive, match.alliance, front, objective, row["slot"]});
            if (health == 0) {
                downed.Add(row["character"]);
            }
        }
    }
    int attackersDowned = 0;
    if (actionTaken && attackerHealth.IsObject()) {
        for (const JsonMember& member : attackerHealth.Members()) {
            attackersDowned += member.value.IsInteger() && member.value.AsInt() <= 0 ? 1 : 0;
        }
    }
    const bool standing = !call.db
                               .QueryOne(
                                   "SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = "
                                   "? AND objective = ? AND health > 0",
                                   {match.offensive, match.alliance, front, objective})
                               .IsNull();
    const bool objectiveCaptured = actionTaken && !standing;
    const bool frontCaptured =
        objectiveCaptured && Capture(call, match, front, objective, match.alliance, match.allianceName);
    const int score = static_cast<int>(downed.Size()) * Points(call, "defender_downed", 10) +
                      (objectiveCaptured ? Points(call, "objective_captured", 50) : 0) +
                      (frontCaptured ? Points(call, "front_captured", 200) : 0);
    const int defendersScore = attackersDowned * Points(call, "attacker_downed", 5);
    AddScore(call, match, match.alliance, context.player.guid, score);
    AddScore(call, match, match.opponent, "", defendersScore);
    Log(call, match, context.now, "ATTACK_RESOLVED", context.player.name, match.alliance,
        Json::Object({{"front", front},
                      {"objective", objective},
                      {"defenders_downed", downed},
                      {"attackers_score", score},
                      {"defenders_score", defendersScore},
                      {"auto_resolved", false},
                      {"objective_captured", objectiveCaptured},
                      {"front_captured", frontCaptured}}));
    int total = 0;
    for (const Side& side : Sides(call, match, true)) {
        total += side.guid == match.alliance ? side.score : 0;
    }
    return Ok(
        Json::Object({{"score", Json::Object({{"score", score}, {"total_score", total}, {"score_eligible", true}})},
                      {"objective_captured", objectiveCaptured},
                      {"front_captured", frontCaptured}}));
});

const WarRoute kInterrupt("POST", "/war/operations/objectives/attack/interrupt/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Json battle = OwnBattle(call, context, match, TextOf(Body(call), "id"));
    if (battle["state"].Text() == "reserved" || battle["state"].Text() == "fighting") {
        call.db.Execute("UPDATE war_battles SET state = 'interrupted' WHERE guid = ?", {battle["guid"]});
    }
    return Ok();
});

const WarRoute kClearReservations("POST", "/war/operations/objectives/clear_reservations/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    call.db.Execute(
        "UPDATE war_battles SET state = 'interrupted' WHERE attacker = ? AND state IN ('reserved', "
        "'fighting')",
        {context.player.guid});
    return Ok();
});

Reply Standings(Call& call, bool wholeOperation) {
    const Context context = Begin(call, 1);
    const std::optional<Match> match = LatestMatchOfMember(call, context);
    if (!match) {
        return Ok(
            Json::Object({{"leaderboard", Json::Object({{"rankings", Json::Array()}, {"alliance_rank", nullptr}})}}));
    }
    return Ok(Json::Object({{"leaderboard", Leaderboard(call, *match, wholeOperation)}}));
}

const WarRoute kOperationBoard("GET", "/war/leaderboards/operation/{}/",
                               [](Call& call) { return Standings(call, true); });
const WarRoute kOffensiveBoard("GET", "/war/leaderboards/offensive/{}/",
                               [](Call& call) { return Standings(call, false); });

const WarRoute kRewards("GET", "/war/rewards/view/", [](Call& call) -> Reply {
    const Context context = Begin(call, 0, false);
    const Json& tiers = Content(call).At("rewards");
    Json players = Json::Array();
    for (const Json& tier : tiers.At("player").Items()) {
        players.Add(RewardSpec(tier, context.step.OperationId()));
    }
    Json alliances = Json::Array();
    for (const Json& tier : tiers.At("alliance").Items()) {
        alliances.Add(RewardSpec(tier, context.step.OperationId()));
    }
    return Ok(Json::Object({{"player_rewards", players}, {"alliance_rewards", alliances}}));
});

// As the game writes it: "yyyyMMddTHHmmss", in UTC.
DateTime LogTime(std::string_view text) {
    static const Regex kTime("^(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})$");
    const auto part = [text](size_t at, size_t length) { return ParseInt(text.substr(at, length)).value_or(0); };
    if (!kTime.IsMatch(text) || part(4, 2) < 1 || part(4, 2) > 12 || part(6, 2) < 1 ||
        part(6, 2) > DateTime::DaysInMonth(part(0, 4), part(4, 2)) || part(9, 2) > 23 || part(11, 2) > 59 ||
        part(13, 2) > 59 || part(0, 4) < 1) {
        throw Refusal(kBadRequest, "The time must be written yyyyMMddTHHmmss.");
    }
    return DateTime(part(0, 4), part(4, 2), part(6, 2), part(9, 2), part(11, 2), part(13, 2), DateTimeKind::Utc);
}

const WarRoute kLog("GET", "/war/events/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const int64_t fromMs = LogTime(call.Segment(1)).ToUnixMilliseconds();
    Json entries = Json::Array();
    if (context.membership) {
        if (const std::optional<Match> match = LatestMatch(call, context.step, context.membership->alliance)) {
            for (const Json& row : call.db.Query(
                     "SELECT entry FROM war_log WHERE offensive = ? AND alliance = ? AND occurred_ms >= ? ORDER BY "
                     "occurred_ms, rowid",
                     {match->offensive, match->alliance, fromMs})) {
                entries.Add(Json::Parse(row["entry"].Text()));
            }
        }
    }
    return Ok(Json::Object({{"event_data", entries}}));
});

const WarRoute kAllResolve("GET", "/war/stamina/resolve/get/{}/all/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    Json stamina = Json::Object();
    for (const Json& row : call.db.Query("SELECT character FROM war_resolve WHERE offensive = ? AND player = ?",
                                         {match.offensive, context.player.guid})) {
        stamina.Set(row["character"].Text(), ResolveLeft(call, match, context.player.guid, row["character"].Text()));
    }
    return Ok(
        Json::Object({{"stamina", stamina}, {"stamina_purchase_count", Purchases(call, match, context.player.guid)}}));
});

const WarRoute kResolveOf("GET", "/war/stamina/resolve/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    return Ok(Json::Object({{"stamina", ResolveLeft(call, match, context.player.guid, call.Segment(1))},
                            {"stamina_purchase_count", Purchases(call, match, context.player.guid)}}));
});

const WarRoute kMorale("GET", "/war/stamina/morale/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    return Ok(Json::Object({{"stamina", morale.value},
                            {"next_refresh_time", Iso(morale.nextRefresh)},
                            {"max_stamina_time", Iso(morale.full)},
                            {"at_max", morale.atMax}}));
});

// Morale that the game has paid for: never past the maximum.
const WarRoute kGiveMorale("POST", "/war/stamina/morale/give/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    const int amount = Call::Number(call.Segment(1), "amount");
    if (amount == 0 || amount > kMaxGiftedMorale) {
        throw Refusal(kBadRequest, "The amount must be from 1 to 10.");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    StoreMorale(call, match, context.player.guid, std::min(morale.value + amount, MaxMorale(call)), context.now);
    return Ok();
});

const WarRoute kBuff("GET", "/war/buffs/get/", [](Call& call) -> Reply {
    const Context context = Begin(call, 0, false);
    const Blessing blessing = BlessingOf(call, context.step);
    return Ok(Json::Object({{"buff", blessing.buff}, {"affiliation", blessing.affiliation}}));
});

int IndexIn(const Json& list, std::string_view value) {
    for (size_t i = 0; i < list.Size(); ++i) {
        if (list.At(i).Text() == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const WarRoute kBuffOptions("GET", "/war/buffs/selection/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Json& blessings = Content(call).At("blessings");
    const Json chosen =
        call.db.QueryOne("SELECT * FROM war_blessings WHERE operation = ?", {NextOperationId(context.step)});
    return Ok(
        Json::Object({{"can_select", CanChooseBlessing(call, context)},
                      {"buffs", blessings.At("buffs")},
                      {"affiliations", blessings.At("affiliations")},
                      {"selected_buff", chosen.IsNull() ? -1 : IndexIn(blessings.At("buffs"), chosen["buff"].Text())},
                      {"selected_affiliation",
                       chosen.IsNull() ? -1 : IndexIn(blessings.At("affiliations"), chosen["affiliation"].Text())}}));
});

const WarRoute kChooseBuff("POST", "/war/buffs/selection/post/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    if (!CanChooseBlessing(call, context)) {
        Refuse("AVA_CANNOT_SELECT_BUFF");
    }
    const Json body = Body(call);
    const Json& blessings = Content(call).At("blessings");
    const std::string buff = TextOf(body, "buff");
    const std::string affiliation = TextOf(body, "affiliation");
    if (IndexIn(blessings.At("buffs"), buff) < 0 || IndexIn(blessings.At("affiliations"), affiliation) < 0) {
        Refuse("AVA_INVALID_BUFF");
    }
    call.db.Execute("INSERT OR REPLACE INTO war_blessings VALUES (?, ?, ?, ?)",
                    {NextOperationId(context.step), buff, affiliation, context.player.guid});
    return Ok(Json::Object({{"buff", buff}, {"affiliation", affiliation}}));
});

// --- The developer's clock.

// Moves the war's clock on by `minutes`, or, without them, to the start of the next step; answers the step reached.
const Route kAdvance("POST", "/war/cheat/advance/", [](Call& call) -> Reply {
    CheckWarToken(call);
    RequireDeveloperMode(call);
    const Calendar calendar = LoadCalendar(call);
    const DateTime now = call.now.AddMilliseconds(static_cast<double>(calendar.offsetMs));
    int64_t by = 0;
    if (call.request.fields.count("minutes") == 1) {
        by = static_cast<int64_t>(Call::Number(call.Field("minutes"), "minutes")) * 60'000;
    } else {
        const Step step = war::StepAt(TimingsOf(call), calendar.start, now);
        by = step.end.ToUnixMilliseconds() - now.ToUnixMilliseconds();
    }
    call.db.Execute("UPDATE war_calendar SET offset_ms = offset_ms + ? WHERE id = 1", {by});
    const Step step = Progress(call);
    return Ok(Json::Object({{"phase", step.phase}, {"stage", step.stage}, {"ends_at", Iso(step.end)}}));
});

}  // namespace
}  // namespace tsr::server
