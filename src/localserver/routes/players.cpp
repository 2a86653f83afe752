#include "localserver/routes/players.h"

#include <fmt/format.h>

#include <atomic>
#include <optional>

#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "localserver/routes/alliances.h"

namespace tsr::server {
namespace {

// Any device id names a new player, so the players that may be made are bounded by the server's clock: past so many
// in an hour, a device that it does not know is asked to come back later. Known ones are always answered.
constexpr int kMostNewPlayersAnHour = 100;

std::atomic<uint64_t> storedNamesRead = 0;

// The name that the server last gave the player of the guid "?1": its latest answer's, else their save's.
constexpr char kLastName[] =
    "SELECT coalesce((SELECT json_extract(reply, '$.player_name') FROM answered_requests WHERE player = ?1 AND "
    "typeof(reply) = 'text' AND json_valid(reply) AND json_type(reply, '$.player_name') = 'text' AND "
    "json_extract(reply, '$.player_name') <> '' ORDER BY rowid DESC LIMIT 1), (SELECT json_extract(record, "
    "'$.PlayerName') FROM saves WHERE player = ?1 AND typeof(record) = 'text' AND json_valid(record)))";

// A player whom the server made, as their save or start shows, and whose row is there under a damaged guid: the row
// that holds their last name and that no device, save or start names, which is theirs again.
void RestorePlayer(Call& call, const Json& guid) {
    RestoreMadeUpPlayer(call, guid);
    call.db.Execute(
        SchemaSql{fmt::format(
            "UPDATE OR IGNORE players SET guid = ?1 WHERE rowid = (SELECT p.rowid FROM players p WHERE "
            "typeof(p.name) = 'text' AND casefold(p.name) = casefold(({})) AND NOT EXISTS (SELECT 1 FROM devices "
            "WHERE player = p.guid) AND NOT EXISTS (SELECT 1 FROM saves WHERE player = p.guid) AND NOT EXISTS "
            "(SELECT 1 FROM player_starts WHERE player = p.guid)) AND NOT EXISTS (SELECT 1 FROM players WHERE guid = "
            "?1) AND (EXISTS (SELECT 1 FROM saves WHERE player = ?1) OR EXISTS (SELECT 1 FROM player_starts WHERE "
            "player = ?1))",
            kLastName)},
        {guid});
}

// A player that rows name and that is not there is put back when the server made them, as their save (unless it is
// another player's, by the id that it holds) or their start shows: their row under a damaged guid where it is there,
// else under the name that its latest answer to them gave, else their save's, unless another player has it now; a
// damaged name is rebuilt the same way. A made-up player is put back, and their name rebuilt, from the content.
const Table kPlayers(
    "CREATE TABLE IF NOT EXISTS players (guid TEXT PRIMARY KEY, name TEXT COLLATE NOCASE UNIQUE)",
    {.rebuild = "UPDATE OR IGNORE players SET name = (SELECT CASE WHEN typeof(known.name) = 'text' AND known.name <> "
                "'' AND NOT EXISTS (SELECT 1 FROM players o WHERE casefold(o.name) = casefold(known.name) AND o.rowid "
                "<> players.rowid) THEN known.name END FROM (SELECT coalesce((SELECT json_extract(reply, "
                "'$.player_name') FROM "
                "answered_requests WHERE player = players.guid AND typeof(reply) = 'text' AND json_valid(reply) AND "
                "json_type(reply, '$.player_name') = 'text' AND json_extract(reply, '$.player_name') <> '' ORDER BY "
                "rowid DESC LIMIT 1), (SELECT json_extract(record, '$.PlayerName') FROM saves WHERE player = "
                "players.guid AND typeof(record) = 'text' AND json_valid(record))) AS name) AS known) WHERE rowid = ? "
                "AND typeof(name) NOT IN ('text', 'null')",
     .rebuildInCode = RebuildMadeUpPlayer,
     .restore =
         "INSERT OR IGNORE INTO players (guid, name) SELECT ?1, CASE WHEN typeof(known.name) = 'text' AND "
         "known.name <> '' AND NOT EXISTS (SELECT 1 FROM players WHERE casefold(name) = casefold(known.name)) "
         "THEN known.name END FROM (SELECT coalesce((SELECT json_extract(reply, '$.player_name') FROM "
         "answered_requests WHERE "
         "player = ?1 AND typeof(reply) = 'text' AND json_valid(reply) AND json_type(reply, '$.player_name') "
         "= 'text' AND json_extract(reply, '$.player_name') <> '' ORDER BY rowid DESC LIMIT 1), (SELECT "
         "json_extract(record, '$.PlayerName') FROM saves WHERE player = ?1 AND typeof(record) = 'text' AND "
         "json_valid(record))) AS name) AS known WHERE EXISTS (SELECT 1 FROM saves WHERE player = ?1 AND NOT "
         "EXISTS (SELECT 1 FROM players p WHERE p.guid = CASE WHEN typeof(record) <> 'text' THEN NULL WHEN NOT "
         "json_valid(record) THEN NULL WHEN json_type(record, '$.PublicGUID') = 'text' THEN json_extract(record, "
         "'$.PublicGUID') END)) OR EXISTS (SELECT 1 FROM player_starts WHERE player = ?1)",
     .restoreInCode = RestorePlayer,
     .told = true});
// When the server first saw each player, in Unix milliseconds; players older than the table have no row.
const Table kStarts(
    "CREATE TABLE IF NOT EXISTS player_starts (player TEXT PRIMARY KEY REFERENCES players, started INTEGER NOT NULL)",
    {.whole = {Table::UnixMilliseconds("started")}});

// When each player last played, in Unix milliseconds: their game's latest activity call. A damaged time is dropped with
// its row, and the player is then taken to have played last when they joined their alliance, until they play again.
const Table kPlays(
    "CREATE TABLE IF NOT EXISTS player_plays (player TEXT PRIMARY KEY REFERENCES players, last_played INTEGER NOT "
    "NULL)",
    {.whole = {Table::UnixMilliseconds("last_played")}});

// The name that each player's stored save holds, where the save is the player's own by its id, or NULL: read out of the
// record once for the save of that counter and time, as a player whom the server knows by no name asks for it at
// every call and a record of many orders weighs close to a megabyte. A damaged row is forgotten, to be read again.
const Table kSaveNames(
    "CREATE TABLE IF NOT EXISTS save_names (player TEXT PRIMARY KEY REFERENCES players, counter INTEGER NOT NULL, "
    "saved_on TEXT NOT NULL, name TEXT)",
    {.whole = {Table::Count("counter")}, .rebuild = "DELETE FROM save_names WHERE rowid = ?"});

std::optional<std::string> NameOfStoredSave(Call& call, const std::string& guid) {
    Json known = call.db.QueryOne(
        "SELECT n.name FROM saves s JOIN save_names n ON n.player = s.player AND n.counter IS s.counter AND "
        "n.saved_on IS s.saved_on WHERE s.player = ?",
        {guid});
    if (known.IsNull()) {
        const Json stored = call.db.QueryOne(
            "SELECT counter, saved_on, CASE WHEN typeof(record) <> 'text' THEN NULL WHEN NOT json_valid(record) THEN "
            "NULL WHEN json_type(record, '$.PlayerName') = 'text' AND json_extract(record, '$.PublicGUID') = ?1 THEN "
            "json_extract(record, '$.PlayerName') END AS name FROM saves WHERE player = ?1",
            {guid});
        if (stored.IsNull()) {
            return std::nullopt;
        }
        ++storedNamesRead;
        call.db.Execute("INSERT OR REPLACE INTO save_names VALUES (?, ?, ?, ?)",
                        {guid, stored["counter"], stored["saved_on"], stored["name"]});
        known = stored;
    }
    return known["name"].IsText() ? std::optional(known["name"].Text()) : std::nullopt;
}

}  // namespace

std::string DeviceDigest(std::string_view deviceId) {
    return ToHex(Sha256(AsBytes(deviceId)));
}

namespace {

// device_digest(id): the digest under which the device of that id is kept; null for what is no text.
const ContentFunction kDeviceDigest("device_digest", 1, [](const Call&, const std::vector<Json>& values) -> Json {
    return values[0].IsText() ? Json(DeviceDigest(values[0].Text())) : Json();
});

// The player whom a link made the row's device, where that is another than the row's: null otherwise.
#define TSR_DEVICE_LINKED_TO_ANOTHER                                                                               \
    "(SELECT k.player FROM device_links k WHERE k.digest = devices.digest AND k.player IS NOT devices.player AND " \
    "EXISTS (SELECT 1 FROM players p WHERE p.guid = k.player))"
// Whether the device of a row is its player's, as SQL over the row: a link made it no other player's, and no save of
// another player names it, unless one of the player's does, or the player holds a linked account, by which a device
// changes players.
#define TSR_DEVICE_OF_ITS_PLAYER                                                                                  \
    TSR_DEVICE_LINKED_TO_ANOTHER                                                                                  \
    " IS NULL AND (NOT EXISTS (SELECT 1 FROM save_devices s WHERE s.digest = "                                    \
    "devices.digest AND s.id_is_text AND s.player IS NOT devices.player AND EXISTS (SELECT 1 FROM players p "     \
    "WHERE "                                                                                                      \
    "p.guid = s.player)) OR EXISTS (SELECT 1 FROM save_devices s WHERE s.digest = devices.digest AND s.player = " \
    "devices.player) OR EXISTS (SELECT 1 FROM linked_accounts l WHERE l.player = devices.player) OR EXISTS "      \
    "(SELECT 1 "                                                                                                  \
    "FROM linked_social_accounts l WHERE l.player = devices.player) OR EXISTS (SELECT 1 FROM linked_emails l "    \
    "WHERE "                                                                                                      \
    "l.player = devices.player))"

// A player's save names the device that uploaded it: a device that names a player who is not there, or another player
// than the one whose save it uploaded, is the player's whose account a link made it, else whose save has its digest,
// and a damaged digest is that of the device that uploaded the player's save.
void RebuildDevice(Call& call, const Json& rowid) {
    const Json lost = call.db.QueryOne(
        "SELECT json_extract(s.record, '$.PlayerID') AS device FROM devices d JOIN saves s ON s.player = d.player "
        "WHERE d.rowid = ? AND typeof(d.digest) <> 'text' AND typeof(s.record) = 'text' AND json_valid(s.record) AND "
        "json_type(s.record, '$.PlayerID') = 'text'",
        {rowid});
    if (!lost.IsNull()) {
        call.db.Execute("UPDATE OR IGNORE devices SET digest = ? WHERE rowid = ?",
                        {DeviceDigest(lost["device"].Text()), rowid});
    }
    const Json device = call.db.QueryOne(
        "SELECT digest FROM devices WHERE rowid = ? AND typeof(digest) = 'text' AND (NOT EXISTS (SELECT 1 FROM players "
        "WHERE guid = devices.player) OR NOT (" TSR_DEVICE_OF_ITS_PLAYER "))",
        {rowid});
    if (device.IsNull()) {
        return;
    }
    call.db.Execute("UPDATE OR IGNORE devices SET player = " TSR_DEVICE_LINKED_TO_ANOTHER
                    " WHERE rowid = ? AND " TSR_DEVICE_LINKED_TO_ANOTHER " IS NOT NULL",
                    {rowid});
    if (!call.db
             .QueryOne("SELECT 1 FROM device_links k JOIN devices d ON d.digest = k.digest AND d.player = "
                       "k.player WHERE d.rowid = ?",
                       {rowid})
             .IsNull()) {
        return;
    }
    for (const Json& save :
         call.db.Query("SELECT player, json_extract(record, '$.PlayerID') AS device FROM saves "
                       "WHERE typeof(record) = 'text' AND json_valid(record) AND "
                       "json_type(record, '$.PlayerID') = 'text' AND typeof(player) = 'text' ORDER BY rowid DESC")) {
        if (DeviceDigest(save["device"].Text()) == device["digest"].Text()) {
            call.db.Execute("UPDATE OR IGNORE devices SET player = ? WHERE rowid = ?", {save["player"], rowid});
            return;
        }
    }
}

// A device's id is its password, so only the digest is kept.
const Table kDevices(
    "CREATE TABLE IF NOT EXISTS devices (digest TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players)",
    {.known = {{"player", TSR_DEVICE_OF_ITS_PLAYER}}, .rebuildInCode = RebuildDevice});
#undef TSR_DEVICE_OF_ITS_PLAYER
#undef TSR_DEVICE_LINKED_TO_ANOTHER

// The longest name, in UTF-16 units, as the game's name field holds it (its setting PlayerMaxNameLength).
constexpr int kLongestName = 14;

// Why the player cannot have the name, as a token of the game's texts that the registration popup shows translated;
// empty when they can.
std::string_view ObjectionTo(Call& call, const Player& player, const std::string& name) {
    // Letters of any script, digits and emoji, with the joiners and tags that make one picture of several.
    static const Regex kWellFormed(
        R"(\A[\p{L}\p{M}\p{N}\p{Extended_Pictographic}\p{Emoji_Modifier}\p{Regional_Indicator}\x{200D}\x{E0020}-\x{E007F} _.'’-]+\z)");
    if (name.empty()) {
        return "UI_RegistrationPopup_Error_Blank";
    }
    if (Utf16Length(name) > kLongestName) {
        return "UI_RegistrationPopup_Error_TooLong";
    }
    if (!kWellFormed.IsMatch(name)) {
        return "UI_RegistrationPopup_Error_Characters";
    }
    if (!call.db.QueryOne("SELECT 1 FROM players WHERE casefold(name) = casefold(?) AND guid != ?", {name, player.guid})
             .IsNull()) {
        return "UI_RegistrationPopup_Error_Taken";
    }
    return {};
}

const Route kRegister("POST", "/v3/register/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const std::string name(Trim(call.Field("name")));
    if (const std::string_view objection = ObjectionTo(call, player, name); !objection.empty()) {
        return Json::Object({{"name", player.name}, {"msg", objection}});
    }
    call.db.Execute("UPDATE players SET name = ? WHERE guid = ?", {name, player.guid});
    return Json::Object({{"name", name}, {"msg", ""}});
});

bool TrueOrFalseField(const Call& call, const std::string& field) {
    const std::string value = ToLowerAscii(call.Field(field));
    if (value != "true" && value != "false") {
        throw Refusal(kBadRequest, fmt::format("The {} must be True or False.", field));
    }
    return value == "true";
}

// Apple could only be linked by asking it, which this server cannot do: it links none, and has none to unlink.
Reply RefuseLink(Call& call) {
    Caller(call);
    throw Refusal(kForbidden, "This server links no other accounts.");
}

Reply NothingLinked(Call& call) {
    Caller(call);
    return Json::Object({{"success", true}});
}

const Table kPushTokens(
    "CREATE TABLE IF NOT EXISTS push_tokens (player TEXT REFERENCES players, service TEXT NOT NULL, token TEXT NOT "
    "NULL, PRIMARY KEY (player, service))",
    {.mayBeEmpty = {"token"}});  // As the device sent it.

// Kept for the reminders that a server would send; this one sends none.
const Table kPreferences(
    "CREATE TABLE IF NOT EXISTS notification_preferences (player TEXT PRIMARY KEY REFERENCES players, enabled "
    "INTEGER NOT NULL, events INTEGER NOT NULL, pvp INTEGER NOT NULL, news INTEGER NOT NULL)",
    {.whole = {Table::Flag("enabled"), Table::Flag("events"), Table::Flag("pvp"), Table::Flag("news")}});

const Route kNotificationPreferences("POST", "/v3/remote_notifications/preferences/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    call.db.Execute("INSERT OR REPLACE INTO notification_preferences VALUES (?, ?, ?, ?, ?)",
                    {player.guid, TrueOrFalseField(call, "enabled"), TrueOrFalseField(call, "events"),
                     TrueOrFalseField(call, "pvp"), TrueOrFalseField(call, "news_and_updates")});
    return Json::Object({{"success", true}});
});

