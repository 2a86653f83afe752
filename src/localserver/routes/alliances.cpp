// Alliances, their members' roles, their standings in events, and the team-ups that members give each other.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>

#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/alliances.h"
#include "localserver/routes/events.h"
#include "localserver/routes/hero_limits.h"
#include "localserver/routes/spends.h"
#include "localserver/routes/war_opponents.h"

namespace tsr::server {
namespace {

constexpr int kMaxMembers = 30;
// An alliance founded here starts at the first size of the game's upgrade table and grows by the upgrade.
constexpr int kStartingMaxMembers = 10;
// The game's tuning holds how many team-ups a request may receive; the server counts against the same figure, and this
// is the game's own default for a tuning file that leaves it out.
constexpr int kDefaultDonationsPerRequest = 5;
constexpr int64_t kRequestIntervalMs = 8 * 3'600'000;
constexpr int64_t kAlertIntervalMs = 3'600'000;
// A player who leaves an alliance waits so long before joining one, and one whom an admin removed before joining that
// alliance again, as the game's join refusals tell them.
constexpr int64_t kJoinWaitAfterLeavingMs = 3'600'000;
constexpr int64_t kJoinWaitAfterRemovalMs = 3'600'000;
constexpr int kSearchResults = 20;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

// The foundings that the server answered, as their kept answers hold them: the founder, the alliance, its name and its
// first size, with the order of the answer.
#define TSR_FOUNDINGS                                                                                                \
    "SELECT player, json_extract(reply, '$.alliance_guid') AS alliance, json_extract(reply, '$.alliance_name') AS "  \
    "name, json_extract(reply, '$.alliance_max_size') AS size, rowid AS kept FROM spend_requests WHERE route = "     \
    "'alliance/create' AND typeof(reply) = 'text' AND json_valid(reply) AND json_extract(reply, '$.result_type') = " \
    "'Success' AND json_type(reply, '$.alliance_guid') = 'text' AND typeof(player) = 'text'"

// The row of an alliance's founder, as SQL over a row of `alliance_members`: one that joined the alliance at its
// founding, as the founding's kept answer tells (an answer kept before answers told when holds none). One of them
// that names another player than the founder is damaged where the founder is in no alliance and never left this one,
// and the founder kept beside it (`alliance_founders`) is not the row's player: a player who joined in the founding's
// millisecond keeps their row once she has left it, as each departure is kept.
#define TSR_FOUNDING_ROW_OF_ANOTHER                                                                                  \
    "EXISTS (SELECT 1 FROM spend_requests f WHERE f.route = 'alliance/create' AND typeof(f.reply) = 'text' AND "     \
    "json_valid(f.reply) AND json_extract(f.reply, '$.result_type') = 'Success' AND json_extract(f.reply, "          \
    "'$.alliance_guid') = alliance_members.alliance AND json_type(f.reply, '$.founder_joined_at') = 'integer' AND "  \
    "json_extract(f.reply, '$.founder_joined_at') = alliance_members.joined_at AND f.player IS NOT "                 \
    "alliance_members.player AND EXISTS (SELECT 1 FROM players p WHERE p.guid = f.player) AND NOT EXISTS (SELECT 1 " \
    "FROM alliance_members o WHERE o.player = f.player) AND NOT EXISTS (SELECT 1 FROM alliance_departures d WHERE "  \
    "d.player = f.player AND d.alliance = alliance_members.alliance) AND NOT EXISTS (SELECT 1 FROM "                 \
    "alliance_founders w WHERE w.alliance = alliance_members.alliance AND w.player = alliance_members.player))"

// The founder of a kept founder's row, as SQL over a row of `alliance_founders`, where the founding's answer and the
// member row that joined at it both name another player than the row's: that player; else no row.
#define TSR_FOUNDER_OF_ANSWER_AND_ROW                                                                                \
    "SELECT f.player FROM spend_requests f JOIN alliance_members m ON m.player = f.player AND m.alliance = "         \
    "alliance_founders.alliance WHERE f.route = 'alliance/create' AND typeof(f.reply) = 'text' AND "                 \
    "json_valid(f.reply) AND json_extract(f.reply, '$.result_type') = 'Success' AND json_extract(f.reply, "          \
    "'$.alliance_guid') = alliance_founders.alliance AND json_type(f.reply, '$.founder_joined_at') = 'integer' AND " \
    "m.joined_at = json_extract(f.reply, '$.founder_joined_at') AND f.player IS NOT alliance_founders.player LIMIT 1"

// An alliance whose members name it and whose row is there under a damaged guid: the row that has the name of its
// latest chat message or offensive and that no member names, which is theirs again.
void RestoreAlliance(Call& call, const Json& guid) {
    RestoreMadeUpAlliance(call, guid);
    call.db.Execute(
        "UPDATE OR IGNORE alliances SET guid = ?1 WHERE rowid = (SELECT a.rowid FROM alliances a WHERE "
        "typeof(a.name) = 'text' AND casefold(a.name) = casefold((SELECT coalesce((SELECT json_extract(body, "
        "'$.alliance_name') FROM chat_messages WHERE typeof(body) = 'text' AND json_valid(body) AND "
        "json_extract(body, '$.alliance_guid') = ?1 AND json_type(body, '$.alliance_name') = 'text' ORDER BY token "
        "DESC LIMIT 1), (SELECT alliance_name FROM war_offensives WHERE alliance = ?1 AND typeof(alliance_name) = "
        "'text' ORDER BY rowid DESC LIMIT 1)))) AND NOT EXISTS (SELECT 1 FROM alliance_members WHERE alliance = "
        "a.guid)) AND NOT EXISTS (SELECT 1 FROM alliances WHERE guid = ?1)",
        {guid});
}

// An alliance that its members name and that is not there, or whose row is damaged, is rebuilt: its row under a
// damaged guid where that is there, else under the name that its latest chat message or offensive gave it, unless
// another alliance has it now; it is private, as is its purchase type, until its admins choose again, so that nobody
// joins or sees what its members did not let them. One that the server made up is rebuilt from its content, as it
// was written.
const Table kAlliances(
    "CREATE TABLE IF NOT EXISTS alliances (guid TEXT PRIMARY KEY, name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
    "type TEXT NOT NULL, purchase_type TEXT NOT NULL)",
    {.oneOf = {{"type", {"Public", "Private"}}, {"purchase_type", {"PurchasesPublic", "PurchasesPrivate"}}},
     .rebuild = "UPDATE OR IGNORE alliances SET name = CASE WHEN typeof(name) = 'text' THEN name ELSE (SELECT "
                "known.name FROM (SELECT coalesce((SELECT json_extract(body, '$.alliance_name') FROM chat_messages "
                "WHERE typeof(body) = 'text' AND json_valid(body) AND json_extract(body, '$.alliance_guid') = "
                "alliances.guid AND json_type(body, '$.alliance_name') = 'text' ORDER BY token DESC LIMIT 1), (SELECT "
                "alliance_name FROM war_offensives WHERE alliance = alliances.guid AND typeof(alliance_name) = 'text' "
                "ORDER BY rowid DESC LIMIT 1), (SELECT f.name FROM (" TSR_FOUNDINGS ") f WHERE f.alliance = "
                "alliances.guid AND typeof(f.name) = 'text' ORDER BY f.kept DESC LIMIT 1)) AS name) AS known WHERE NOT "
                "EXISTS (SELECT 1 FROM alliances o WHERE "
                "casefold(o.name) = casefold(known.name) AND o.rowid <> alliances.rowid)) END, type = CASE WHEN type "
                "IN ('Public', 'Private') THEN type ELSE 'Private' END, purchase_type = CASE WHEN purchase_type IN "
                "('PurchasesPublic', 'PurchasesPrivate') THEN purchase_type ELSE 'PurchasesPrivate' END WHERE rowid = "
                "?",
     .rebuildInCode = RebuildMadeUpAlliance,
     .restore = "INSERT OR IGNORE INTO alliances SELECT ?1, known.name, 'Private', 'PurchasesPrivate' FROM (SELECT "
                "coalesce((SELECT json_extract(body, '$.alliance_name') FROM chat_messages WHERE typeof(body) = "
                "'text' AND json_valid(body) AND json_extract(body, '$.alliance_guid') = ?1 AND json_type(body, "
                "'$.alliance_name') = 'text' ORDER BY token DESC LIMIT 1), (SELECT alliance_name FROM war_offensives "
                "WHERE alliance = ?1 AND typeof(alliance_name) = 'text' ORDER BY rowid DESC LIMIT 1), (SELECT f.name "
                "FROM (" TSR_FOUNDINGS ") f WHERE f.alliance = ?1 AND typeof(f.name) = 'text' ORDER BY f.kept DESC "
                "LIMIT 1)) AS name) AS known WHERE known.name IS NOT NULL AND NOT EXISTS (SELECT 1 FROM alliances "
                "WHERE casefold(name) = "
                "casefold(known.name))",
     .restoreInCode = RestoreAlliance,
     .told = true});
// Each alliance's founder, kept beside the founding's answer and the founder's member row: of the three, the one that
// names another player than the two others do is damaged, and names theirs again.
const Table kFounders(
    "CREATE TABLE IF NOT EXISTS alliance_founders (alliance TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES "
    "players)",
    {.names = {{"alliance", "alliances", "guid"}},
     .known = {{"player", "NOT EXISTS (" TSR_FOUNDER_OF_ANSWER_AND_ROW ")"}},
     .rebuild = "UPDATE OR IGNORE alliance_founders SET player = coalesce((" TSR_FOUNDER_OF_ANSWER_AND_ROW
                "), player) WHERE rowid = ?",
     .told = true});
#undef TSR_FOUNDER_OF_ANSWER_AND_ROW
// A player is in one alliance at most, as an applicant, a member or an admin.
// Members joined in the order of their rows, as a join replaces the row: a damaged joining time is rebuilt as late as
// the member before's, which keeps their place in the list, and a damaged role as an admin's when the alliance has no
// other admin to lead it, else a full member's.
// A member whose player or alliance is damaged, or names one that is not there, takes it from the alliance's chat: the
// latest writer in the alliance who is a player of no alliance, or the alliance in whose chat the player wrote last;
// else from the foundings answered: the alliance's founder, if in no alliance, or the alliance that the player founded;
// else the alliance of the player's request for team-ups, or of the latest war offensive that they were matched in.
void RebuildMember(Call& call, const Json& rowid) {
    call.db.Execute(
        "UPDATE OR IGNORE alliance_members SET player = (SELECT f.player FROM spend_requests f WHERE "
        "f.route = 'alliance/create' AND typeof(f.reply) = 'text' AND json_valid(f.reply) AND "
        "json_extract(f.reply, '$.result_type') = 'Success' AND json_extract(f.reply, '$.alliance_guid') = "
        "alliance_members.alliance AND json_extract(f.reply, '$.founder_joined_at') = "
        "alliance_members.joined_at ORDER BY f.rowid DESC LIMIT 1) WHERE rowid = ? AND "
        "typeof(joined_at) = 'integer' AND " TSR_FOUNDING_ROW_OF_ANOTHER,
        {rowid});
    call.db.Execute(
        "UPDATE OR IGNORE alliance_members SET player = coalesce((SELECT json_extract(m.body, '$.player_guid') FROM "
        "chat_messages m WHERE typeof(m.body) = 'text' AND json_valid(m.body) AND json_extract(m.body, "
        "'$.alliance_guid') = alliance_members.alliance AND json_type(m.body, '$.player_guid') = 'text' AND EXISTS "
        "(SELECT 1 FROM players p WHERE p.guid = json_extract(m.body, '$.player_guid')) AND NOT EXISTS (SELECT 1 FROM "
        "alliance_members o WHERE o.player = json_extract(m.body, '$.player_guid')) ORDER BY m.token DESC LIMIT 1), "
        "(SELECT f.player FROM (" TSR_FOUNDINGS
        ") f WHERE f.alliance = alliance_members.alliance AND EXISTS (SELECT 1 "
        "FROM players p WHERE p.guid = f.player) AND NOT EXISTS (SELECT 1 FROM alliance_members o WHERE o.player = "
        "f.player) ORDER BY f.kept DESC LIMIT 1), player) WHERE rowid = ? AND NOT (typeof(player) = 'text' AND EXISTS "
        "(SELECT 1 FROM players p WHERE p.guid = "
        "alliance_members.player))",
        {rowid});
    call.db.Execute(
        "UPDATE OR IGNORE alliance_members SET alliance = coalesce((SELECT json_extract(m.body, '$.alliance_guid') "
        "FROM chat_messages m WHERE typeof(m.body) = 'text' AND json_valid(m.body) AND json_extract(m.body, "
        "'$.player_guid') = alliance_members.player AND json_type(m.body, '$.alliance_guid') = 'text' AND EXISTS "
        "(SELECT 1 FROM alliances a WHERE a.guid = json_extract(m.body, '$.alliance_guid')) ORDER BY m.token DESC "
        "LIMIT 1), (SELECT f.alliance FROM (" TSR_FOUNDINGS
        ") f WHERE f.player = alliance_members.player AND EXISTS "
        "(SELECT 1 FROM alliances a WHERE a.guid = f.alliance) ORDER BY f.kept DESC LIMIT 1), (SELECT t.alliance FROM "
        "team_up_requests t WHERE t.player = alliance_members.player AND EXISTS (SELECT 1 FROM alliances a WHERE "
        "a.guid = t.alliance)), (SELECT o.alliance FROM war_offensives o WHERE typeof(o.players) = 'text' AND "
        "json_valid(o.players) AND EXISTS (SELECT 1 FROM json_each(o.players) p WHERE p.value = "
        "alliance_members.player) AND EXISTS (SELECT 1 FROM alliances a WHERE a.guid = o.alliance) ORDER BY o.rowid "
        "DESC LIMIT 1), alliance) WHERE rowid = "
        "? AND NOT (typeof(alliance) = 'text' AND EXISTS (SELECT 1 FROM alliances a "
        "WHERE a.guid = alliance_members.alliance))",
        {rowid});
}

// An alliance that has no member left is one whose rows are lost, as the last to leave takes it away: its founder, in
// no alliance now, is its admin again.
int PutBackFounders(Call& call) {
    call.db.Execute(
        "INSERT OR IGNORE INTO alliance_members SELECT f.player, f.alliance, 'Admin', mending_now() FROM "
        "(" TSR_FOUNDINGS
        ") f WHERE EXISTS (SELECT 1 FROM alliances a WHERE a.guid = f.alliance) AND EXISTS (SELECT 1 FROM players p "
        "WHERE p.guid = f.player) AND NOT EXISTS (SELECT 1 FROM alliance_members m WHERE m.alliance = f.alliance OR "
        "m.player = f.player) AND f.kept = (SELECT max(o.kept) FROM (" TSR_FOUNDINGS
        ") o WHERE o.alliance = "
        "f.alliance)");
    return call.db.QueryOne("SELECT changes() AS n")["n"].AsInt();
}

const Table kMembers(
    "CREATE TABLE IF NOT EXISTS alliance_members (player TEXT PRIMARY KEY REFERENCES players, alliance TEXT NOT NULL "
    "REFERENCES alliances, role TEXT NOT NULL, joined_at INTEGER NOT NULL)",
    {.oneOf = {{"role", {"Admin", "Member", "Applicant"}}},
     .known = {{"player", "NOT (" TSR_FOUNDING_ROW_OF_ANOTHER ")"}},
     .whole = {Table::UnixMilliseconds("joined_at")},
     .rebuild = "UPDATE OR IGNORE alliance_members SET joined_at = CASE WHEN typeof(joined_at) = 'integer' THEN "
                "joined_at ELSE coalesce((SELECT max(o.joined_at) FROM alliance_members o WHERE o.alliance = "
                "alliance_members.alliance AND o.rowid < alliance_members.rowid AND typeof(o.joined_at) = 'integer'), "
                "(SELECT min(o.joined_at) FROM alliance_members o WHERE o.alliance = alliance_members.alliance AND "
                "o.rowid > alliance_members.rowid AND typeof(o.joined_at) = 'integer'), (SELECT s.started FROM "
                "player_starts s WHERE s.player = alliance_members.player AND typeof(s.started) = 'integer'), 0) END, "
                "role = CASE WHEN role IN ('Admin', 'Member', 'Applicant') THEN role WHEN EXISTS (SELECT 1 FROM "
                "alliance_members o WHERE o.alliance = alliance_members.alliance AND o.rowid <> alliance_members.rowid "
                "AND o.role = 'Admin') THEN 'Member' ELSE 'Admin' END WHERE rowid = ?",
     .rebuildInCode = RebuildMember,
     .putBack = PutBackFounders,
     .told = true});
#undef TSR_FOUNDING_ROW_OF_ANOTHER
// A request for team-ups keeps its 8 hours: a damaged time is the start's, a damaged alliance the player's own, and
// damaged donors those who gave the player a team-up, so that the request stays made rather than open again.
const Table kRequests(
    "CREATE TABLE IF NOT EXISTS team_up_requests (player TEXT PRIMARY KEY REFERENCES players, alliance TEXT NOT "
    "NULL, created_at INTEGER NOT NULL, donors TEXT NOT NULL)",
    {.json = {{"donors", Table::Shape::Array}},
     .names = {{"alliance", "alliances", "guid"}},
     .whole = {Table::DoneAt("created_at")},
     .rebuild = "UPDATE OR IGNORE team_up_requests SET alliance = CASE WHEN typeof(alliance) = 'text' AND EXISTS "
                "(SELECT 1 FROM alliances a WHERE a.guid = team_up_requests.alliance) THEN alliance ELSE coalesce("
                "(SELECT m.alliance FROM alliance_members m WHERE m.player = team_up_requests.player AND "
                "typeof(m.alliance) = 'text'), alliance) END, donors = CASE WHEN typeof(donors) = 'text' AND "
                "json_valid(donors) AND json_type(donors) = 'array' AND NOT EXISTS (SELECT 1 FROM json_each(donors) "
                "WHERE type <> 'text') THEN donors ELSE (SELECT json_group_array(DISTINCT json_extract(g.gift, "
                "'$.giver_guid')) FROM team_up_gifts g WHERE g.recipient = team_up_requests.player AND typeof(g.gift) "
                "= 'text' AND json_valid(g.gift) AND json_type(g.gift, '$.giver_guid') = 'text') END WHERE rowid = ?",
     .told = true});
// A gift holds its own guid and its giver, who is among the donors of the recipient's request: a damaged guid, or one
// that is not the gift's, is the gift's, and a damaged recipient, or one not there, the player of the one request
// that the giver gave to. One whose delivery is in doubt is taken as delivered, so that it is never lent twice.
const Table kGifts(
    "CREATE TABLE IF NOT EXISTS team_up_gifts (guid TEXT PRIMARY KEY, recipient TEXT NOT NULL REFERENCES players, "
    "gift TEXT NOT NULL, delivered INTEGER NOT NULL DEFAULT 0)",
    {.json = {{"gift", Table::Shape::Object}},
     .known = {{"guid",
                "CASE WHEN typeof(gift) <> 'text' THEN 1 WHEN NOT json_valid(gift) THEN 1 WHEN json_type(gift, "
                "'$.guid') = 'text' THEN json_extract(gift, '$.guid') = guid ELSE 1 END"}},
     .whole = {Table::Claim("delivered")},
     .rebuild = "UPDATE OR IGNORE team_up_gifts SET "
                "guid = CASE WHEN json_type(gift, '$.guid') = 'text' AND json_extract(gift, '$.guid') <> '' THEN "
                "json_extract(gift, '$.guid') ELSE guid END, "
                "recipient = CASE WHEN typeof(recipient) = 'text' AND EXISTS (SELECT 1 FROM players p WHERE p.guid = "
                "team_up_gifts.recipient) THEN recipient ELSE coalesce((SELECT min(r.player) FROM team_up_requests r, "
                "json_each(CASE WHEN typeof(r.donors) = 'text' AND json_valid(r.donors) AND json_type(r.donors) = "
                "'array' THEN r.donors ELSE '[]' END) d WHERE d.value = json_extract(team_up_gifts.gift, "
                "'$.giver_guid') AND EXISTS (SELECT 1 FROM players p WHERE p.guid = r.player) HAVING count(DISTINCT "
                "r.player) = 1), "
                "recipient) END "
                "WHERE rowid = ? AND typeof(gift) = 'text' AND json_valid(gift) AND json_type(gift) = 'object'",
     .told = true});
// When each player last asked for team-ups, whichever alliance they asked in and whether they are in it still: the
// request's own row goes with its alliance when they leave, and the next request waits all the same.
const Table kAsked(
    "CREATE TABLE IF NOT EXISTS team_up_asked (player TEXT PRIMARY KEY REFERENCES players, asked_at INTEGER NOT NULL)",
    {.whole = {Table::DoneAt("asked_at")}, .told = true});
// When each player last left each alliance, or was removed from it by an admin (`removed`); the alliance may be gone
// since. One whose time is in doubt is taken as the start's, and one whose removal is in doubt as a removal.
const Table kDepartures(
    "CREATE TABLE IF NOT EXISTS alliance_departures (player TEXT NOT NULL REFERENCES players, alliance TEXT NOT NULL, "
    "left_at INTEGER NOT NULL, removed INTEGER NOT NULL, PRIMARY KEY (player, alliance))",
    {.whole = {Table::DoneAt("left_at"), {"removed", 0, 1, 1}}, .told = true});

// The largest size that the kept answers give the alliance: its founding's, and each enlargement that one of its
// members bought since; none when no founding of it is kept.
std::optional<int> SizeAnswered(Call& call, const Json& alliance) {
    const Json row = call.db.QueryOne(
        "SELECT max(coalesce((SELECT max(u.size) FROM (SELECT json_extract(s.reply, '$.new_max_size') AS size, s.rowid "
        "AS kept, s.player AS player FROM spend_requests s WHERE s.route = 'alliance/upgrade' AND typeof(s.reply) = "
        "'text' AND json_valid(s.reply) AND json_extract(s.reply, '$.result_type') = 'Success') u WHERE "
        "typeof(u.size) = 'integer' AND u.kept > f.kept AND u.player IN (SELECT m.player FROM alliance_members m WHERE "
        "m.alliance = f.alliance AND m.role <> 'Applicant')), 0), CASE WHEN typeof(f.size) = 'integer' THEN f.size "
        "ELSE 0 "
        "END) AS size FROM (" TSR_FOUNDINGS ") f WHERE f.alliance = ?",
        {alliance});
    if (row.IsNull() || !row["size"].IsInteger()) {
        return std::nullopt;
    }
    return std::clamp(row["size"].AsInt(), kStartingMaxMembers, kMaxMembers);
}

// The size that an alliance bought is rebuilt from the kept answers of its founding and enlargements; else it is in
// doubt, and is rebuilt as the largest size of the game's upgrade table (never past the largest that the server
// knows), so that no size is paid for twice; and never below the alliance's full members.
void RebuildSize(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT alliance, (SELECT count(*) FROM alliance_members m WHERE m.alliance = s.alliance AND m.role <> "
        "'Applicant') AS members FROM alliance_sizes s WHERE s.rowid = ? AND typeof(s.max_size) <> 'integer'",
        {rowid});
    if (row.IsNull()) {
        return;
    }
    const int least = std::max(kStartingMaxMembers, row["members"].AsInt());
    std::optional<int> size = SizeAnswered(call, row["alliance"]);
    if (size) {
        call.db.Execute("UPDATE alliance_sizes SET max_size = ? WHERE rowid = ?", {std::max(*size, least), rowid});
        return;
    }
    const Json* tuning = call.content.GameFile("settings/game.json");
    const Json levels = tuning ? (*tuning)["AllianceUpgrades"] : Json();
    for (size_t index = 0; index < levels.Size(); ++index) {
        const Json& levelSize = levels.At(index)["MaxSize"];
        if (levelSize.IsInteger() && levelSize.AsInt() >= least && levelSize.AsInt() <= kMaxMembers &&
            (!size || levelSize.AsInt() > *size)) {
            size = levelSize.AsInt();
        }
    }
    call.db.Execute("UPDATE alliance_sizes SET max_size = ? WHERE rowid = ?", {size.value_or(least), rowid});
}

// An alliance whose founding is kept and that has no size is given back the size that its answers hold.
int PutBackSizes(Call& call) {
    int count = 0;
    for (const Json& lost :
         call.db.Query("SELECT DISTINCT f.alliance AS alliance FROM (" TSR_FOUNDINGS
                       ") f WHERE EXISTS (SELECT 1 FROM alliances a WHERE a.guid = f.alliance) AND "
                       "NOT EXISTS (SELECT 1 FROM alliance_sizes s WHERE s.alliance = f.alliance)")) {
        const int members = call.db
                                .QueryOne(
                                    "SELECT count(*) AS n FROM alliance_members WHERE alliance = ? AND role <> "
                                    "'Applicant'",
                                    {lost["alliance"]})["n"]
                                .AsInt();
        call.db.Execute(
            "INSERT OR IGNORE INTO alliance_sizes VALUES (?, ?)",
            {lost["alliance"], std::max(SizeAnswered(call, lost["alliance"]).value_or(kStartingMaxMembers), members)});
        ++count;
    }
    return count;
}

// The size that an alliance bought, one that the game sells; one without a row keeps the old fixed size.
const Table kSizes(
    "CREATE TABLE IF NOT EXISTS alliance_sizes (alliance TEXT PRIMARY KEY REFERENCES alliances, max_size INTEGER NOT "
    "NULL)",
    {.whole = {{"max_size", kStartingMaxMembers, kMaxMembers}},
     .rebuildInCode = RebuildSize,
     .putBack = PutBackSizes,
     .told = true});
#undef TSR_FOUNDINGS
const Table kAlerts(
    "CREATE TABLE IF NOT EXISTS alliance_alerts (alliance TEXT NOT NULL, leaderboard TEXT NOT NULL, until INTEGER NOT "
    "NULL, PRIMARY KEY (alliance, leaderboard))",
    {.names = {{"alliance", "alliances", "guid"}},
     .known = {{"leaderboard", "known_event(leaderboard)"}},
     .whole = {Table::UnixMilliseconds("until")}});

// The caller's place in an alliance; an empty alliance when they have none.
struct Membership {
    std::string alliance;
    std::string role;

