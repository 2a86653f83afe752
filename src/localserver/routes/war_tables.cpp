// The alliance war's tables, and how a damaged row of each is rebuilt from the rest of them and the war's content. What
// the columns hold is played out in war_rules.cpp.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/strings.h"
#include "localserver/route.h"

namespace tsr::server::war::detail {
namespace {

// Every row of an offensive names it by its id, and where it holds its alliance too, by the pair: an offensive is never
// taken out, so that a name of one not there is damage. A side of it is its alliance or its opponent.
constexpr Table::Names kNamesOffensive{"offensive", "war_offensives", "offensive"};
#define TSR_OF_OFFENSIVE(table)                                                                              \
    "EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = " table ".offensive AND o.alliance = " table \
    ".alliance)"
#define TSR_SIDE_OF_OFFENSIVE(table, column)                                                                 \
    "EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = " table ".offensive AND o.alliance = " table \
    ".alliance AND " table "." column " IN (o.alliance, o.opponent))"

// A row's offensive that is damaged or not there is the one offensive of its alliance, or of its player's members when
// matched, where there is one; its alliance, the one alliance of its offensive. Where there are more, it stays damaged.
void RebuildOffensiveNames(Call& call, std::string_view table, const Json& rowid, bool ofAlliance) {
    const std::string quoted = fmt::format("\"{}\"", table);
    if (ofAlliance) {
        call.db.Execute(
            SchemaSql{fmt::format(
                "UPDATE OR IGNORE {0} SET offensive = coalesce((SELECT min(o.offensive) FROM war_offensives "
                "o WHERE o.alliance = {0}.alliance HAVING count(*) = 1), offensive) WHERE rowid = ? AND "
                "typeof(alliance) = 'text' AND NOT EXISTS (SELECT 1 FROM war_offensives o WHERE "
                "o.offensive = {0}.offensive AND o.alliance = {0}.alliance) AND NOT EXISTS (SELECT 1 FROM "
                "war_offensives o WHERE o.offensive = {0}.offensive)",
                quoted)},
            {rowid});
        call.db.Execute(
            SchemaSql{fmt::format(
                "UPDATE OR IGNORE {0} SET alliance = coalesce((SELECT min(o.alliance) FROM war_offensives o "
                "WHERE o.offensive = {0}.offensive HAVING count(*) = 1), alliance) WHERE rowid = ? AND NOT "
                "EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = {0}.offensive AND o.alliance = "
                "{0}.alliance)",
                quoted)},
            {rowid});
        return;
    }
    call.db.Execute(SchemaSql{fmt::format(
                        "UPDATE OR IGNORE {0} SET offensive = coalesce((SELECT min(o.offensive) FROM war_offensives o, "
                        "json_each(CASE WHEN typeof(o.players) = 'text' AND json_valid(o.players) AND "
                        "json_type(o.players) = 'array' THEN o.players ELSE '[]' END) AS p WHERE p.value = {0}.player "
                        "HAVING count(DISTINCT o.offensive) = 1), offensive) WHERE rowid = ? AND typeof(player) = "
                        "'text' AND NOT EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = {0}.offensive)",
                        quoted)},
                    {rowid});
}

// The calendar's start, how far the developer has moved the war's clock on, and up to when it has been played out.
const Table kCalendar(
    "CREATE TABLE IF NOT EXISTS war_calendar (id INTEGER PRIMARY KEY CHECK (id = 1), start_ms INTEGER NOT NULL, "
    "offset_ms INTEGER NOT NULL, processed_ms INTEGER NOT NULL)",
    {.whole = {{"id", 1, 1},
               Table::UnixMilliseconds("start_ms"),
               Table::UnixMilliseconds("offset_ms"),
               Table::UnixMilliseconds("processed_ms")}});
// An alliance's standing choice, and the change that holds from the next offensive: '', 'in' or 'out'. A damaged choice
// is rebuilt from the change, which only the other choice can have, else from whether the latest matching took the
// alliance in; a damaged change is none.
const Table kEnrolment(
    "CREATE TABLE IF NOT EXISTS war_alliances (alliance TEXT PRIMARY KEY, opted_in INTEGER NOT NULL, pending TEXT "
    "NOT NULL)",
    {.whole = {Table::Flag("opted_in")},
     .mayBeEmpty = {"pending"},
     .rebuild = "UPDATE war_alliances SET pending = CASE WHEN typeof(pending) = 'text' THEN pending ELSE '' END, "
                "opted_in = CASE WHEN typeof(opted_in) = 'integer' THEN opted_in WHEN pending = 'out' THEN 1 WHEN "
                "pending = 'in' THEN 0 ELSE EXISTS (SELECT 1 FROM war_offensives o WHERE o.alliance = "
                "war_alliances.alliance AND o.offensive = (SELECT offensive FROM war_offensives ORDER BY rowid DESC "
                "LIMIT 1)) END WHERE rowid = ?",
     .told = true});
const Table kBlessings(
    "CREATE TABLE IF NOT EXISTS war_blessings (operation TEXT PRIMARY KEY, buff TEXT NOT NULL, affiliation TEXT NOT "
    "NULL, chosen_by TEXT NOT NULL)");
// An offensive's row holds what the rest of its rows and the content say again: its operation and domain follow from
// its id ("op-3-1"), the alliance's name from the alliance, the opponent from the sides that scored or hold its
// defenders and fronts, its name from the content, and the members matched as those of the alliance now.
void RebuildOffensive(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT offensive, alliance, typeof(operation) = 'text' AS operation, typeof(domain) = 'text' AS domain, "
        "typeof(opponent) = 'text' AS opponent, typeof(opponent_name) = 'text' AS opponent_name, "
        "typeof(alliance_name) = 'text' AS alliance_name, CASE WHEN typeof(players) <> 'text' THEN 0 WHEN NOT "
        "json_valid(players) THEN 0 WHEN json_type(players) <> 'array' THEN 0 ELSE NOT EXISTS (SELECT 1 FROM "
        "json_each(players) WHERE type <> 'text') END AS players FROM war_offensives WHERE rowid = "
        "? AND typeof(offensive) = 'text' "
        "AND typeof(alliance) = 'text'",
        {rowid});
    if (row.IsNull()) {
        return;
    }
    const std::string& offensive = row["offensive"].Text();
    const Json& content = call.content.File("war");
    const size_t dash = offensive.rfind('-');
    const std::optional<int> number = dash == std::string::npos ? std::nullopt : ParseInt(offensive.substr(dash + 1));
    const bool wellFormed = offensive.starts_with("op-") && dash > 3 && number && *number >= 1 &&
                            ParseInt(offensive.substr(3, dash - 3)).has_value();
    if (!row["operation"].AsBool() && wellFormed) {
        call.db.Execute("UPDATE war_offensives SET operation = ? WHERE rowid = ?", {offensive.substr(0, dash), rowid});
    }
    const Json& domains = content["domains"];
    if (!row["domain"].AsBool() && wellFormed && domains.Size() > 0) {
        call.db.Execute("UPDATE war_offensives SET domain = ? WHERE rowid = ?",
                        {domains.At(static_cast<size_t>(*number - 1) % domains.Size())["id"], rowid});
    }
    if (!row["alliance_name"].AsBool()) {
        call.db.Execute(
            "UPDATE war_offensives SET alliance_name = (SELECT name FROM alliances WHERE guid = "
            "war_offensives.alliance) "
            "WHERE rowid = ? AND EXISTS (SELECT 1 FROM alliances WHERE guid = war_offensives.alliance)",
            {rowid});
    }
    if (!row["players"].AsBool()) {
        call.db.Execute(
            "UPDATE war_offensives SET players = (SELECT json_group_array(player) FROM (SELECT player FROM "
            "alliance_members WHERE alliance = war_offensives.alliance AND role <> 'Applicant' ORDER BY player)) WHERE "
            "rowid = ?",
            {rowid});
    }
    if (!row["opponent"].AsBool()) {
        for (const Json& side : call.db.Query(
                 "SELECT side FROM war_scores WHERE offensive = ?1 AND alliance = ?2 AND side <> ?2 UNION ALL "
                 "SELECT assigned_by FROM war_defenders WHERE offensive = ?1 AND alliance = ?2 UNION ALL SELECT "
                 "controlled_by FROM war_fronts WHERE offensive = ?1 AND alliance = ?2",
                 {offensive, row["alliance"]})) {
            const auto known = std::ranges::find_if(
                content["opponents"].Items(), [&](const Json& opponent) { return opponent["guid"] == side["side"]; });
            if (known != content["opponents"].Items().end()) {
                call.db.Execute("UPDATE war_offensives SET opponent = ? WHERE rowid = ?", {side["side"], rowid});
                break;
            }
        }
    }
    const Json opponent = call.db.QueryOne("SELECT opponent FROM war_offensives WHERE rowid = ?", {rowid})["opponent"];
    for (const Json& known : content["opponents"].Items()) {
        if (!row["opponent_name"].AsBool() && known["guid"] == opponent && known["name"].IsText()) {
            call.db.Execute("UPDATE war_offensives SET opponent_name = ? WHERE rowid = ?", {known["name"], rowid});
        }
    }
}

// An offensive that its rows name and that is gone is put back for each alliance still there whose rows name it, as a
// damaged one is rebuilt: from its id, the alliance, the sides of its rows and the content. One that cannot be made
// whole so is not put back.
void RestoreOffensive(Call& call, const Json& offensive) {
    const std::vector<Json> alliances = call.db.Query(
        "SELECT DISTINCT alliance FROM (SELECT alliance FROM war_fronts WHERE offensive = ?1 UNION ALL SELECT alliance "
        "FROM war_objectives WHERE offensive = ?1 UNION ALL SELECT alliance FROM war_defenders WHERE offensive = ?1 "
        "UNION ALL SELECT alliance FROM war_scores WHERE offensive = ?1 UNION ALL SELECT alliance FROM war_log WHERE "
        "offensive = ?1) AS named WHERE typeof(alliance) = 'text' AND EXISTS (SELECT 1 FROM alliances a WHERE a.guid = "
        "named.alliance)",
        {offensive});
    for (const Json& row : alliances) {
        // What the rebuild sets is held meanwhile by a value of no kind that it keeps.
        call.db.Execute("INSERT OR IGNORE INTO war_offensives VALUES (?, x'', ?, x'', x'', x'', x'', x'')",
                        {offensive, row["alliance"]});
        const Json rowid =
            call.db.QueryOne("SELECT rowid AS row_id FROM war_offensives WHERE offensive = ? AND alliance = ?",
                             {offensive, row["alliance"]})["row_id"];
        RebuildOffensive(call, rowid);
        call.db.Execute(
            "DELETE FROM war_offensives WHERE rowid = ? AND (typeof(operation) <> 'text' OR typeof(alliance_name) <> "
            "'text' OR typeof(opponent) <> 'text' OR typeof(opponent_name) <> 'text' OR typeof(domain) <> 'text' OR "
            "typeof(players) <> 'text')",
            {rowid});
    }
}

// One alliance's offensive against its made-up opponent; `players` are the members when it was matched.
const Table kOffensives(
    "CREATE TABLE IF NOT EXISTS war_offensives (offensive TEXT NOT NULL, operation TEXT NOT NULL, alliance TEXT NOT "
    "NULL, alliance_name TEXT NOT NULL, opponent TEXT NOT NULL, opponent_name TEXT NOT NULL, domain TEXT NOT NULL, "
    "players TEXT NOT NULL, PRIMARY KEY (offensive, alliance))",
    {.json = {{"players", Table::Shape::Texts}},
     .rebuildInCode = RebuildOffensive,
     .restoreInCode = RestoreOffensive,
     .told = true});
// A front is made from its domain's content, held by its side, and captured once none of its objectives is left: a
// damaged one is rebuilt so.
void RebuildFront(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT f.alliance AS alliance, f.idx AS idx, o.domain AS domain, o.opponent AS opponent FROM war_fronts f "
        "JOIN war_offensives o ON o.offensive = f.offensive AND o.alliance = f.alliance WHERE f.rowid = ? AND "
        "typeof(f.idx) = 'integer' AND typeof(o.domain) = 'text' AND typeof(o.opponent) = 'text'",
        {rowid});
    if (row.IsNull()) {
        return;
    }
    for (const Json& domain : call.content.File("war")["domains"].Items()) {
        const Json& fronts = domain["fronts"];
        const int64_t index = row["idx"].AsInt64();
        if (domain["id"] == row["domain"] && index >= 0 && static_cast<size_t>(index) < fronts.Size()) {
            const Json& front = fronts.At(static_cast<size_t>(index));
            call.db.Execute(
                "UPDATE war_fronts SET star_limit = CASE WHEN typeof(star_limit) = 'integer' THEN star_limit ELSE "
                "coalesce(?1, star_limit) END, controlled_by = CASE WHEN controlled_by IN (?4, ?5) THEN "
                "controlled_by ELSE coalesce(?2, controlled_by) END WHERE rowid = ?3",
                {front["star_limit"], front["side"].AsText() == "alliance" ? row["alliance"] : row["opponent"], rowid,
                 row["alliance"], row["opponent"]});
        }
    }
}

