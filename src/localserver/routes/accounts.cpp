#include "localserver/routes/accounts.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/text/encoding.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "localserver/routes/accounts.h"

#include "localserver/mail.h"

// The ways to find an account again: the games service's account, the social network's and an e-mail address proved
// with a one-time code, each linked to one player; and the page that takes a request to delete an account.
namespace tsr::server {
namespace {

// The games service's account that each player has linked, at most one each.
const Table kLinkedAccounts(
    "CREATE TABLE IF NOT EXISTS linked_accounts (account TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE REFERENCES "
    "players)",
    {.told = true});
// The social network's account that each player has linked, at most one each.
const Table kLinkedSocialAccounts(
    "CREATE TABLE IF NOT EXISTS linked_social_accounts (account TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE "
    "REFERENCES players)",
    {.told = true});
// The e-mail address that each player has linked, at most one each, in lower case.
const Table kLinkedEmails(
    "CREATE TABLE IF NOT EXISTS linked_emails (address TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE REFERENCES "
    "players)",
    {.told = true});
// A code sent and not yet used, the latest that each player asked for: one player's request never spends another's
// code. Only digests of the code and of the session are kept.
const Table kEmailCodes(
    "CREATE TABLE IF NOT EXISTS pending_email_codes (session TEXT PRIMARY KEY, player TEXT NOT NULL UNIQUE REFERENCES "
    "players, address TEXT NOT NULL, code TEXT NOT NULL, expires INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT "
    "0)",
    {.whole = {Table::UnixSeconds("expires"), Table::Count("attempts")}});
// When each player asked for a code, over the last lifetime of a code: a device that asks again and again spends the
// server's letters, and each new code would give it three fresh tries.
const Table kEmailCodeRequests(
    "CREATE TABLE IF NOT EXISTS email_code_requests (player TEXT NOT NULL REFERENCES players, asked INTEGER NOT NULL)",
    {.whole = {Table::UnixSeconds("asked")}});
// When a code was sent to each address, over the last lifetime of a code, whoever asked: a device that makes player
// after player would otherwise send each address five more letters with each. One whose time is damaged is taken as
// sent when it was found.
const Table kEmailCodeSends(
    "CREATE TABLE IF NOT EXISTS email_code_sends (address TEXT NOT NULL, asked INTEGER NOT NULL)",
    {.whole = {Table::UnixSeconds("asked")}, .rebuildInCode = [](Call& call, const Json& rowid) {
         call.db.Execute(
             "UPDATE email_code_sends SET asked = ?1 WHERE rowid = ?2 AND NOT (typeof(asked) = 'integer' AND "
             "asked BETWEEN 0 AND ?1)",
             {call.now.ToUnixSeconds(), rowid});
     }});
// When each device asked for a code to each address, by the device's digest, over the last lifetime of a code: one
// device cannot spend the codes that another may ask for to the same address. One whose time is damaged is taken as
// asked when it was found.
const Table kEmailCodeAsks(
    "CREATE TABLE IF NOT EXISTS email_code_asks (address TEXT NOT NULL, device TEXT NOT NULL, asked INTEGER NOT NULL)",
    {.whole = {Table::UnixSeconds("asked")},
     .rebuild = "UPDATE email_code_asks SET asked = mending_now() / 1000 WHERE rowid = ? AND NOT (typeof(asked) = "
                "'integer' AND asked BETWEEN 0 AND mending_now() / 1000)"});
// What a proved address may be linked with, for a while, by the player who proved it: the digest of the token with
// that player's id. It is spent once it has linked the address.
const Table kEmailTokens(
    "CREATE TABLE IF NOT EXISTS email_tokens (token TEXT PRIMARY KEY, address TEXT NOT NULL, expires INTEGER NOT "
    "NULL)",
    {.whole = {Table::UnixSeconds("expires")}});
// A request whose time is damaged is kept, as asked when it was found, in Unix seconds.
void RebuildAsked(Call& call, const Json& rowid) {
    call.db.Execute("UPDATE deletion_requests SET asked = ? WHERE rowid = ? AND typeof(asked) <> 'integer'",
                    {call.now.ToUnixSeconds(), rowid});
}

// Requests to delete an account, kept for the people who carry them out. Nothing is deleted from here.
const Table kDeletionRequests(
    "CREATE TABLE IF NOT EXISTS deletion_requests (player TEXT PRIMARY KEY REFERENCES players, asked INTEGER NOT "
    "NULL)",
    {.whole = {Table::UnixSeconds("asked")}, .rebuildInCode = RebuildAsked});

constexpr int kCodeLength = 6;
constexpr int kCodeMinutes = 15;
constexpr int kTokenMinutes = 10;
constexpr int kCodeAttempts = 3;
// The codes that one player may ask for within a code's lifetime, and one device to one address.
constexpr int kMostCodesAsked = 5;
// The codes that one address is sent within a code's lifetime, whoever asks: a flood of letters takes as many devices,
// each a player that the server made. The player who has the address linked is never held back by others' codes.
constexpr int kMostCodesSent = 20;
// No 0, O, 1, I or L, which a player would mistake for each other.
constexpr std::string_view kCodeCharacters = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

bool Flag(const Call& call, const std::string& field) {
    const std::string value = ToLowerAscii(call.Field(field));
    if (value != "true" && value != "false") {
        throw Refusal(kBadRequest, fmt::format("The {} must be True or False.", field));
    }
    return value == "true";
}

std::string Digest(std::string_view text) {
    return ToHex(Sha256(AsBytes(text)));
}

bool SameText(std::string_view a, std::string_view b) {
    return SameBytes(AsBytes(a), AsBytes(b));
}

std::string RandomCode() {
    const Bytes random = SecureRandomBytes(kCodeLength);
    std::string code;
    for (const uint8_t byte : random) {
        code += kCodeCharacters[byte % kCodeCharacters.size()];
    }
    return code;
}

std::string RandomToken() {
    return ToHex(SecureRandomBytes(32));
}

std::string TokenDigest(std::string_view token, const Player& player) {
    return Digest(fmt::format("{}\n{}", player.guid, token));
}

// The account that a sign-in service's token names: its hex-written claims ("sub", the account, and "exp", Unix
// seconds), a dot, and their HMAC-SHA256 under the key that the service shares with this server. A forged, malformed
// or expired token is refused.
std::string SignedAccount(const Call& call, ByteView key, std::string_view service, std::string_view token) {
    const size_t dot = token.find('.');
    const std::string_view claimsText = token.substr(0, dot);
    const std::optional<Bytes> signature =
        dot == std::string_view::npos ? std::nullopt : FromHex(token.substr(dot + 1));
    if (key.empty() || !signature || !SameBytes(*signature, HmacSha256(key, AsBytes(claimsText)))) {
        Log::Warning("A {} sign-in was refused: the token is not the service's.", service);
        throw Refusal(kUnauthorized, "The sign-in token is not valid.");
    }
    const std::optional<Bytes> claimBytes = FromHex(claimsText);
    const std::optional<Json> claims =
        claimBytes ? Json::TryParse(std::string(claimBytes->begin(), claimBytes->end())) : std::nullopt;
    const Json* account = claims && claims->IsObject() ? claims->Find("sub") : nullptr;
    const Json* expiry = claims && claims->IsObject() ? claims->Find("exp") : nullptr;
    if (!account || !account->IsText() || account->Text().empty() || !expiry || !expiry->IsNumber()) {
        Log::Warning("A {} sign-in was refused: the token names no account.", service);
        throw Refusal(kUnauthorized, "The sign-in token is not valid.");
    }
    if (expiry->AsInt64() <= call.now.ToUnixSeconds()) {
        Log::Warning("A {} sign-in was refused: the token has expired.", service);
        throw Refusal(kUnauthorized, "The sign-in token has expired.");
    }
    return account->Text();
}

std::string VerifiedAccount(const Call& call, const Player& player, std::string_view token) {
    return SignedAccount(call, SignInKeyOf(call, call.signInKey, player.guid), "games service", token);
}

// The links of one kind: a table of (key, player), where a key and a player each have one link at most.
struct LinkKind {
    Sql owner;   // SELECT guid, name of the player linked to the key ?.
    Sql unlink;  // DELETE the link of the player ?.
    Sql link;    // INSERT the link (key ?, player ?).
};

const LinkKind kGamesService{
    "SELECT guid, coalesce(name, '') AS name FROM players JOIN linked_accounts ON player = guid WHERE account = ?",
    "DELETE FROM linked_accounts WHERE player = ?", "INSERT INTO linked_accounts VALUES (?, ?)"};
const LinkKind kSocialLinks{
    "SELECT guid, coalesce(name, '') AS name FROM players JOIN linked_social_accounts ON player = guid WHERE account = "
    "?",
    "DELETE FROM linked_social_accounts WHERE player = ?", "INSERT INTO linked_social_accounts VALUES (?, ?)"};
const LinkKind kEmailLinks{
    "SELECT guid, coalesce(name, '') AS name FROM players JOIN linked_emails ON player = guid WHERE address = ?",
    "DELETE FROM linked_emails WHERE player = ?", "INSERT INTO linked_emails VALUES (?, ?)"};

// Each device that a link made another player's, with that player, beside the device's own row: a device whose row
// names another player than its link's is damaged, and is the link's player's again. A link's player holds the
// account that it linked.
const Table kDeviceLinks(
    "CREATE TABLE IF NOT EXISTS device_links (digest TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players)",
    {.known = {{"player",
                "EXISTS (SELECT 1 FROM linked_accounts l WHERE l.player = device_links.player) OR EXISTS (SELECT 1 "
                "FROM linked_social_accounts l WHERE l.player = device_links.player) OR EXISTS (SELECT 1 FROM "
                "linked_emails l WHERE l.player = device_links.player)"}},
     .told = true});

// Links the key to the caller. A key that another player has already linked is theirs: the game asks whether to load
// that player, and with `accept_remote_save` this device becomes theirs and reloads.
Json Link(Call& call, const LinkKind& kind, const std::string& key) {
    const Player player = Caller(call);
    const bool acceptRemoteSave = Flag(call, "accept_remote_save");
    const Json owner = call.db.QueryOne(kind.owner, {key});
    if (owner.IsNull()) {
        call.db.Execute(kind.unlink, {player.guid});
        call.db.Execute(kind.link, {key, player.guid});
        return Json::Object({{"success", true}});
    }
    if (owner["guid"].Text() == player.guid) {
        return Json::Object({{"success", true}});
    }
    if (!acceptRemoteSave) {
        // The player chooses knowing what the other save holds: its level and heroes too.
        return Json::Object(
            {{"choose_player", true},
             {"remote_player_guid", owner["guid"]},
             {"remote_player_data", ProfileOfPlayer(call, owner["guid"].Text(), owner["name"].Text())}});
    }
    const std::string digest = Digest(call.request.headers.Find("X-Halvix-Device-Id").value_or(""));
    call.db.Execute("UPDATE devices SET player = ? WHERE digest = ?", {owner["guid"], digest});
    call.db.Execute("INSERT OR REPLACE INTO device_links VALUES (?, ?)", {digest, owner["guid"]});
    return Json::Object({{"success", true}, {"reload", true}});
}

Reply LinkGamesServiceAccount(Call& call) {
    const Player player = Caller(call);
    return Link(call, kGamesService, VerifiedAccount(call, player, call.Field("id_token")));
}

Reply LinkSocialAccount(Call& call) {
    const Player player = Caller(call);
    return Link(call, kSocialLinks,
                SignedAccount(call, SignInKeyOf(call, call.socialSignInKey, player.guid), "social network",
                              call.Field("access_token")));
}

std::string AddressOf(const Call& call) {
    static const Regex kAddress(R"(\A[^@\s]{1,64}@[^@\s.]+(\.[^@\s.]+)+\z)");
    const std::string address = ToLowerAscii(Trim(call.Field("auth_email")));
    if (address.size() > 254 || !kAddress.IsMatch(address)) {
        throw Refusal(kBadRequest, "UI_EmailLink_Error_AddressRefused");
    }
    return address;
}

// A code asked for too often: the answer says in how many seconds the oldest of the codes counted leaves the count, so
// that the game can say when to ask again.
Reply TooManyCodes(const Call& call, int64_t oldestAsked) {
    const int64_t wait = std::max<int64_t>(1, oldestAsked + int64_t{kCodeMinutes} * 60 - call.now.ToUnixSeconds());
    return Reply(
        Json::Object({{"success", false}, {"message", "UI_EmailLink_Error_TooManyCodes"}, {"retry_after", wait}}),
        kTooManyRequests);
}

// Sends a code to the address: the answer's session goes with the code to prove it.
Reply BeginEmailLink(Call& call) {
    const Player player = Caller(call);
    const std::string address = AddressOf(call);
    const int64_t since = call.now.AddMinutes(-kCodeMinutes).ToUnixSeconds();
    // A code asked for past the clock was asked for with the clock ahead of this one: it counts as asked now, so that
    // it holds the next back for its own 15 minutes from now at the most.
    const int64_t now = call.now.ToUnixSeconds();
    call.db.Execute("UPDATE email_code_requests SET asked = ?1 WHERE asked > ?1", {now});
    call.db.Execute("UPDATE email_code_asks SET asked = ?1 WHERE asked > ?1", {now});
    call.db.Execute("UPDATE email_code_sends SET asked = ?1 WHERE asked > ?1", {now});
    call.db.Execute("DELETE FROM email_code_requests WHERE asked <= ?", {since});
    const Json asked = call.db.QueryOne(
        "SELECT count(*) AS n, min(asked) AS oldest FROM email_code_requests WHERE player = ?", {player.guid});
    if (asked["n"].AsInt() >= kMostCodesAsked) {
        Log::Warning("A code was refused to player {}: they have asked for {} within {} minutes.", player.guid,
                     kMostCodesAsked, kCodeMinutes);
        return TooManyCodes(call, asked["oldest"].AsInt64());
    }
    const std::string device = DeviceDigest(call.Header("X-Halvix-Device-Id"));
    call.db.Execute("DELETE FROM email_code_asks WHERE asked <= ?", {since});
    const Json askedHere = call.db.QueryOne(
        "SELECT count(*) AS n, min(asked) AS oldest FROM email_code_asks WHERE address = ? AND device = ?",
        {address, device});
    if (askedHere["n"].AsInt() >= kMostCodesAsked) {
        Log::Warning("A code was refused to player {}: their device has asked for {} to the address within {} minutes.",
                     player.guid, kMostCodesAsked, kCodeMinutes);
        return TooManyCodes(call, askedHere["oldest"].AsInt64());
    }
    call.db.Execute("DELETE FROM email_code_sends WHERE asked <= ?", {since});
    const bool owner =
        !call.db.QueryOne("SELECT 1 FROM linked_emails WHERE address = ? AND player = ?", {address, player.guid})
             .IsNull();
    const Json sent = call.db.QueryOne(
        "SELECT count(*) AS n, min(asked) AS oldest FROM email_code_sends WHERE address = ?", {address});
    if (!owner && sent["n"].AsInt() >= kMostCodesSent) {
        Log::Warning("A code was refused to player {}: the address has had {} within {} minutes.", player.guid,
                     kMostCodesSent, kCodeMinutes);
        return TooManyCodes(call, sent["oldest"].AsInt64());
    }
    call.db.Execute("INSERT INTO email_code_requests VALUES (?, ?)", {player.guid, call.now.ToUnixSeconds()});
    call.db.Execute("INSERT INTO email_code_asks VALUES (?, ?, ?)", {address, device, call.now.ToUnixSeconds()});
    call.db.Execute("INSERT INTO email_code_sends VALUES (?, ?)", {address, call.now.ToUnixSeconds()});
    const std::string session = RandomToken();
    const std::string code = RandomCode();
    call.db.Execute("DELETE FROM pending_email_codes WHERE player = ? OR expires <= ?",
                    {player.guid, call.now.ToUnixSeconds()});
    call.db.Execute(
        "INSERT INTO pending_email_codes (session, player, address, code, expires) VALUES (?, ?, ?, ?, ?)",
        {Digest(session), player.guid, address, Digest(code), call.now.AddMinutes(kCodeMinutes).ToUnixSeconds()});
    LocalMail::Send(call.dataFolder, address,
                    fmt::format("Your Tessoran code is {}. It lasts {} minutes.\n", code, kCodeMinutes));
    return Json::Object({{"session", session}});
}

// A right code gives a token for the link; a wrong one may be tried again a few times, and then the code is spent.
Reply CompleteEmailLink(Call& call) {
    const Player player = Caller(call);
    const std::string address = AddressOf(call);
    const std::string session = Digest(call.Field("cognito_session_id"));
    const Json row = call.db.QueryOne(
        "SELECT code, expires, attempts FROM pending_email_codes WHERE session = ? AND player = ? AND "
        "address = ?",
        {session, player.guid, address});
    if (row.IsNull() || row["expires"].AsInt64() <= call.now.ToUnixSeconds()) {
        return Json::Object({{"auth_error", "true"}});
    }
    if (!SameText(row["code"].Text(), Digest(ToUpperAscii(Trim(call.Field("otp_value")))))) {
        const int64_t attempts = row["attempts"].AsInt64() + 1;
        if (attempts >= kCodeAttempts) {
            call.db.Execute("DELETE FROM pending_email_codes WHERE session = ?", {session});
            return Json::Object({{"auth_error", "true"}, {"tries_used_up", "true"}});
        }
        call.db.Execute("UPDATE pending_email_codes SET attempts = ? WHERE session = ?", {attempts, session});
        return Json::Object({{"retry", "true"}, {"session", call.Field("cognito_session_id")}});
    }
    call.db.Execute("DELETE FROM pending_email_codes WHERE session = ?", {session});
    const std::string token = RandomToken();
    call.db.Execute("INSERT INTO email_tokens VALUES (?, ?, ?)",
                    {TokenDigest(token, player), address, call.now.AddMinutes(kTokenMinutes).ToUnixSeconds()});
    return Json::Object({{"access_token", token}});
}

// The token is the proving player's only: another device that holds it proves nothing. Once it has linked the
// address it is spent; while the player chooses between the saves it stays, for the answer that follows.
Reply LinkEmail(Call& call) {
    const std::string token = TokenDigest(call.Field("access_token"), Caller(call));
    const Json row = call.db.QueryOne("SELECT address, expires FROM email_tokens WHERE token = ?", {token});
    if (row.IsNull() || row["expires"].AsInt64() <= call.now.ToUnixSeconds()) {
        throw Refusal(kUnauthorized, "The e-mail address is not proved.");
    }
    Json reply = Link(call, kEmailLinks, row["address"].Text());
    if (reply["success"] == Json(true)) {
        call.db.Execute("DELETE FROM email_tokens WHERE token = ?", {token});
    }
    return reply;
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

Reply Page(std::string_view title, std::string_view text, int status) {
    Reply reply = Reply::Raw(fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>{0}</title>\n</head>\n<body>\n"
        "<h1>{0}</h1>\n<p>{1}</p>\n</body>\n</html>\n",
        Escaped(title), Escaped(text)));
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

std::string Query(const Call& call, const std::string& name) {
    const auto found = call.request.fields.find(name);
    return found == call.request.fields.end() ? std::string() : found->second;
}

// The game's deletion link: its values and their digest under the shared setting. The digest shows only that the link
// is well made, as the game that makes it holds the same setting: so the request is recorded for the people who carry
// out deletions, and the account is never deleted from here.
Reply AskForDeletion(Call& call) {
    const std::string u = Query(call, "u"), g = Query(call, "g"), d = Query(call, "d"), h = Query(call, "h");
    // A server that hands the salt out gives each device its player's own: a link for another player's id is not one
    // that their game made.
    const Bytes salt = call.handsOutKeys ? DeletionSaltOf(call, g)
                                         : Bytes(call.deleteAccountSalt.begin(), call.deleteAccountSalt.end());
    const std::string expected = ToUpperAscii(ToHex(Md5(AsBytes(fmt::format("{}{}{}{}", u, g, d, ToHex(salt))))));
    const bool known = !call.db.QueryOne("SELECT 1 FROM players WHERE guid = ?", {g}).IsNull();
    if (call.deleteAccountSalt.empty() || !SameText(ToUpperAscii(h), expected) || !known) {
        return Page("Account deletion",
                    "This link is not one that the game made. Open it again from the game's options.", kBadRequest);
    }
    call.db.Execute("INSERT OR IGNORE INTO deletion_requests VALUES (?, ?)", {g, call.now.ToUnixSeconds()});
    return Page("Account deletion",
                "Your request to delete this account has been received. Before anything is deleted we will make sure "
                "that it comes from the account's owner.",
                kOk);
}

const Route kGoogle("POST", "/v3/googlesignin/authorize/", LinkGamesServiceAccount);
const Route kGoogleOff("POST", "/v3/googlesignin/disable/", [](Call& call) -> Reply {
    call.db.Execute(kGamesService.unlink, {Caller(call).guid});
    return Json::Object({{"success", true}});
});
const Route kSocial("POST", "/v3/fb/authorize/", LinkSocialAccount);
const Route kSocialOff("POST", "/v3/fb/disable/", [](Call& call) -> Reply {
    call.db.Execute(kSocialLinks.unlink, {Caller(call).guid});
    return Json::Object({{"success", true}});
});
const Route kEmailBegin("POST", "/v3/cognito/verify/begin/", BeginEmailLink);
const Route kEmailComplete("POST", "/v3/cognito/verify/complete/", CompleteEmailLink);
const Route kEmail("POST", "/v3/cognito/authorize/", LinkEmail);
const Route kEmailOff("POST", "/v3/cognito/disable/", [](Call& call) -> Reply {
    call.db.Execute(kEmailLinks.unlink, {Caller(call).guid});
    return Json::Object({{"success", true}});
});
const Route kDeletion("GET", "/account/delete", AskForDeletion);

}  // namespace

Bytes DeletionSaltOf(const Call& call, std::string_view guid) {
    const auto digest = HmacSha256(call.deleteAccountSalt, AsBytes(guid));
    return Bytes(digest.begin(),
                 digest.begin() + static_cast<std::ptrdiff_t>(std::min(call.deleteAccountSalt.size(), digest.size())));
}

Bytes SignInKeyOf(const Call& call, ByteView serviceKey, std::string_view guid) {
    if (!call.handsOutKeys || serviceKey.empty()) {
        return Bytes(serviceKey.begin(), serviceKey.end());
    }
    const auto digest = HmacSha256(serviceKey, AsBytes(guid));
    return Bytes(digest.begin(),
                 digest.begin() + static_cast<std::ptrdiff_t>(std::min(serviceKey.size(), digest.size())));
}

Json AuthMethods(Call& call, const Player& player) {
    Json methods = Json::Array();
    if (!call.db.QueryOne("SELECT 1 FROM linked_accounts WHERE player = ?", {player.guid}).IsNull()) {
        methods.Add("Google");
    }
    if (!call.db.QueryOne("SELECT 1 FROM linked_social_accounts WHERE player = ?", {player.guid}).IsNull()) {
        methods.Add("Facebook");
    }
    if (!call.db.QueryOne("SELECT 1 FROM linked_emails WHERE player = ?", {player.guid}).IsNull()) {
        methods.Add("Email");
    }
    return methods;
}

}  // namespace tsr::server