    bool IsFull() const { return role == "Member" || role == "Admin"; }
    bool IsAdminOf(std::string_view guid) const { return role == "Admin" && alliance == guid; }
};

Membership MembershipOf(Call& call, std::string_view player) {
    const Json row = call.db.QueryOne("SELECT alliance, role FROM alliance_members WHERE player = ?", {player});
    return row.IsNull() ? Membership{} : Membership{row["alliance"].Text(), row["role"].Text()};
}

int MaxSizeOf(Call& call, std::string_view guid) {
    const Json row = call.db.QueryOne("SELECT max_size FROM alliance_sizes WHERE alliance = ?", {guid});
    return row.IsNull() ? kMaxMembers : row["max_size"].AsInt();
}

Json AllianceJson(Call& call, std::string_view guid) {
    const Json row = call.db.QueryOne("SELECT * FROM alliances WHERE guid = ?", {guid});
    if (row.IsNull()) {
        return Json::Object();
    }
    Json members = Json::Array();
    Json applicants = Json::Array();
    for (const Json& member : call.db.Query(
             "SELECT m.player AS guid, coalesce(p.name, '') AS name, m.role AS role, max(m.joined_at, "
             "coalesce((SELECT last_played FROM player_plays WHERE player = m.player), 0)) AS played FROM "
             "alliance_members m JOIN players p ON p.guid = m.player WHERE m.alliance = ? ORDER BY m.joined_at, "
             "m.rowid",
             {guid})) {
        Json entry =
            Json::Object({{"name", member["name"]},
                          {"guid", member["guid"]},
                          {"role", member["role"]},
                          {"last_played", DateTime::FromUnixMilliseconds(member["played"].AsInt64()).ToIsoString()}});
        (member["role"].Text() == "Applicant" ? applicants : members).Add(entry);
    }
    return Json::Object({{"alliance_name", row["name"]},
                         {"alliance_guid", row["guid"]},
                         {"alliance_max_size", MaxSizeOf(call, guid)},
                         {"alliance_members", members},
                         {"alliance_applicants", applicants},
                         {"alliance_type", row["type"]},
                         {"alliance_purchase_type", row["purchase_type"]}});
}

int FullMemberCount(Call& call, std::string_view guid) {
    return call.db
        .QueryOne("SELECT count(*) AS n FROM alliance_members WHERE alliance = ? AND role != 'Applicant'", {guid})["n"]
        .AsInt();
}

bool Exists(Call& call, std::string_view guid) {
    return !call.db.QueryOne("SELECT 1 FROM alliances WHERE guid = ?", {guid}).IsNull();
}

std::string EnumField(const Call& call, const std::string& field, std::initializer_list<std::string_view> names) {
    const std::string& value = call.Field(field);
    for (const std::string_view name : names) {
        if (EqualsIgnoreCase(value, name)) {
            return std::string(name);
        }
    }
    throw Refusal(kBadRequest, fmt::format("The {} is not one that the server knows.", field));
}

Reply ResultReply(std::string_view result, Json extra = Json::Object()) {
    extra.Set("result_type", result);
    return extra;
}

// The alliances' routes refuse within a reply of 200, by its result: the reason is the result's name.
Reply RefusedAsResult(std::string_view reason) {
    return ResultReply(reason);
}

void Enter(Call& call, const Player& player, std::string_view alliance, std::string_view role) {
    call.db.Execute("INSERT OR REPLACE INTO alliance_members VALUES (?, ?, ?, ?)",
                    {player.guid, alliance, role, call.now.ToUnixMilliseconds()});
}

// Leaving also drops the player's request for a team-up, and an alliance that nobody is left in.
void Remove(Call& call, std::string_view player, std::string_view alliance) {
    call.db.Execute("DELETE FROM alliance_members WHERE player = ?", {player});
    call.db.Execute("DELETE FROM team_up_requests WHERE player = ?", {player});
    if (call.db.QueryOne("SELECT 1 FROM alliance_members WHERE alliance = ?", {alliance}).IsNull()) {
        call.db.Execute("DELETE FROM alliance_alerts WHERE alliance = ?", {alliance});
        call.db.Execute("DELETE FROM alliance_sizes WHERE alliance = ?", {alliance});
        call.db.Execute("DELETE FROM alliance_founders WHERE alliance = ?", {alliance});
        call.db.Execute("DELETE FROM alliances WHERE guid = ?", {alliance});
    }
}

// Keeps when the player left the alliance, or was removed from it, for the wait before they join again.
void Depart(Call& call, std::string_view player, std::string_view alliance, bool removed) {
    call.db.Execute("INSERT OR REPLACE INTO alliance_departures VALUES (?, ?, ?, ?)",
                    {player, alliance, call.now.ToUnixMilliseconds(), removed ? 1 : 0});
}

// An alliance's name is as long as the create field takes it (the game's settings AllianceMinNameLength and
// AllianceMaxNameLength), in UTF-16 units.
constexpr int kShortestAllianceName = 3;
constexpr int kLongestAllianceName = 20;

// A founding, which the game has paid for.
Reply Found(Call& call, const Player& player) {
    static const Regex kWellFormed(
        R"(\A[\p{L}\p{M}\p{N}\p{Extended_Pictographic}\p{Emoji_Modifier}\p{Regional_Indicator}\x{200D}\x{E0020}-\x{E007F} _.'’-]+\z)");
    const std::string name(Trim(call.Field("alliance_name")));
    const std::string type = EnumField(call, "alliance_type", {"Public", "Private"});
    const Membership current = MembershipOf(call, player.guid);
    if (current.IsFull()) {
        // Its admin is told which alliance they are in: a founding of an older game, sent again with no id of its own
        // after its answer was lost, finds the alliance that it made.
        const Json own = call.db.QueryOne("SELECT name, type FROM alliances WHERE guid = ?", {current.alliance});
        if (current.role != "Admin" || own.IsNull()) {
            return ResultReply("FailedAlreadyInAlliance");
        }
        return ResultReply("FailedAlreadyInAlliance",
                           Json::Object({{"alliance_name", own["name"]},
                                         {"alliance_guid", current.alliance},
                                         {"alliance_max_size", MaxSizeOf(call, current.alliance)},
                                         {"alliance_type", own["type"]}}));
    }
    const int length = Utf16Length(name);
    if (length < kShortestAllianceName || length > kLongestAllianceName || !kWellFormed.IsMatch(name)) {
        return ResultReply("FailedNameFilter");
    }
    if (!call.db.QueryOne("SELECT 1 FROM alliances WHERE casefold(name) = casefold(?)", {name}).IsNull()) {
        return ResultReply("FailedNameTaken");
    }
    const std::string guid = Guid::New().ToString();
    call.db.Execute("INSERT INTO alliances VALUES (?, ?, ?, 'PurchasesPrivate')", {guid, name, type});
    call.db.Execute("INSERT OR REPLACE INTO alliance_sizes VALUES (?, ?)", {guid, kStartingMaxMembers});
    Enter(call, player, guid, "Admin");
    call.db.Execute("INSERT OR REPLACE INTO alliance_founders VALUES (?, ?)", {guid, player.guid});
    // Kept with the founding's id, the answer tells which member row is the founder's.
    return ResultReply("Success", Json::Object({{"alliance_name", name},
                                                {"alliance_guid", guid},
                                                {"alliance_max_size", kStartingMaxMembers},
                                                {"alliance_type", type},
                                                {"founder_joined_at", call.now.ToUnixMilliseconds()}}));
}

// A founding that a save holds as waiting was carried out when its player is the admin of an alliance of its name whose
// founding no kept answer tells of (another device of the account may have founded it): its answer is the alliance as
// it stands.
const HeldSpend kHeldFounding("AllianceCreateRequest", "alliance/create",
                              [](Call& call, const Json& player, const Json& pending) -> std::optional<Json> {
                                  if (!pending["Name"].IsText()) {
                                      return std::nullopt;
                                  }
                                  const Json own = call.db.QueryOne(
                                      "SELECT a.guid AS guid, a.name AS name, a.type AS type, m.joined_at AS "
                                      "joined_at FROM alliance_members m "
                                      "JOIN alliances a ON a.guid = m.alliance WHERE m.player = ? AND m.role = "
                                      "'Admin' AND casefold(a.name) = casefold(?) AND NOT EXISTS (SELECT 1 FROM "
                                      "spend_requests s WHERE s.route = 'alliance/create' AND typeof(s.reply) = "
                                      "'text' AND json_valid(s.reply) AND json_extract(s.reply, '$.result_type') = "
                                      "'Success' AND json_extract(s.reply, '$.alliance_guid') = a.guid)",
                                      {player, std::string(Trim(pending["Name"].Text()))});
                                  if (own.IsNull()) {
                                      return std::nullopt;
                                  }
                                  return Json::Object({{"alliance_name", own["name"]},
                                                       {"alliance_guid", own["guid"]},
                                                       {"alliance_max_size", MaxSizeOf(call, own["guid"].Text())},
                                                       {"alliance_type", own["type"]},
                                                       {"founder_joined_at", own["joined_at"]},
                                                       {"result_type", "Success"}});
                              });

const Route kCreate("POST", "/v3/alliance/create/", RefusedAsResult, [](Call& call) -> Reply {
    const Player player = Caller(call);
    return AnswerSpend(call, player.guid, "alliance/create", SpendIdOf(call), [&] { return Found(call, player); });
});

const Route kJoin("POST", "/v3/alliance/{}/join/", RefusedAsResult, [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::string& guid = call.Segment(0);
    const Json row = call.db.QueryOne("SELECT type FROM alliances WHERE guid = ?", {guid});
    if (row.IsNull()) {
        return ResultReply("FailedNotFound");
    }
    const Membership current = MembershipOf(call, player.guid);
    if (current.IsFull()) {
        return ResultReply("FailedAlreadyInAlliance");
    }
    const int64_t now = call.now.ToUnixMilliseconds();
    // A departure stamped past the clock was made with the clock ahead of this one: it counts as made now, so that the
    // wait to join runs its own length from now at the most.
    call.db.Execute("UPDATE alliance_departures SET left_at = ?2 WHERE player = ?1 AND left_at > ?2",
                    {player.guid, now});
    if (!call.db
             .QueryOne("SELECT 1 FROM alliance_departures WHERE player = ? AND alliance = ? AND removed = 1 AND "
                       "left_at + ? > ?",
                       {player.guid, guid, kJoinWaitAfterRemovalMs, now})
             .IsNull()) {
        return ResultReply("FailedCooldownKicked");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM alliance_departures WHERE player = ? AND removed = 0 AND left_at + ? > ?",
                       {player.guid, kJoinWaitAfterLeavingMs, now})
             .IsNull()) {
        return ResultReply("FailedCooldown");
    }
    if (FullMemberCount(call, guid) >= MaxSizeOf(call, guid)) {
        return ResultReply("FailedAllianceFull");
    }
    Enter(call, player, guid, row["type"].Text() == "Public" ? "Member" : "Applicant");
    return ResultReply("Success", Json::Object({{"alliance", AllianceJson(call, guid)}}));
});

const Route kLeave("POST", "/v3/alliance/{}/leave/", RefusedAsResult, [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::string& guid = call.Segment(0);
    const Membership current = MembershipOf(call, player.guid);
    if (!Exists(call, guid)) {
        return ResultReply("FailedNotFound");
    }
    if (current.alliance != guid) {
        return ResultReply("FailedNotInAlliance");
    }
    const int admins =
        call.db
            .QueryOne("SELECT count(*) AS n FROM alliance_members WHERE alliance = ? AND role = 'Admin'", {guid})["n"]
            .AsInt();
    if (current.role == "Admin" && admins == 1 && FullMemberCount(call, guid) > 1) {
        return ResultReply("FailedNoAdmins");
    }
    Remove(call, player.guid, guid);
    Depart(call, player.guid, guid, false);
    return ResultReply("Success");
});

// What an admin may do to another player of the alliance.
Reply Administer(Call& call, std::string_view fromRole, void (*change)(Call&, std::string_view player)) {
    const Player player = Caller(call);
    const std::string& guid = call.Segment(0);
    const std::string& target = call.Segment(1);
    if (!Exists(call, guid)) {
        return ResultReply("FailedNotFound");
    }
    if (!MembershipOf(call, player.guid).IsAdminOf(guid) || target == player.guid) {
        return ResultReply("FailedPermissionDenied");
    }
    const Membership theirs = MembershipOf(call, target);
    if (theirs.alliance != guid || (!fromRole.empty() && theirs.role != fromRole)) {
        return ResultReply("FailedNotFound");
    }
    if (theirs.role == "Admin") {
        return ResultReply("FailedPermissionDenied");
    }
    change(call, target);
    return ResultReply("Success", Json::Object({{"alliance", AllianceJson(call, guid)}}));
}

const Route kKick("POST", "/v3/alliance/{}/player/{}/kick/", RefusedAsResult, [](Call& call) -> Reply {
    return Administer(call, "", [](Call& inner, std::string_view target) {
        Remove(inner, target, inner.Segment(0));
        Depart(inner, target, inner.Segment(0), true);
    });
});

const Route kPromote("POST", "/v3/alliance/{}/player/{}/promote/", RefusedAsResult, [](Call& call) -> Reply {
    return Administer(call, "Member", [](Call& inner, std::string_view target) {
        inner.db.Execute("UPDATE alliance_members SET role = 'Admin' WHERE player = ?", {target});
    });
});

const Route kApprove("POST", "/v3/alliance/{}/player/{}/approve/", RefusedAsResult, [](Call& call) -> Reply {
    const bool approved = EqualsIgnoreCase(call.Field("approved"), "true");
    if (approved && FullMemberCount(call, call.Segment(0)) >= MaxSizeOf(call, call.Segment(0))) {
        return ResultReply("FailedError");
    }
    return Administer(call, "Applicant",
                      approved ? +[](Call& inner, std::string_view target) {
                          inner.db.Execute("UPDATE alliance_members SET role = 'Member' WHERE player = ?", {target});
                      }
                               : +[](Call& inner, std::string_view target) { Remove(inner, target, inner.Segment(0)); });
});

Reply ChangeSetting(Call& call, Sql update, const std::string& field, std::initializer_list<std::string_view> names,
                    std::string_view replyKey) {
    const Player player = Caller(call);
    const std::string& guid = call.Segment(0);
    if (!Exists(call, guid)) {
        return ResultReply("FailedNotFound");
    }
    if (!MembershipOf(call, player.guid).IsAdminOf(guid)) {
        return ResultReply("FailedPermissionDenied");
    }
    const std::string value = EnumField(call, field, names);
    call.db.Execute(update, {value, guid});
    Json reply = Json::Object();
    reply.Set(replyKey, value);
    if (replyKey == "new_purchase_type") {
        reply.Set("from_player_name", player.name);
        reply.Set("alliance_message", "");
        reply.Set("loc_replacements", Json::Object({{"${PlayerName}", player.name}}));
    }
    return ResultReply("Success", reply);
}

const Route kType("POST", "/v3/alliance/{}/type/", RefusedAsResult, [](Call& call) -> Reply {
    return ChangeSetting(call, "UPDATE alliances SET type = ? WHERE guid = ?", "new_type", {"Public", "Private"},
                         "new_type");
});

const Route kPurchaseType("POST", "/v3/alliance/{}/purchase_type/", RefusedAsResult, [](Call& call) -> Reply {
    return ChangeSetting(call, "UPDATE alliances SET purchase_type = ? WHERE guid = ?", "new_purchase_type",
                         {"PurchasesPublic", "PurchasesPrivate"}, "new_purchase_type");
});

// An admin buys room for more members. The game keeps the price table and spends the price; the server only lets an
// alliance grow, and never past the largest size that it knows: a size that the alliance has reached already, by this
// admin's enlargement or another's, is refused.
Reply Enlarge(Call& call, const Player& player) {
    const std::string& guid = call.Segment(0);
    if (!Exists(call, guid)) {
        return ResultReply("FailedNotFound");
    }
    if (!MembershipOf(call, player.guid).IsAdminOf(guid)) {
        return ResultReply("FailedPermissionDenied");
    }
    int wanted = 0;
    try {
        wanted = std::stoi(call.Field("new_max_size"));
    } catch (const std::exception&) {
        throw Refusal(kBadRequest, "The new size is not a number.");
    }
    const int current = MaxSizeOf(call, guid);
    if (wanted <= current || wanted > kMaxMembers) {
        return ResultReply("FailedError", Json::Object({{"new_max_size", current}}));
    }
    call.db.Execute("INSERT OR REPLACE INTO alliance_sizes VALUES (?, ?)", {guid, wanted});
    return ResultReply("Success", Json::Object({{"new_max_size", wanted}}));
}

// An enlargement that a save holds as waiting was carried out when its player is an admin of its alliance and the
// alliance has reached its size, and no kept answer of another enlargement by one of its members bought that size:
// that is taken as its own, and one that another bought is carried out when it comes, refused, so that each size is
// paid for once.
const HeldSpend kHeldEnlargement("AllianceUpgradeRequest", "alliance/upgrade",
                                 [](Call& call, const Json& player, const Json& pending) -> std::optional<Json> {
                                     if (!pending["Alliance"].IsText() || !pending["MaxSize"].IsInteger()) {
                                         return std::nullopt;
                                     }
                                     const std::string& alliance = pending["Alliance"].Text();
                                     if (!MembershipOf(call, player.AsText()).IsAdminOf(alliance) ||
                                         MaxSizeOf(call, alliance) < pending["MaxSize"].AsInt64()) {
                                         return std::nullopt;
                                     }
                                     if (!call.db
                                              .QueryOne(
                                                  "SELECT 1 FROM spend_requests s JOIN alliance_members m ON m.player "
                                                  "= s.player AND m.alliance = ? AND m.role <> 'Applicant' WHERE "
                                                  "s.route = 'alliance/upgrade' AND typeof(s.reply) = 'text' AND "
                                                  "json_valid(s.reply) AND json_extract(s.reply, '$.result_type') = "
                                                  "'Success' AND json_extract(s.reply, '$.new_max_size') = ?",
                                                  {alliance, pending["MaxSize"]})
                                              .IsNull()) {
                                         return std::nullopt;
                                     }
                                     return Json::Object(
                                         {{"new_max_size", pending["MaxSize"]}, {"result_type", "Success"}});
                                 });

const Route kUpgrade("POST", "/v3/alliance/{}/upgrade/", RefusedAsResult, [](Call& call) -> Reply {
    const Player player = Caller(call);
    return AnswerSpend(call, player.guid, "alliance/upgrade", SpendIdOf(call), [&] { return Enlarge(call, player); });
});

// A VIP period that the player began from the streak offer without a purchase. The server only reports it: an alliance
// whose members see each other's purchases hears of it in its chat.
const Route kVIPStreakReward("POST", "/v3/vip/streak_reward_override/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    if (call.Field("item_id").empty()) {
        throw Refusal(kBadRequest, "The item_id is empty.");
    }
    Json reply = Json::Object({{"is_valid", true},
                               {"alliance_message", ""},
                               {"from_player_name", player.name},
                               {"loc_replacements", Json::Object()}});
    const Membership membership = MembershipOf(call, player.guid);
    if (membership.IsFull() &&
        call.db.QueryOne("SELECT purchase_type FROM alliances WHERE guid = ?", {membership.alliance})["purchase_type"]
                .AsText() == "PurchasesPublic") {
        reply.Set("alliance_message", "UI_AllianceChat_VIPStreakReward");
        reply.Set("loc_replacements", Json::Object({{"${PlayerName}", player.name}}));
    }
    return reply;
});