const Table kFronts(
    "CREATE TABLE IF NOT EXISTS war_fronts (offensive TEXT NOT NULL, alliance TEXT NOT NULL, idx INTEGER NOT NULL, "
    "star_limit INTEGER NOT NULL, controlled_by TEXT NOT NULL, captured INTEGER NOT NULL, PRIMARY KEY (offensive, "
    "alliance, idx))",
    {.names = {kNamesOffensive},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_fronts")},
               {"controlled_by", TSR_SIDE_OF_OFFENSIVE("war_fronts", "controlled_by")}},
     .whole = {Table::Count("idx"), Table::Count("star_limit"), Table::Flag("captured")},
     .rebuild =
         "UPDATE war_fronts SET captured = EXISTS (SELECT 1 FROM war_objectives o WHERE o.offensive = "
         "war_fronts.offensive AND o.alliance = war_fronts.alliance AND o.front = war_fronts.idx) AND NOT EXISTS "
         "(SELECT 1 FROM war_objectives o WHERE o.offensive = war_fronts.offensive AND o.alliance = "
         "war_fronts.alliance AND o.front = war_fronts.idx AND o.captured_by = '') WHERE rowid = ? AND "
         "typeof(captured) <> 'integer'",
     .rebuildInCode =
         [](Call& call, const Json& rowid) {
             RebuildOffensiveNames(call, "war_fronts", rowid, true);
             RebuildFront(call, rowid);
         },
     .told = true});
