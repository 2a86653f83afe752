// The alliance war's rules: its calendar and how it is played out, the matching of alliances against made-up ones, the
// fronts, objectives and defenders, morale and resolve, scores, the log, standings, blessings and rewards. Its tables
// are in war_tables.cpp; the rules are in docs/server.md.
#include <algorithm>

#include "engine/base/sort.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "localserver/routes/events.h"
#include "localserver/routes/players.h"
#include "localserver/routes/war_rules.h"
#include "localserver/war_schedule.h"

namespace tsr::server::war::detail {
namespace {

constexpr int64_t kReservationMs = 5 * 60'000;  // A reserved attack that has not begun frees its objective then.
constexpr int64_t kBattleMs = 30 * 60'000;      // A begun one, too.
constexpr char kLeaderboardType[] = "AVA_Standard";

// Differences are gathered with OR instead of stopping at the first one, so the time taken does
// not tell where the texts part. Where `b` is shorter, its missing characters count as 0; the
// length test at the start still makes the texts unequal, even if the rest of `a` were zero bytes.
bool SameSecret(std::string_view a, std::string_view b) {
    unsigned difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(i < b.size() ? b[i] : 0);
    }
    return difference == 0;
}
// The 32-bit FNV-1a hash, which relies on unsigned arithmetic wrapping around. It depends on the
// text alone, so a place on the map draws the same hero after a restart, which std::hash would not
// promise. The cast keeps characters above 127 from being sign-extended.
uint32_t Hash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}
// The values stand in the order of Match's fields. `players` is kept in its column as JSON text,
// as Matchmake dumped it, and is parsed again here.
Match MatchOf(const Json& row) {
    return {row["offensive"].Text(), row["operation"].Text(),
            row["alliance"].Text(),  row["alliance_name"].Text(),
            row["opponent"].Text(),  row["opponent_name"].Text(),
            row["domain"].Text(),    Json::Parse(row["players"].Text())};
}
// A guid that the content does not list falls back to the first opponent, so an offensive stored
// before the content changed can still be played out. The content must hold at least one opponent.
// The reference points into the content, not to a copy.
const Json& OpponentOf(Call& call, std::string_view guid) {
    for (const Json& opponent : Content(call).At("opponents").Items()) {
        if (opponent.At("guid").Text() == guid) {
            return opponent;
        }
    }
    return Content(call).At("opponents").At(0);
}
// Adds up the rows of all players on one side of the alliance's offensive; a side without rows
// scores 0. The sum is read as 64 bits because a single row may already hold 2147483647, and
// Capped brings it back to an int.
int SideScore(Call& call, std::string_view offensive, std::string_view alliance, std::string_view side) {
    return Capped(
        call.db
            .QueryOne(
                "SELECT coalesce(sum(score), 0) AS s FROM war_scores WHERE offensive = ? AND alliance = ? AND side = ?",
                {offensive, alliance, side})["s"]
            .AsInt64());
}
// Starts from the placement as it was stored and lays the row's columns over it. The columns must
// win: a strike changes `health` in its column and leaves the placement text as it was.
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
// The opponent's hero for a place on its map, the same one each time, within the front's star limit.
Json OpponentHero(Call& call, const Match& match, int starLimit, uint32_t seed) {
    // A hero whose stars are unknown counts as one star. The seed picks by remainder: with five
    // fitting heroes, seed 12 gives index 2. Adding, removing or reordering heroes in the content
    // therefore changes later draws, while defenders already placed keep their row.
    const Json& opponent = OpponentOf(call, match.opponent);
    std::vector<const Json*> fitting;
    for (const Json& hero : opponent.At("heroes").Items()) {
        if (HeroStars(call, hero.At("id").Text()).value_or(1) <= starLimit) {
            fitting.push_back(&hero);
        }
    }
    // When no hero is within the limit, the opponent's first one is used despite its stars. This
    // leaves no place empty and keeps the remainder below from dividing by zero, as long as the
    // opponent has at least one hero.
    if (fitting.empty()) {
        fitting.push_back(&opponent.At("heroes").At(0));
    }
    return *fitting[seed % fitting.size()];
}
void PlaceOpponentHero(Call& call, const Match& match, int front, int objective, int slot, int starLimit,
                       uint32_t seed) {
    // Matchmaking uses this to fill empty slots and reinforcement to replace downed defenders,
    // hence the OR REPLACE below. The hero starts with full health, the same number for current
    // and maximum.
    const Json hero = OpponentHero(call, match, starLimit, seed);
    const Json& opponent = OpponentOf(call, match.opponent);
    const Json& members = opponent.At("members");
    // The seed that chose the hero also chooses the member who is shown as having placed it, so
    // both stay the same for the same seed.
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
    // The opponent's guid goes in as the one who assigned the defender. OpponentReinforces
    // recognizes the opponent's own heroes by it.
    call.db.Execute("INSERT OR REPLACE INTO war_defenders VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {match.offensive, match.alliance, front, objective, slot, hero.At("id"), match.opponent, byName,
                     health, health, placement.Dump()});
}
// Every alliance that takes part is matched against a made-up one, on a domain of its own.
void Matchmake(Call& call, const Step& step) {
    // Pending choices are settled before the query below reads `opted_in`, so they already count
    // for this offensive. Clearing `pending` keeps a choice from being applied again at the next
    // matchmaking.
    call.db.Execute("UPDATE war_alliances SET opted_in = 1, pending = '' WHERE pending = 'in'");
    call.db.Execute("UPDATE war_alliances SET opted_in = 0, pending = '' WHERE pending = 'out'");
    const Json& content = Content(call);
    const Json& domains = content.At("domains");
    // The domains take turns by the offensive's number: with three domains, offensive 4 is fought
    // on index 1. All alliances matched in this step get the same layout, but each has its own
    // rows of fronts and objectives.
    const Json& domain = domains.At(static_cast<size_t>(step.offensive) % domains.Size());
    const int slots = SlotsPerObjective(call);
    // The opponents are dealt in turn, to the taking-part alliances in the order they were made, and shift by one
    // with each offensive: the same database and clock always give the same pairs, whatever the alliances' ids.
    const Json& opponents = content.At("opponents");
    // Counts matched alliances, not rows: one that is skipped for having no members does not use
    // up an opponent.
    size_t place = 0;
    for (const Json& row : call.db.Query(
             "SELECT w.alliance AS alliance, a.name AS name FROM war_alliances w JOIN alliances a ON a.guid = "
             "w.alliance WHERE w.opted_in = 1 ORDER BY a.rowid")) {
        const std::string alliance = row["alliance"].Text();
        // The players are fixed at this moment and stored with the offensive. Rewards go by this
        // list, so someone who joins the alliance later is not in it, and someone who leaves still
        // is.
        Json players = Json::Array();
        for (const Json& member : call.db.Query(
                 "SELECT player FROM alliance_members WHERE alliance = ? AND role != 'Applicant' ORDER BY player",
                 {alliance})) {
            players.Add(member["player"]);
        }
        if (players.Size() == 0) {
            continue;
        }
        // With four opponents and offensive 2, the first three alliances get indices 2, 3 and 0.
        // With more alliances than opponents, several face the same one, each in an offensive row
        // of its own.
        const Json& opponent = opponents.At((place++ + static_cast<size_t>(step.offensive)) % opponents.Size());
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
            // Fronts that the content marks "alliance" start under the alliance's control and get
            // no defenders here. The others belong to the opponent and are filled below.
            const bool ours = front.At("side").Text() == "alliance";
            const int starLimit = front.At("star_limit").AsInt();
            call.db.Execute("INSERT OR IGNORE INTO war_fronts VALUES (?, ?, ?, ?, ?, 0)",
                            {match.offensive, alliance, index, starLimit, ours ? alliance : match.opponent});
            for (int objective = 0; objective < kObjectivesPerFront; ++objective) {
                call.db.Execute("INSERT OR IGNORE INTO war_objectives VALUES (?, ?, ?, ?, '', '')",
                                {match.offensive, alliance, index, objective});
                // The opponent holds its objectives with more defenders the deeper they lie.
                for (int slot = 0; !ours && slot < std::min(slots, 1 + objective / 2); ++slot) {
                    // With three slots, objectives 0 and 1 get one defender, 2 and 3 get two, and
                    // from 4 on three, the limit. The seed names the offensive and the place but
                    // not the alliance, so two alliances that face the same opponent in this
                    // offensive meet the same heroes.
                    PlaceOpponentHero(call, match, index, objective, slot, starLimit,
                                      Hash(fmt::format("{}/{}/{}/{}", match.offensive, index, objective, slot)));
                }
            }
            ++index;
        }
    }
}
// At the end of each engagement the opponent strikes the alliance's fronts: each strike downs the weakest defender
// still standing on the first objective not yet taken, or takes that objective when nobody defends it.
void OpponentAttacks(Call& call, const Step& engagement) {
    // The opponent strikes more often as the offensive goes on: with the default of 2, an
    // engagement numbered 1 brings three strikes and one numbered 2 brings four.
    const Json& strikes = Content(call)["opponent_strikes"];
    const int count = (strikes.IsInteger() ? strikes.AsInt() : 2) + engagement.engagement;
    // The strikes may be played out long after the engagement, at the next call that makes
    // progress. Dating them one second before its end places them inside it in the log.
    const DateTime when = engagement.end.AddSeconds(-1);
    for (const Json& row :
         call.db.Query("SELECT * FROM war_offensives WHERE offensive = ?", {engagement.OffensiveId()})) {
        const Match match = MatchOf(row);
        const Json& members = OpponentOf(call, match.opponent).At("members");
        for (int strike = 0; strike < count; ++strike) {
            // The target is looked up anew for each strike, since the one before may have taken an
            // objective or a whole front. Only fronts that the alliance controls and has not lost
            // count, and a lower front is finished before the next is touched.
            const Json target = call.db.QueryOne(
                "SELECT o.front AS front, o.idx AS idx FROM war_objectives o JOIN war_fronts f ON f.offensive = "
                "o.offensive AND f.alliance = o.alliance AND f.idx = o.front WHERE o.offensive = ? AND o.alliance = ? "
                "AND f.controlled_by = ? AND f.captured = 0 AND o.captured_by = '' ORDER BY o.front, o.idx LIMIT 1",
                {match.offensive, match.alliance, match.alliance});
            if (target.IsNull()) {
                // Nothing is left to take, so the remaining strikes are dropped.
                break;
            }
            const int front = target["front"].AsInt();
            const int objective = target["idx"].AsInt();
            // The attackers take turns, starting one member later with each engagement. With five
            // members, the three strikes of engagement 1 are made by indices 1, 2 and 3.
            const std::string attacker = members.At((strike + engagement.engagement) % members.Size()).Text();
            // The least health above zero comes first, and the lower slot on a tie. A strike downs
            // its target whatever health it has left, so an objective with two defenders falls to
            // the third strike.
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
                // With the default points, an objective brings 50, and the one that completes its
                // front 250.
                frontCaptured = Capture(call, match, front, objective, match.opponent, match.opponentName);
                score =
                    Points(call, "objective_captured", 50) + (frontCaptured ? Points(call, "front_captured", 200) : 0);
            }
            // The score goes to the opponent's side with no player named. SideScore still counts
            // it, since it adds up the side's rows without looking at the player.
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
    // Before the first engagement none of the opponent's heroes is down yet, so this does nothing
    // then. Defenders that the alliance's players assigned are left out by `assigned_by` and stay
    // down.
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE offensive = ?", {step.OffensiveId()})) {
        const Match match = MatchOf(row);
        for (const Json& downed : call.db.Query(
                 "SELECT d.front AS front, d.objective AS objective, d.slot AS slot, f.star_limit AS star_limit FROM "
                 "war_defenders d JOIN war_fronts f ON f.offensive = d.offensive AND f.alliance = d.alliance AND f.idx "
                 "= d.front JOIN war_objectives o ON o.offensive = d.offensive AND o.alliance = d.alliance AND o.front "
                 "= d.front AND o.idx = d.objective WHERE d.offensive = ? AND d.alliance = ? AND d.assigned_by = ? AND "
                 "d.health = 0 AND f.captured = 0 AND o.captured_by = ''",
                 {match.offensive, match.alliance, match.opponent})) {
            // The engagement is part of the seed, so a slot can get another hero each time, though
            // the draw may also give the same one again. The dumped row is part of it too:
            // changing the columns or names in the query above changes which heroes come.
            PlaceOpponentHero(call, match, downed["front"].AsInt(), downed["objective"].AsInt(), downed["slot"].AsInt(),
                              downed["star_limit"].AsInt(),
                              Hash(fmt::format("{}/{}/{}", match.offensive, step.engagement, downed.Dump())));
        }
    }
}
// The alliance's place among the sides of its operation, the same as the operation's standings show: 1 when it scored
// at least as much as each of its opponents.
int OperationStanding(Call& call, std::string_view operation, std::string_view alliance) {
    // The list holds the alliance and the opponents it met in the operation, not the other
    // players' alliances. The answer is 0 when the alliance had no offensive in it.
    const std::vector<Side> sides = SidesOf(call, operation, alliance, {});
    const auto own = std::ranges::find_if(sides, [alliance](const Side& side) { return side.guid == alliance; });
    return own == sides.end() ? 0 : static_cast<int>(own - sides.begin()) + 1;
}
// The prize of a tier's `spec` as the player receives it, under its own row's guid, by which the game claims it as it
// claims an event's.
Json Prize(const Json& spec, const Json& guid) {
    // The copy's `guid` becomes that of the player's reward row, while the tier's own guid lives
    // on as `reward_spec_guid`. The type that RewardSpec filled in is replaced as well.
    Json reward = spec;
    reward.Set("guid", guid);
    reward.Set("reward_spec_guid", spec.At("guid"));
    // An alliance war's result, so that the game lists every prize of the operation in one window.
    reward.Set("type", "alliance_vs_alliance_result");
    reward.Set("leaderboard_name", "UI_AVA_Standard_Name");
    return reward;
}
// Whether `id` is an operation's, "op-N" from 1.
bool IsOperation(std::string_view id) {
    // Accepts "op-1" and "op-27" but not "op-0", "op-03" or a number of more than ten digits.
    static const Regex kOperation("^op-[1-9][0-9]{0,9}$");
    return kOperation.IsMatch(id);
}
// A damaged prize is granted again from the tier of the war's content that its spec, "<tier>-<operation>", names.
std::optional<Json> PrizeAgain(Call& call, std::string_view spec, const Json& guid) {
    // The content is read leniently here: a missing list or a tier without a text guid is passed
    // over, so one bad entry does not keep the others from being found.
    const Json& tiers = Content(call)["rewards"];
    for (const char* list : {"player", "alliance"}) {
        if (!tiers[list].IsArray()) {
            continue;
        }
        for (const Json& tier : tiers[list].Items()) {
            if (!tier["guid"].IsText()) {
                continue;
            }
            const std::string prefix = tier["guid"].Text() + "-";
            // Checking that the rest is an operation keeps a tier from claiming the prize of
            // another whose guid begins the same. For "gold-plus-op-3", tier "gold" leaves
            // "plus-op-3", which is refused, while "gold-plus" leaves "op-3" and matches.
            if (spec.starts_with(prefix) && IsOperation(spec.substr(prefix.size()))) {
                return Prize(RewardSpec(tier, spec.substr(prefix.size())), guid);
            }
        }
    }
    return std::nullopt;
}
// Whether the war's tables show the prize of that spec granted to the player: a tier of the operation that it names,
// which the player or their alliance reached in an offensive of it that the player fought in.
bool PrizeGranted(Call& call, std::string_view player, std::string_view spec) {
    // The last "-op-" is the one that counts, because a tier's guid might contain the same
    // letters. For "gold-op-3" it is found at 4, and the text from 5 on is the operation, "op-3".
    const size_t operationAt = spec.rfind("-op-");
    if (operationAt == std::string_view::npos || !IsOperation(spec.substr(operationAt + 1))) {
        return false;
    }
    const std::string operation(spec.substr(operationAt + 1));
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE operation = ?", {operation})) {
        // The operation may have several offensives, and those of all alliances are looked
        // through. The player counts for those whose stored list names them, whatever alliance
        // they are in today.
        const Match match = MatchOf(row);
        if (!match.HasPlayer(player)) {
            continue;
        }
        // What was reached is worked out again from the scores by the function that GrantRewards
        // uses, so the two agree as long as the scores and the content's thresholds have not
        // changed.
        const auto [own, alliance] = ReachedRewards(call, operation, match.alliance, player);
        for (const Json* list : {&own, &alliance}) {
            for (const Json& reached : list->Items()) {
                if (reached["guid"].IsText() && reached["guid"].Text() == spec) {
                    return true;
                }
            }
        }
    }
    return false;
}
// Ties the leaderboard type that GrantRewards writes into its rows to the two functions above,
// which rebuild such a prize and check that it was granted.
const RewardKind kPrizes(kLeaderboardType, PrizeAgain, PrizeGranted);
// Everyone who fought in the operation receives what they and their alliance reached, once, as pending rewards.
void GrantRewards(Call& call, const Step& step) {
    for (const Json& row : call.db.Query("SELECT * FROM war_offensives WHERE operation = ?", {step.OperationId()})) {
        const Match match = MatchOf(row);
        for (const Json& player : match.players.Items()) {
            const auto [own, alliance] = ReachedRewards(call, match.operation, match.alliance, player.Text());
            for (const Json* list : {&own, &alliance}) {
                for (const Json& spec : list->Items()) {
                    // The guid is new for each insert, so it cannot reveal a repeat. A player
                    // listed in two offensives of the operation comes by twice with the same spec,
                    // and the OR IGNORE below has to recognize that by the other columns.
                    const std::string guid = Guid::New().ToString();
                    // The list of players dates from matchmaking, so one of them may be gone by
                    // now. The EXISTS makes the insert add nothing for a player without a row in
                    // `players`.
                    call.db.Execute(
                        "INSERT OR IGNORE INTO player_rewards (guid, player, spec, leaderboard, reward) SELECT ?, ?, "
                        "?, ?, ? WHERE EXISTS (SELECT 1 FROM players WHERE guid = ?)",
                        {guid, player, spec.At("guid"), kLeaderboardType, Prize(spec, guid).Dump(), player});
                }
            }
        }
    }
}
void EnterStep(Call& call, const Step& step, const Step& previous) {
    // The engagement that has just ended is settled before the new step does its work. Its strikes
    // thus count in the standings when rewards are granted, and they come before any
    // reinforcement.
    if (previous.stage == war::kEngagement) {
        OpponentAttacks(call, previous);
    }
    if (step.stage == war::kMatchmaking) {
        Matchmake(call, step);
    } else if (step.stage == war::kMobilization) {
        OpponentReinforces(call, step);
    } else if (step.stage == war::kEnd) {
        // Battles still open when the offensive ends can no longer be finished, so both reserved
        // and running ones are closed.
        call.db.Execute(
            "UPDATE war_battles SET state = 'interrupted' WHERE offensive = ? AND state IN ('reserved', "
            "'fighting')",
            {step.OffensiveId()});
    } else if (step.phase == war::kReward) {
        // Reached when the step has none of the stages tested above, since those come first in the
        // chain.
        GrantRewards(call, step);
    }
}
// One hour, 3,600,000 ms, unless the content says otherwise. MoraleOf divides by this, so the
// content's minutes must be above zero.
int64_t MoraleRefreshMs(Call& call) {
    const Json& value = Content(call)["morale"]["refresh_minutes"];
    return (value.IsInteger() ? value.AsInt64() : 60) * 60'000;
}
int ResolvePerHero(Call& call) {
    const Json& value = Content(call)["resolve_per_hero"];
    return value.IsInteger() ? value.AsInt() : 2;
}

}  // namespace