Json SearchResults(Call& call, const std::vector<Json>& rows) {
    Json results = Json::Array();
    for (const Json& row : rows) {
        results.Add(Json::Object({{"alliance_name", row["name"]},
                                  {"alliance_guid", row["guid"]},
                                  {"alliance_size", FullMemberCount(call, row["guid"].Text())},
                                  {"alliance_max_size", MaxSizeOf(call, row["guid"].Text())},
                                  {"alliance_type", row["type"]}}));
    }
    return Json::Object({{"results", results}});
}

const Route kSearch("GET", "/v3/alliance/search/", [](Call& call) -> Reply {
    Caller(call);
    WriteMadeUpAlliances(call);
    const bool excludeFull = EqualsIgnoreCase(call.Field("ExcludeFull"), "true");
    const bool excludePrivate = EqualsIgnoreCase(call.Field("ExcludePrivate"), "true");
    std::vector<Json> rows;
    for (Json& row :
         call.db.Query("SELECT guid, name, type FROM alliances WHERE instr(casefold(name), casefold(?)) > 0 "
                       "ORDER BY name COLLATE unicode_nocase LIMIT 200",
                       {call.Field("q")})) {
        if ((excludePrivate && row["type"].Text() == "Private") ||
            (excludeFull && FullMemberCount(call, row["guid"].Text()) >= MaxSizeOf(call, row["guid"].Text())) ||
            static_cast<int>(rows.size()) >= kSearchResults) {
            continue;
        }
        rows.push_back(std::move(row));
    }
    return SearchResults(call, rows);
});