// The name of the side that took an objective, as the offensive names it.
void RebuildObjectiveName(Call& call, const Json& rowid) {
    call.db.Execute(
        "UPDATE war_objectives SET captured_by_name = CASE WHEN captured_by = '' THEN '' ELSE coalesce((SELECT CASE "
        "WHEN o.alliance = war_objectives.captured_by THEN o.alliance_name WHEN o.opponent = "
        "war_objectives.captured_by THEN o.opponent_name END FROM war_offensives o WHERE o.offensive = "
        "war_objectives.offensive AND o.alliance = war_objectives.alliance), captured_by_name) END WHERE rowid = ? "
        "AND typeof(captured_by_name) <> 'text' AND typeof(captured_by) = 'text'",
        {rowid});
}

// An objective is taken by the attack that the log shows capturing it, by the side that made it, under that side's
// name in the offensive; one that no attack took is free.
const Table kObjectives(
    "CREATE TABLE IF NOT EXISTS war_objectives (offensive TEXT NOT NULL, alliance TEXT NOT NULL, front INTEGER NOT "
    "NULL, idx INTEGER NOT NULL, captured_by TEXT NOT NULL, captured_by_name TEXT NOT NULL, PRIMARY KEY (offensive, "
    "alliance, front, idx))",
    {.names = {kNamesOffensive},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_objectives")},
               {"captured_by", "captured_by = '' OR " TSR_SIDE_OF_OFFENSIVE("war_objectives", "captured_by")}},
     .whole = {Table::Count("front"), Table::Count("idx")},
     .mayBeEmpty = {"captured_by", "captured_by_name"},
     .rebuild =
         "UPDATE war_objectives SET captured_by = CASE WHEN typeof(captured_by) = 'text' AND (captured_by = '' "
         "OR " TSR_SIDE_OF_OFFENSIVE(
             "war_objectives",
             "captured_by") ") THEN captured_by ELSE "
                            "coalesce((SELECT json_extract(e.entry, '$.alliance_guid') FROM (SELECT occurred_ms, CASE "
                            "WHEN "
                            "typeof(entry) = 'text' AND json_valid(entry) THEN entry ELSE '{}' END AS entry FROM "
                            "war_log WHERE "
                            "offensive = war_objectives.offensive AND alliance = war_objectives.alliance) AS e WHERE "
                            "json_extract(e.entry, '$.event_type') = 'ATTACK_RESOLVED' AND json_extract(e.entry, "
                            "'$.details.objective_captured') = 1 AND json_extract(e.entry, '$.details.front') = "
                            "war_objectives.front AND json_extract(e.entry, '$.details.objective') = "
                            "war_objectives.idx ORDER BY "
                            "e.occurred_ms DESC LIMIT 1), '') END WHERE rowid = ?",
     .rebuildInCode =
         [](Call& call, const Json& rowid) {
             RebuildOffensiveNames(call, "war_objectives", rowid, true);
             RebuildObjectiveName(call, rowid);
         },
     .told = true});
