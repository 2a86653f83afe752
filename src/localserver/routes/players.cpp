#include "localserver/routes/players.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"

namespace tsr::server {
namespace {

const Table kPlayers("CREATE TABLE IF NOT EXISTS players (guid TEXT PRIMARY KEY, name TEXT COLLATE NOCASE UNIQUE)");
// When the server first saw each player, in Unix milliseconds; players older than the table have no row.
const Table kStarts(
    "CREATE TABLE IF NOT EXISTS player_starts (player TEXT PRIMARY KEY REFERENCES players, started INTEGER NOT NULL)");
// A device's id is its password, so only the digest is kept.
const Table kDevices(
    "CREATE TABLE IF NOT EXISTS devices (digest TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players)");

// Why the player cannot have the name, as the registration popup shows it; empty when they can.
std::string_view ObjectionTo(Call& call, const Player& player, const std::string& name) {
    static const Regex kWellFormed(R"(\A[\p{L}\p{M}\p{N} _.'-]{1,32}\z)");
    if (!kWellFormed.IsMatch(name)) {
        return "A name is 1 to 32 letters, digits and spaces.";
    }
    if (!call.db.QueryOne("SELECT 1 FROM players WHERE name = ? AND guid != ?", {name, player.guid}).IsNull()) {
        return "That name is taken.";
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

bool Flag(const Call& call, const std::string& field) {
    const std::string value = ToLowerAscii(call.Field(field));
    if (value != "true" && value != "false") {
        throw Refusal(kBadRequest, fmt::format("The {} must be True or False.", field));
    }
    return value == "true";
}

// The games service's account that each player has linked, at most one each.
const Table kLinkedAccounts(
    "CREATE TABLE IF NOT EXISTS linked_accounts (account TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE REFERENCES "
    "players)");

bool SameBytes(ByteView a, ByteView b) {
    if (a.size() != b.size()) {
        return false;
    }
    uint8_t differences = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differences |= a[i] ^ b[i];
    }
    return differences == 0;
}

// The account that the games service's id token names: its hex-written claims ("sub", the account, and "exp", Unix
// seconds), a dot, and their HMAC-SHA256 under the shared key. A forged, malformed or expired token is refused.
std::string VerifiedAccount(const Call& call, std::string_view token) {
    const size_t dot = token.find('.');
    const std::string_view claimsText = token.substr(0, dot);
    const std::optional<Bytes> signature =
        dot == std::string_view::npos ? std::nullopt : FromHex(token.substr(dot + 1));
    if (call.signInKey.empty() || !signature ||
        !SameBytes(*signature, HmacSha256(call.signInKey, AsBytes(claimsText)))) {
        Log::Warning("A games service sign-in was refused: the token is not the service's.");
        throw Refusal(kUnauthorized, "The sign-in token is not valid.");
    }
    const std::optional<Bytes> claimBytes = FromHex(claimsText);
    const std::optional<Json> claims =
        claimBytes ? Json::TryParse(std::string(claimBytes->begin(), claimBytes->end())) : std::nullopt;
    const Json* account = claims && claims->IsObject() ? claims->Find("sub") : nullptr;
    const Json* expiry = claims && claims->IsObject() ? claims->Find("exp") : nullptr;
    if (!account || !account->IsText() || account->Text().empty() || !expiry || !expiry->IsNumber()) {
        Log::Warning("A games service sign-in was refused: the token names no account.");
        throw Refusal(kUnauthorized, "The sign-in token is not valid.");
    }
    if (expiry->AsInt64() <= call.now.ToUnixSeconds()) {
        Log::Warning("A games service sign-in was refused: the token has expired.");
        throw Refusal(kUnauthorized, "The sign-in token has expired.");
    }
    return account->Text();
}

// Links the games service's account to the caller. An account that another player has already linked is theirs: the
// game asks whether to load that player, and with `accept_remote_save` this device becomes theirs and reloads.
Reply LinkGamesServiceAccount(Call& call) {
    const Player player = Caller(call);
    const std::string account = VerifiedAccount(call, call.Field("id_token"));
    const bool acceptRemoteSave = Flag(call, "accept_remote_save");
    const Json owner = call.db.QueryOne(
        "SELECT guid, coalesce(name, '') AS name FROM players JOIN linked_accounts ON player = guid WHERE account = ?",
        {account});
    if (owner.IsNull()) {
        call.db.Execute("DELETE FROM linked_accounts WHERE player = ?", {player.guid});
        call.db.Execute("INSERT INTO linked_accounts VALUES (?, ?)", {account, player.guid});
        return Json::Object({{"success", true}});
    }
    if (owner["guid"].Text() == player.guid) {
        return Json::Object({{"success", true}});
    }
    if (!acceptRemoteSave) {
        return Json::Object(
            {{"choose_player", true},
             {"remote_player_guid", owner["guid"]},
             {"remote_player_data", Json::Object({{"guid", owner["guid"]}, {"player_name", owner["name"]}})}});
    }
    const std::string digest = ToHex(Sha256(AsBytes(call.request.headers.Find("X-Halvix-Device-Id").value_or(""))));
    call.db.Execute("UPDATE devices SET player = ? WHERE digest = ?", {owner["guid"], digest});
    return Json::Object({{"success", true}, {"reload", true}});
}

// Any other identity could only be linked by asking its provider, which this server cannot do: it links none of them,
// and has none of them to unlink.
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
    "NULL, PRIMARY KEY (player, service))");

// Kept for the reminders that a server would send; this one sends none.
const Table kPreferences(
    "CREATE TABLE IF NOT EXISTS notification_preferences (player TEXT PRIMARY KEY REFERENCES players, enabled "
    "INTEGER NOT NULL, events INTEGER NOT NULL, pvp INTEGER NOT NULL, news INTEGER NOT NULL)");

const Route kNotificationPreferences("POST", "/v3/remote_notifications/preferences/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    call.db.Execute(
        "INSERT OR REPLACE INTO notification_preferences VALUES (?, ?, ?, ?, ?)",
        {player.guid, Flag(call, "enabled"), Flag(call, "events"), Flag(call, "pvp"), Flag(call, "news_and_updates")});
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

const Route kFacebook("POST", "/v3/fb/authorize/", RefuseLink);
const Route kGoogle("POST", "/v3/googlesignin/authorize/", LinkGamesServiceAccount);
const Route kApple("POST", "/v3/applesignin/authorize/", RefuseLink);
const Route kEmail("POST", "/v3/cognito/authorize/", RefuseLink);
const Route kEmailBegin("POST", "/v3/cognito/verify/begin/", RefuseLink);
const Route kEmailComplete("POST", "/v3/cognito/verify/complete/", RefuseLink);
const Route kFacebookOff("POST", "/v3/fb/disable/", NothingLinked);
const Route kGoogleOff("POST", "/v3/googlesignin/disable/", [](Call& call) -> Reply {
    call.db.Execute("DELETE FROM linked_accounts WHERE player = ?", {Caller(call).guid});
    return Json::Object({{"success", true}});
});
const Route kAppleOff("POST", "/v3/applesignin/disable/", NothingLinked);
const Route kEmailOff("POST", "/v3/cognito/disable/", NothingLinked);

}  // namespace

Player Caller(Call& call) {
    const std::string deviceId = call.request.headers.Find("X-Halvix-Device-Id").value_or("");
    if (deviceId.empty()) {
        throw Refusal(kUnauthorized, "The request names no device.");
    }
    const std::string digest = ToHex(Sha256(AsBytes(deviceId)));
    const Json row = call.db.QueryOne(
        "SELECT guid, coalesce(name, '') AS name FROM players JOIN devices ON player = guid WHERE digest = ?",
        {digest});
    if (!row.IsNull()) {
        return {row["guid"].Text(), row["name"].Text()};
    }
    const std::string guid = Guid::New().ToString();
    call.db.Execute("INSERT INTO players (guid) VALUES (?)", {guid});
    call.db.Execute("INSERT INTO devices VALUES (?, ?)", {digest, guid});
    call.db.Execute("INSERT INTO player_starts VALUES (?, ?)", {guid, call.now.ToUnixMilliseconds()});
    return {guid, ""};
}

Player CallerNamed(Call& call, std::string_view guid) {
    Player player = Caller(call);
    if (player.guid != guid) {
        throw Refusal(kForbidden, "That is another player's.");
    }
    return player;
}

}  // namespace tsr::server