const Route kRandom("GET", "/v3/alliance/random/", [](Call& call) -> Reply {
    Caller(call);
    WriteMadeUpAlliances(call);
    std::vector<Json> rows;
    for (Json& row : call.db.Query("SELECT guid, name, type FROM alliances WHERE type = 'Public' ORDER BY random()")) {
        if (FullMemberCount(call, row["guid"].Text()) < MaxSizeOf(call, row["guid"].Text()) &&
            static_cast<int>(rows.size()) < kSearchResults) {
            rows.push_back(std::move(row));
        }
    }
    return SearchResults(call, rows);
});

const Route kOwn("GET", "/v3/alliance/player/get/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    return AllianceJson(call, MembershipOf(call, player.guid).alliance);
});

const Route kInfo("GET", "/v3/alliance/{}/info/", [](Call& call) -> Reply {
    Caller(call);
    WriteMadeUpAlliances(call);
    if (!Exists(call, call.Segment(0))) {
        if (std::optional<Json> opponent = WarOpponentAlliance(call, call.Segment(0))) {
            return std::move(*opponent);
        }
        throw Refusal(kNotFound, "There is no such alliance.");
    }
    return AllianceJson(call, call.Segment(0));
});

const Route kAlert("POST", "/v3/leaderboard/{}/alliance_alert/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Membership membership = MembershipOf(call, player.guid);
    if (!membership.IsFull()) {
        throw Refusal(kForbidden, "Only an alliance's members can call it to an event.");
    }
    const Json& leaderboard = RunningLeaderboard(call, call.Segment(0));
    const int64_t now = call.now.ToUnixMilliseconds();
    const Json until = call.db.QueryOne("SELECT until FROM alliance_alerts WHERE alliance = ? AND leaderboard = ?",
                                        {membership.alliance, leaderboard.At("guid")});
    int64_t disabledTill = until.IsNull() ? 0 : until["until"].AsInt64();
    if (disabledTill <= now) {
        disabledTill = now + kAlertIntervalMs;
        call.db.Execute("INSERT OR REPLACE INTO alliance_alerts VALUES (?, ?, ?)",
                        {membership.alliance, leaderboard.At("guid"), disabledTill});
    }
    return Json::Object({{"leaderboard_guid", leaderboard.At("guid")},
                         {"button_disabled_till_time", DateTime::FromUnixMilliseconds(disabledTill).ToIsoString()}});
});