// A defender is placed by the offensive's opponent or by one of the players that the offensive was matched with.
#define TSR_DEFENDER_PLACED_BY                                                                                         \
    "EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = war_defenders.offensive AND o.alliance = "             \
    "war_defenders.alliance AND (war_defenders.assigned_by = o.opponent OR (typeof(o.players) = 'text' AND "           \
    "json_valid(o.players) AND EXISTS (SELECT 1 FROM json_each(o.players) p WHERE p.value = war_defenders.assigned_by" \
    "))))"
// `placement` is the defender as it was sent; `health` is what is left of it. A damaged placement is rebuilt as the one
// that a placement sending none of its details makes, so that the defender keeps its place and health. A damaged
// health is none where the offensive's log shows the defender downed on its objective, else its maximum: the placement
// stays, with the resolve or the purchase that it spent. A placer that is none of the offensive's players is the one of
// them under the placer's name, else the defender is dropped.
const Table kDefenders(
    "CREATE TABLE IF NOT EXISTS war_defenders (offensive TEXT NOT NULL, alliance TEXT NOT NULL, front INTEGER NOT "
    "NULL, objective INTEGER NOT NULL, slot INTEGER NOT NULL, character TEXT NOT NULL, assigned_by TEXT NOT NULL, "
    "assigned_by_name TEXT NOT NULL, health INTEGER NOT NULL, maximum_health INTEGER NOT NULL, placement TEXT NOT "
    "NULL, PRIMARY KEY (offensive, alliance, front, objective, slot))",
    {.json = {{"placement", Table::Shape::Object}},
     .names = {kNamesOffensive},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_defenders")}, {"assigned_by", TSR_DEFENDER_PLACED_BY}},
     .whole = {Table::Count("front"), Table::Count("objective"), Table::Count("slot"), Table::Count("health"),
               Table::Count("maximum_health")},
     .mayBeEmpty = {"assigned_by_name"},
     .rebuild =
         "UPDATE OR IGNORE war_defenders SET placement = CASE WHEN typeof(placement) = 'text' AND "
         "json_valid(placement) "
         "AND json_type(placement) = 'object' THEN placement ELSE json_object('instance_id', 0, 'eff_lvl', -1, "
         "'abil_lvls', json_array(), 'abil_sets', json_array(), 'is_champion', json('false'), 'sup_id', '', "
         "'sup_level', -1, 'sup_rank', -1, 'costume', '', 'purchase', json('false'), 'purchase_count', 0) END, health "
         "= CASE WHEN typeof(health) = 'integer' THEN health WHEN EXISTS (SELECT 1 FROM (SELECT CASE WHEN "
         "typeof(entry) = 'text' AND json_valid(entry) THEN entry ELSE '{}' END AS entry FROM war_log WHERE offensive "
         "= war_defenders.offensive AND alliance = war_defenders.alliance) AS e WHERE json_extract(e.entry, "
         "'$.event_type') = 'ATTACK_RESOLVED' AND json_extract(e.entry, '$.details.front') = war_defenders.front AND "
         "json_extract(e.entry, '$.details.objective') = war_defenders.objective AND json_type(e.entry, "
         "'$.details.defenders_downed') = 'array' AND EXISTS (SELECT 1 FROM json_each(e.entry, "
         "'$.details.defenders_downed') d WHERE d.value = war_defenders.character)) THEN 0 WHEN typeof(maximum_health) "
         "= 'integer' THEN maximum_health ELSE health END, assigned_by = CASE WHEN " TSR_DEFENDER_PLACED_BY
         " THEN assigned_by ELSE coalesce((SELECT p.guid FROM war_offensives o, json_each(CASE WHEN "
         "typeof(o.players) = 'text' AND json_valid(o.players) THEN o.players ELSE '[]' END) m "
         "JOIN players p ON p.guid = m.value WHERE o.offensive = war_defenders.offensive AND "
         "o.alliance = war_defenders.alliance AND typeof(war_defenders.assigned_by_name) = 'text' "
         "AND p.name = war_defenders.assigned_by_name), assigned_by) END WHERE rowid = ?",
     .rebuildInCode = [](Call& call, const Json& rowid) { RebuildOffensiveNames(call, "war_defenders", rowid, true); },
     .told = true});