// A device's push token, for each of the three push services. Nothing is ever pushed from here.
Reply RegisterPushToken(Call& call) {
    const Player player = Caller(call);
    if (call.Field("device_token").empty()) {
        throw Refusal(kBadRequest, "The request names no device token.");
    }
    call.db.Execute("INSERT OR REPLACE INTO push_tokens VALUES (?, ?, ?)",
                    {player.guid, call.request.path, call.Field("device_token")});
    return Json::Object({{"success", true}});
}

const Route kFirebaseToken("POST", "/v3/remote_notifications/fcm/register/", RegisterPushToken);
const Route kAppleToken("POST", "/v3/remote_notifications/ios/register/", RegisterPushToken);
const Route kAmazonToken("POST", "/v3/remote_notifications/adm/register/", RegisterPushToken);

const Route kApple("POST", "/v3/applesignin/authorize/", RefuseLink);
const Route kAppleOff("POST", "/v3/applesignin/disable/", NothingLinked);

}  // namespace

Player Caller(Call& call) {
    const std::string deviceId = call.request.headers.Find("X-Halvix-Device-Id").value_or("");
    if (deviceId.empty()) {
        throw Refusal(kUnauthorized, "The request names no device.");
    }
    const std::string digest = DeviceDigest(deviceId);
    const Json row = call.db.QueryOne(
        "SELECT guid, coalesce(name, '') AS name FROM players JOIN devices ON player = guid WHERE digest = ?",
        {digest});
    if (!row.IsNull()) {
        return WithNameOfSave(call, {row["guid"].Text(), row["name"].Text()});
    }
    // A device whose row is gone is known by the save that it uploaded last, of a player whom no device names: the
    // player is still its own, rather than a new one made of it.
    const Json uploaded = call.db.QueryOne(
        "SELECT player FROM saves WHERE typeof(record) = 'text' AND json_valid(record) AND json_extract(record, "
        "'$.PlayerID') = ? AND EXISTS (SELECT 1 FROM players WHERE guid = saves.player) AND NOT EXISTS (SELECT 1 FROM "
        "devices WHERE player = saves.player) ORDER BY rowid DESC LIMIT 1",
        {deviceId});
    if (!uploaded.IsNull()) {
        call.db.Execute("INSERT INTO devices VALUES (?, ?)", {digest, uploaded["player"]});
        Log::Info("A device that the server no longer knew is player {}'s again, whose save it uploaded.",
                  uploaded["player"].AsText());
        return Caller(call);
    }
    const int64_t anHourAgo = call.now.AddHours(-1).ToUnixMilliseconds();
    if (call.db.QueryOne("SELECT count(*) AS n FROM player_starts WHERE started > ?", {anHourAgo})["n"].AsInt() >=
        kMostNewPlayersAnHour) {
        throw Refusal(kTooManyRequests, "Too many new players have come at once: try again later.");
    }
    const std::string guid = Guid::New().ToString();
    call.db.Execute("INSERT INTO players (guid) VALUES (?)", {guid});
    call.db.Execute("INSERT INTO devices VALUES (?, ?)", {digest, guid});
    call.db.Execute("INSERT INTO player_starts VALUES (?, ?)", {guid, call.now.ToUnixMilliseconds()});
    return {guid, ""};
}