// The members' lines on an event. Any player may read them: the game opens them from each alliance's line of the
// event's standings.
const Route kMemberScores("GET", "/v3/alliance/{}/leaderboard/{}/players/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::string& guid = call.Segment(0);
    WriteMadeUpAlliances(call);
    if (!Exists(call, guid)) {
        throw Refusal(kNotFound, "There is no such alliance.");
    }
    const std::optional<Json> leaderboard = FindLeaderboard(call, call.Segment(1));
    if (!leaderboard) {
        throw Refusal(kNotFound, "There is no such event.");
    }
    Json players = Json::Array();
    for (const Json& row : call.db.Query(
             "SELECT m.player AS guid, coalesce(p.name, '') AS name, m.role AS role FROM alliance_members m JOIN "
             "players p ON p.guid = m.player WHERE m.alliance = ? AND m.role != 'Applicant' ORDER BY m.rowid",
             {guid})) {
        // The game lists only lines of full members, which it knows by their role.
        Json line = PlayerLine(call, {row["guid"].Text(), row["name"].Text()}, *leaderboard);
        line.Set("alliance_role", row["role"]);
        players.Add(std::move(line));
    }
    return Json::Object({{"players", players},
                         {"leaderboard_guid", leaderboard->At("guid")},
                         {"current_player", PlayerLine(call, player, *leaderboard)}});
});