#undef TSR_DEFENDER_PLACED_BY
// state: 'reserved', 'fighting', 'resolved' or 'interrupted'.
const Table kBattles(
    "CREATE TABLE IF NOT EXISTS war_battles (guid TEXT PRIMARY KEY, offensive TEXT NOT NULL, alliance TEXT NOT NULL, "
    "front INTEGER NOT NULL, objective INTEGER NOT NULL, attacker TEXT NOT NULL, started_ms INTEGER NOT NULL, state "
    "TEXT NOT NULL, attackers TEXT NOT NULL)",
    {.json = {{"attackers", Table::Shape::Object}},
     .names = {kNamesOffensive, {"attacker", "players", "guid"}},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_battles")}},
     .whole = {Table::Count("front"), Table::Count("objective"), Table::UnixMilliseconds("started_ms")},
     .rebuildInCode = [](Call& call, const Json& rowid) { RebuildOffensiveNames(call, "war_battles", rowid, true); }});
const Table kMoraleTable(
    "CREATE TABLE IF NOT EXISTS war_morale (offensive TEXT NOT NULL, player TEXT NOT NULL, morale INTEGER NOT NULL, "
    "since_ms INTEGER NOT NULL, PRIMARY KEY (offensive, player))",
    {.names = {kNamesOffensive, {"player", "players", "guid"}},
     .whole = {Table::Count("morale"), Table::UnixMilliseconds("since_ms")},
     .rebuildInCode = [](Call& call, const Json& rowid) { RebuildOffensiveNames(call, "war_morale", rowid, false); }});
