#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>

#include "engine/crypto/digest.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "engine/time/date_time.h"
#include "localserver/database.h"
#include "localserver/local_server.h"
#include "localserver/route.h"
#include "localserver/seals.h"
#include "localserver/server_content.h"
#include "support/engine/expect_log.h"
#include "support/engine/json_of_another_kind.h"
#include "support/engine/temp_folder.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;
using server::Database;
using server::SchemaSql;

constexpr int kRows = 300;

// A file of some twenty pages, its rows spread over many of them.
void Fill(const fs::path& file) {
    Database db(file);
    db.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    for (int row = 0; row < kRows; ++row) {
        db.Execute("INSERT INTO notes (body) VALUES (?)", {std::string(200, static_cast<char>('a' + row % 26))});
    }
}

void WriteOverAPage(const fs::path& file) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(4096 * 5);
    const std::string garbage(4096, '\xA5');
    stream.write(garbage.data(), std::ssize(garbage));
}

TEST(ServerDatabase, ASoundFileIsOpenedAsItIs) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "server.db";
    Fill(file);
    Database db(file);
    EXPECT_EQ(db.QueryOne("SELECT COUNT(*) AS n FROM notes")["n"].AsInt(), kRows);
    EXPECT_FALSE(fs::exists(folder.Path() / "server.db.damaged.1"));
}

// As a full disk, a kill while the file was copied, or another program leaves it. The last is whole to SQLite's eye
// at open, and shows only when its page is read.
TEST(ServerDatabase, ADamagedFileIsKeptAsideBesideItAndANewOneStarted) {
    const struct {
        const char* why;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"no database", [](const fs::path& file) { ASSERT_TRUE(Files::WriteText(file, "{damaged")); }},
        {"zeroed",
         [](const fs::path& file) { ASSERT_TRUE(Files::WriteText(file, std::string(fs::file_size(file), '\0'))); }},
        {"a page of rows written over", WriteOverAPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TempFolder folder;
        const fs::path file = folder.Path() / "server.db";
        for (int round = 1; round <= 2; ++round) {
            Fill(file);
            c.damage(file);
            const Bytes damaged = *Files::Read(file);
            const ExpectWarning told("is damaged");
            Database db(file);
            const fs::path kept = folder.Path() / ("server.db.damaged." + std::to_string(round));
            ASSERT_TRUE(fs::exists(kept)) << "round " << round;
            EXPECT_EQ(*Files::Read(kept), damaged) << "kept as it was";
            EXPECT_TRUE(db.Query("SELECT name FROM sqlite_master").empty()) << "a new one";
            db.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
            db.Execute("INSERT INTO notes (body) VALUES (?)", {"written"});
            EXPECT_EQ(db.QueryOne("SELECT body FROM notes")["body"], "written");
            db.Execute("DROP TABLE notes");
        }
        EXPECT_TRUE(fs::exists(folder.Path() / "server.db.damaged.1")) << "never written over";
    }
}

// The text columns that hold JSON, with the kind of value that the server reads there, and the columns that name
// another table's row without declaring it.
// clang-format off: a column a line, as the tables list them.
const std::map<std::pair<std::string, std::string>, std::string> kJsonColumns = {
    {{"answered_requests", "reply"}, "object"},
    {{"spend_requests", "reply"}, "object"},
    {{"player_rewards", "reward"}, "object"},
    {{"team_up_requests", "donors"}, "array"},
    {{"team_up_gifts", "gift"}, "object"},
    {{"chat_messages", "body"}, "object"},
    {{"crash_reports", "report"}, "object"},
    {{"saves", "record"}, "object"},
    {{"purchase_orders", "purchase"}, "object"},
    {{"versus_teams", "team"}, "array"},
    {{"versus_battles", "reply"}, "object"},
    {{"versus_reports", "report"}, "object"},
    {{"war_offensives", "players"}, "texts"},  // A list of texts.
    {{"war_defenders", "placement"}, "object"},
    {{"war_battles", "attackers"}, "object"},
    {{"war_log", "entry"}, "object"},
};
// clang-format on
const std::map<std::pair<std::string, std::string>, std::string> kUndeclaredNames = {
    {{"event_mission_wins", "player"}, "players"},
    {{"team_up_requests", "alliance"}, "alliances"},
    {{"alliance_alerts", "alliance"}, "alliances"},
    {{"war_fronts", "offensive"}, "war_offensives"},
    {{"war_objectives", "offensive"}, "war_offensives"},
    {{"war_defenders", "offensive"}, "war_offensives"},
    {{"war_battles", "offensive"}, "war_offensives"},
    {{"war_battles", "attacker"}, "players"},
    {{"war_morale", "offensive"}, "war_offensives"},
    {{"war_morale", "player"}, "players"},
    {{"war_resolve", "offensive"}, "war_offensives"},
    {{"war_resolve", "player"}, "players"},
    {{"war_resolve_purchases", "offensive"}, "war_offensives"},
    {{"war_resolve_purchases", "player"}, "players"},
    {{"war_scores", "offensive"}, "war_offensives"},
    {{"war_log", "offensive"}, "war_offensives"},
};
// The text columns, NOT NULL or of the key, that the server writes empty: in every other, the empty text is damage.
const std::set<std::pair<std::string, std::string>> kEmptyTexts = {
    {"answered_requests", "guid"},
    {"push_tokens", "token"},
    {"war_alliances", "pending"},
    {"war_objectives", "captured_by"},
    {"war_objectives", "captured_by_name"},
    {"war_defenders", "assigned_by_name"},
    {"war_scores", "player"},
};

// The text columns that name what the content holds, or what another column of the row names too, each with a sound
// name: an event's first run, a mission that it lists, one that it rests after a win, a shield that it offers (with no
// cooldown, as a sound row's shield ends as its cooldown does), a chat channel whose name ends with its alliance, and
// the alliance and the sides of the offensive of a war's row.
const std::map<std::pair<std::string, std::string>, std::string> kKnownColumns = {
    {{"alliance_alerts", "leaderboard"}, "tidefair-1"},
    {{"chat_channels", "name"}, "Local_Alliance_k"},
    {{"chat_channels", "alliance"}, "k"},
    {{"chat_messages", "channel"}, "Local_Alliance_k"},
    {{"event_entries", "leaderboard"}, "tidefair-1"},
    {{"event_mission_wins", "leaderboard"}, "tidefair-1"},
    {{"event_mission_wins", "mission"}, "E1_Tidefair_Ringtoss"},
    {{"mission_cooldowns", "mission"}, "E1_Tidefair_Bell"},
    {{"shields", "leaderboard"}, "ironring-1"},
    {{"shields", "offer"}, "ironring-shield-long"},
    {{"versus_battles", "leaderboard"}, "ironring-1"},
    {{"versus_teams", "leaderboard"}, "ironring-1"},
    {{"war_fronts", "alliance"}, "k"},
    {{"war_fronts", "controlled_by"}, "k"},
    {{"war_objectives", "alliance"}, "k"},
    {{"war_objectives", "captured_by"}, "k"},
    {{"war_defenders", "alliance"}, "k"},
    {{"war_battles", "alliance"}, "k"},
    {{"war_scores", "alliance"}, "k"},
    {{"war_scores", "side"}, "k"},
    {{"war_log", "alliance"}, "k"},
};

// The text columns that hold one of a fixed set of values, as the game reads them: the first of each is sound.
const std::map<std::pair<std::string, std::string>, std::vector<std::string>> kOneOfColumns = {
    {{"alliance_members", "role"}, {"Admin", "Member", "Applicant"}},
    {{"alliances", "type"}, {"Public", "Private"}},
    {{"alliances", "purchase_type"}, {"PurchasesPublic", "PurchasesPrivate"}},
};

// The tables whose row shows that the server made the player that it names.
const std::set<std::string> kShowMadePlayers = {"saves", "player_starts"};

