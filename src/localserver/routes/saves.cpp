#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "localserver/routes/accounts.h"
#include "localserver/routes/activity.h"

namespace tsr::server {
namespace {

constexpr size_t kMaxRecordBytes = 32 << 20;
constexpr int kNoSave = -1;

// The record holds the counter that it was uploaded with: a damaged one is rebuilt from it.
const Table kSaves(
    "CREATE TABLE IF NOT EXISTS saves "
    "(player TEXT PRIMARY KEY REFERENCES players, counter INTEGER NOT NULL, saved_on TEXT NOT NULL, record TEXT NOT "
    "NULL)",
    {.json = {{"record", Table::Shape::Object}},
     .whole = {Table::Count("counter")},
     .rebuild = "UPDATE saves SET counter = json_extract(record, '$.SaveCounter') WHERE rowid = ? AND typeof(counter) "
                "<> 'integer' AND typeof(record) = 'text' AND json_valid(record) AND json_type(record, "
                "'$.SaveCounter') = 'integer' AND json_extract(record, '$.SaveCounter') BETWEEN 0 AND 2147483647",
     .told = true});

int StoredCounter(Call& call, const Player& player) {
    const Json row = call.db.QueryOne("SELECT counter FROM saves WHERE player = ?", {player.guid});
    return row.IsNull() ? kNoSave : row["counter"].AsInt();
}

// The player record of an upload, as JSON text.
std::string UploadedRecord(const Call& call) {
    const ByteView body = AsBytes(call.request.body);
    if (ToLowerAscii(call.Header("X-Halvix-Save-MD5")) != ToHex(Md5(body))) {
        throw Refusal(kBadRequest, "The save does not match its MD5.");
    }
    const std::optional<Bytes> record = Inflate(body, kMaxRecordBytes);
    if (!record || !Json::TryParse(AsText(*record)).value_or(Json()).IsObject()) {
        throw Refusal(kBadRequest, "The save is not a zlib stream of a JSON object.");
    }
    return std::string(AsText(*record));
}

// A session's secrets, as a server hands them out: a game on this server signs its sign-in tokens and its deletion
// links with them, and carries the token on its war calls. Only the caller's own device receives them.
Json KeysForTheGame(const Call& call) {
    return Json::Object({{"serverAvAToken", std::string(call.warToken)},
                         {"gamesServiceTokenKey", ToHex(call.signInKey)},
                         {"socialTokenKey", ToHex(call.socialSignInKey)},
                         {"deleteAccountSalt", ToHex(call.deleteAccountSalt)}});
}

const Route kDownload("GET", "/v3/save/slot_0/{}", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const int deviceCounter = Call::Number(call.Segment(0), "save counter");
    const int storedCounter = StoredCounter(call, player);
    Json reply = Json::Object({{"time", call.now.ToIsoString()},
                               {"player_guid", player.guid},
                               {"save_counter", storedCounter},
                               {"auth", AuthMethods(call, player)}});
    if (call.handsOutKeys) {
        reply.Set("keys", KeysForTheGame(call));
    }
    if (storedCounter > deviceCounter) {
        const Json save = call.db.QueryOne("SELECT saved_on, record FROM saves WHERE player = ?", {player.guid});
        reply.Set("saved_on", save["saved_on"]);
        reply.Set("data", save["record"]);
    }
    return reply;
});

const Route kUpload("POST", "/v3/save/slot_0/", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const int counter = Call::Number(call.Header("X-Halvix-Save-Counter"), "save counter");
    const std::string record = UploadedRecord(call);
    // A resent upload may arrive after a later one.
    if (counter < StoredCounter(call, player)) {
        throw Refusal(kConflict, "A newer save is stored.");
    }
    call.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)",
                    {player.guid, counter, call.now.ToIsoString(), record});
    Json reply = BriefActivity(call, player);
    reply.Set("saved_save_counter", counter);
    return reply;
});

}  // namespace
}  // namespace tsr::server