// The resolve that each hero of a player has spent in an offensive: one in doubt is spent whole, so that none is given
// again for nothing.
const Table kResolveTable(
    "CREATE TABLE IF NOT EXISTS war_resolve (offensive TEXT NOT NULL, player TEXT NOT NULL, character TEXT NOT NULL, "
    "used INTEGER NOT NULL, PRIMARY KEY (offensive, player, character))",
    {.names = {kNamesOffensive, {"player", "players", "guid"}},
     .whole = {Table::Tally("used")},
     .rebuildInCode = [](Call& call, const Json& rowid) { RebuildOffensiveNames(call, "war_resolve", rowid, false); }});
const Table kPurchases(
    "CREATE TABLE IF NOT EXISTS war_resolve_purchases (offensive TEXT NOT NULL, player TEXT NOT NULL, count INTEGER "
    "NOT NULL, PRIMARY KEY (offensive, player))",
    {.names = {kNamesOffensive, {"player", "players", "guid"}},
     .whole = {Table::Count("count")},
     .rebuildInCode = [](Call& call, const Json& rowid) {
         RebuildOffensiveNames(call, "war_resolve_purchases", rowid, false);
     }});
// A score's offensive is the one offensive of its alliance whose members when matched hold its player, or, for the
// opponent's score, whose opponent is its side; its alliance is the one of the offensive so found; its side is then its
// alliance, or for the opponent ('' as the player) the offensive's opponent.
void RebuildScoreNames(Call& call, const Json& rowid) {
    call.db.Execute(
        "UPDATE OR IGNORE war_scores SET offensive = coalesce((SELECT min(o.offensive) FROM war_offensives "
        "o WHERE o.alliance = war_scores.alliance AND CASE WHEN war_scores.player = '' THEN o.opponent = "
        "war_scores.side ELSE EXISTS (SELECT 1 FROM json_each(CASE WHEN typeof(o.players) = 'text' AND "
        "json_valid(o.players) AND json_type(o.players) = 'array' THEN o.players ELSE '[]' END) AS p WHERE "
        "p.value = war_scores.player) END HAVING count(*) = 1), offensive) WHERE rowid = ? AND "
        "typeof(player) = 'text' AND NOT EXISTS (SELECT 1 FROM war_offensives o WHERE o.offensive = "
        "war_scores.offensive)",
        {rowid});
    call.db.Execute(
        "UPDATE OR IGNORE war_scores SET alliance = coalesce((SELECT min(o.alliance) FROM war_offensives "
        "o, json_each(CASE WHEN typeof(o.players) = 'text' AND json_valid(o.players) AND "
        "json_type(o.players) = 'array' THEN o.players ELSE '[]' END) AS p WHERE o.offensive = "
        "war_scores.offensive AND war_scores.player <> '' AND p.value = war_scores.player HAVING "
        "count(DISTINCT o.alliance) = 1), (SELECT min(o.alliance) FROM war_offensives o WHERE o.offensive "
        "= war_scores.offensive AND war_scores.player = '' AND o.opponent = war_scores.side HAVING "
        "count(*) = 1), alliance) WHERE rowid = ? AND typeof(player) = 'text' AND NOT " TSR_OF_OFFENSIVE("war_scores"),
        {rowid});
    call.db.Execute(
        "UPDATE OR IGNORE war_scores SET side = CASE WHEN player <> '' THEN alliance ELSE coalesce((SELECT "
        "o.opponent FROM war_offensives o WHERE o.offensive = war_scores.offensive AND o.alliance = "
        "war_scores.alliance), side) END WHERE rowid = ? AND typeof(player) = 'text' AND " TSR_OF_OFFENSIVE(
            "war_scores") " AND NOT " TSR_SIDE_OF_OFFENSIVE("war_scores", "side"),
        {rowid});
}