// The alliances of an event's players, by the sum of their members' scores.
std::vector<Json> AllianceStandings(Call& call, const Json& leaderboard) {
    WriteMadeUpAlliances(call);
    std::vector<Json> lines;
    for (const Json& row : call.db.Query(
             "SELECT a.guid AS guid, a.name AS name, sum(e.score) AS score FROM alliances a JOIN alliance_members m ON "
             "m.alliance = a.guid AND m.role != 'Applicant' JOIN event_entries e ON e.player = m.player AND "
             "e.leaderboard = ? GROUP BY a.guid ORDER BY score DESC, a.name",
             {leaderboard.At("guid")})) {
        lines.push_back(Json::Object({{"allianceName", row["name"]},
                                      {"allianceGuid", row["guid"]},
                                      {"standing", static_cast<int>(lines.size() + 1)},
                                      {"score", row["score"]}}));
    }
    return lines;
}

Reply AlliancePage(Call& call, const Json& leaderboard, size_t first, size_t count) {
    const std::vector<Json> lines = AllianceStandings(call, leaderboard);
    Json page = Json::Array();
    for (size_t i = first; i < lines.size() && i < first + count; ++i) {
        page.Add(lines[i]);
    }
    return Json::Object({{"alliances", page}, {"leaderboard_guid", leaderboard.At("guid")}});
}

