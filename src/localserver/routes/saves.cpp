#include <algorithm>
#include <any>
#include <atomic>
#include <exception>
#include <unordered_set>

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "localserver/routes/accounts.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/events.h"
#include "localserver/routes/players.h"
#include "localserver/routes/saves.h"
#include "localserver/seals.h"

namespace tsr::server {
namespace {

std::atomic<uint64_t> recordsParsed = 0;

constexpr int kNoSave = -1;

// The record holds the counter that it was uploaded with, and its player's id: a damaged counter is rebuilt from it,
// and a damaged player, or one not there, is the player of that id who has no other save.
const Table kSaves(
    "CREATE TABLE IF NOT EXISTS saves "
    "(player TEXT PRIMARY KEY REFERENCES players, counter INTEGER NOT NULL, saved_on TEXT NOT NULL, record TEXT NOT "
    "NULL)",
    {.json = {{"record", Table::Shape::Object}},
     .whole = {Table::Count("counter")},
     .rebuild = "UPDATE OR IGNORE saves SET "
                "counter = CASE WHEN typeof(counter) <> 'integer' AND json_type(record, '$.SaveCounter') = 'integer' "
                "AND json_extract(record, '$.SaveCounter') BETWEEN 0 AND 2147483647 THEN json_extract(record, "
                "'$.SaveCounter') ELSE counter END, "
                "player = CASE WHEN typeof(player) = 'text' AND EXISTS (SELECT 1 FROM players p WHERE p.guid = "
                "saves.player) THEN player WHEN json_type(record, '$.PublicGUID') = 'text' AND EXISTS (SELECT 1 FROM "
                "players p WHERE p.guid = json_extract(record, '$.PublicGUID')) THEN json_extract(record, "
                "'$.PublicGUID') ELSE player END "
                "WHERE rowid = ? AND typeof(record) = 'text' AND json_valid(record) AND json_type(record) = 'object'",
     .told = true});

const CheckedView kHeldRequestsView(
    "held_requests",
    "SELECT s.player AS player, r.value AS request FROM saves s, json_each(CASE WHEN typeof(s.record) = 'text' AND "
    "json_valid(s.record) AND json_type(s.record, '$.PendingRequests') = 'object' THEN json_extract(s.record, "
    "'$.PendingRequests') ELSE '{}' END) r WHERE r.type = 'object' AND typeof(s.player) = 'text'",
    {"saves"});

const CheckedView kSavesDevicesView(
    "save_devices",
    "SELECT player, device_digest(json_extract(record, '$.PlayerID')) AS digest, json_type(record, '$.PlayerID') = "
    "'text' AS id_is_text FROM saves WHERE typeof(record) = 'text' AND json_valid(record)",
    {"saves"}, {"digest"});

const CheckedView kSavesOrdersView(
    "save_orders",
    "SELECT s.player AS player, g.key AS transaction_id FROM saves s, json_each(CASE WHEN typeof(s.record) = 'text' "
    "AND json_valid(s.record) AND json_type(s.record, '$.GrantedOrders') = 'object' THEN json_extract(s.record, "
    "'$.GrantedOrders') ELSE '{}' END) g",
    {"saves"}, {"transaction_id"});

// The player whose stored save granted an order, as SQL over a row of `purchase_orders`, where it is another than the
// row's and the row's player's save does not hold it: null otherwise.
#define TSR_ORDER_OF_ANOTHER                                                                                      \
    "(SELECT s.player FROM save_orders s WHERE s.player IS NOT purchase_orders.player AND s.transaction_id = "    \
    "purchase_orders.transaction_id AND EXISTS (SELECT 1 FROM players p WHERE p.guid = s.player) AND NOT EXISTS " \
    "(SELECT 1 FROM save_orders o WHERE o.player IS purchase_orders.player AND o.transaction_id = "               \
    "purchase_orders.transaction_id) LIMIT 1)"

// The id under which the row's player's stored save granted the row's purchase (its tap's own id), where that is
// another than the row's, the save holds none under the row's, and no row holds that one: null otherwise.
#define TSR_ORDER_GRANTED_AS                                                                                           \
    "(SELECT g.key FROM saves s, json_each(CASE WHEN typeof(s.record) = 'text' AND json_valid(s.record) AND "          \
    "json_type(s.record, '$.GrantedOrders') = 'object' THEN json_extract(s.record, '$.GrantedOrders') ELSE '{}' END) " \
    "g WHERE s.player = purchase_orders.player AND g.key IS NOT purchase_orders.transaction_id AND g.type = 'object' " \
    "AND typeof(purchase_orders.purchase) = 'text' AND json_valid(purchase_orders.purchase) AND "                      \
    "json_type(purchase_orders.purchase, '$.Context.unique_id') = 'text' AND json_extract(g.value, "                   \
    "'$.Context.unique_id') = json_extract(purchase_orders.purchase, '$.Context.unique_id') AND NOT EXISTS (SELECT 1 " \
    "FROM json_each(json_extract(s.record, '$.GrantedOrders')) o WHERE o.key IS purchase_orders.transaction_id) AND "  \
    "NOT EXISTS (SELECT 1 FROM purchase_orders k WHERE k.player = s.player AND k.transaction_id = g.key) LIMIT 1)"

// Each order that a save of the player's told of, once, with the purchase that it granted and when the server was told:
// any device of the account grants it into the copy that it plays, where that copy has not granted it. One whose
// player is another than the one whose save granted it is theirs again; one whose id is another than the one under
// which the save granted its purchase takes that one, so that no device grants it twice under two ids.
const Table kOrders(
    "CREATE TABLE IF NOT EXISTS purchase_orders (player TEXT NOT NULL REFERENCES players, transaction_id TEXT NOT "
    "NULL, "
    "purchase TEXT NOT NULL, told INTEGER NOT NULL, PRIMARY KEY (player, transaction_id))",
    {.json = {{"purchase", Table::Shape::Object}},
     .known = {{"player", TSR_ORDER_OF_ANOTHER " IS NULL"}, {"transaction_id", TSR_ORDER_GRANTED_AS " IS NULL"}},
     .whole = {Table::UnixMilliseconds("told")},
     .rebuild = "UPDATE OR IGNORE purchase_orders SET player = coalesce(" TSR_ORDER_OF_ANOTHER
                ", player), transaction_id = coalesce(" TSR_ORDER_GRANTED_AS ", transaction_id) WHERE rowid = ?",
     .told = true});
#undef TSR_ORDER_GRANTED_AS
#undef TSR_ORDER_OF_ANOTHER

// The most orders that one upload keeps, the longest id and the largest purchase taken: a record holds those of the
// last few weeks, which the uploads that follow keep where one does not keep them all.
constexpr size_t kMostOrdersKept = 200;
constexpr size_t kLongestOrderId = 200;
constexpr size_t kLargestOrder = 16 << 10;
// How long the account's orders are sent with its save: as long as a record remembers the orders it granted.
constexpr int kDaysOrdersSent = 30;

// When the record granted an order, in Unix milliseconds: one that does not say is taken as the oldest, as a game takes
// it for forgotten, and one past what 64 bits hold as the latest.
int64_t GrantedAt(const Json& order) {
    const Json& time = order["TimeStamp"];
    if (!time.IsInteger()) {
        return INT64_MIN;
    }
    try {
        return time.AsInt64();
    } catch (const JsonError&) {
        return INT64_MAX;
    }
}

// The orders that the record granted, kept for the account whether or not the record is stored: those that the server
// does not keep yet, the newest first, as many as an upload keeps, as the game granted them. A record's own order is
// not its time: pruning moves its last order into a gap.
void KeepRecordsOrders(Call& call, const Player& player, const Json& record) {
    const Json* orders = record.Find("GrantedOrders");
    if (!orders || !orders->IsObject()) {
        return;
    }
    std::unordered_set<std::string> seen;
    std::vector<const JsonMember*> told;
    std::vector<Json> ids;
    for (const JsonMember& order : orders->Members()) {
        if (!order.key.empty() && order.key.size() <= kLongestOrderId && order.value.IsObject() &&
            order.value["Context"].IsObject() && seen.insert(order.key).second) {
            told.push_back(&order);
            ids.emplace_back(order.key);
        }
    }
    // Only the record's own orders are looked up, so that an upload reads no more of the account's history than its
    // record holds.
    std::unordered_set<std::string> kept;
    for (const Json& row : call.db.Query("SELECT transaction_id FROM purchase_orders WHERE player = ?1 AND "
                                         "transaction_id IN (SELECT value FROM json_each(?2))",
                                         {player.guid, Json::Array(std::move(ids)).Dump()})) {
        if (row["transaction_id"].IsText()) {
            kept.insert(row["transaction_id"].Text());
        }
    }
    std::vector<const JsonMember*> untold;
    for (const JsonMember* order : told) {
        if (!kept.contains(order->key)) {
            untold.push_back(order);
        }
    }
    // The newest first; orders granted at once keep the record's order, which is where they stand in its members.
    std::vector<std::pair<int64_t, const JsonMember*>> byTime;
    byTime.reserve(untold.size());
    for (const JsonMember* order : untold) {
        byTime.emplace_back(GrantedAt(order->value), order);
    }
    std::ranges::sort(byTime, [](const auto& left, const auto& right) {
        return left.first != right.first ? left.first > right.first : std::less()(left.second, right.second);
    });
    for (std::size_t index = 0; index < byTime.size(); ++index) {
        untold[index] = byTime[index].second;
    }
    std::vector<std::pair<const JsonMember*, std::string>> taken;
    for (const JsonMember* order : untold) {
        if (taken.size() == kMostOrdersKept) {
            break;
        }
        if (std::string purchase = order->value.Dump(); purchase.size() <= kLargestOrder) {
            taken.emplace_back(order, std::move(purchase));
        }
    }
    // The oldest first, as the account's orders are sent in the order that the server was told of them.
    for (auto order = taken.rbegin(); order != taken.rend(); ++order) {
        call.db.Execute("INSERT OR IGNORE INTO purchase_orders VALUES (?, ?, ?, ?)",
                        {player.guid, order->first->key, order->second, call.now.ToUnixMilliseconds()});
    }
}

// The ids of the purchases that a record holds: each purchase record's own, from its tap, and each transaction that it
// granted. A game counts its purchase's save done on an answer that names its id.
Json PurchaseIdsOfRecord(const Json& record) {
    std::vector<Json> ids;
    if (const Json* platforms = record.Find("PlayerPurchaseDataByPlatform_2"); platforms && platforms->IsObject()) {
        for (const JsonMember& platform : platforms->Members()) {
            if (!platform.value.IsObject()) {
                continue;
            }
            for (const JsonMember& item : platform.value.Members()) {
                if (!item.value.IsArray()) {
                    continue;
                }
                for (const Json& purchase : item.value.Items()) {
                    if (const Json& id = purchase["Context"]["unique_id"]; id.IsText() && !id.Text().empty()) {
                        ids.push_back(id);
                    }
                }
            }
        }
    }
    if (const Json* granted = record.Find("CompletedIAPTable"); granted && granted->IsObject()) {
        for (const JsonMember& transaction : granted->Members()) {
            ids.emplace_back(transaction.key);
        }
    }
    return Json::Array(std::move(ids));
}

Json OrdersOfAccount(Call& call, const Player& player) {
    std::vector<Json> orders;
    for (const Json& row : call.db.Query(
             "SELECT transaction_id, purchase FROM purchase_orders WHERE player = ? AND told > ? ORDER BY told, rowid",
             {player.guid, call.now.AddDays(-kDaysOrdersSent).ToUnixMilliseconds()})) {
        orders.push_back(Json::Object(
            {{"transaction_id", row["transaction_id"]}, {"purchase", Json::Parse(row["purchase"].Text())}}));
    }
    return Json::Array(std::move(orders));
}

// Where a record comes from: the line of saves that one device makes from the copy it took (`id`), and the stored copy
// that it took (its line and counter). A record of before the lines, and a copy stored from one, have none.
struct Lineage {
    std::string id;
    std::string from;
    int fromCounter = kNoSave;
    // The lines that the record's game was in before `from`, the latest first, each with the counter at which the next
    // line left it; only a stored record names them.
    std::vector<std::pair<std::string, int>> earlier;
};

std::string TextOr(const Json& value) {
    return value.IsText() ? value.Text() : std::string();
}

int CounterOr(const Json& counter) {
    return counter.IsInteger() ? static_cast<int>(std::clamp<int64_t>(counter.AsInt64(), kNoSave, INT32_MAX)) : kNoSave;
}

Lineage LineageOfRecord(const Json& record) {
    Lineage lineage{TextOr(record["SaveLineage"]), TextOr(record["SaveLineageFrom"]),
                    CounterOr(record["SaveLineageFromCounter"])};
    if (const Json* earlier = record.Find("SaveLineageEarlier"); earlier && earlier->IsObject()) {
        for (const JsonMember& line : earlier->Members()) {
            if (!line.key.empty() && line.value.IsInteger()) {
                lineage.earlier.emplace_back(line.key, CounterOr(line.value));
            }
        }
    }
    return lineage;
}

// The counter of the copy that a device's line began from; none when it names none, or -1.
int LineageCounter(const std::optional<std::string>& header) {
    return header && !header->empty() && *header != "-1" ? Call::Number(*header, "lineage counter") : kNoSave;
}

// The player's stored copy as the saves' calls weigh it: its counter and its line, read by the database where the copy
// lies, so that a copy of many orders is never parsed whole for them. A copy of before the lines, or one that is no
// JSON object, has no line.
struct StoredCopy {
    int counter = kNoSave;
    Lineage lineage;
};

StoredCopy StoredCopyOf(Call& call, std::string_view player) {
    const Json row = call.db.QueryOne(
        "SELECT counter, CASE WHEN typeof(record) = 'text' AND json_valid(record) THEN json_extract(record, "
        "'$.SaveLineage', '$.SaveLineageFrom', '$.SaveLineageFromCounter', '$.SaveLineageEarlier') END AS lineage "
        "FROM saves WHERE player = ?",
        {player});
    if (row.IsNull()) {
        return {};
    }
    const std::optional<Json> lineage = Json::TryParse(TextOr(row["lineage"]));
    return {.counter = row["counter"].AsInt(),
            .lineage = lineage && lineage->Size() == 4
                           ? LineageOfRecord(Json::Object({{"SaveLineage", lineage->At(0)},
                                                           {"SaveLineageFrom", lineage->At(1)},
                                                           {"SaveLineageFromCounter", lineage->At(2)},
                                                           {"SaveLineageEarlier", lineage->At(3)}}))
                           : Lineage()};
}

// The line of the record that a call comes from, as its headers name it; none for a call that names none.
Lineage LineageOfCall(const Call& call) {
    return {call.request.headers.Find("X-Halvix-Save-Lineage").value_or(""),
            call.request.headers.Find("X-Halvix-Save-Lineage-From").value_or(""),
            LineageCounter(call.request.headers.Find("X-Halvix-Save-Lineage-From-Counter"))};
}

// A record descends from the stored copy when it goes on in the copy's own line, or when its line began from that very
// copy. Either of before the lines is told by its counter alone, as it always was.
bool DescendsFromStored(const Lineage& record, const std::string& storedLineage, int storedCounter) {
    if (storedCounter == kNoSave || storedLineage.empty() || record.id.empty() || record.id == storedLineage) {
        return true;
    }
    return record.from == storedLineage && record.fromCounter == storedCounter;
}

// Whether the stored copy comes down from the record's line at or past the record's counter: its line began from the
// record's, or from a line that came down from it, so that the copy holds all that the record did.
bool CameThroughRecord(const Lineage& stored, const Lineage& record, int recordCounter) {
    if (record.id.empty()) {
        return false;
    }
    if (stored.from == record.id) {
        return recordCounter <= stored.fromCounter;
    }
    const auto line = std::ranges::find(stored.earlier, record.id, &std::pair<std::string, int>::first);
    return line != stored.earlier.end() && recordCounter <= line->second;
}

// The player record of an upload: its JSON text, as it is stored, and its one parse.
struct UploadedRecord {
    std::string text;
    Json tree;
};

UploadedRecord ReadUpload(const Request& request) {
    const ByteView body = AsBytes(request.body);
    const std::string digest = request.headers.Find("X-Halvix-Save-MD5").value_or("");
    if (digest.empty()) {
        throw Refusal(kBadRequest, "The header X-Halvix-Save-MD5 is missing.");
    }
    if (ToLowerAscii(digest) != ToHex(Md5(body))) {
        throw Refusal(kBadRequest, "The save does not match its MD5.");
    }
    std::string text;
    if (const std::optional<Bytes> inflated = Inflate(body, kLargestRecordBytes)) {
        text = AsText(*inflated);
    }
    ++recordsParsed;
    std::optional<Json> tree = Json::TryParse(text);
    if (!tree || !tree->IsObject()) {
        throw Refusal(kBadRequest, "The save is not a zlib stream of a JSON object.");
    }
    return {std::move(text), std::move(*tree)};
}

// The upload's record as the route's body reader read it, or what it found wrong.
struct UploadRead {
    std::optional<UploadedRecord> record;
    std::exception_ptr refusal;
};

std::any ReadUploadBody(const Request& request) {
    try {
        return UploadRead{.record = ReadUpload(request), .refusal = nullptr};
    } catch (...) {
        return UploadRead{.record = std::nullopt, .refusal = std::current_exception()};
    }
}

// The record that the body reader read, refused as it found it; read here when it did not run.
UploadedRecord TakeUpload(const Call& call) {
    if (call.request.read) {
        if (auto* read = std::any_cast<UploadRead>(call.request.read.get())) {
            if (read->refusal) {
                std::rethrow_exception(read->refusal);
            }
            if (read->record) {
                UploadedRecord record = std::move(*read->record);
                read->record.reset();
                return record;
            }
        }
    }
    return ReadUpload(call.request);
}

// A session's secrets, as a server hands them out: a game on this server signs its sign-in tokens and its deletion
// links with them, and carries the token on its war calls. Only the caller's own device receives them, and the sign-in
// keys and the deletion links' salt are their player's own.
Json KeysForTheGame(const Call& call, const Player& player) {
    return Json::Object({{"serverAvAToken", std::string(call.warToken)},
                         {"gamesServiceTokenKey", ToHex(SignInKeyOf(call, call.signInKey, player.guid))},
                         {"socialTokenKey", ToHex(SignInKeyOf(call, call.socialSignInKey, player.guid))},
                         {"deleteAccountSalt", ToHex(DeletionSaltOf(call, player.guid))}});
}

const Route kDownload("GET", "/v3/save/slot_0/{}", [](Call& call) -> Reply {
    const Player player = Caller(call);
    const int deviceCounter = Call::Number(call.Segment(0), "save counter");
    const StoredCopy storedCopy = StoredCopyOf(call, player.guid);
    const int storedCounter = storedCopy.counter;
    Json reply = Json::Object({{"time", call.now.ToIsoString()},
                               {"player_guid", player.guid},
                               {"save_counter", storedCounter},
                               {"auth", AuthMethods(call, player)}});
    if (call.handsOutKeys) {
        reply.Set("keys", KeysForTheGame(call, player));
    }
    if (const Json linked = call.db.QueryOne("SELECT address FROM linked_emails WHERE player = ?", {player.guid});
        !linked.IsNull()) {
        reply.Set("linked_email", linked["address"]);
    }
    const Lineage& stored = storedCopy.lineage;
    if (!stored.id.empty()) {
        reply.Set("save_lineage", stored.id);
    }
    reply.Set("orders", OrdersOfAccount(call, player));
    // A device whose record is of another player than the one the server knows it as (it has taken that player's
    // save while linking a sign-in, or an older file of its own has come back) gets the copy whatever the counters:
    // its record is set aside, and is never played on under that player's id.
    const std::string deviceRecordsPlayer = call.request.headers.Find("X-Halvix-Save-Player").value_or("");
    const bool anotherPlayersRecord = !deviceRecordsPlayer.empty() && deviceRecordsPlayer != player.guid;
    // A record that does not go on from the stored copy, whatever it counts, gets the copy: another device of the
    // account has gone on from the copy that the record began from. It is told so, unless the stored copy comes down
    // from the record itself, which has only come less far, as an older file that the device put back has.
    const Lineage deviceLineage = LineageOfCall(call);
    const bool descends = anotherPlayersRecord || DescendsFromStored(deviceLineage, stored.id, storedCounter);
    if (!descends && !CameThroughRecord(stored, deviceLineage, deviceCounter)) {
        reply.Set("played_elsewhere", true);
    }
    if (storedCounter > deviceCounter || (storedCounter != kNoSave && anotherPlayersRecord) || !descends) {
        const Json save = call.db.QueryOne("SELECT saved_on, record FROM saves WHERE player = ?", {player.guid});
        reply.Set("saved_on", save["saved_on"]);
        reply.Set("data", save["record"]);
    }
    return reply;
});

// The most wins of one mission that a save's count is taken for: far more than a run's days of battles could give.
constexpr int64_t kMostWinsTaken = 100'000;

// The events that the record may count wins in: those under way, and the runs that its chapters name.
std::vector<Json> EventsOfRecord(const Call& call, const Json& record) {
    std::vector<Json> events = Leaderboards(call);
    if (const Json* chapters = record.Find("ChapterRatings"); chapters && chapters->IsObject()) {
        for (const JsonMember& chapter : chapters->Members()) {
            const Json& guid = chapter.value["EventGuid"];
            if (!guid.IsText() || std::ranges::any_of(events, [&](const Json& e) { return e["guid"] == guid; })) {
                continue;
            }
            if (std::optional<Json> run = FindLeaderboard(call, guid.Text())) {
                events.push_back(std::move(*run));
            }
        }
    }
    return events;
}

// The wins of the events' missions that the server answered the player and no longer holds, as after the loss of its
// database: the count that the record keeps under the server's seal (which the missions' difficulty climbs with) is
// the server's again. A count is the record's for a run when it ends with that run, and its seal holds for the player,
// that run and that mission; a count that the game made on its own, or that a client wrote, is not taken.
void TakeRecordsMissionWins(Call& call, const Player& player, const Json& record) {
    const Json* counts = record.Find("MissionWins");
    if (!counts || !counts->IsObject()) {
        return;
    }
    for (const Json& leaderboard : EventsOfRecord(call, record)) {
        const Json& missions = leaderboard["mission_points"];
        if (!missions.IsArray()) {
            continue;
        }
        // An event without an end is sent with the latest time there is, which the game keeps as its count's end.
        const int64_t ends = leaderboard["ends_at"].IsInteger() && leaderboard["ends_at"].AsInt64() != 0
                                 ? leaderboard["ends_at"].AsInt64()
                                 : DateTime::MaxValue().ToUnixMicroseconds();
        int64_t taken = 0;
        for (const Json& mission : missions.Items()) {
            if (!mission["mission_identifier"].IsText()) {
                continue;
            }
            const std::string& identifier = mission["mission_identifier"].Text();
            const Json& count = (*counts)[identifier];
            const Json& wins = count["SealedWins"];
            if (!count["ExpiresAt"].IsInteger() || count["ExpiresAt"].AsInt64() != ends || !wins.IsInteger() ||
                wins.AsInt64() < 1 || wins.AsInt64() > kMostWinsTaken ||
                !WinCountSealHolds(call, player.guid, leaderboard.At("guid"), identifier, wins.AsInt64(),
                                   count["WinsSeal"])) {
                continue;
            }
            call.db.Execute(
                "INSERT INTO event_mission_wins VALUES (?, ?, ?, ?) ON CONFLICT (player, leaderboard, mission) "
                "DO UPDATE SET wins = max(wins, excluded.wins)",
                {player.guid, leaderboard.At("guid"), mission["mission_identifier"], wins});
            taken += wins.AsInt64();
        }
        if (taken > 0) {
            Entry entry = JoinedEntry(call, player, leaderboard);
            entry.wins = static_cast<int>(std::max<int64_t>(entry.wins, taken));
            StoreEntry(call, player, leaderboard, entry);
        }
    }
}

// The prizes that the server granted the player, that the record holds unclaimed and the server does not, as after the
// loss of its database: each whose seal holds for the player, its guid, its run and its spec is the server's again,
// unclaimed, under the guid by which the game claims it, when the server still holds its spec (a campaign's is its
// name), granted again from that spec as the server grants it, and offered once. A prize that a client wrote, or that
// the server sealed for another player or another run, is not taken.
void TakeRecordsUnclaimedRewards(Call& call, const Player& player, const Json& record) {
    const Json& pending = record["PendingEventRewards"];
    if (!pending.IsArray()) {
        return;
    }
    for (const Json& held : pending.Items()) {
        if (!RewardSealHolds(call, player.guid, held)) {
            continue;
        }
        const Json& leaderboard = held["leaderboard_guid"];
        const Json& spec = SpecOfReward(held);
        if (const std::optional<Json> reward = RewardAgain(call, leaderboard.Text(), spec.Text(), held["guid"])) {
            call.db.Execute(
                "INSERT OR IGNORE INTO player_rewards (guid, player, spec, leaderboard, reward, claimed) "
                "VALUES (?, ?, ?, ?, ?, 0)",
                {held["guid"], player.guid, spec, leaderboard, reward->Dump()});
        }
    }
}

const Route kUpload("POST", "/v3/save/slot_0/", ReadUploadBody, [](Call& call) -> Reply {
    Player player = Caller(call);
    const int counter = Call::Number(call.Header("X-Halvix-Save-Counter"), "save counter");
    const UploadedRecord record = TakeUpload(call);
    const Json& parsed = record.tree;
    StoredCopy storedCopy = StoredCopyOf(call, player.guid);
    const int stored = storedCopy.counter;
    // A server that holds no save of the player has lost them, or never had them: what their save holds fills it,
    // when the save is theirs.
    if (stored == kNoSave) {
        player = TakeRecordsPlayer(call, player, parsed);
        storedCopy = StoredCopyOf(call, player.guid);
    }
    // One player's record never takes the place of another's save, whoever the device plays now.
    const Json& uploadedPlayer = parsed["PublicGUID"];
    if (uploadedPlayer.IsText() && !uploadedPlayer.Text().empty() && uploadedPlayer.Text() != player.guid) {
        throw Refusal(kConflict, "The save is another player's.");
    }
    KeepRecordsOrders(call, player, parsed);
    // Another device of the account has stored a copy that this record does not go on from, whatever the two count:
    // storing it would lose what that device did. The device is answered as one whose account is played elsewhere,
    // and takes the stored copy.
    if (!DescendsFromStored(LineageOfRecord(parsed), storedCopy.lineage.id, stored)) {
        Json reply = BriefActivity(call, player);
        reply.Set("remote_login", true);
        reply.Set("saved_save_counter", stored);
        return reply;
    }
    // A resent upload may arrive after a later one.
    if (counter < stored) {
        throw Refusal(kConflict, "A newer save is stored.");
    }
    call.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)",
                    {player.guid, counter, call.now.ToIsoString(), record.text});
    ForgetNameOfSave(call, player.guid);
    // A player whose row has no name takes the one of the save they send, when it is free, as their answer says.
    player = WithNameOfSave(call, player);
    if (stored == kNoSave && parsed["PublicGUID"] == Json(player.guid)) {
        TakeRecordsMissionWins(call, player, parsed);
        TakeRecordsUnclaimedRewards(call, player, parsed);
    }
    Json reply = BriefActivity(call, player);
    reply.Set("saved_save_counter", counter);
    reply.Set("saved_purchases", PurchaseIdsOfRecord(parsed));
    return reply;
});

}  // namespace