// The whole numbers that the code reading each INTEGER column takes: a count, a score, a counter, a level or an index
// from 0 to the largest 32-bit integer; a flag; a time of the server's clock, from 1970 to the last that a `DateTime`
// holds.
struct Range {
    int64_t least;
    int64_t most;
};
constexpr Range kCount{0, INT32_MAX};
constexpr Range kFlag{0, 1};
const Range kMilliseconds{0, DateTime::MaxValue().ToUnixMilliseconds()};
const Range kSeconds{0, DateTime::MaxValue().ToUnixSeconds()};
const std::map<std::pair<std::string, std::string>, Range> kWholeColumns = {
    {{"spend_requests", "status"}, {200, 599}},  // Of the reply kept.
    {{"pending_email_codes", "expires"}, kSeconds},
    {{"pending_email_codes", "attempts"}, kCount},
    {{"email_tokens", "expires"}, kSeconds},
    {{"deletion_requests", "asked"}, kSeconds},
    {{"email_code_requests", "asked"}, kSeconds},
    {{"email_code_sends", "asked"}, kSeconds},
    {{"email_code_asks", "asked"}, kSeconds},
    {{"shield_buyers", "expires_at"}, kMilliseconds},
    {{"chat_sent_times", "used_until"}, kMilliseconds},
    {{"alliance_members", "joined_at"}, kMilliseconds},
    {{"team_up_requests", "created_at"}, kMilliseconds},
    {{"team_up_asked", "asked_at"}, kMilliseconds},
    {{"alliance_departures", "left_at"}, kMilliseconds},
    {{"alliance_departures", "removed"}, kFlag},
    {{"team_up_gifts", "delivered"}, kFlag},
    {{"alliance_sizes", "max_size"}, {10, 30}},
    {{"alliance_alerts", "until"}, kMilliseconds},
    {{"campaign_claims", "claimed_at"}, kMilliseconds},
    {{"purchase_orders", "told"}, kMilliseconds},
    // Sent to the game after a fixed first token, which the sum must not overflow.
    {{"chat_messages", "token"}, {1, INT64_MAX - 10'000'000'000'000'000}},
    {{"event_entries", "score"}, kCount},
    {{"event_entries", "wins"}, kCount},
    {{"event_entries", "tier"}, {-1, INT32_MAX}},  // -1 for none chosen.
    {{"player_rewards", "claimed"}, kFlag},
    {{"mission_cooldowns", "expires_at"}, kMilliseconds},
    {{"event_mission_wins", "wins"}, kCount},
    {{"event_win_times", "used_until"}, kMilliseconds},
    {{"player_starts", "started"}, kMilliseconds},
    {{"player_plays", "last_played"}, kMilliseconds},
    {{"notification_preferences", "enabled"}, kFlag},
    {{"notification_preferences", "events"}, kFlag},
    {{"notification_preferences", "pvp"}, kFlag},
    {{"notification_preferences", "news"}, kFlag},
    {{"made_up_alliances_written", "done"}, kFlag},
    {{"saves", "counter"}, kCount},
    {{"save_names", "counter"}, kCount},
    {{"versus_offers", "offered_at"}, kMilliseconds},
    {{"clock_reached", "at"}, kMilliseconds},
    {{"versus_fought", "at"}, kMilliseconds},
    {{"versus_offer_times", "used_until"}, kMilliseconds},
    {{"versus_reports", "delivered"}, kFlag},
    {{"shields", "expires_at"}, kMilliseconds},
    {{"shields", "canceled_at"}, kMilliseconds},
    {{"shields", "cooldown_until"}, kMilliseconds},
    {{"war_calendar", "id"}, {1, 1}},
    {{"war_calendar", "start_ms"}, kMilliseconds},
    {{"war_calendar", "offset_ms"}, kMilliseconds},
    {{"war_calendar", "processed_ms"}, kMilliseconds},
    {{"war_alliances", "opted_in"}, kFlag},
    {{"war_fronts", "idx"}, kCount},
    {{"war_fronts", "star_limit"}, kCount},
    {{"war_fronts", "captured"}, kFlag},
    {{"war_objectives", "front"}, kCount},
    {{"war_objectives", "idx"}, kCount},
    {{"war_defenders", "front"}, kCount},
    {{"war_defenders", "objective"}, kCount},
    {{"war_defenders", "slot"}, kCount},
    {{"war_defenders", "health"}, kCount},
    {{"war_defenders", "maximum_health"}, kCount},
    {{"war_battles", "front"}, kCount},
    {{"war_battles", "objective"}, kCount},
    {{"war_battles", "started_ms"}, kMilliseconds},
    {{"war_morale", "morale"}, kCount},
    {{"war_morale", "since_ms"}, kMilliseconds},
    {{"war_resolve", "used"}, kCount},
    {{"war_resolve_purchases", "count"}, kCount},
    {{"war_scores", "score"}, kCount},
    {{"war_log", "occurred_ms"}, kMilliseconds},
};

struct Column {
    std::string name;
    std::string type;                // "integer", "real" or "text".
    std::string json;                // Its shape, when it holds JSON.
    std::string names;               // The table whose row it names, if it does.
    std::vector<std::string> oneOf;  // The values that it may hold, when they are a fixed set.
    std::string known;               // A sound name, when it names what the content holds.
    Range whole{};                   // The whole numbers that it takes, when it is an INTEGER column.
    bool mayBeEmpty = false;         // NULL is sound.
    bool takesEmpty = false;         // The empty text is sound.
    bool isRowid = false;
};

std::vector<Column> ColumnsOf(Database& db, const std::string& table) {
    std::map<std::string, std::string> names;
    for (const Json& reference : db.Query(SchemaSql{fmt::format("PRAGMA foreign_key_list(\"{}\")", table)})) {
        names[reference["from"].AsText()] = reference["table"].AsText();
    }
    std::vector<Column> columns;
    const std::vector<Json> info = db.Query(SchemaSql{fmt::format("PRAGMA table_info(\"{}\")", table)});
    const auto keys = std::ranges::count_if(info, [](const Json& column) { return column["pk"].AsInt() != 0; });
    for (const Json& column : info) {
        Column& added = columns.emplace_back();
        added.name = column["name"].AsText();
        const std::string type = column["type"].AsText();
        added.type = type.starts_with("INT") ? "integer" : type == "REAL" ? "real" : "text";
        const auto json = kJsonColumns.find({table, added.name});
        added.json = json == kJsonColumns.end() ? "" : json->second;
        const auto undeclared = kUndeclaredNames.find({table, added.name});
        added.names = undeclared != kUndeclaredNames.end() ? undeclared->second
                      : names.contains(added.name)         ? names[added.name]
                                                           : "";
        if (const auto set = kOneOfColumns.find({table, added.name}); set != kOneOfColumns.end()) {
            added.oneOf = set->second;
        }
        if (const auto known = kKnownColumns.find({table, added.name}); known != kKnownColumns.end()) {
            added.known = known->second;
        }
        if (added.type == "integer") {
            const auto whole = kWholeColumns.find({table, added.name});
            EXPECT_NE(whole, kWholeColumns.end()) << table << "." << added.name << " takes no known numbers";
            added.whole = whole == kWholeColumns.end() ? Range{INT32_MIN, INT32_MAX} : whole->second;
        }
        added.mayBeEmpty = column["notnull"].AsInt() == 0 && column["pk"].AsInt() == 0;
        added.takesEmpty = added.type == "text" && added.json.empty() && added.oneOf.empty() && added.names.empty() &&
                           (kEmptyTexts.contains({table, added.name}) || (added.mayBeEmpty && added.known.empty()));
        added.isRowid = type == "INTEGER" && column["pk"].AsInt() == 1 && keys == 1;
    }
    return columns;
}

// As SQL: every text is "k", so that each name of another table's row finds that table's one row; every whole number
// 1, or the most that its column takes.
std::string SoundValue(const Column& column, bool atTheEnd) {
    if (column.type == "integer") {
        return std::to_string(atTheEnd ? column.whole.most : std::max<int64_t>(1, column.whole.least));
    }
    if (column.type != "text") {
        return "1";
    }
    if (!column.oneOf.empty()) {
        return fmt::format("'{}'", column.oneOf.front());
    }
    if (!column.known.empty()) {
        return fmt::format("'{}'", column.known);
    }
    return column.json == "object" ? "'{}'" : column.json == "array" || column.json == "texts" ? "'[]'" : "'k'";
}

// A start of the server on `folder`, as the game makes one.
void StartServer(const fs::path& folder) {
    const server::LocalServer server(
        {.dataFolder = folder, .contentRoot = Folders::ShippedData(), .utcNow = Clock::UtcNow});
}

// Each table's rows as text, in order.
std::map<std::string, std::vector<std::string>> Rows(Database& db, const std::vector<std::string>& tables) {
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& table : tables) {
        for (const Json& row : db.Query(SchemaSql{fmt::format("SELECT * FROM \"{}\" ORDER BY rowid", table)})) {
            rows[table].push_back(row.Dump());
        }
    }
    return rows;
}

std::string KeyOf(Database& db, const std::string& table) {
    for (const Json& column : db.Query(SchemaSql{fmt::format("PRAGMA table_info(\"{}\")", table)})) {
        if (column["pk"].AsInt() == 1) {
            return column["name"].AsText();
        }
    }
    return "rowid";
}

// Whether `value`, read from `column`, is what the server could read there.
bool IsSound(Database& db, const Column& column, const Json& value) {
    if (value.IsNull()) {
        return column.mayBeEmpty;
    }
    const bool ofKind = column.type == "integer" ? value.GetKind() == Json::Kind::Integer
                        : column.type == "real"  ? value.IsNumber()
                                                 : value.IsText();
    if (value.IsText() && value.Text().empty()) {
        return column.takesEmpty;
    }
    if (!ofKind ||
        (column.type == "integer" && (value.AsInt64() < column.whole.least || value.AsInt64() > column.whole.most))) {
        return false;
    }
    if (!column.oneOf.empty() && std::ranges::find(column.oneOf, value.Text()) == column.oneOf.end()) {
        return false;
    }
    if (!column.known.empty() && value.Text() != column.known) {
        return false;
    }
    if (!column.json.empty()) {
        const std::optional<Json> parsed = Json::TryParse(value.Text());
        if (!parsed || (column.json == "object" ? !parsed->IsObject() : !parsed->IsArray())) {
            return false;
        }
        if (column.json == "texts" && !std::ranges::all_of(parsed->Items(), &Json::IsText)) {
            return false;
        }
    }
    return column.names.empty() || !db.Query(SchemaSql{fmt::format("SELECT 1 FROM \"{}\" WHERE \"{}\" = ?",
                                                                   column.names, KeyOf(db, column.names))},
                                             {value})
                                        .empty();
}

// A database with one sound row in each table, as the server made it; the tables by name.
std::vector<std::string> FillEveryTable(const fs::path& folder, bool atTheEnds = false) {
    StartServer(folder);
    Database db(folder / "server.db");
    std::vector<std::string> tables;
    for (const Json& row : db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                    "ORDER BY name")) {
        tables.push_back(row["name"].AsText());
    }
    db.Execute("PRAGMA foreign_keys = OFF");
    for (const std::string& table : tables) {
        // In place of what the start wrote (the mark of its clock).
        db.Execute(SchemaSql{fmt::format("DELETE FROM \"{}\"", table)});
        std::string values;
        for (const Column& column : ColumnsOf(db, table)) {
            values += (values.empty() ? "" : ", ") + SoundValue(column, atTheEnds);
        }
        db.Execute(SchemaSql{fmt::format("INSERT INTO \"{}\" VALUES ({})", table, values)});
    }
    return tables;
}

// The tables whose rows name one of `table`'s, or of such a table's, and go when it goes.
std::set<std::string> Dependents(Database& db, const std::vector<std::string>& tables, const std::string& table) {
    std::set<std::string> found{table};
    for (size_t before = 0; before != found.size();) {
        before = found.size();
        for (const std::string& other : tables) {
            for (const Column& column : ColumnsOf(db, other)) {
                if (found.contains(column.names)) {
                    found.insert(other);
                }
            }
        }
    }
    found.erase(table);
    return found;
}

// A database that a start finds whole, such as one with a row in every table, is taken as it is: nothing is mended.
// Its whole numbers are small, or the most that each column's readers take.
TEST(ServerDatabaseRows, ASoundRowInEveryTableIsKeptAsItIs) {
    const TestEngine engine;
    for (const bool atTheEnds : {false, true}) {
        SCOPED_TRACE(atTheEnds ? "the most that each column takes" : "small numbers");
        const TempFolder folder;
        const std::vector<std::string> tables = FillEveryTable(folder.Path(), atTheEnds);
        ASSERT_GE(tables.size(), 45u);
        const auto before = [&] {
            Database db(folder.Path() / "server.db");
            return Rows(db, tables);
        }();
        for (const std::string& table : tables) {
            EXPECT_EQ(before.at(table).size(), 1u) << table;
        }
        StartServer(folder.Path());
        Database db(folder.Path() / "server.db");
        EXPECT_EQ(Rows(db, tables), before);
        EXPECT_TRUE(engine::DamagedFiles::Take().empty());
    }
}

// The whole numbers of a column that its readers do not take: both ends of 64 bits, just past 32 bits, a negative
// count, and just outside its own range.
std::vector<std::string> NumbersOutside(const Range& range) {
    std::vector<std::string> outside;
    const auto add = [&](int64_t number) {
        if ((number < range.least || number > range.most) &&
            std::ranges::find(outside, std::to_string(number)) == outside.end()) {
            outside.push_back(std::to_string(number));
        }
    };
    for (const int64_t number : {INT64_MAX, INT64_MIN, int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1, int64_t{-1}}) {
        add(number);
    }
    if (range.least > INT64_MIN) {
        add(range.least - 1);
    }
    if (range.most < INT64_MAX) {
        add(range.most + 1);
    }
    return outside;
}