Json KnownAllianceLeaderboard(Call& call) {
    std::optional<Json> leaderboard = FindLeaderboard(call, call.Segment(0));
    if (!leaderboard) {
        throw Refusal(kNotFound, "There is no such event.");
    }
    return std::move(*leaderboard);
}

const Route kAlliancePage("GET", "/v3/leaderboard/{}/alliances/offset/{}/limit/{}", [](Call& call) -> Reply {
    Caller(call);
    return AlliancePage(call, KnownAllianceLeaderboard(call), Call::Number(call.Segment(1), "offset"),
                        std::min(Call::Number(call.Segment(2), "limit"), 100));
});

const Route kAllianceNeighbors("GET", "/v3/leaderboard/{}/alliances/neighbors/limit/{}", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Json& leaderboard = KnownAllianceLeaderboard(call);
    const int count = std::min(Call::Number(call.Segment(1), "limit"), 100);
    const std::string own = MembershipOf(call, player.guid).alliance;
    const std::vector<Json> lines = AllianceStandings(call, leaderboard);
    const auto found =
        std::ranges::find_if(lines, [&](const Json& line) { return line["allianceGuid"].Text() == own; });
    const int index = found == lines.end() ? 0 : static_cast<int>(found - lines.begin());
    return AlliancePage(call, leaderboard, std::max(0, index - count / 2), count);
});

int DonationsPerRequest(Call& call) {
    const Json* tuning = call.content.GameFile("settings/game.json");
    const Json limit = tuning ? (*tuning)["MaxTeamUpDonationsPerRequest"] : Json();
    return limit.IsInteger() && limit.AsInt() > 0 ? limit.AsInt() : kDefaultDonationsPerRequest;
}

// A request's donors hold one entry for each team-up given, so that their count is the team-ups that it received.
int TeamUpsGiven(const Json& donors) {
    return static_cast<int>(donors.Size());
}

// The open requests of the player's alliance, newest first.
Json OpenRequests(Call& call, std::string_view alliance) {
    const int limit = DonationsPerRequest(call);
    Json requests = Json::Array();
    for (const Json& row : call.db.Query(
             "SELECT r.player AS guid, coalesce(p.name, '') AS name, r.created_at AS created, r.donors AS donors FROM "
             "team_up_requests r JOIN players p ON p.guid = r.player WHERE r.alliance = ? ORDER BY r.created_at DESC",
             {alliance})) {
        const int donations = TeamUpsGiven(Json::Parse(row["donors"].Text()));
        if (donations < limit) {
            requests.Add(Json::Object(
                {{"player_name", row["name"]},
                 {"player_guid", row["guid"]},
                 {"donation_count", donations},
                 {"created_at", DateTime::FromUnixMilliseconds(row["created"].AsInt64()).ToUnixMicroseconds()}}));
        }
    }
    return requests;
}

// A team-up as the recipient's game reads it: a hero's identifier, whole numbers and truth values under their keys,
// each of which may be left out. Anything else would break the reading of the whole reply that carries the gift.
bool IsWellFormedTeamUp(const Json& teamUp) {
    if (!teamUp.IsObject() || !teamUp["character"].IsText() || teamUp["character"].Text().empty()) {
        return false;
    }
    for (const char* key : {"ability_index", "ability_level", "character_effective_level"}) {
        const Json& value = teamUp[key];
        if (!value.IsNull() && !(value.IsInteger() && value.AsInt64() >= INT32_MIN && value.AsInt64() <= INT32_MAX)) {
            return false;
        }
    }
    return std::ranges::all_of(std::initializer_list<const char*>{"is_champion", "is_ascended"},
                               [&](const char* key) { return teamUp[key].IsNull() || teamUp[key].IsBool(); });
}

// Whether a team-up's hero is one that the game holds, at levels that the game can give it: the recipient's game can
// lend no other, and logs its absence as broken content; and a donor lends only a hero that play could have made.
bool IsHeroOfTheGame(Call& call, const Json& teamUp) {
    const std::optional<HeroLimits> limits = LimitsOfHero(call, teamUp["character"].Text());
    const auto within = [&](const char* key, int64_t lowest, int64_t highest) {
        const Json& value = teamUp[key];
        return value.IsNull() || (value.AsInt64() >= lowest && value.AsInt64() <= highest);
    };
    return limits && within("ability_index", 0, static_cast<int64_t>(limits->abilities) - 1) &&
           within("ability_level", 0, kHighestAbilityLevel) &&
           within("character_effective_level", 0, limits->effectiveLevels);
}

// The team-ups as the donor can lend them: each of a hero that the save they last uploaded holds, at no level above its
// own there, whatever the donation said. A donation with a hero that the save does not hold is refused whole.
Json LentByDonor(Call& call, std::string_view donor, const Json& teamUps) {
    Json lent = Json::Array();
    for (const Json& teamUp : teamUps.Items()) {
        const std::optional<HeldHero> held = HeldHeroOf(call, donor, teamUp["character"].Text());
        if (!held) {
            throw Refusal(kBadRequest, "A member lends only a hero that their save holds.");
        }
        Json own = teamUp;
        if (!teamUp["ability_level"].IsNull()) {
            const size_t slot = teamUp["ability_index"].IsNull() ? 0 : teamUp["ability_index"].AsInt();
            const int most = slot < held->abilityLevels.size() ? held->abilityLevels[slot] : 0;
            own.Set("ability_level", std::min(teamUp["ability_level"].AsInt(), most));
        }
        if (!teamUp["character_effective_level"].IsNull()) {
            own.Set("character_effective_level",
                    std::min(teamUp["character_effective_level"].AsInt(), held->effectiveLevel));
        }
        if (!teamUp["is_champion"].IsNull()) {
            own.Set("is_champion", teamUp["is_champion"].AsBool() && held->champion);
        }
        if (!teamUp["is_ascended"].IsNull()) {
            own.Set("is_ascended", teamUp["is_ascended"].AsBool() && held->ascended);
        }
        lent.Add(std::move(own));
    }
    return lent;
}

// The heroes whose team-ups the donor has given to the recipient's request, made then: a gift of no time that reads is
// taken as given to it.
std::set<std::string> HeroesLentTo(Call& call, std::string_view recipient, std::string_view donor,
                                   int64_t requestedAt) {
    std::set<std::string> heroes;
    for (const Json& row : call.db.Query("SELECT gift FROM team_up_gifts WHERE recipient = ? AND json_valid(gift) AND "
                                         "json_extract(gift, '$.giver_guid') = ?",
                                         {recipient, donor})) {
        const Json gift = Json::Parse(row["gift"].Text());
        const std::optional<DateTime> given =
            gift["created_at"].IsText() ? DateTime::Parse(gift["created_at"].Text()) : std::nullopt;
        if (!given || given->ToUnixMilliseconds() >= requestedAt) {
            heroes.insert(gift["team_up_data"]["character"].IsText() ? gift["team_up_data"]["character"].Text() : "");
        }
    }
    return heroes;
}

// One team-up of a donation: the donor joins the request's donors once more, and the gift waits for the recipient's
// game to take it.
void Give(Call& call, std::string_view recipient, std::string_view donor, std::string_view donorName,
          const Json& teamUp) {
    Json donors = Json::Parse(
        call.db.QueryOne("SELECT donors FROM team_up_requests WHERE player = ?", {recipient})["donors"].Text());
    donors.Add(donor);
    call.db.Execute("UPDATE team_up_requests SET donors = ? WHERE player = ?", {donors.Dump(), recipient});
    const std::string guid = Guid::New().ToString();
    call.db.Execute("INSERT INTO team_up_gifts (guid, recipient, gift) VALUES (?, ?, ?)",
                    {guid, recipient,
                     Json::Object({{"guid", guid},
                                   {"giver_name", donorName},
                                   {"giver_guid", donor},
                                   {"team_up_data", teamUp},
                                   {"created_at", call.now.ToIsoString()}})
                         .Dump()});
}