std::optional<Json> StoredRecordMembers(Call& call, std::string_view player, std::initializer_list<const char*> keys) {
    Json names = Json::Array();
    for (const char* key : keys) {
        names.Add(key);
    }
    const Json row = call.db.QueryOne(
        "SELECT (SELECT json_group_object(m.key, CASE WHEN m.type IN ('object', 'array') THEN json(m.value) ELSE "
        "m.value END) FROM json_each(s.record) m WHERE m.key IN (SELECT value FROM json_each(?2))) AS members FROM "
        "saves s WHERE s.player = ?1 AND typeof(s.record) = 'text' AND json_valid(s.record) AND json_type(s.record) = "
        "'object'",
        {player, names.Dump()});
    return row.IsNull() ? std::nullopt : Json::TryParse(TextOr(row["members"]));
}

uint64_t RecordsParsed() {
    return recordsParsed;
}

bool CallGoesOnFromStoredSave(Call& call, std::string_view player) {
    const Lineage record = LineageOfCall(call);
    // A call of an older game, which names no line, goes on whatever the copy is: the copy is not read for it.
    if (record.id.empty()) {
        return true;
    }
    const StoredCopy stored = StoredCopyOf(call, player);
    return DescendsFromStored(record, stored.lineage.id, stored.counter);
}

Reply PlayedElsewhereRefusal() {
    return {
        Json::Object({{"success", false},
                      {"remote_login", true},
                      {"message", "The save that asks for this is behind the account's: it is played on elsewhere."}}),
        kConflict};
}

}  // namespace tsr::server