// Sets the column to NULL in the table's rows that `where` takes, where its schema says NOT NULL, as a program that
// edits the schema can: the schema is written without it, the rows changed, and the schema written back. False where
// the column is declared NOT NULL nowhere in the table's statement.
bool WriteNullPastTheSchema(const fs::path& file, const std::string& table, const std::string& column,
                            std::string_view where = "1") {
    std::string create;
    {
        Database db(file);
        create =
            db.QueryOne("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table})["sql"].AsText();
    }
    // The column's definition runs from its name to the next comma outside parentheses.
    std::string without;
    for (size_t at = create.find('(') + 1, end = 0; without.empty() && at < create.size(); at = end + 1) {
        end = at;
        for (int depth = 0; end < create.size() && (depth > 0 || (create[end] != ',' && create[end] != ')')); ++end) {
            depth += create[end] == '(' ? 1 : create[end] == ')' ? -1 : 0;
        }
        const std::string_view definition = Trim(std::string_view(create).substr(at, end - at));
        const std::string_view name = definition.substr(0, definition.find(' '));
        const size_t notNull = create.find("NOT NULL", at);
        if ((name == column || name == fmt::format("\"{}\"", column)) && notNull < end) {
            without = create.substr(0, notNull) + create.substr(notNull + 8);
        }
    }
    if (without.empty()) {
        return false;
    }
    const auto quoted = [](const std::string& sql) {
        std::string text;
        for (const char c : sql) {
            text += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return text;
    };
    const auto writeSchema = [&](const std::string& sql) {
        sqlite3* connection = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        const std::string edit = fmt::format(
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = '{}' WHERE type = 'table' AND name = '{}'; "
            "PRAGMA writable_schema = OFF;",
            quoted(sql), table);
        EXPECT_EQ(sqlite3_exec(connection, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection);
        sqlite3_close(connection);
    };
    writeSchema(without);
    {
        Database db(file);
        db.Execute("PRAGMA foreign_keys = OFF");
        db.Execute(SchemaSql{fmt::format("UPDATE \"{}\" SET \"{}\" = NULL WHERE {}", table, column, where)});
    }
    writeSchema(create);
    return true;
}

// One damaged value of each column of every table, of each kind of damage: NULL, the empty text, a value of another
// kind (a real number, a text, a blob), a whole number that the column's readers do not take, text that should be JSON
// of a shape and is cut or of another shape, a name of a row that is not there. The start goes on and says which table
// it mended; the row is mended or dropped, with the rows that named it, and every other row stays. A NULL where the
// column is NOT NULL is written as another program can write it, past the schema: the file is not set aside for it.
// Another value that the schema itself refuses cannot be in the file, and is not tried.
TEST(ServerDatabaseRows, EachKindOfDamageInEveryTableIsMendedAtTheStart) {
    const TestEngine engine;
    const TempFolder sound;
    const std::vector<std::string> tables = FillEveryTable(sound.Path());
    Database soundDb(sound.Path() / "server.db");
    const auto soundRows = Rows(soundDb, tables);
    int cases = 0;
    for (const std::string& table : tables) {
        for (const Column& column : ColumnsOf(soundDb, table)) {
            // A rowid holds only whole numbers.
            std::vector<std::string> damages;
            if (!column.isRowid) {
                damages.push_back("x'6b00'");
                if (!column.mayBeEmpty) {
                    damages.push_back("NULL");
                }
                if (!column.takesEmpty) {
                    damages.push_back("''");
                }
            }
            if (column.type != "text" && !column.isRowid) {
                damages.push_back("'x'");
            }
            if (column.type == "integer") {
                if (!column.isRowid) {
                    damages.push_back("1.5");
                }
                std::ranges::copy(NumbersOutside(column.whole), std::back_inserter(damages));
            }
            if (!column.json.empty()) {
                damages.insert(damages.end(), {"'{\"cut\": '", "5", column.json == "object" ? "'[]'" : "'{}'"});
                if (column.json == "texts") {
                    damages.push_back("'[\"k\", 5]'");
                }
            }
            if (!column.names.empty() || !column.known.empty()) {
                damages.push_back("'gone'");
            }
            if (!column.oneOf.empty()) {
                damages.push_back("'k'");
            }
            for (const std::string& damage : damages) {
                SCOPED_TRACE(fmt::format("{}.{} = {}", table, column.name, damage));
                ++cases;
                const TempFolder folder;
                fs::copy_file(sound.Path() / "server.db", folder.Path() / "server.db");
                bool refused = false;
                {
                    Database db(folder.Path() / "server.db");
                    db.Execute("PRAGMA foreign_keys = OFF");
                    try {
                        db.Execute(SchemaSql{fmt::format("UPDATE \"{}\" SET \"{}\" = {}", table, column.name, damage)});
                    } catch (const std::exception& error) {
                        refused = std::string_view(error.what()).find("constraint failed") != std::string_view::npos;
                        ASSERT_TRUE(refused) << error.what();
                    }
                }
                if (refused && damage == "NULL") {
                    refused = !WriteNullPastTheSchema(folder.Path() / "server.db", table, column.name);
                }
                if (refused) {
                    --cases;
                    continue;
                }
                // A player named by their own save or start is put back, and the row that names them kept.
                const bool putBack = damage == "'gone'" && kShowMadePlayers.contains(table);
                {
                    const ExpectWarning warned(fmt::format("The server's database {} had damaged rows in its table {}:",
                                                           (folder.Path() / "server.db").string(),
                                                           putBack ? column.names : table));
                    EXPECT_NO_THROW(StartServer(folder.Path()));
                }
                EXPECT_FALSE(fs::exists(folder.Path() / "server.db.damaged.1")) << "the file kept";
                Database db(folder.Path() / "server.db");
                const auto rows = Rows(db, tables);
                const std::vector<Json> left =
                    db.Query(SchemaSql{fmt::format("SELECT \"{}\" AS value FROM \"{}\"", column.name, table)});
                if (!left.empty()) {
                    EXPECT_TRUE(IsSound(db, column, left.front()["value"])) << left.front().Dump();
                } else {
                    for (const std::string& dependent : Dependents(db, tables, table)) {
                        EXPECT_FALSE(rows.contains(dependent)) << dependent << " names the dropped row";
                    }
                }
                const std::set<std::string> dependents = Dependents(db, tables, table);
                if (putBack) {
                    EXPECT_EQ(db.Query("SELECT name FROM players WHERE guid = 'gone'").size(), 1u);
                }
                for (const std::string& other : tables) {
                    if (other != table && !dependents.contains(other) && !(putBack && other == column.names)) {
                        EXPECT_EQ(rows.contains(other) ? rows.at(other) : std::vector<std::string>{},
                                  soundRows.at(other))
                            << other << " is whole";
                    }
                }
                engine::DamagedFiles::Take();
            }
        }
    }
    EXPECT_GT(cases, 700);
}

// Ada's unclaimed reward of the Tidefair's first run, for reaching the score of its spec "tidefair-100".
constexpr const char* kReward =
    R"({"guid": "g1", "name": "EventPrize_FairgroundPurse", "description": "Comic_Orix250", "rewards": ["Orix250"],)"
    R"( "type": "progress_score", "is_progression_reward": true, "reward_spec_guid": "tidefair-100",)"
    R"( "leaderboard_guid": "tidefair-1", "leaderboard_name": "Chapter_E1_Tidefair_Name", "threshold": 100})";

// Two players of one alliance, as the server keeps them: Ada, its admin, whose save and start show that the server
// made her, and whose latest answer gave her name as "Adah"; and Bo, who came before the server kept starts, has no
// save and asked for his account to be deleted. The alliance's name is in its chat.
void FillTwoPlayers(const fs::path& folder) {
    StartServer(folder);
    Database db(folder / "server.db");
    const auto digest = [](std::string_view device) { return ToHex(Sha256(AsBytes(device))); };
    db.Execute("INSERT INTO players VALUES ('p1', 'Ada'), ('p2', 'Bo')");
    db.Execute("INSERT INTO player_starts VALUES ('p1', 1000)");
    db.Execute("INSERT INTO devices VALUES (?, 'p1'), (?, 'p2')", {digest("dev1"), digest("dev2")});
    db.Execute(
        "INSERT INTO saves VALUES ('p1', 3, '2026-03-01', '{\"PlayerID\": \"dev1\", \"PlayerName\": \"Ada\", "
        "\"SaveCounter\": 3, \"GrantedOrders\": {\"tx-1\": {\"Context\": {\"unique_id\": \"tap-1\"}}}}')");
    // The order that her save granted, kept for her other devices.
    db.Execute("INSERT INTO purchase_orders VALUES ('p1', 'tx-1', '{\"Context\": {\"unique_id\": \"tap-1\"}}', 1000)");
    db.Execute("INSERT INTO answered_requests VALUES ('r1', 'p1', '{\"player_name\": \"Adah\"}')");
    db.Execute("INSERT INTO alliances VALUES ('a1', 'Lanterns', 'Public', 'PurchasesPublic')");
    db.Execute("INSERT INTO alliance_members VALUES ('p1', 'a1', 'Admin', 5000), ('p2', 'a1', 'Member', 6000)");
    db.Execute("INSERT INTO chat_channels VALUES ('Local_Alliance_a1', 'a1')");
    db.Execute(
        "INSERT INTO chat_messages (channel, body) VALUES ('Local_Alliance_a1', "
        "'{\"alliance_guid\": \"a1\", \"alliance_name\": \"Lanterns\"}')");
    db.Execute("INSERT INTO event_mission_wins VALUES ('p1', 'tidefair-1', 'E1_Tidefair_Ringtoss', 3)");
    db.Execute("INSERT INTO player_rewards VALUES ('g1', 'p1', 'tidefair-100', 'tidefair-1', ?, 0)", {kReward});
    db.Execute("INSERT INTO deletion_requests VALUES ('p2', 100)");
    // Ada's shield of the Iron Ring's first run, of 4 hours, whose cooldown of 8 hours follows its purchase.
    db.Execute("INSERT INTO shields VALUES ('p1', 'ironring-1', 'ironring-shield-short', 10000000, NULL, 24400000)");
    // Ada claimed a campaign, whose reward she holds, and bought the alliance room for 15.
    db.Execute("INSERT INTO campaign_claims VALUES ('p1', 'spring-link', 4000)");
    db.Execute(
        "INSERT INTO player_rewards VALUES ('g2', 'p1', 'spring-link', 'DeepLinkCampaign', '{\"guid\": \"g2\"}', 1)");
    db.Execute("INSERT INTO reward_claims VALUES ('g2', 'p1')");
    db.Execute("INSERT INTO alliance_sizes VALUES ('a1', 15)");
    // Ada's result of a versus battle of the Iron Ring's first run, whose team others meet as her defence, and Bo's
    // lost attack on her offered after it, which left her at 1,072 with 4 wins.
    db.Execute(
        "INSERT INTO versus_battles VALUES ('b1', 'p1', 'rival-1', 'ironring-1', '{\"attacker_rating\": 1050, "
        "\"attacker_wins\": 3}'), ('b2', 'p2', 'p1', 'ironring-1', '{\"attacker_rating\": 990, \"attacker_wins\": 1, "
        "\"defender_rating\": 1072, \"defender_wins\": 4}')");
    db.Execute(
        "INSERT INTO versus_reports VALUES ('b2', 'p1', '{\"leaderboard_guid\": \"ironring-1\", \"defender_rating\": "
        "1072}', 1)");
    db.Execute("INSERT INTO event_entries VALUES ('p1', 'ironring-1', 1072, 4, -1), ('p2', 'ironring-1', 990, 1, -1)");
    db.Execute("INSERT INTO versus_teams VALUES ('p1', 'ironring-1', '[]')");
    // Bo answered Ada's request for team-ups with one that her game has not taken yet.
    db.Execute("INSERT INTO team_up_requests VALUES ('p1', 'a1', 7000, '[\"p2\"]')");
    db.Execute(
        "INSERT INTO team_up_gifts (guid, recipient, gift) VALUES ('t1', 'p1', '{\"guid\": \"t1\", \"giver_guid\": "
        "\"p2\", \"team_up_data\": {}}')");
    // The made-up Ember Vanguard, as the server wrote it from its content: Ilsa its admin, Corvin a member, with their
    // scores in the Tidefair's and the Iron Ring's first runs.
    db.Execute(
        "INSERT INTO alliances VALUES ('madeup-alliance-ember', 'Ember Vanguard', 'Public', 'PurchasesPrivate')");
    db.Execute(
        "INSERT INTO players VALUES ('madeup-player-ilsa', 'Ilsa Brightforge'), ('madeup-player-corvin', 'Corvin')");
    db.Execute(
        "INSERT INTO alliance_members VALUES ('madeup-player-ilsa', 'madeup-alliance-ember', 'Admin', 100), "
        "('madeup-player-corvin', 'madeup-alliance-ember', 'Member', 200)");
    db.Execute(
        "INSERT INTO event_entries VALUES ('madeup-player-ilsa', 'tidefair-1', 520, 0, -1), ('madeup-player-corvin', "
        "'ironring-1', 1040, 0, -1)");
    // The alliance is in the war and in its latest offensive, its domain's second, where Ada took an objective for 60
    // and lost an attacker for the opponent's 5, the opponent took one for 10, and Ada placed a defender who has 80 of
    // 100 left.
    db.Execute("INSERT INTO war_alliances VALUES ('a1', 1, '')");
    db.Execute(
        "INSERT INTO war_offensives VALUES ('op-1-2', 'op-1', 'a1', 'Lanterns', 'rival-cinder-wardens', 'The Cinder "
        "Wardens', 'veilmoor', '[\"p1\", \"p2\"]')");
    db.Execute(
        "INSERT INTO war_log VALUES ('op-1-2', 'a1', 1, '{\"player_name\": \"Ada\", \"alliance_guid\": \"a1\", "
        "\"event_type\": \"ATTACK_RESOLVED\", \"details\": {\"front\": 0, \"objective\": 0, \"objective_captured\": "
        "true, \"attackers_score\": 60, \"defenders_score\": 5}}'), "
        "('op-1-2', 'a1', 2, '{\"player_name\": \"Grell\", \"alliance_guid\": \"rival-cinder-wardens\", "
        "\"event_type\": "
        "\"ATTACK_RESOLVED\", \"details\": {\"attackers_score\": 10, \"defenders_score\": 0}}'), "
        "('op-1-2', 'a1', 3, '{\"player_name\": \"Ada\", \"alliance_guid\": \"a1\", \"event_type\": "
        "\"DEFENDER_ASSIGNED\", \"details\": {}}')");
    // Of the domain's first two fronts, the opponent's and the alliance's, Ada took the first objective of the first.
    db.Execute(
        "INSERT INTO war_fronts VALUES ('op-1-2', 'a1', 0, 2, 'rival-cinder-wardens', 0), ('op-1-2', 'a1', 1, 2, 'a1', "
        "0)");
    db.Execute(
        "INSERT INTO war_objectives VALUES ('op-1-2', 'a1', 0, 0, 'a1', 'Lanterns'), ('op-1-2', 'a1', 0, 1, '', '')");
    db.Execute(
        "INSERT INTO war_scores VALUES ('op-1-2', 'a1', 'a1', 'p1', 60), ('op-1-2', 'a1', 'rival-cinder-wardens', '', "
        "15)");
    db.Execute(
        "INSERT INTO war_defenders VALUES ('op-1-2', 'a1', 0, 0, 0, 'Pim', 'p1', 'Ada', 80, 100, '{\"instance_id\": "
        "3}')");
    db.Execute("INSERT INTO war_resolve VALUES ('op-1-2', 'p1', 'Pim', 2)");
}

// What the server holds of them, each as text, and what it is when all is whole (the devices by the first digits of
// the SHA-256 of their ids).
const std::map<std::string, std::pair<std::string, std::string>> kHeld = {
    {"players",
     {"SELECT json_group_array(json_array(guid, name)) FROM (SELECT * FROM players WHERE guid IN ('p1', 'p2') ORDER "
      "BY guid)",
      R"([["p1","Ada"],["p2","Bo"]])"}},
    {"devices",
     {"SELECT json_group_array(json_array(player, substr(digest, 1, 8))) FROM (SELECT * FROM devices ORDER BY "
      "player)",
      R"([["p1","cf4b9c1f"],["p2","45366849"]])"}},
    {"alliances",
     {"SELECT json_group_array(json_array(guid, name, type, purchase_type)) FROM alliances WHERE guid = 'a1'",
      R"([["a1","Lanterns","Public","PurchasesPublic"]])"}},
    {"members",
     {"SELECT json_group_array(json_array(player, role, joined_at)) FROM (SELECT * FROM alliance_members WHERE player "
      "IN ('p1', 'p2') ORDER BY rowid)",
      R"([["p1","Admin",5000],["p2","Member",6000]])"}},
    {"wins", {"SELECT sum(wins) FROM event_mission_wins WHERE player = 'p1'", "3"}},
    {"save", {"SELECT json_group_array(json_array(player, counter)) FROM saves", R"([["p1",3]])"}},
    {"reward",
     {"SELECT json(reward) FROM player_rewards WHERE guid = 'g1' AND json_valid(reward)",
      R"({"guid":"g1","name":"EventPrize_FairgroundPurse","description":"Comic_Orix250","rewards":["Orix250"],)"
      R"("type":"progress_score","is_progression_reward":true,"reward_spec_guid":"tidefair-100",)"
      R"("leaderboard_guid":"tidefair-1","leaderboard_name":"Chapter_E1_Tidefair_Name","threshold":100})"}},
    {"deletions",
     {"SELECT json_group_array(json_array(player, typeof(asked))) FROM deletion_requests", R"([["p2","integer"]])"}},
    {"shields",
     {"SELECT json_group_array(json_array(leaderboard, offer, expires_at, cooldown_until, typeof(canceled_at))) FROM "
      "shields",
      R"([["ironring-1","ironring-shield-short",10000000,24400000,"null"]])"}},
    {"claims",
     {"SELECT json_group_array(json_array(player, campaign, typeof(claimed_at))) FROM campaign_claims",
      R"([["p1","spring-link","integer"]])"}},
    {"sizes", {"SELECT json_group_array(json_array(alliance, max_size)) FROM alliance_sizes", R"([["a1",15]])"}},
    {"orders",
     {"SELECT json_group_array(json_array(player, transaction_id)) FROM purchase_orders", R"([["p1","tx-1"]])"}},
    {"versus team",
     {"SELECT json_group_array(json_array(player, leaderboard)) FROM versus_teams", R"([["p1","ironring-1"]])"}},
    {"gifts",
     {"SELECT json_group_array(json_array(guid, recipient, delivered)) FROM team_up_gifts", R"([["t1","p1",0]])"}},
    {"resolve", {"SELECT json_group_array(json_array(character, used)) FROM war_resolve", R"([["Pim",2]])"}},
    {"claimed",
     {"SELECT json_group_array(json_array(guid, claimed)) FROM (SELECT * FROM player_rewards ORDER BY guid)",
      R"([["g1",0],["g2",1]])"}},
    {"ratings",
     {"SELECT json_group_array(json_array(player, score, wins)) FROM (SELECT * FROM event_entries WHERE leaderboard "
      "= 'ironring-1' AND player IN ('p1', 'p2') ORDER BY player)",
      R"([["p1",1072,4],["p2",990,1]])"}},
    {"made up",
     {"SELECT json_group_array(json_array(a.guid, a.name, a.type, p.name, m.role)) FROM (SELECT * FROM "
      "alliance_members ORDER BY rowid) m JOIN alliances a ON a.guid = m.alliance JOIN players p ON p.guid = m.player "
      "WHERE m.player LIKE 'madeup-%'",
      R"([["madeup-alliance-ember","Ember Vanguard","Public","Ilsa Brightforge","Admin"],)"
      R"(["madeup-alliance-ember","Ember Vanguard","Public","Corvin","Member"]])"}},
    {"made-up scores",
     {"SELECT json_group_array(json_array(player, leaderboard, score, wins, tier)) FROM (SELECT * FROM event_entries "
      "WHERE player LIKE 'madeup-%' ORDER BY rowid)",
      R"([["madeup-player-ilsa","tidefair-1",520,0,-1],["madeup-player-corvin","ironring-1",1040,0,-1]])"}},
    {"enrolment",
     {"SELECT json_group_array(json_array(alliance, opted_in, pending)) FROM war_alliances", R"([["a1",1,""]])"}},
    {"war scores",
     {"SELECT json_group_array(json_array(side, player, score)) FROM (SELECT * FROM war_scores ORDER BY rowid)",
      R"([["a1","p1",60],["rival-cinder-wardens","",15]])"}},
    {"offensive",
     {"SELECT json_group_array(json_array(offensive, operation, alliance_name, opponent, opponent_name, domain, "
      "json(players))) FROM war_offensives",
      R"([["op-1-2","op-1","Lanterns","rival-cinder-wardens","The Cinder Wardens","veilmoor",["p1","p2"]]])"}},
    {"fronts",
     {"SELECT json_group_array(json_array(idx, star_limit, controlled_by, captured)) FROM (SELECT * FROM war_fronts "
      "ORDER BY rowid)",
      R"([[0,2,"rival-cinder-wardens",0],[1,2,"a1",0]])"}},
    {"objectives",
     {"SELECT json_group_array(json_array(front, idx, captured_by, captured_by_name)) FROM (SELECT * FROM "
      "war_objectives ORDER BY rowid)",
      R"([[0,0,"a1","Lanterns"],[0,1,"",""]])"}},
    {"log",
     {"SELECT json_group_array(json_array(offensive, alliance, occurred_ms)) FROM war_log",
      R"([["op-1-2","a1",1],["op-1-2","a1",2],["op-1-2","a1",3]])"}},
    {"defenders",
     {"SELECT json_group_array(json_array(character, assigned_by, health, maximum_health, json_extract(placement, "
      "'$.instance_id'))) FROM war_defenders",
      R"([["Pim","p1",80,100,3]])"}},
};

// A row that others name and that is not there is put back from what the server holds, where it can, and those that
// name it stay; a device that names a player who is not there is linked again to the player whose save it uploaded;
// a damaged name, digest, joining time, role, alliance, reward, shield or request is rebuilt, so that the player keeps
// their account, place, alliance, prize and shield.
TEST(ServerDatabaseRows, WhatTheServerStillHoldsIsRebuiltRatherThanDropped) {
    const TestEngine engine;
    const TempFolder sound;
    FillTwoPlayers(sound.Path());
    const struct {
        const char* why;
        const char* damage;
        const char* warned;                          // The table whose warning tells of it.
        std::map<std::string, std::string> changed;  // What `kHeld` reads after the start, where it is not whole.
    } cases[] = {
        {"a player gone, named by their save and start, under the name of their latest answer",
         "DELETE FROM players WHERE guid = 'p1'",
         "players",
         {{"players", R"([["p1","Adah"],["p2","Bo"]])"}}},
        {"a player gone whose answers give no name, under their save's",
         "DELETE FROM players WHERE guid = 'p1'; UPDATE answered_requests SET reply = '{}'",
         "players",
         {}},
        {"a player gone whose name another has taken since, with none",
         "DELETE FROM players WHERE guid = 'p1'; UPDATE players SET name = 'adah' WHERE guid = 'p2'",
         "players",
         {{"players", R"([["p1",null],["p2","adah"]])"}}},
        {"a player gone of whom no save or start shows that the server made them, with the rows naming them",
         "DELETE FROM players WHERE guid = 'p2'",
         "alliance_members",
         {{"players", R"([["p1","Ada"]])"},
          {"devices", R"([["p1","cf4b9c1f"]])"},
          {"members", R"([["p1","Admin",5000]])"},
          {"deletions", "[]"},
          {"ratings", R"([["p1",1072,4]])"}}},
        {"a name that is a blob, under the latest answer's",
         "UPDATE players SET name = x'00ff' WHERE guid = 'p1'",
         "players",
         {{"players", R"([["p1","Adah"],["p2","Bo"]])"}}},
        {"a device naming a player not there, linked to the player whose save it uploaded",
         "UPDATE devices SET player = 'gone' WHERE player = 'p1'",
         "devices",
         {}},
        {"a device naming a player not there, whose save names a player gone too",
         "DELETE FROM players WHERE guid = 'p1'; UPDATE devices SET player = 'gone' WHERE player = 'p1'",
         "devices",
         {{"players", R"([["p1","Adah"],["p2","Bo"]])"}}},
        {"a device's digest that is a blob, of the device that uploaded its player's save",
         "UPDATE devices SET digest = x'00ff' WHERE player = 'p1'",
         "devices",
         {}},
        {"an alliance gone, named by its members, under the name of its chat, private",
         "DELETE FROM alliances",
         "alliances",
         {{"alliances", R"([["a1","Lanterns","Private","PurchasesPrivate"]])"}}},
        {"an offensive gone that its fronts, objectives, scores, defenders and log name, put back from them",
         "DELETE FROM war_offensives",
         "war_offensives",
         {}},
        {"an alliance gone that nothing names, with its members and the rows of its offensive",
         "DELETE FROM alliances WHERE guid = 'a1'; DELETE FROM chat_messages; DELETE FROM war_offensives",
         "alliance_members",
         {{"alliances", "[]"},
          {"members", "[]"},
          {"sizes", "[]"},
          {"offensive", "[]"},
          {"fronts", "[]"},
          {"objectives", "[]"},
          {"war scores", "[]"},
          {"log", "[]"},
          {"defenders", "[]"},
          {"resolve", "[]"}}},
        {"an alliance's name that is a blob, as its chat names it",
         "UPDATE alliances SET name = x'00ff' WHERE guid = 'a1'",
         "alliances",
         {}},
        {"an alliance's type that is a blob, private",
         "UPDATE alliances SET type = x'00ff' WHERE guid = 'a1'",
         "alliances",
         {{"alliances", R"([["a1","Lanterns","Private","PurchasesPublic"]])"}}},
        {"the first member's joining time that is not a number, as late as the member's after",
         "UPDATE alliance_members SET joined_at = 'x' WHERE player = 'p1'",
         "alliance_members",
         {{"members", R"([["p1","Admin",6000],["p2","Member",6000]])"}}},
        {"a later member's joining time that is a blob, as late as the member's before",
         "UPDATE alliance_members SET joined_at = x'00ff' WHERE player = 'p2'",
         "alliance_members",
         {{"members", R"([["p1","Admin",5000],["p2","Member",5000]])"}}},
        {"the only admin's role that is a blob, an admin's",
         "UPDATE alliance_members SET role = x'00ff' WHERE player = 'p1'",
         "alliance_members",
         {}},
        {"a member's role that is a blob, under an admin, a full member's",
         "UPDATE alliance_members SET role = x'00ff' WHERE player = 'p2'",
         "alliance_members",
         {}},
        {"a reward cut", "UPDATE player_rewards SET reward = substr(reward, 1, 40)", "player_rewards", {}},
        {"a reward that is a list, and the campaign's, whose spec the server holds no more, dropped",
         "UPDATE player_rewards SET reward = '[]'",
         "player_rewards",
         {{"claimed", R"([["g1",0]])"}}},
        {"a shield's end that is not a number, its hours after its cooldown begins",
         "UPDATE shields SET expires_at = 'x'",
         "shields",
         {}},
        // NULL where the schema says NOT NULL ("NULL table.column WHERE ..."), as another program can write it.
        {"a shield's end that is NULL, its hours after its cooldown begins", "NULL shields.expires_at", "shields", {}},
        {"a member's alliance that is NULL, as its chat names it",
         "NULL alliance_members.alliance WHERE player = 'p1'",
         "alliance_members",
         {}},
        {"an alliance's name that is NULL, as its chat names it",
         "NULL alliances.name WHERE guid = 'a1'",
         "alliances",
         {}},
        {"a versus rating that is NULL, that of the player's latest battle",
         "NULL event_entries.score WHERE player = 'p1' AND leaderboard = 'ironring-1'",
         "event_entries",
         {}},
        {"a shield's cooldown that is a blob, its offer's hours after its purchase",
         "UPDATE shields SET cooldown_until = x'00'",
         "shields",
         {}},
        {"a versus team's event not there, that of the player's latest result",
         "UPDATE versus_teams SET leaderboard = 'x'",
         "versus_teams",
         {}},
        {"a gift's recipient not there, the player of the request that its giver gave to",
         "UPDATE team_up_gifts SET recipient = 'gone'",
         "team_up_gifts",
         {}},
        {"a gift's guid that is not its own, its own", "UPDATE team_up_gifts SET guid = 'x'", "team_up_gifts", {}},
        {"a gift's delivery that is not a number, delivered, so that it is never lent twice",
         "UPDATE team_up_gifts SET delivered = 'x'",
         "team_up_gifts",
         {{"gifts", R"([["t1","p1",1]])"}}},
        // The game holds what a claimed prize paid: one whose claim is in doubt is never offered again.
        {"a claimed prize's claim past a flag, claimed",
         "UPDATE player_rewards SET claimed = 7",
         "player_rewards",
         {{"claimed", R"([["g1",1],["g2",1]])"}}},
        {"a claimed prize's claim that is a text, claimed",
         "UPDATE player_rewards SET claimed = 'yes' WHERE guid = 'g2'",
         "player_rewards",
         {}},
        {"an order's id renamed, the one under which the save granted its purchase",
         "UPDATE purchase_orders SET transaction_id = 'tx-9'",
         "purchase_orders",
         {}},
        {"a claimed prize's claim undone, claimed as its claim tells",
         "UPDATE player_rewards SET claimed = 0 WHERE guid = 'g2'",
         "player_rewards",
         {}},
        {"a claimed prize's claim that is negative, claimed",
         "UPDATE player_rewards SET claimed = -1 WHERE guid = 'g2'",
         "player_rewards",
         {}},
        {"a versus rating that is not a number and wins past what is read, those of the player's latest battle",
         "UPDATE event_entries SET score = 'abc', wins = 99999999999 WHERE player = 'p1' AND leaderboard = "
         "'ironring-1'",
         "event_entries",
         {}},
        {"a defender's rating that is a blob, whose battle's reply is cut, as their report holds it",
         "UPDATE versus_battles SET reply = substr(reply, 1, 9) WHERE id = 'b2'; UPDATE event_entries SET score = "
         "x'00' WHERE player = 'p1' AND leaderboard = 'ironring-1'",
         "event_entries",
         {}},
        {"a defender's rating and wins damaged, whose battles are gone, as their report holds it, and the wins that "
         "nothing holds at the largest",
         "DELETE FROM versus_battles; UPDATE event_entries SET score = 'abc', wins = 'x' WHERE player = 'p1' AND "
         "leaderboard = 'ironring-1'",
         "event_entries",
         {{"ratings", R"([["p1",1072,2147483647],["p2",990,1]])"}}},
        {"a shield's event not there, the run that sold its offer its hours before its end",
         "UPDATE shields SET leaderboard = 'x'",
         "shields",
         {}},
        {"a shield's offer that is a blob, its event's offer of its cooldown's hours",
         "UPDATE shields SET offer = x'00'",
         "shields",
         {}},
        {"a shield's time of a break that is not a number, as broken at the start, rather than whole again",
         "UPDATE shields SET canceled_at = 'x'",
         "shields",
         {{"shields", R"([["ironring-1","ironring-shield-short",10000000,24400000,"integer"]])"}}},
        {"a deletion request's time that is a blob, as asked at the start",
         "UPDATE deletion_requests SET asked = x'00'",
         "deletion_requests",
         {}},
        {"a campaign claim's time that is not a number, as claimed at the start, so that it is not granted again",
         "UPDATE campaign_claims SET claimed_at = 'x'",
         "campaign_claims",
         {}},
        {"a campaign claim's campaign that is a blob, the one whose reward the player holds unclaimed otherwise",
         "UPDATE campaign_claims SET campaign = x'00'",
         "campaign_claims",
         {}},
        {"a campaign claim's campaign that is a blob, of a player who holds no reward of it, with the claim",
         "UPDATE campaign_claims SET campaign = x'00'; DELETE FROM player_rewards WHERE guid = 'g2'",
         "campaign_claims",
         {{"claims", "[]"}, {"claimed", R"([["g1",0]])"}}},
        // A size in doubt is the largest that the game sells, so that none is paid for twice.
        {"a bought size that is not a number, the last of the game's table",
         "UPDATE alliance_sizes SET max_size = 'x'",
         "alliance_sizes",
         {{"sizes", R"([["a1",20]])"}}},
        {"a bought size that is a blob, of an alliance of twelve members, the last of the game's table",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) INSERT INTO players SELECT 'x' "
         "|| i, 'X' || i FROM n; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) INSERT "
         "INTO alliance_members SELECT 'x' || i, 'a1', 'Member', 7000 FROM n; UPDATE alliance_sizes SET max_size = "
         "x'00'",
         "alliance_sizes",
         {{"sizes", R"([["a1",20]])"}}},
        {"the only admin's role of no known value, an admin's",
         "UPDATE alliance_members SET role = '5' WHERE player = 'p1'",
         "alliance_members",
         {}},
        {"a member's role of no known value, under an admin, a full member's",
         "UPDATE alliance_members SET role = 'Officer' WHERE player = 'p2'",
         "alliance_members",
         {}},
        {"an alliance's types of no known value, private",
         "UPDATE alliances SET type = 'Secret', purchase_type = '' WHERE guid = 'a1'",
         "alliances",
         {{"alliances", R"([["a1","Lanterns","Private","PurchasesPrivate"]])"}}},
        {"a made-up alliance gone, from the content, with its members",
         "DELETE FROM alliances WHERE guid LIKE 'madeup-%'",
         "alliances",
         {}},
        {"a made-up alliance's name and type that are blobs, from the content",
         "UPDATE alliances SET name = x'00', type = x'00' WHERE guid LIKE 'madeup-%'",
         "alliances",
         {}},
        {"made-up players gone, from the content, with their places",
         "DELETE FROM players WHERE guid LIKE 'madeup-%'",
         "players",
         {}},
        {"a made-up player's name that is a blob, from the content",
         "UPDATE players SET name = x'00' WHERE guid = 'madeup-player-corvin'",
         "players",
         {}},
        {"made-up players' event scores past what is read or not numbers, and a count of wins a blob, from the content",
         "UPDATE event_entries SET score = 9223372036854775807 WHERE player = 'madeup-player-ilsa'; UPDATE "
         "event_entries SET score = 'x', wins = x'00', tier = 'x' WHERE player = 'madeup-player-corvin'",
         "event_entries",
         {}},
        {"the war's choice of an alliance that is not a number, in as the latest matching took it",
         "UPDATE war_alliances SET opted_in = 'x'",
         "war_alliances",
         {}},
        {"the war's choice of an alliance that is a blob, with a change out, in",
         "UPDATE war_alliances SET opted_in = x'00', pending = 'out'",
         "war_alliances",
         {{"enrolment", R"([["a1",1,"out"]])"}}},
        {"the war's change of an alliance that is a blob, none",
         "UPDATE war_alliances SET pending = x'00'",
         "war_alliances",
         {}},
        {"a member's war score naming an alliance not there, and the opponent's whose side is a blob, from the "
         "offensive's members and opponent",
         "UPDATE war_scores SET alliance = 'gone' WHERE player = 'p1'; UPDATE war_scores SET side = x'00' WHERE player "
         "= ''",
         "war_scores",
         {}},
        {"a member's war score naming an offensive not there, and the opponent's whose offensive is a number, from "
         "the alliance's one offensive that holds the member, and whose opponent is the side",
         "UPDATE war_scores SET offensive = 'gone' WHERE player = 'p1'; UPDATE war_scores SET offensive = 5 WHERE "
         "player = ''",
         "war_scores",
         {}},
        {"a front naming an offensive not there, from the alliance's one offensive",
         "UPDATE war_fronts SET offensive = 'gone' WHERE idx = 1",
         "war_fronts",
         {}},
        {"an objective whose alliance is empty, from its offensive's one alliance",
         "UPDATE war_objectives SET alliance = '' WHERE idx = 1",
         "war_objectives",
         {}},
        {"a defender whose offensive is a blob, from the alliance's one offensive",
         "UPDATE war_defenders SET offensive = x'00'",
         "war_defenders",
         {}},
        {"the log's entries naming an offensive not there, from the alliance's one offensive",
         "UPDATE war_log SET offensive = 'gone'",
         "war_log",
         {}},
        {"a member's war score whose side is empty and the opponent's whose alliance is, from the offensive",
         "UPDATE war_scores SET side = '' WHERE player = 'p1'; UPDATE war_scores SET alliance = '' WHERE player = ''",
         "war_scores",
         {}},
        {"war scores that are not numbers, each side's from the offensive's log, past an entry that is cut",
         "UPDATE war_scores SET score = 'x'; INSERT INTO war_log VALUES ('op-1-2', 'a1', 4, '{\"event_type')",
         "war_scores",
         {}},
        {"an offensive's operation, domain and names that are blobs, from its id, the alliance and the content",
         "UPDATE war_offensives SET operation = x'00', domain = x'00', alliance_name = x'00', opponent_name = x'00'",
         "war_offensives",
         {}},
        {"an offensive's opponent that is a blob, the side that scored against the alliance",
         "UPDATE war_offensives SET opponent = x'00'",
         "war_offensives",
         {}},
        {"an offensive's members cut, the alliance's full members now",
         "UPDATE war_offensives SET players = substr(players, 1, 3)",
         "war_offensives",
         {}},
        {"an offensive's members of another kind than names, the alliance's full members now",
         "UPDATE war_offensives SET players = '[\"p1\", 5, {}]'",
         "war_offensives",
         {}},
        {"fronts whose limit, side and capture are damaged, from the domain, the offensive and the objectives",
         "UPDATE war_fronts SET star_limit = 'x', controlled_by = x'00', captured = x'00'",
         "war_fronts",
         {}},
        {"objectives whose taker and name are damaged, the side whose attack the log shows taking it, or none",
         "UPDATE war_objectives SET captured_by = x'00', captured_by_name = x'00'",
         "war_objectives",
         {}},
        // A whole number that its readers do not take is damage as a value of another kind is, and rebuilt the same.
        {"a save's counter at the 64-bit end, as its record was uploaded with",
         "UPDATE saves SET counter = 9223372036854775807",
         "saves",
         {}},
        {"the first member's joining time past the last time there is, as late as the member's after",
         "UPDATE alliance_members SET joined_at = 253402300800000 WHERE player = 'p1'",
         "alliance_members",
         {{"members", R"([["p1","Admin",6000],["p2","Member",6000]])"}}},
        {"a shield's end that is negative, its hours after its cooldown begins",
         "UPDATE shields SET expires_at = -1",
         "shields",
         {}},
        {"a shield's time of a break at the 64-bit end, as broken at the start",
         "UPDATE shields SET canceled_at = 9223372036854775807",
         "shields",
         {{"shields", R"([["ironring-1","ironring-shield-short",10000000,24400000,"integer"]])"}}},
        {"a deletion request's time at the 64-bit low end, as asked at the start",
         "UPDATE deletion_requests SET asked = -9223372036854775808",
         "deletion_requests",
         {}},
        {"a campaign claim's time that is negative, as claimed at the start",
         "UPDATE campaign_claims SET claimed_at = -1",
         "campaign_claims",
         {}},
        {"a bought size just past 32 bits, the last of the game's table",
         "UPDATE alliance_sizes SET max_size = 2147483648",
         "alliance_sizes",
         {{"sizes", R"([["a1",20]])"}}},
        {"the war's choice of an alliance that is neither in nor out, in as the latest matching took it",
         "UPDATE war_alliances SET opted_in = 2",
         "war_alliances",
         {}},
        {"war scores at the 64-bit ends, each side's from the offensive's log, past an entry whose score is too great",
         "UPDATE war_scores SET score = -9223372036854775808 WHERE player = 'p1'; UPDATE war_scores SET score = "
         "9223372036854775807 WHERE player = ''; INSERT INTO war_log VALUES ('op-1-2', 'a1', 4, '{\"player_name\": "
         "\"Ada\", \"alliance_guid\": \"a1\", \"event_type\": \"ATTACK_RESOLVED\", \"details\": "
         "{\"attackers_score\": 9223372036854775807, \"defenders_score\": 9223372036854775807}}')",
         "war_scores",
         {{"log", R"([["op-1-2","a1",1],["op-1-2","a1",2],["op-1-2","a1",3],["op-1-2","a1",4]])"}}},
        {"fronts whose limit is negative and capture neither, from the domain and the objectives",
         "UPDATE war_fronts SET star_limit = -1, captured = 2",
         "war_fronts",
         {}},
        {"a hero's resolve spent that is not a number, all spent, so that none comes again for nothing",
         "UPDATE war_resolve SET used = 'x'",
         "war_resolve",
         {{"resolve", R"([["Pim",2147483647]])"}}},
        {"a defender's placement cut, as one that sends no details",
         "UPDATE war_defenders SET placement = substr(placement, 1, 8)",
         "war_defenders",
         {{"defenders", R"([["Pim","p1",80,100,0]])"}}},
        // A defender keeps its place, and the resolve that it spent stays spent.
        {"a defender's health that is a text, its maximum as the log shows it standing",
         "UPDATE war_defenders SET health = 'x'",
         "war_defenders",
         {{"defenders", R"([["Pim","p1",100,100,3]])"}}},
        {"a defender's health that is negative, none as the log shows it downed on its objective",
         "UPDATE war_defenders SET health = -50; INSERT INTO war_log VALUES ('op-1-2', 'a1', 4, '{\"player_name\": "
         "\"Grell\", \"alliance_guid\": \"rival-cinder-wardens\", \"event_type\": \"ATTACK_RESOLVED\", \"details\": "
         "{\"front\": 0, \"objective\": 0, \"defenders_downed\": [\"Pim\"], \"attackers_score\": 10, "
         "\"defenders_score\": 0}}')",
         "war_defenders",
         {{"defenders", R"([["Pim","p1",0,100,3]])"},
          {"log", R"([["op-1-2","a1",1],["op-1-2","a1",2],["op-1-2","a1",3],["op-1-2","a1",4]])"}}},
        {"a defender's health that is NULL, its maximum",
         "NULL war_defenders.health",
         "war_defenders",
         {{"defenders", R"([["Pim","p1",100,100,3]])"}}},
        {"a defender placed by a player outside the offensive, the one of its players under the placer's name",
         "UPDATE war_defenders SET assigned_by = 'madeup-player-ilsa'",
         "war_defenders",
         {}},
        {"a defender placed by a player outside the offensive under no name of its players, dropped",
         "UPDATE war_defenders SET assigned_by = 'madeup-player-ilsa', assigned_by_name = 'Ilsa Brightforge'",
         "war_defenders",
         {{"defenders", "[]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TempFolder folder;
        fs::copy_file(sound.Path() / "server.db", folder.Path() / "server.db");
        std::vector<std::string> nulls;
        {
            Database db(folder.Path() / "server.db");
            db.Execute("PRAGMA foreign_keys = OFF");
            for (const std::string& statement : Split(c.damage, ';')) {
                if (statement.starts_with("NULL ")) {
                    nulls.push_back(statement.substr(5));
                } else if (!statement.empty()) {
                    db.Execute(SchemaSql{statement});
                }
            }
        }
        for (const std::string& null : nulls) {
            const size_t dot = null.find('.');
            const size_t space = std::min(null.find(' '), null.size());
            ASSERT_TRUE(WriteNullPastTheSchema(folder.Path() / "server.db", null.substr(0, dot),
                                               null.substr(dot + 1, space - dot - 1),
                                               space < null.size() ? null.substr(null.find("WHERE ") + 6) : "1"));
        }
        {
            const ExpectWarning warned(fmt::format("The server's database {} had damaged rows in its table {}:",
                                                   (folder.Path() / "server.db").string(), c.warned));
            EXPECT_NO_THROW(StartServer(folder.Path()));
        }
        EXPECT_FALSE(fs::exists(folder.Path() / "server.db.damaged.1")) << "the file kept";
        Database db(folder.Path() / "server.db");
        for (const auto& [what, held] : kHeld) {
            const Json value = db.QueryOne(SchemaSql{fmt::format("SELECT ({}) AS value", held.first)})["value"];
            const auto changed = c.changed.find(what);
            EXPECT_EQ(value.IsText() ? value.Text() : value.Dump(),
                      changed == c.changed.end() ? held.second : changed->second)
                << what;
        }
        engine::DamagedFiles::Take();
    }
}

// A count of wins whose player, event's run or mission is damaged, as NULL cannot be, or names one that is not there,
// takes it back from the wins that the server answered: Ada's three of the Ring-Toss and one of the Tide Bell, beside
// Bo's one of the Ring-Toss, which no damage moves. A count whose names fit no answer is dropped.
TEST(ServerDatabaseRows, ACountOfWinsWhoseNameIsDamagedTakesItFromTheWinsAnswered) {
    const TestEngine engine;
    const TempFolder sound;
    StartServer(sound.Path());
    {
        Database db(sound.Path() / "server.db");
        db.Execute("INSERT INTO players VALUES ('p1', 'Ada'), ('p2', 'Bo')");
        const auto won = [&](const char* guid, const char* player, const char* mission) {
            db.Execute(
                "INSERT INTO answered_requests VALUES (?, ?, json_object('mission_points', "
                "json_object('completed_mission', json_object('mission_identifier', ?, 'leaderboard_guid', "
                "'tidefair-1', 'won', json('true')))))",
                {guid, player, mission});
        };
        for (const char* guid : {"r1", "r2", "r3"}) {
            won(guid, "p1", "E1_Tidefair_Ringtoss");
        }
        won("r4", "p1", "E1_Tidefair_Bell");
        won("r5", "p2", "E1_Tidefair_Ringtoss");
        db.Execute(
            "INSERT INTO event_mission_wins VALUES ('p1', 'tidefair-1', 'E1_Tidefair_Ringtoss', 3), ('p1', "
            "'tidefair-1', 'E1_Tidefair_Bell', 1), ('p2', 'tidefair-1', 'E1_Tidefair_Ringtoss', 1)");
    }
    constexpr const char* kCounts =
        "SELECT json_group_array(json_array(player, leaderboard, mission, wins)) AS counts "
        "FROM (SELECT * FROM event_mission_wins ORDER BY player, mission)";
    const std::string before = Database(sound.Path() / "server.db").QueryOne(kCounts)["counts"].AsText();
    const std::string ringToss = " WHERE player = 'p1' AND mission = 'E1_Tidefair_Ringtoss'";
    const struct {
        std::string damage;
        std::string after;
    } cases[] = {
        {"UPDATE event_mission_wins SET player = 'x' WHERE player = 'p1'", before},
        {"UPDATE event_mission_wins SET player = ''" + ringToss, before},
        {"UPDATE event_mission_wins SET player = x'00ff'" + ringToss, before},
        {"UPDATE event_mission_wins SET player = 5" + ringToss, before},
        {"UPDATE event_mission_wins SET leaderboard = 'x' WHERE player = 'p1'", before},
        {"UPDATE event_mission_wins SET leaderboard = ''" + ringToss, before},
        {"UPDATE event_mission_wins SET leaderboard = x'00'" + ringToss, before},
        {"UPDATE event_mission_wins SET leaderboard = 'tidefair-999999'" + ringToss, before},
        {"UPDATE event_mission_wins SET leaderboard = 'ironring-1'" + ringToss, before},
        {"UPDATE event_mission_wins SET mission = 'x'" + ringToss, before},
        {"UPDATE event_mission_wins SET mission = ''" + ringToss, before},
        {"UPDATE event_mission_wins SET mission = 7" + ringToss, before},
        {"UPDATE event_mission_wins SET mission = 'x', wins = 'y'" + ringToss, before},
        // Into another player who is there, such as a made-up rival, whose answers hold no win of it.
        {"UPDATE event_mission_wins SET player = 'p2', wins = 'y' WHERE player = 'p1' AND mission = 'E1_Tidefair_Bell'",
         before},
        // Bo's answers hold no win any more.
        {"UPDATE answered_requests SET reply = '{}' WHERE player = 'p2'; UPDATE event_mission_wins SET player = 'x' "
         "WHERE player = 'p2'",
         R"([["p1","tidefair-1","E1_Tidefair_Bell",1],["p1","tidefair-1","E1_Tidefair_Ringtoss",3]])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const TempFolder folder;
        fs::copy_file(sound.Path() / "server.db", folder.Path() / "server.db");
        {
            Database db(folder.Path() / "server.db");
            db.Execute("PRAGMA foreign_keys = OFF");
            for (const std::string& statement : Split(c.damage, ';')) {
                db.Execute(SchemaSql{statement});
            }
        }
        {
            const ExpectWarning warned(
                fmt::format("The server's database {} had damaged rows in its table "
                            "event_mission_wins:",
                            (folder.Path() / "server.db").string()));
            EXPECT_NO_THROW(StartServer(folder.Path()));
        }
        EXPECT_EQ(Database(folder.Path() / "server.db").QueryOne(kCounts)["counts"].AsText(), c.after);
        engine::DamagedFiles::Take();
    }
}

// Each kind of reward that the server grants keeps its spec somewhere of its own: an event's score rewards (a versus
// event's too) among the event's rewards, a war's prizes among the war's tiers, by the tier and the operation, and a
// deep-link campaign's in `campaigns.json`. A damaged one is granted again from there, under its own guid and with its
// own claim, so that each is offered once; one whose spec the server holds no more is the one that a mission's answer,
// a versus result or the player's save holds, or else dropped. A damaged guid, spec or leaderboard is the one of the
// reward as it was sent, unless another row holds that prize already, and a damaged player the one to whom it was sent.
// The reward as a server of that key seals it for the player, as their save then holds it.
std::string SealedRewardText(const Bytes& key, std::string_view player, std::string_view reward) {
    const TempFolder folder;
    server::Database db(folder.Path() / "seal.db");
    server::ServerContent content(folder.Path());
    const server::Request none;
    const server::Call call{.request = none, .segments = {}, .db = db, .content = content, .now = {}, .sealKey = key};
    return server::SealedReward(call, player, Json::Parse(reward)).Dump();
}

TEST(ServerDatabaseRows, EachKindOfRewardIsGrantedAgainFromItsSpec) {
    const TestEngine engine;
    const TempFolder sound;
    const TempFolder files;
    ASSERT_TRUE(Files::WriteText(files.Path() / "server/campaigns.json", R"({"campaigns": [
        {"name": "spring-link", "display_name": "Spring Lanterns", "description": "Spring_Desc", "rewards": ["Orix100"],
         "ends_at": 1}]})"));
    const Bytes key(32, 9);
    const auto start = [&files, &key](const fs::path& folder) {
        const server::LocalServer server({.dataFolder = folder,
                                          .contentRoot = Folders::ShippedData(),
                                          .serverFiles = files.Path(),
                                          .utcNow = Clock::UtcNow,
                                          .sealKey = key});
    };
    // A save that a player uploaded, holding one reward; a client may write one with no seal, or copy another's.
    const auto save = [](const char* player, const std::string& reward) {
        return fmt::format("INSERT INTO saves VALUES ('{}', 3, '2026-03-01', '{{\"PendingEventRewards\": [{}]}}')",
                           player, reward);
    };
    const std::string autumn = R"({"guid": "g8", "name": "Autumn Lanterns", "rewards": ["Orix100"], )"
                               R"("leaderboard_guid": "DeepLinkCampaign", "leaderboard_name": "autumn-link"})";
    const std::string spring = R"({"guid": "g8", "name": "As granted", "rewards": [], )"
                               R"("leaderboard_guid": "DeepLinkCampaign", "leaderboard_name": "spring-link"})";
    start(sound.Path());
    {
        // Ada holds one of each, as granted, and has claimed her first war prize; Bo, of her alliance, holds its prize.
        Database db(sound.Path() / "server.db");
        db.Execute("INSERT INTO players VALUES ('p1', 'Ada'), ('p2', 'Bo')");
        const auto grant = [&db](const char* guid, const char* player, const char* spec, const char* leaderboard,
                                 int claimed) {
            // As sent: a campaign's names the campaign where others name their spec.
            const bool campaign = std::string_view(leaderboard) == "DeepLinkCampaign";
            Json reward = Json::Object({{"guid", guid},
                                        {"name", "As granted"},
                                        {"rewards", Json::Array()},
                                        {"leaderboard_guid", leaderboard},
                                        {"leaderboard_name", campaign ? spec : "As granted"}});
            if (!campaign) {
                reward.Set("reward_spec_guid", spec);
            }
            db.Execute("INSERT INTO player_rewards VALUES (?, ?, ?, ?, ?, ?)",
                       {guid, player, spec, leaderboard, reward.Dump(), claimed});
        };
        grant("g1", "p1", "tidefair-100", "tidefair-1", 0);
        grant("g2", "p1", "ironring-1050", "ironring-1", 0);
        grant("g3", "p1", "war-player-400-op-1", "AVA_Standard", 0);
        grant("g4", "p1", "war-player-100-op-1", "AVA_Standard", 1);
        grant("g5", "p1", "war-alliance-fought-op-2", "AVA_Standard", 0);
        grant("g6", "p1", "war-alliance-victor-op-2", "AVA_Standard", 0);
        grant("g7", "p2", "war-alliance-victor-op-2", "AVA_Standard", 0);
        grant("g8", "p1", "spring-link", "DeepLinkCampaign", 0);
    }
    // Each row as the game reads it: its guid, spec, leaderboard and claim, and its reward's guid, name, items, type,
    // spec and where from.
    constexpr const char* kRead =
        "SELECT json_group_array(json_array(guid, player, spec, leaderboard, claimed, json_extract(reward, '$.guid'), "
        "json_extract(reward, '$.name'), json_extract(reward, '$.rewards'), json_extract(reward, '$.type'), "
        "json_extract(reward, "
        "'$.reward_spec_guid'), json_extract(reward, '$.leaderboard_guid'), json_extract(reward, "
        "'$.leaderboard_name'))) AS value FROM (SELECT * FROM player_rewards WHERE guid IN ({}) ORDER BY guid)";
    constexpr const char* kOthers =
        "SELECT json_group_array(json_array(guid, claimed, reward)) AS value FROM player_rewards WHERE typeof(guid) = "
        "'text' AND guid NOT IN ({})";
    const struct {
        const char* why;
        const char* guids;   // The rows damaged, and read after.
        bool cut;            // Whether their rewards are cut.
        std::string damage;  // More damage to them, or none.
        const char* after;   // What `kRead` reads of them after the start.
        int mended;
        int dropped;
    } cases[] = {
        {"an event's score reward, from the event's rewards", "'g1'", true, "",
         R"([["g1","p1","tidefair-100","tidefair-1",0,"g1","EventPrize_FairgroundPurse",["Orix250"],"progress_score","tidefair-100","tidefair-1",)"
         R"("Chapter_E1_Tidefair_Name"]])",
         1, 0},
        {"a versus event's score reward, from the event's rewards", "'g2'", true, "",
         R"([["g2","p1","ironring-1050","ironring-1",0,"g2","EventPrize_RingToken",["Orix250"],"progress_score","ironring-1050","ironring-1",)"
         R"("Chapter_V1_IronRing_Name"]])",
         1, 0},
        {"a war's prize for the player's score, from the war's tier", "'g3'", true, "",
         R"([["g3","p1","war-player-400-op-1","AVA_Standard",0,"g3","WarPrize_VanguardsChest",["StandardToken"],"alliance_vs_alliance_result",)"
         R"("war-player-400-op-1","AVA_Standard","UI_AVA_Standard_Name"]])",
         1, 0},
        {"a war's prize that the player claimed, claimed still", "'g4'", true, "",
         R"([["g4","p1","war-player-100-op-1","AVA_Standard",1,"g4","WarPrize_SkirmishersPurse",["Orix250"],"alliance_vs_alliance_result",)"
         R"("war-player-100-op-1","AVA_Standard","UI_AVA_Standard_Name"]])",
         1, 0},
        {"a war's prize for the alliance's part in a later operation, of that operation", "'g5'", true, "",
         R"([["g5","p1","war-alliance-fought-op-2","AVA_Standard",0,"g5","WarPrize_CampaignRation",["CommandPoints60"],"alliance_vs_alliance_result",)"
         R"("war-alliance-fought-op-2","AVA_Standard","UI_AVA_Standard_Name"]])",
         1, 0},
        {"the alliance's prize that two members hold, each under their own guid", "'g6', 'g7'", true, "",
         R"([["g6","p1","war-alliance-victor-op-2","AVA_Standard",0,"g6","WarPrize_BannerOfTheVictors",["Orix500"],"alliance_vs_alliance_result",)"
         R"("war-alliance-victor-op-2","AVA_Standard","UI_AVA_Standard_Name"],)"
         R"(["g7","p2","war-alliance-victor-op-2","AVA_Standard",0,"g7","WarPrize_BannerOfTheVictors",["Orix500"],"alliance_vs_alliance_result",)"
         R"("war-alliance-victor-op-2","AVA_Standard","UI_AVA_Standard_Name"]])",
         2, 0},
        {"a campaign's reward, from campaigns.json though the campaign has ended", "'g8'", true, "",
         R"([["g8","p1","spring-link","DeepLinkCampaign",0,"g8","Spring Lanterns",["Orix100"],"generic",null,"DeepLinkCampaign","spring-link"]])",
         1, 0},
        {"a war's prize of a tier that the war has no more", "'g3'", true,
         "UPDATE player_rewards SET spec = 'war-player-900-op-1' WHERE guid = 'g3'", "[]", 0, 1},
        {"a war's prize whose operation is none", "'g3'", true,
         "UPDATE player_rewards SET spec = 'war-player-400-op-0' WHERE guid = 'g3'", "[]", 0, 1},
        {"a war's prize whose spec names a tier alone", "'g3'", true,
         "UPDATE player_rewards SET spec = 'war-player-400' WHERE guid = 'g3'", "[]", 0, 1},
        {"a campaign's reward of a campaign that campaigns.json has no more", "'g8'", true,
         "UPDATE player_rewards SET spec = 'autumn-link' WHERE guid = 'g8'", "[]", 0, 1},
        {"a campaign's reward of a campaign that campaigns.json has no more, as the save that Ada uploaded holds it",
         "'g8'", true,
         "UPDATE player_rewards SET spec = 'autumn-link' WHERE guid = 'g8'; " +
             save("p1", "{\"guid\": \"g1\"}, " + SealedRewardText(key, "p1", autumn)),
         R"([["g8","p1","autumn-link","DeepLinkCampaign",0,"g8","Autumn Lanterns",["Orix100"],null,null,)"
         R"("DeepLinkCampaign","autumn-link"]])",
         1, 0},
        {"a campaign's reward of a campaign that campaigns.json has no more, as Ada's save holds it with no seal",
         "'g8'", true, "UPDATE player_rewards SET spec = 'autumn-link' WHERE guid = 'g8'; " + save("p1", autumn), "[]",
         0, 1},
        {"an event's reward of a spec that the event has no more, as the mission's answer sent it", "'g1'", true,
         "UPDATE player_rewards SET spec = 'tidefair-900' WHERE guid = 'g1'; INSERT INTO answered_requests VALUES "
         "('r9', 'p1', '{\"player_rewards\": [{\"guid\": \"g1\", \"name\": \"As answered\", \"rewards\": "
         "[\"Orix250\"], \"leaderboard_guid\": \"tidefair-1\", \"reward_spec_guid\": \"tidefair-900\"}]}')",
         R"([["g1","p1","tidefair-900","tidefair-1",0,"g1","As answered",["Orix250"],null,"tidefair-900",)"
         R"("tidefair-1",null]])",
         1, 0},
        {"a versus event's reward of a spec that the event has no more, as the versus result sent it", "'g2'", true,
         "UPDATE player_rewards SET spec = 'ironring-9999' WHERE guid = 'g2'; INSERT INTO versus_battles VALUES ('b1', "
         "'p1', 'p2', 'ironring-1', '{\"rewards\": [{\"guid\": \"g2\", \"name\": \"As the result sent it\", "
         "\"rewards\": [\"Orix250\"], \"leaderboard_guid\": \"ironring-1\"}]}')",
         R"([["g2","p1","ironring-9999","ironring-1",0,"g2","As the result sent it",["Orix250"],null,null,)"
         R"("ironring-1",null]])",
         1, 0},
        {"an event's reward that the save holds under another event, which nothing holds", "'g1'", true,
         "UPDATE player_rewards SET spec = 'tidefair-900' WHERE guid = 'g1'; INSERT INTO saves VALUES ('p1', 3, "
         "'2026-03-01', '{\"PendingEventRewards\": [{\"guid\": \"g1\", \"leaderboard_guid\": \"ironring-1\"}]}')",
         "[]", 0, 1},
        {"an event's reward of a spec that the event has not", "'g1'", true,
         "UPDATE player_rewards SET spec = 'tidefair-900' WHERE guid = 'g1'", "[]", 0, 1},
        {"an event's reward of an event that there is not", "'g1'", true,
         "UPDATE player_rewards SET leaderboard = 'tidefair-99999' WHERE guid = 'g1'", "[]", 0, 1},
        {"a war's prize whose members are of another kind than the server wrote, from the war's tier", "'g3', 'g5'",
         false,
         "UPDATE player_rewards SET reward = json_set(reward, '$.rewards', 5, '$.name', 7) WHERE guid = 'g3'; UPDATE "
         "player_rewards SET reward = json_set(reward, '$.rewards', json('[5]'), '$.threshold', 'x') WHERE guid = 'g5'",
         R"([["g3","p1","war-player-400-op-1","AVA_Standard",0,"g3","WarPrize_VanguardsChest",["StandardToken"],)"
         R"("alliance_vs_alliance_result","war-player-400-op-1","AVA_Standard","UI_AVA_Standard_Name"],)"
         R"(["g5","p1","war-alliance-fought-op-2","AVA_Standard",0,"g5","WarPrize_CampaignRation",["CommandPoints60"],)"
         R"("alliance_vs_alliance_result","war-alliance-fought-op-2","AVA_Standard","UI_AVA_Standard_Name"]])",
         2, 0},
        {"a reward's guid that is a blob, the guid of the reward as it was sent", "'g3'", false,
         "UPDATE player_rewards SET guid = x'00' WHERE guid = 'g3'",
         R"([["g3","p1","war-player-400-op-1","AVA_Standard",0,"g3","As granted",[],null,"war-player-400-op-1",)"
         R"("AVA_Standard","As granted"]])",
         1, 0},
        {"an event's reward whose spec and leaderboard are blobs, those that its reward names", "'g1'", false,
         "UPDATE player_rewards SET spec = x'00', leaderboard = x'00' WHERE guid = 'g1'",
         R"([["g1","p1","tidefair-100","tidefair-1",0,"g1","As granted",[],null,"tidefair-100","tidefair-1",)"
         R"("As granted"]])",
         1, 0},
        {"a campaign's reward whose spec is a blob, the campaign that its reward names", "'g8'", false,
         "UPDATE player_rewards SET spec = x'00' WHERE guid = 'g8'",
         R"([["g8","p1","spring-link","DeepLinkCampaign",0,"g8","As granted",[],null,null,"DeepLinkCampaign",)"
         R"("spring-link"]])",
         1, 0},
        {"a reward whose spec is a blob, of which the player holds a claimed copy, rather than offered twice", "'g3'",
         false,
         "UPDATE player_rewards SET spec = x'00' WHERE guid = 'g3'; INSERT INTO player_rewards VALUES ('g9', 'p1', "
         "'war-player-400-op-1', 'AVA_Standard', '{}', 1)",
         "[]", 0, 1},
        {"a reward whose player is a blob, the player whose uploaded save holds it sealed for them", "'g8'", false,
         "UPDATE player_rewards SET player = x'00' WHERE guid = 'g8'; " +
             save("p1", SealedRewardText(key, "p1", spring)),
         R"([["g8","p1","spring-link","DeepLinkCampaign",0,"g8","As granted",[],null,null,"DeepLinkCampaign",)"
         R"("spring-link"]])",
         1, 0},
        // Bo knows the guid of Ada's prize: his save naming it, with no seal or with the seal that Ada's holds, takes
        // nothing, and nor does Ada's own with no seal.
        {"a reward whose player is a blob, which Bo's save holds with no seal", "'g8'", false,
         "UPDATE player_rewards SET player = x'00' WHERE guid = 'g8'; " + save("p2", spring), "[]", 0, 1},
        {"a reward whose player is a blob, which Bo's save holds with Ada's seal", "'g8'", false,
         "UPDATE player_rewards SET player = x'00' WHERE guid = 'g8'; " +
             save("p2", SealedRewardText(key, "p1", spring)),
         "[]", 0, 1},
        {"a reward whose player is a blob, which Ada's save holds with no seal", "'g8'", false,
         "UPDATE player_rewards SET player = x'00' WHERE guid = 'g8'; " + save("p1", spring), "[]", 0, 1},
        {"a reward whose player is a blob, which no save holds", "'g8'", false,
         "UPDATE player_rewards SET player = x'00' WHERE guid = 'g8'", "[]", 0, 1},
        {"a reward cut whose guid is a blob, which nothing holds", "'g3'", true,
         "UPDATE player_rewards SET guid = x'00' WHERE guid = 'g3'", "[]", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TempFolder folder;
        fs::copy_file(sound.Path() / "server.db", folder.Path() / "server.db");
        std::string others;
        {
            Database db(folder.Path() / "server.db");
            db.Execute("PRAGMA foreign_keys = OFF");
            if (c.cut) {
                db.Execute(SchemaSql{fmt::format(
                    "UPDATE player_rewards SET reward = substr(reward, 1, 20) WHERE guid IN ({})", c.guids)});
            }
            for (const std::string& statement : Split(c.damage, ';')) {
                if (!statement.empty()) {
                    db.Execute(SchemaSql{statement});
                }
            }
            others = db.QueryOne(SchemaSql{fmt::format(kOthers, c.guids)})["value"].Text();
        }
        {
            const ExpectWarning warned(
                fmt::format("The server's database {} had damaged rows in its table "
                            "player_rewards: {} mended from what it still holds, {} dropped.",
                            (folder.Path() / "server.db").string(), c.mended, c.dropped));
            EXPECT_NO_THROW(start(folder.Path()));
        }
        Database db(folder.Path() / "server.db");
        EXPECT_EQ(db.QueryOne(SchemaSql{fmt::format(kRead, c.guids)})["value"].Text(), c.after);
        EXPECT_EQ(db.QueryOne(SchemaSql{fmt::format(kOthers, c.guids)})["value"].Text(), others)
            << "the rest are as they were";
        engine::DamagedFiles::Take();
    }
}

// A table whose next AUTOINCREMENT number is past what its readers take, as a message's time token that the game would
// not take back, or that the file holds no more of, takes new rows after its last one again.
TEST(ServerDatabaseRows, ATableThatWouldNumberNewRowsPastWhatItsReadersTakeNumbersThemOnFromItsLast) {
    const TestEngine engine;
    const TempFolder folder;
    FillTwoPlayers(folder.Path());
    {
        Database db(folder.Path() / "server.db");
        db.Execute("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'chat_messages'");
    }
    StartServer(folder.Path());
    Database db(folder.Path() / "server.db");
    db.Execute("INSERT INTO chat_messages (channel, body) VALUES ('Local_Alliance_a1', '{}')");
    EXPECT_EQ(db.QueryOne("SELECT max(token) AS token FROM chat_messages")["token"], 2);
}

// A stored JSON text of the shape that the server reads, whose members, at any depth, are of another kind than it wrote
// there, fails no call that reads it: the start keeps it, as its shape is sound, and each reader takes what it can.
TEST(ServerDatabaseRows, JsonWhoseMembersAreOfAnotherKindFailsNoCall) {
    const TestEngine engine;
    const TempFolder sound;
    FillTwoPlayers(sound.Path());
    {
        // Ada's save as the game uploads it, and a won mission's answer as the server gave it.
        Database db(sound.Path() / "server.db");
        db.Execute(
            "UPDATE saves SET record = '{\"PlayerID\": \"dev1\", \"PlayerName\": \"Ada\", \"SaveCounter\": 3, "
            "\"PlayerXPState\": {\"PlayerLevel\": 5, \"PlayerXPTotal\": 900}, \"ComicProgressData\": {\"c1\": "
            "{\"Type\": \"ComicProgressData_Character\", \"InstanceID\": 7, \"CharacterProgress\": {\"Identifier\": "
            "\"Pim\", \"Recruited\": true, \"EffectiveLevel\": 3, \"AbilitySlotUpgradeLevels\": [1, 2]}}}, "
            "\"SupportProgressData\": {\"s1\": {\"RecruitGroup\": \"s1\", \"Level\": 2, \"Rank\": 1, "
            "\"SupportedCharacter\": 7}}}'");
        db.Execute(
            "INSERT INTO answered_requests VALUES ('r2', 'p1', '{\"time\": \"2026-03-01T00:00:00Z\", "
            "\"mission_points\": {\"completed_mission\": {\"mission_identifier\": \"E1_Tidefair_Ringtoss\", "
            "\"leaderboard_guid\": \"tidefair-1\", \"score_after_mission\": 40, \"won\": true}, \"scores_list\": "
            "[{\"mission_identifier\": \"E1_Tidefair_Ringtoss\", \"point_value\": 40, \"win_count\": 1}]}, "
            "\"player_rewards\": []}')");
    }
    const struct {
        const char* table;
        const char* column;
        const char* row;  // Which of its rows.
    } columns[] = {
        {"saves", "record", "player = 'p1'"},        {"answered_requests", "reply", "guid = 'r2'"},
        {"player_rewards", "reward", "guid = 'g1'"}, {"chat_messages", "body", "1"},
        {"war_offensives", "players", "1"},          {"war_log", "entry", "1"},
        {"war_defenders", "placement", "1"},
    };
    const std::string warToken = "war-token";
    for (const auto& column : columns) {
        for (int depth = 0; depth < 4; ++depth) {
            SCOPED_TRACE(fmt::format("{}.{} of another kind at depth {}", column.table, column.column, depth));
            const TempFolder folder;
            fs::copy_file(sound.Path() / "server.db", folder.Path() / "server.db");
            {
                Database db(folder.Path() / "server.db");
                const SchemaSql read{fmt::format("SELECT rowid AS row_id, \"{}\" AS value FROM \"{}\" WHERE {}",
                                                 column.column, column.table, column.row)};
                for (const Json& row : db.Query(read)) {
                    db.Execute(SchemaSql{fmt::format("UPDATE \"{}\" SET \"{}\" = ? WHERE rowid = ?", column.table,
                                                     column.column)},
                               {OfAnotherKind(Json::Parse(row["value"].Text()), depth).Dump(), row["row_id"]});
                }
            }
            const server::LocalServer server({.dataFolder = folder.Path(),
                                              .contentRoot = Folders::ShippedData(),
                                              .utcNow = Clock::UtcNow,
                                              .warToken = warToken});
            const auto ask = [&](const char* method, const std::string& path, const std::string& device,
                                 const std::string& form = "") {
                HttpExchange exchange(method, server.Origin() + path);
                exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
                exchange.requestHeaders.Set("Authorization", "TOKEN " + warToken);
                if (!form.empty()) {
                    exchange.requestHeaders.Set("Content-Type", "application/x-www-form-urlencoded");
                    exchange.requestBody.assign(form.begin(), form.end());
                }
                exchange.Send();
                exchange.Wait();
                EXPECT_GT(exchange.StatusCode(), 0) << path;
                EXPECT_LT(exchange.StatusCode(), 500) << method << " " << path << ": " << exchange.Text();
            };
            for (const char* path :
                 {"/v3/activity/onloading/", "/v3/activity/refresh/", "/v3/save/slot_0/0",
                  "/v3/leaderboard/tidefair-1/", "/v3/leaderboard/batch/", "/v3/alliance/player/get/",
                  "/v3/alliance/a1/info/", "/war/schedule/get_player_operation/p1/",
                  "/war/operations/fronts/get/p1/all/", "/war/operations/objectives/get/p1/0/all/",
                  "/war/leaderboards/operation/p1/", "/war/events/get/p1/20000101T000000/"}) {
                ask("GET", path, "dev1");
            }
            ask("GET", "/v3/remote_player_data/p1/", "dev2");
            ask("POST", "/v3/mission/E1_Tidefair/E1_Tidefair_Ringtoss/completed/", "dev1",
                "request_guid=r2&leaderboard_guid=tidefair-1");
            engine::DamagedFiles::Take();
        }
    }
}

// A row that a restore would put back damaged, as a made-up alliance of a type that the game does not know, is not put
// back: the members naming it go, once, rather than the alliance being dropped and put back again at every pass.
TEST(ServerDatabaseRows, ARowThatWouldBePutBackDamagedIsNotPutBack) {
    const TestEngine engine;
    const TempFolder content;
    fs::create_directories(content.Path() / "server");
    ASSERT_TRUE(Files::WriteText(content.Path() / "server" / "alliances.json",
                                 R"({"alliances": [{"guid": "madeup-odd", "name": "Oddlings", "type": "Odd", )"
                                 R"("members": [{"guid": "madeup-oddling", "name": "Oddling"}]}]})"));
    const TempFolder folder;
    const auto start = [&] {
        const server::LocalServer server(
            {.dataFolder = folder.Path(), .contentRoot = content.Path(), .utcNow = Clock::UtcNow});
    };
    start();
    {
        Database db(folder.Path() / "server.db");
        db.Execute("PRAGMA foreign_keys = OFF");
        db.Execute("INSERT INTO players VALUES ('madeup-oddling', 'Oddling')");
        db.Execute("INSERT INTO alliance_members VALUES ('madeup-oddling', 'madeup-odd', 'Admin', 1)");
    }
    {
        const ExpectWarning warned(
            fmt::format("The server's database {} had damaged rows in its table alliance_members: "
                        "0 mended from what it still holds, 1 dropped.",
                        (folder.Path() / "server.db").string()));
        EXPECT_NO_THROW(start());
    }
    Database db(folder.Path() / "server.db");
    EXPECT_EQ(db.QueryOne("SELECT count(*) AS n FROM alliances")["n"].AsInt(), 0);
    EXPECT_EQ(db.QueryOne("SELECT count(*) AS n FROM alliance_members")["n"].AsInt(), 0);
    engine::DamagedFiles::Take();
}

// A database that cannot be opened at all, as a folder in its place, or made ready, as one that another program
// made a table in of the server's name and not its columns, refuses the start: naming the file, what went wrong and
// what the player can do.
TEST(ServerDatabaseRows, ADatabaseThatCannotBeUsedRefusesTheStartNamingItsFile) {
    const TestEngine engine;
    const struct {
        const char* why;
        std::function<void(const fs::path&)> make;
        const char* said;
    } cases[] = {
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file); },
         "cannot be opened. Database error: unable to open database file."},
        {"a table of the server's name and not its columns",
         [](const fs::path& file) { Database(file).Execute("CREATE TABLE event_mission_wins (wins INTEGER)"); },
         "cannot be made ready. Database error: no such column: leaderboard."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TempFolder folder;
        c.make(folder.Path() / "server.db");
        try {
            StartServer(folder.Path());
            ADD_FAILURE() << "started";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(),
                      fmt::format("The server's database {} {} {}", (folder.Path() / "server.db").string(), c.said,
                                  server::kUnusableDatabaseAdvice));
        }
    }
}

}  // namespace
}  // namespace tsr