// In an alliance that the server makes up, its first made-up member who is still in it and has heroes answers a
// request at once: their highest-levelled hero's first ability, at that ability's level.
void AnswerFromMadeUpMember(Call& call, std::string_view alliance, std::string_view recipient) {
    for (const Json& madeUp : call.content.File("alliances").At("alliances").Items()) {
        if (madeUp.At("guid").Text() != alliance) {
            continue;
        }
        for (const Json& member : madeUp.At("members").Items()) {
            const std::string& guid = member.At("guid").Text();
            const Json roster = member["roster"];
            if (guid == recipient || !roster.IsArray() || roster.Size() == 0 ||
                call.db
                    .QueryOne("SELECT 1 FROM alliance_members WHERE player = ? AND alliance = ? AND role != "
                              "'Applicant'",
                              {guid, alliance})
                    .IsNull()) {
                continue;
            }
            const Json* best = nullptr;
            for (const Json& hero : roster.Items()) {
                if (!best || hero["effective_level"].AsInt() > (*best)["effective_level"].AsInt()) {
                    best = &hero;
                }
            }
            const Json levels = (*best)["ability_levels"];
            const int abilityLevel = levels.IsArray() && levels.Size() > 0 ? levels.At(0).AsInt() : 1;
            Give(call, recipient, guid, member.At("name").Text(),
                 Json::Object({{"character", (*best)["character_identifier"]},
                               {"ability_index", 0},
                               {"ability_level", abilityLevel},
                               {"character_effective_level", (*best)["effective_level"]},
                               {"is_champion", (*best)["is_champion"].IsBool() && (*best)["is_champion"].AsBool()},
                               {"is_ascended", false}}));
            return;
        }
    }
}

const Route kRequestTeamUp("POST", "/v3/team_up/request/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Membership membership = MembershipOf(call, player.guid);
    if (!membership.IsFull()) {
        return Json::Object({{"error", "error"}, {"team_up_requests", Json::Array()}});
    }
    // The player's own time, kept through leaving and joining again; a request of a database from before it counts too.
    // One stamped past the clock was made with the clock ahead of this one: it counts as made now, so that the next
    // waits its own 8 hours from now at the most.
    const int64_t now = call.now.ToUnixMilliseconds();
    call.db.Execute("UPDATE team_up_asked SET asked_at = ?2 WHERE player = ?1 AND asked_at > ?2", {player.guid, now});
    call.db.Execute("UPDATE team_up_requests SET created_at = ?2 WHERE player = ?1 AND created_at > ?2",
                    {player.guid, now});
    const Json asked = call.db.QueryOne(
        "SELECT max(coalesce((SELECT asked_at FROM team_up_asked WHERE player = ?1), 0), coalesce((SELECT created_at "
        "FROM team_up_requests WHERE player = ?1), 0)) AS at",
        {player.guid});
    // When the player may ask next, in microseconds as a request's time: the game offers no request before then.
    const auto askableAt = [](int64_t askedAt) {
        return DateTime::FromUnixMilliseconds(askedAt + kRequestIntervalMs).ToUnixMicroseconds();
    };
    if (asked["at"].AsInt64() + kRequestIntervalMs > now) {
        return Json::Object({{"error", "too_many_requests"},
                             {"team_up_requests", OpenRequests(call, membership.alliance)},
                             {"next_request_at", askableAt(asked["at"].AsInt64())}});
    }
    call.db.Execute("INSERT OR REPLACE INTO team_up_requests VALUES (?, ?, ?, '[]')",
                    {player.guid, membership.alliance, now});
    call.db.Execute("INSERT OR REPLACE INTO team_up_asked VALUES (?, ?)", {player.guid, now});
    AnswerFromMadeUpMember(call, membership.alliance, player.guid);
    return Json::Object({{"error", "none"},
                         {"team_up_requests", OpenRequests(call, membership.alliance)},
                         {"next_request_at", askableAt(now)}});
});

// A donation gives one team-up or several, each from another hero of the donor, as long as the request has room for all
// of them; a donation that does not fit changes nothing and tells how many the request may still receive.
const Route kSendTeamUp("POST", "/v3/team_up/send/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const Membership membership = MembershipOf(call, player.guid);
    const std::string& recipient = call.Field("gift_for_guid");
    const std::optional<Json> teamUps = Json::TryParse(call.Field("team_up_data"));
    if (!teamUps || !teamUps->IsArray() || teamUps->Size() == 0 ||
        !std::ranges::all_of(teamUps->Items(), [](const Json& teamUp) { return teamUp.IsObject(); })) {
        throw Refusal(kBadRequest, "A donation is a list of team-ups.");
    }
    if (!std::ranges::all_of(teamUps->Items(), IsWellFormedTeamUp)) {
        throw Refusal(kBadRequest, "A team-up names a hero, with whole numbers and truth values for the rest.");
    }
    if (!std::ranges::all_of(teamUps->Items(), [&](const Json& teamUp) { return IsHeroOfTheGame(call, teamUp); })) {
        throw Refusal(kBadRequest, "A team-up names a hero of the game, at levels that the game gives it.");
    }
    std::set<std::string> named;
    if (!std::ranges::all_of(teamUps->Items(),
                             [&](const Json& teamUp) { return named.insert(teamUp["character"].Text()).second; })) {
        throw Refusal(kBadRequest, "A donation lends each hero once.");
    }
    const Json lent = LentByDonor(call, player.guid, *teamUps);
    const auto answer = [&](std::string_view error, int remaining) -> Reply {
        return Json::Object({{"error", error},
                             {"remaining_slots", remaining},
                             {"team_up_requests", OpenRequests(call, membership.alliance)}});
    };
    const Json request =
        call.db.QueryOne("SELECT alliance, donors, created_at FROM team_up_requests WHERE player = ?", {recipient});
    if (!membership.IsFull() || recipient == player.guid) {
        return answer("error", 0);
    }
    if (request.IsNull() || request["alliance"].Text() != membership.alliance) {
        return answer("request_not_found", 0);
    }
    const int limit = DonationsPerRequest(call);
    const int given = TeamUpsGiven(Json::Parse(request["donors"].Text()));
    if (given >= limit) {
        return answer("request_already_satisfied", 0);
    }
    const int offered = static_cast<int>(teamUps->Size());
    if (given + offered > limit) {
        return answer("too_many_donations", limit - given);
    }
    // A hero is lent once to a request, as its donor's game keeps it on patrol: a donation sent again after a start
    // that lost the patrol, or from another device, gives nothing more, and names the heroes that are lent already.
    const std::set<std::string> heroes = HeroesLentTo(call, recipient, player.guid, request["created_at"].AsInt64());
    Json lentAlready = Json::Array();
    for (const Json& teamUp : lent.Items()) {
        if (heroes.contains(teamUp["character"].Text())) {
            lentAlready.Add(teamUp["character"]);
        }
    }
    if (lentAlready.Size() > 0) {
        Json refused = Json::Parse(answer("already_lent", limit - given).body);
        refused.Set("lent_already", lentAlready);
        return refused;
    }
    for (const Json& teamUp : lent.Items()) {
        Give(call, recipient, player.guid, player.name, teamUp);
    }
    return answer("none", limit - given - offered);
});

const ActivityPart kAlliance([](Call& call, const Player& player, Json& activity) {
    const Membership membership = MembershipOf(call, player.guid);
    activity.Set("has_alliance", true);
    activity.Set("alliance", AllianceJson(call, membership.alliance));
    if (membership.IsFull()) {
        activity.Set("has_team_up_requests", true);
        activity.Set("team_up_requests", OpenRequests(call, membership.alliance));
    }
    // A gift comes with every activity until the game says that it has taken it; one that a server of before kept
    // malformed, or with a hero that the game does not hold, is dropped, since no game could read or lend it.
    Json gifts = Json::Array();
    for (const Json& row :
         call.db.Query("SELECT guid, gift FROM team_up_gifts WHERE recipient = ? AND delivered = 0 ORDER BY rowid",
                       {player.guid})) {
        const std::optional<Json> gift = Json::TryParse(row["gift"].Text());
        if (!gift || !gift->IsObject() || !IsWellFormedTeamUp((*gift)["team_up_data"]) ||
            !IsHeroOfTheGame(call, (*gift)["team_up_data"])) {
            call.db.Execute("UPDATE team_up_gifts SET delivered = 1 WHERE guid = ?", {row["guid"]});
            continue;
        }
        gifts.Add(*gift);
    }
    activity.Set("team_up_gifts", gifts);
});

// POST team_up/received/, form "guids" (a JSON list): the game holds these gifts now, and they come no more.
const Route kReceivedTeamUps("POST", "/v3/team_up/received/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::optional<Json> guids = Json::TryParse(call.Field("guids"));
    if (!guids || !guids->IsArray() ||
        !std::ranges::all_of(guids->Items(), [](const Json& guid) { return guid.IsText(); })) {
        throw Refusal(kBadRequest, "The gifts taken are a list of their guids.");
    }
    for (const Json& guid : guids->Items()) {
        call.db.Execute("UPDATE team_up_gifts SET delivered = 1 WHERE guid = ? AND recipient = ?", {guid, player.guid});
    }
    return Json::Object({{"success", true}});
});

}  // namespace
}  // namespace tsr::server