// `side` is the alliance or the opponent that scored, `player` who of it did ('' for the opponent). Every attack that
// scores is logged with the points of both sides: a damaged score is rebuilt as the sum of those of the offensive's
// log that are its side's, a member's by the attacks logged under their name.
const Table kScores(
    "CREATE TABLE IF NOT EXISTS war_scores (offensive TEXT NOT NULL, alliance TEXT NOT NULL, side TEXT NOT NULL, "
    "player TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (offensive, alliance, side, player))",
    {.names = {kNamesOffensive},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_scores")}, {"side", TSR_SIDE_OF_OFFENSIVE("war_scores", "side")}},
     .whole = {Table::Count("score")},
     .mayBeEmpty = {"player"},
     .rebuild =
         "UPDATE OR IGNORE war_scores SET score = coalesce((SELECT min(sum(CASE WHEN attack.side = war_scores.side "
         "THEN attack.attackers ELSE attack.defenders END), 2147483647) FROM (SELECT json_extract(e.entry, "
         "'$.alliance_guid') AS "
         "side, json_extract(e.entry, '$.player_name') AS name, CASE WHEN json_type(e.entry, "
         "'$.details.attackers_score') = 'integer' AND json_extract(e.entry, '$.details.attackers_score') "
         "BETWEEN 0 AND 2147483647 THEN json_extract(e.entry, '$.details.attackers_score') END AS attackers, "
         "CASE WHEN json_type(e.entry, '$.details.defenders_score') = 'integer' AND json_extract(e.entry, "
         "'$.details.defenders_score') BETWEEN 0 AND 2147483647 THEN json_extract(e.entry, "
         "'$.details.defenders_score') END AS defenders FROM (SELECT CASE WHEN typeof(entry) = 'text' AND "
         "json_valid(entry) THEN entry ELSE '{}' "
         "END AS entry FROM war_log WHERE offensive = war_scores.offensive AND alliance = war_scores.alliance) "
         "AS e WHERE json_extract(e.entry, '$.event_type') = 'ATTACK_RESOLVED') AS attack WHERE "
         "war_scores.player = '' OR (attack.side = war_scores.side AND attack.name = (SELECT name FROM players "
         "WHERE guid = war_scores.player))), score) WHERE rowid = ? AND typeof(score) <> 'integer'",
     .rebuildInCode = RebuildScoreNames,
     .told = true});
const Table kLogTable(
    "CREATE TABLE IF NOT EXISTS war_log (offensive TEXT NOT NULL, alliance TEXT NOT NULL, occurred_ms INTEGER NOT "
    "NULL, entry TEXT NOT NULL)",
    {.json = {{"entry", Table::Shape::Object}},
     .names = {kNamesOffensive},
     .known = {{"alliance", TSR_OF_OFFENSIVE("war_log")}},
     .whole = {Table::UnixMilliseconds("occurred_ms")},
     .rebuildInCode = [](Call& call, const Json& rowid) { RebuildOffensiveNames(call, "war_log", rowid, true); }});

}  // namespace
}  // namespace tsr::server::war::detail