// --- Answers.

// A refusal by the war's rules: the game reads its message, which is a token of its texts.
[[noreturn]] void Refuse(std::string_view token) {
    // Thrown as a refusal, so nothing after a call to this runs, but with the status of a normal
    // answer.
    throw Refusal(kOk, std::string(token));
}

// The two fields are set last and replace any that the reply already has.
Json Ok(Json reply) {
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

void CheckWarToken(const Call& call) {
    // A missing header is treated as an empty one and so fails the comparison.
    const std::string given = call.request.headers.Find("Authorization").value_or("");
    const std::string expected = "TOKEN " + std::string(call.warToken);
    // An empty war token refuses every call; without that test, a header of just "TOKEN " would
    // equal the expected text.
    if (call.warToken.empty() || !SameSecret(given, expected)) {
        throw Refusal(kUnauthorized, "The war token is missing or wrong.");
    }
}

const Json& Content(Call& call) {
    return call.content.File("war");
}

// The stars of a hero of the game, by its war identifier; none for one that the game does not have.
std::optional<int> HeroStars(Call& call, std::string_view id) {
    // The id becomes part of a file's path, so it is held to letters, digits and underscores, 64
    // at most. One with a slash or a dot is answered with none before a file is looked for.
    static const Regex kId("^[A-Za-z0-9_]{1,64}$");
    if (!kId.IsMatch(id)) {
        return std::nullopt;
    }
    const Json* hero = call.content.GameFile(fmt::format("characters/definitions/heroes/{}.json", id));
    // A hero whose file has no whole number as its rarity is treated like one that does not exist.
    return hero && (*hero)["rarity"].IsInteger() ? std::optional((*hero)["rarity"].AsInt()) : std::nullopt;
}

war::Timings TimingsOf(Call& call) {
    return war::Timings::From(Content(call)["schedule"]);
}

// --- The clock.

Calendar LoadCalendar(Call& call) {
    // The calendar is a single row, with id 1, made on the first call. From then on the start
    // comes from the database, so a restart does not move the war.
    const Json row = call.db.QueryOne("SELECT * FROM war_calendar WHERE id = 1");
    if (!row.IsNull()) {
        return {FromMs(row["start_ms"].AsInt64()), row["offset_ms"].AsInt64(), row["processed_ms"].AsInt64()};
    }
    // The first operation opens for opt-in on the minute that the war is first asked about.
    const int64_t start = call.now.ToUnixMilliseconds() / 60'000 * 60'000;
    // The start is rounded down to the minute: 125,000 ms becomes 120,000. It is also stored as
    // the time already processed, so Progress does not enter the step that begins exactly then.
    call.db.Execute("INSERT INTO war_calendar VALUES (1, ?, 0, ?)", {start, start});
    return {FromMs(start), 0, start};
}

DateTime WarNow(Call& call) {
    // The war's clock is the call's time moved by the stored offset, so it can run ahead of or
    // behind the rest of the server. Times compared with the calendar's steps must come from this
    // clock, not from `call.now`.
    return call.now.AddMilliseconds(static_cast<double>(LoadCalendar(call).offsetMs));
}

// --- Alliances and offensives.

std::optional<Membership> FullMembership(Call& call, std::string_view player) {
    // An applicant counts as having no alliance.
    const Json row = call.db.QueryOne(
        "SELECT m.alliance AS alliance, a.name AS name, m.role AS role FROM alliance_members m JOIN alliances a ON "
        "a.guid = m.alliance WHERE m.player = ? AND m.role != 'Applicant'",
        {player});
    if (row.IsNull()) {
        return std::nullopt;
    }
    return Membership{row["alliance"].Text(), row["name"].Text(), row["role"].Text()};
}

Enrolment EnrolmentOf(Call& call, std::string_view alliance) {
    const Json row = call.db.QueryOne("SELECT * FROM war_alliances WHERE alliance = ?", {alliance});
    // An alliance without a row of its own gets a default Enrolment.
    return row.IsNull() ? Enrolment{} : Enrolment{row["opted_in"].AsInt() != 0, row["pending"].Text()};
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

int SlotsPerObjective(Call& call) {
    const Json& slots = Content(call)["slots_per_objective"];
    // The content's number is held between 1 and 5: 0 becomes 1 and 9 becomes 5. Matchmake uses
    // this as the most defenders it places on an objective.
    return slots.IsInteger() ? std::clamp(slots.AsInt(), 1, 5) : 3;
}

// --- Scores and the log.

void AddScore(Call& call, const Match& match, std::string_view side, std::string_view player, int points) {
    // Nothing scored leaves no row behind.
    if (points == 0) {
        return;
    }
    // The first points of a player make the row and later ones add to it. The limit keeps the
    // total readable as an int: 2147483600 and 100 more gives 2147483647. SQLite adds in 64 bits,
    // so the sum does not overflow before it is cut.
    call.db.Execute(
        "INSERT INTO war_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (offensive, alliance, side, player) DO UPDATE SET "
        "score = min(score + excluded.score, 2147483647)",
        {match.offensive, match.alliance, side, player, points});
}

void Log(Call& call, const Match& match, DateTime when, std::string_view eventType, std::string_view playerName,
         std::string_view side, Json details) {
    // The time is kept twice, as text inside the entry for the reader and as milliseconds in a
    // column of its own. The caller passes it in because an event may be logged later than it
    // happened, as the opponent's strikes are.
    const Json entry = Json::Object({{"occurred_at", Iso(when)},
                                     {"player_name", playerName},
                                     {"alliance_guid", side},
                                     {"event_type", eventType},
                                     {"details", std::move(details)}});
    call.db.Execute("INSERT INTO war_log VALUES (?, ?, ?, ?)",
                    {match.offensive, match.alliance, when.ToUnixMilliseconds(), entry.Dump()});
}

// --- Fronts, objectives and defenders.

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
    // A battle that started after this moment is still open. At 2,000,000 ms the limit is
    // 1,700,000 for a reserved one and 200,000 for any other state.
    return now.ToUnixMilliseconds() - (state == "reserved" ? kReservationMs : kBattleMs);
}

// The battle that holds the objective now, if any.
Json OpenBattleOn(Call& call, const Match& match, int front, int objective, DateTime now) {
    // Time alone frees an objective: a row may still say 'reserved' or 'fighting' after its time
    // is up, so its state must not be trusted without this test. The comparison is strict, so a
    // reservation exactly five minutes old no longer holds.
    return call.db.QueryOne(
        "SELECT * FROM war_battles WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND ((state = "
        "'reserved' AND started_ms > ?) OR (state = 'fighting' AND started_ms > ?))",
        {match.offensive, match.alliance, front, objective, OpenSinceMs(now, "reserved"),
         OpenSinceMs(now, "fighting")});
}

std::vector<Json> DefenderRows(Call& call, const Match& match, int front, int objective) {
    // Downed defenders are included, with health 0, so a caller that wants those still standing
    // must check it.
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
    // Whether the objective is locked is worked out from the battles each time and stored nowhere,
    // so it opens by itself once `now` passes the battle's limit.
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
    // The number of objectives is fixed for all fronts, the same constant by which Matchmake made
    // their rows.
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

// --- Playing out the calendar.

// Takes the objective for `side`, and the front with it when that was its last one; answers whether it did.
bool Capture(Call& call, const Match& match, int front, int objective, std::string_view side, std::string_view name) {
    // The objective is marked first and the open ones are counted after, so the count leaves this
    // one out. In the other order the last objective would still count as open and the front would
    // not fall. `side` must not be empty, since an empty `captured_by` means not yet taken.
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
    // Only the flag changes; `controlled_by` goes on naming the side that held the front from the
    // start. That is why OpponentAttacks tests both.
    call.db.Execute("UPDATE war_fronts SET captured = 1 WHERE offensive = ? AND alliance = ? AND idx = ?",
                    {match.offensive, match.alliance, front});
    return true;
}

int Points(Call& call, std::string_view key, int fallback) {
    // The content's value wins if it is a whole number, even 0; otherwise the caller's fallback
    // holds.
    const Json& value = Content(call)["points"][key];
    return value.IsInteger() ? value.AsInt() : fallback;
}

Json RewardSpec(const Json& tier, std::string_view operation) {
    Json spec = tier;
    // The listing holds what only the prize tables show, and PrizeTables adds it back from the
    // tier itself.
    spec.Remove("listing");
    // Tier "gold" in operation "op-3" becomes "gold-op-3". PrizeAgain and PrizeGranted take this
    // form apart again, so all three must change together.
    spec.Set("guid", fmt::format("{}-{}", tier.At("guid").Text(), operation));
    spec.Set("leaderboard_guid", kLeaderboardType);
    if (!spec.Has("type")) {
        spec.Set("type", "generic");
    }
    return spec;
}

std::pair<Json, Json> PrizeTables(Call& call, std::string_view operation) {
    const Json& tiers = Content(call).At("rewards");
    const auto listed = [operation](const Json& tier) {
        Json spec = RewardSpec(tier, operation);
        if (tier["listing"].IsObject()) {
            // The listing is laid over the finished spec, so a field in it replaces the tier's own
            // of the same name in the table, while the prize as granted keeps the tier's.
            for (const JsonMember& member : tier.At("listing").Members()) {
                spec.Set(member.key, member.value);
            }
        }
        return spec;
    };
    Json players = Json::Array();
    for (const Json& tier : tiers.At("player").Items()) {
        players.Add(listed(tier));
    }
    Json alliances = Json::Array();
    for (const Json& tier : tiers.At("alliance").Items()) {
        alliances.Add(listed(tier));
    }
    return {players, alliances};
}

// The tiers that the player and the alliance reached in the operation.
std::pair<Json, Json> ReachedRewards(Call& call, std::string_view operation, std::string_view alliance,
                                     std::string_view player) {
    const Json& tiers = Content(call).At("rewards");
    // The alliance must have an offensive in the operation: a standing of 0 would pass the test on
    // the alliance's tiers below. The callers above take it from a stored match, which ensures
    // that.
    const int standing = OperationStanding(call, operation, alliance);
    // The player's points in all offensives of the operation that they scored for this alliance.
    // Points earned for another alliance are not counted.
    const int score =
        Capped(call.db
                   .QueryOne("SELECT coalesce(sum(s.score), 0) AS s FROM war_scores s JOIN war_offensives w ON "
                             "w.offensive = s.offensive AND w.alliance = s.alliance WHERE w.operation = ? AND "
                             "s.alliance = ? AND s.player = ?",
                             {operation, alliance, player})["s"]
                   .AsInt64());
    Json players = Json::Array();
    for (const Json& tier : tiers.At("player").Items()) {
        // Tiers add up: with thresholds of 50, 100 and 200, a score of 120 reaches the first two
        // and receives both.
        if (score >= tier.At("threshold").AsInt()) {
            players.Add(RewardSpec(tier, operation));
        }
    }
    Json alliances = Json::Array();
    for (const Json& tier : tiers.At("alliance").Items()) {
        // Here the threshold is a place, so lower is better: an alliance in second place reaches
        // tiers with thresholds of 2 and more, but not the one for 1.
        if (standing <= tier.At("threshold").AsInt()) {
            alliances.Add(RewardSpec(tier, operation));
        }
    }
    return {players, alliances};
}

// Plays out every change of step since the last call, in order, and answers the step under way.
Step Progress(Call& call) {
    const Calendar calendar = LoadCalendar(call);
    const war::Timings timings = TimingsOf(call);
    // The same as WarNow, worked out from the calendar that is already loaded.
    const DateTime now = call.now.AddMilliseconds(static_cast<double>(calendar.offsetMs));
    const Step current = war::StepAt(timings, calendar.start, now);
    // If the war's clock stands still or has gone back, nothing is played out, and the processed
    // time is not turned back either.
    if (now.ToUnixMilliseconds() > calendar.processedMs) {
        const DateTime processed = FromMs(calendar.processedMs);
        // The step that was under way when progress last stopped. The first new step needs it, so
        // that an engagement that ended in between still gets its strikes.
        Step previous = war::StepAt(timings, calendar.start, processed);
        // Starts with the operation of that old step, whose later steps may be due, and goes
        // through any that passed entirely while nobody called.
        for (int operation = previous.operation; operation <= current.operation; ++operation) {
            for (const Step& step : war::StepsOf(timings, calendar.start, operation)) {
                // The old time is left out and the present one included, so a step is entered
                // once. With 100 processed and 300 now, steps that start at 200 and 300 are
                // entered, but not those at 100 or 400.
                if (step.start > processed && step.start <= now) {
                    EnterStep(call, step, previous);
                    previous = step;
                }
            }
        }
        // Written after the steps, so that none is recorded as played before it has been.
        call.db.Execute("UPDATE war_calendar SET processed_ms = ? WHERE id = 1", {now.ToUnixMilliseconds()});
    }
    return current;
}

// --- Morale and resolve.

int MaxMorale(Call& call) {
    const Json& value = Content(call)["morale"]["maximum"];
    return value.IsInteger() ? value.AsInt() : 5;
}

// Morale comes back one point each refresh after it was last spent, up to the maximum.
Morale MoraleOf(Call& call, const Match& match, std::string_view player, DateTime now) {
    const int maximum = MaxMorale(call);
    const int64_t refresh = MoraleRefreshMs(call);
    const Json row =
        call.db.QueryOne("SELECT * FROM war_morale WHERE offensive = ? AND player = ?", {match.offensive, player});
    // No row means that the player has not spent any in this offensive, so they have the maximum.
    // Morale is kept for each offensive and starts full in the next.
    if (row.IsNull()) {
        return {maximum, now, now, true};
    }
    const int64_t since = row["since_ms"].AsInt64();
    // A clock moved back could put `now` before the stored time; that counts as no time passed,
    // not as morale lost.
    const int64_t elapsed = std::max<int64_t>(now.ToUnixMilliseconds() - since, 0);
    const int stored = row["morale"].AsInt();
    // An amount at or above the maximum is given back as it is, not cut down, and does not grow.
    if (stored >= maximum) {
        return {stored, now, now, true};
    }
    // Only whole refreshes count. With a maximum of 5, an hour's refresh and 2 stored, 150 minutes
    // bring back two points, for 4.
    const int value = static_cast<int>(std::min<int64_t>(maximum, stored + elapsed / refresh));
    if (value >= maximum) {
        return {value, now, now, true};
    }
    // In that example the next point is due 180 minutes after `since`. The last of the two times
    // is when morale is full: one more refresh for each point missing after the next, here none,
    // so both are the same.
    const int64_t next = since + (elapsed / refresh + 1) * refresh;
    return {value, FromMs(next), FromMs(next + (maximum - value - 1) * refresh), false};
}

void StoreMorale(Call& call, const Match& match, std::string_view player, int value, DateTime now) {
    // `value` is the new amount, not a change. The state before is needed to know how far the next
    // point had come.
    const Morale before = MoraleOf(call, match, player, now);
    // What has come back so far is kept; the time of the next point stays where it was.
    const int64_t since =
        before.atMax ? now.ToUnixMilliseconds() : before.nextRefresh.ToUnixMilliseconds() - MoraleRefreshMs(call);
    // Spending at 150 minutes in the example above stores a `since` of 120 minutes after the old
    // one, so the half hour already waited still counts. Storing the present time instead would
    // lose it. From full morale the wait begins now.
    call.db.Execute("INSERT OR REPLACE INTO war_morale VALUES (?, ?, ?, ?)", {match.offensive, player, value, since});
}

int ResolveLeft(Call& call, const Match& match, std::string_view player, std::string_view character) {
    const Json row =
        call.db.QueryOne("SELECT used FROM war_resolve WHERE offensive = ? AND player = ? AND character = ?",
                         {match.offensive, player, character});
    // The table counts uses, not what remains, so a change of the content's allowance takes effect
    // at once. If it drops below what was already used, the answer is 0.
    return std::max(ResolvePerHero(call) - (row.IsNull() ? 0 : row["used"].AsInt()), 0);
}

int Purchases(Call& call, const Match& match, std::string_view player) {
    const Json row = call.db.QueryOne("SELECT count FROM war_resolve_purchases WHERE offensive = ? AND player = ?",
                                      {match.offensive, player});
    return row.IsNull() ? 0 : row["count"].AsInt();
}

void AddPurchases(Call& call, const Match& match, std::string_view player, int change) {
    // A negative `change` takes purchases back, down to 0 at the lowest. The sum is made in 64
    // bits and capped, so it cannot overflow.
    call.db.Execute("INSERT OR REPLACE INTO war_resolve_purchases VALUES (?, ?, ?)",
                    {match.offensive, player, std::max(Capped(int64_t{Purchases(call, match, player)} + change), 0)});
}

// --- Standings.

std::vector<Side> SidesOf(Call& call, std::string_view operation, std::string_view alliance,
                          std::string_view offensive) {
    std::vector<Side> sides;
    const auto add = [&](std::string_view guid, std::string_view name, int score) {
        // A side met before has its score added to its first entry, so an opponent faced in two
        // offensives of the operation, with 100 and 150, appears once with 250.
        const auto found = std::ranges::find_if(sides, [guid](const Side& side) { return side.guid == guid; });
        if (found == sides.end()) {
            sides.push_back({std::string(guid), std::string(name), score});
        } else {
            found->score = Capped(int64_t{found->score} + score);
        }
    };
    for (const Json& row :
         call.db.Query("SELECT * FROM war_offensives WHERE operation = ? AND alliance = ? ORDER BY rowid",
                       {operation, alliance})) {
        const Match other = MatchOf(row);
        // An empty `offensive` means the whole operation.
        if (!offensive.empty() && other.offensive != offensive) {
            continue;
        }
        // Each offensive adds both of its sides, the alliance before its opponent; the tie rule of
        // the sort below rests on this order.
        add(other.alliance, other.allianceName, SideScore(call, other.offensive, other.alliance, other.alliance));
        add(other.opponent, other.opponentName, SideScore(call, other.offensive, other.alliance, other.opponent));
    }
    // The alliance comes first of its side's rows, so that a tie ranks it ahead.
    StableSort(sides, [](const Side& a, const Side& b) { return a.score > b.score; });
    return sides;
}

std::vector<Side> Sides(Call& call, const Match& match, bool wholeOperation) {
    return SidesOf(call, match.operation, match.alliance, wholeOperation ? std::string_view() : match.offensive);
}

Json Leaderboard(Call& call, const Match& match, bool wholeOperation) {
    Json rankings = Json::Array();
    // Stays null if the alliance is not among the sides.
    Json own = nullptr;
    int rank = 0;
    for (const Side& side : Sides(call, match, wholeOperation)) {
        // Places are counted off from 1 and not shared, so two sides with equal scores still get 1
        // and 2.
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

Blessing BlessingOf(Call& call, const Step& step) {
    // A blessing stored for this operation wins over the one dealt below.
    const Json row = call.db.QueryOne("SELECT * FROM war_blessings WHERE operation = ?", {step.OperationId()});
    if (!row.IsNull()) {
        return {row["buff"].Text(), row["affiliation"].Text()};
    }
    const Json& blessings = Content(call).At("blessings");
    const Json& buffs = blessings.At("buffs");
    const Json& affiliations = blessings.At("affiliations");
    // The two lists turn independently: with three buffs and two affiliations, operation 4 gets
    // buff 1 and affiliation 0, so the pairs vary more than either list. Neither list may be
    // empty.
    const size_t n = static_cast<size_t>(step.operation);
    return {buffs.At(n % buffs.Size()).Text(), affiliations.At(n % affiliations.Size()).Text()};
}

// The admin of an alliance that won the operation chooses the next one's blessing during the reward phase.
bool CanChooseBlessing(Call& call, const Context& context) {
    if (context.step.phase != war::kReward || !context.membership || context.membership->role != "Admin") {
        return false;
    }
    // The alliance must have taken part in the operation itself. Winning is measured against its
    // own opponents, so several alliances can pass this in the same operation, and a tie for first
    // place passes too.
    const Json row = call.db.QueryOne("SELECT 1 FROM war_offensives WHERE operation = ? AND alliance = ?",
                                      {context.step.OperationId(), context.membership->alliance});
    return !row.IsNull() && OperationStanding(call, context.step.OperationId(), context.membership->alliance) == 1;
}

std::string NextOperationId(const Step& step) {
    // The step counts operations from 0 while their ids count from 1, so operation 0 is "op-1" and
    // the one after it "op-2".
    return fmt::format("op-{}", step.operation + 2);
}

}  // namespace tsr::server::war::detail