void RecordPlay(Call& call, const Player& player) {
    call.db.Execute("INSERT OR REPLACE INTO player_plays VALUES (?, ?)", {player.guid, call.now.ToUnixMilliseconds()});
}

void ForgetNameOfSave(Call& call, const std::string& guid) {
    call.db.Execute("DELETE FROM save_names WHERE player = ?", {guid});
}

Player WithNameOfSave(Call& call, Player player) {
    if (!player.name.empty()) {
        return player;
    }
    const std::optional<std::string> saved = NameOfStoredSave(call, player.guid);
    if (!saved) {
        return player;
    }
    const std::string name(Trim(*saved));
    if (!ObjectionTo(call, player, name).empty()) {
        return player;
    }
    call.db.Execute("UPDATE players SET name = ? WHERE guid = ?", {name, player.guid});
    Log::Info("The player {} has the name of their save again.", player.guid);
    player.name = name;
    return player;
}

uint64_t StoredNamesRead() {
    return storedNamesRead;
}

Player TakeRecordsPlayer(Call& call, const Player& player, const Json& record) {
    const std::string saved = record["PublicGUID"].IsText() ? record["PublicGUID"].Text() : std::string();
    if (saved == player.guid || !Guid::Parse(saved) ||
        !call.db.QueryOne("SELECT 1 FROM players WHERE guid = ?", {saved}).IsNull()) {
        return player;
    }
    // Every row that names the player made for the device names the record's id instead: the new row comes first, as
    // the foreign keys ask, and the old one goes once nothing names it.
    call.db.Execute("UPDATE players SET name = NULL WHERE guid = ?", {player.guid});
    call.db.Execute("INSERT INTO players (guid, name) VALUES (?, ?)",
                    {saved, player.name.empty() ? Json() : Json(player.name)});
    for (const Json& named : call.db.Query(
             "SELECT m.name AS tbl, f.\"from\" AS col FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
             "WHERE m.type = 'table' AND f.\"table\" = 'players'")) {
        call.db.Execute(SchemaSql{fmt::format(R"(UPDATE "{0}" SET "{1}" = ? WHERE "{1}" = ?)", named["tbl"].Text(),
                                              named["col"].Text())},
                        {saved, player.guid});
    }
    call.db.Execute("DELETE FROM players WHERE guid = ?", {player.guid});
    Log::Info("The server held no save of player {}: the player made for their device, {}, takes that id again.", saved,
              player.guid);
    return {saved, player.name};
}

Player CallerNamed(Call& call, std::string_view guid) {
    Player player = Caller(call);
    if (player.guid != guid) {
        throw Refusal(kForbidden, "That is another player's.");
    }
    return player;
}

}  // namespace tsr::server
