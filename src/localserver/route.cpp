#include "localserver/route.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"

#include "engine/text/encoding.h"
#include "engine/text/strings.h"

namespace tsr::server {
namespace {

template <class T>
std::vector<T>& Registered() {
    static std::vector<T> all;
    return all;
}

}  // namespace

int Capped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int WholeOr(const Json& value, int otherwise) {
    return value.IsInteger() && std::in_range<int>(value.AsInt64()) ? value.AsInt() : otherwise;
}

Reply Reply::Raw(std::string body) {
    Reply reply(nullptr);
    reply.body = std::move(body);
    reply.contentType = "application/octet-stream";
    return reply;
}

Reply Reply::Held() {
    Reply reply(nullptr);
    reply.held = true;
    return reply;
}

Reply Reply::Error(int status, std::string_view message) {
    return {Json::Object({{"success", false}, {"message", message}}), status};
}

std::string Call::Header(std::string_view name) const {
    std::string value = request.headers.Find(name).value_or("");
    if (value.empty()) {
        throw Refusal(kBadRequest, fmt::format("The header {} is missing.", name));
    }
    return value;
}

const std::string& Call::Field(const std::string& name) const {
    if (request.fields.count(name) != 1) {
        throw Refusal(kBadRequest, fmt::format("The field {} must be given once.", name));
    }
    return request.fields.find(name)->second;
}

int Call::Number(std::string_view text, std::string_view what) {
    const std::optional<int> number = ParseInt(text);
    if (!number || *number < 0) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a whole number, 0 or more.", what));
    }
    return *number;
}

Route::Route(std::string_view method, std::string_view pattern, Handler handler)
    : Route(method, pattern, kBadRequest, handler) {}

Route::Route(std::string_view method, std::string_view pattern, int refuses, Handler handler)
    : method(method), pattern(Split(pattern, '/')), handler(handler), refuses(refuses) {
    Registered<const Route*>().push_back(this);
}

Route::Route(std::string_view method, std::string_view pattern, Refuser refusal, Handler handler)
    : Route(method, pattern, kOk, handler) {
    this->refusal = refusal;
}

Route::Route(std::string_view method, std::string_view pattern, BodyReader reader, Handler handler)
    : Route(method, pattern, kBadRequest, handler) {
    this->reader = reader;
}

bool Route::ReadsBody(const Request& request) {
    std::vector<std::string> segments;
    bool isKnownPath = false;
    const Route* route = Find(request, segments, isKnownPath);
    return route && route->reader;
}

void Route::ReadBody(Request& request) {
    std::vector<std::string> segments;
    bool isKnownPath = false;
    if (const Route* route = Find(request, segments, isKnownPath); route && route->reader) {
        request.read = std::make_shared<std::any>(route->reader(request));
    }
}

const Route* Route::Find(const Request& request, std::vector<std::string>& segments, bool& isKnownPath) {
    std::vector<std::string> path = Split(request.rawPath.empty() ? request.path : request.rawPath, '/');
    if (!request.rawPath.empty()) {
        for (std::string& segment : path) {
            segment = PercentDecode(segment);
        }
    }
    const Route* best = nullptr;
    isKnownPath = false;
    for (const Route* route : Registered<const Route*>()) {
        std::optional<std::vector<std::string>> matched = route->Match(path);
        isKnownPath |= matched.has_value();
        if (matched && route->method == request.method && (!best || matched->size() < segments.size())) {
            best = route;
            segments = std::move(*matched);
        }
    }
    return best;
}

Reply Route::Dispatch(Call& call) {
    for (const EveryCall* every : Registered<const EveryCall*>()) {
        every->run(call);
    }
    bool isKnownPath = false;
    const Route* best = Find(call.request, call.segments, isKnownPath);
    if (!best) {
        throw isKnownPath ? Refusal(kMethodNotAllowed, "The path takes another method.")
                          : Refusal(kNotFound, "There is no such path.");
    }
    return best->handler(call);
}

Reply Route::Refuse(const Request& request, std::string_view reason) {
    std::vector<std::string> segments;
    bool isKnownPath = false;
    const Route* route = Find(request, segments, isKnownPath);
    if (route && route->refusal) {
        return route->refusal(reason);
    }
    return Reply::Error(route ? route->refuses : isKnownPath ? kMethodNotAllowed : kNotFound, reason);
}

std::optional<std::vector<std::string>> Route::Match(const std::vector<std::string>& path) const {
    if (path.size() != pattern.size()) {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    for (size_t i = 0; i < path.size(); ++i) {
        if (pattern[i] == "{}" && !path[i].empty()) {
            segments.push_back(path[i]);
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return segments;
}

Table::Table(Sql create) : Table(create, Rules{}) {}

Table::Table(Sql create, Rules rules) : create(create), rules(std::move(rules)) {
    constexpr std::string_view kLead = "CREATE TABLE IF NOT EXISTS ";
    const std::string_view text = create.text;
    if (!text.starts_with(kLead)) {
        throw std::logic_error(fmt::format("A table is made by \"{}\": {}", kLead, text));
    }
    const std::string_view rest = text.substr(kLead.size());
    name = rest.substr(0, rest.find_first_of(" ("));
    Registered<const Table*>().push_back(this);
}

Table::Whole Table::Count(const char* column) {
    return {column, 0, std::numeric_limits<int32_t>::max()};
}

Table::Whole Table::Tally(const char* column) {
    return {column, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
}

Table::Whole Table::Flag(const char* column) {
    return {column, 0, 1};
}

Table::Whole Table::Claim(const char* column) {
    return {column, 0, 1, 1};
}

Table::Whole Table::UnixMilliseconds(const char* column) {
    return {column, 0, DateTime::MaxValue().ToUnixMilliseconds()};
}

Table::Whole Table::UnixSeconds(const char* column) {
    return {column, 0, DateTime::MaxValue().ToUnixSeconds()};
}

Table::Whole Table::DoneAt(const char* column) {
    return {column, 0, DateTime::MaxValue().ToUnixMilliseconds(), std::nullopt, true};
}

ContentFunction::ContentFunction(const char* name, int arguments,
                                 Json (*answer)(const Call& call, const std::vector<Json>& values))
    : name(name), arguments(arguments), answer(answer) {
    Registered<const ContentFunction*>().push_back(this);
}

EveryCall::EveryCall(void (*run)(Call& call)) : run(run) {
    Registered<const EveryCall*>().push_back(this);
}

Upgrade::Upgrade(int version, Sql sql) : version(version), sql(sql) {
    Registered<const Upgrade*>().push_back(this);
}

CheckedView::CheckedView(const char* name, Sql select, std::vector<const char*> from, std::vector<const char*> indexes)
    : name(name), select(select), from(std::move(from)), indexes(std::move(indexes)) {
    Registered<const CheckedView*>().push_back(this);
}

namespace {

// mending_now(): the time of the start that mends the tables, in Unix milliseconds.
const ContentFunction kMendingNow("mending_now", 0, [](const Call& call, const std::vector<Json>&) -> Json {
    return call.now.ToUnixMilliseconds();
});

// The schema's own names hold no quotes.
std::string Quoted(std::string_view name) {
    return fmt::format("\"{}\"", name);
}

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::vector<Json> TableInfo(Database& db, std::string_view table) {
    return db.Query(SchemaSql{fmt::format("PRAGMA table_info({})", Quoted(table))});
}

std::string PrimaryKeyOf(Database& db, std::string_view table) {
    for (const Json& column : TableInfo(db, table)) {
        if (column["pk"].AsInt() == 1) {
            return column["name"].AsText();
        }
    }
    return "rowid";
}

// What an INTEGER column takes, as declared or else a 32-bit integer.
Table::Whole WholeOf(const Table::Rules& rules, const std::string& column) {
    const auto declared = std::ranges::find(rules.whole, std::string_view(column), &Table::Whole::column);
    return declared != rules.whole.end()
               ? *declared
               : Table::Whole{nullptr, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

// A column as its table's check sees it.
struct CheckedColumn {
    std::string name;
    // The whole numbers that it takes, for an INTEGER column.
    std::optional<Table::Whole> whole;
    bool isRowid = false;
    std::string damaged;  // SQL that is 1 when the row's value is damaged.
    // What a damaged value becomes before the row is dropped for it: empty, the column's DEFAULT, or what one in doubt
    // is taken as.
    std::optional<std::string> fallback;
    // The table and key of the row that the value names, if it names one.
    std::optional<std::pair<std::string, std::string>> names;
};

// What a table's columns may hold, from its schema and its rules; the kinds of SQLite's affinities.
std::vector<CheckedColumn> ColumnsOf(Database& db, std::string_view table, const Table::Rules& rules) {
    std::map<std::string, std::pair<std::string, std::string>> names;  // Column to the table and key it names.
    for (const Json& reference : db.Query(SchemaSql{fmt::format("PRAGMA foreign_key_list({})", Quoted(table))})) {
        const std::string parent = reference["table"].AsText();
        names[reference["from"].AsText()] = {
            parent, reference["to"].IsNull() ? PrimaryKeyOf(db, parent) : reference["to"].AsText()};
    }
    for (const Table::Names& named : rules.names) {
        names[named.column] = {named.table, named.key};
    }
    std::vector<CheckedColumn> columns;
    const std::vector<Json> infos = TableInfo(db, table);
    const auto keys = std::ranges::count_if(infos, [](const Json& info) { return info["pk"].AsInt() != 0; });
    for (const Json& info : infos) {
        const std::string column = info["name"].AsText();
        const std::string value = Quoted(column);
        const std::string type = Upper(info["type"].AsText());
        const bool required = info["notnull"].AsInt() != 0 || info["pk"].AsInt() != 0;
        std::string damaged = fmt::format("CASE WHEN {} IS NULL THEN {}", value, required ? 1 : 0);
        const bool mayBeEmpty = std::ranges::any_of(rules.mayBeEmpty, [&](const char* name) { return column == name; });
        std::optional<Table::Whole> whole;
        if (type.find("INT") != std::string::npos) {
            whole = WholeOf(rules, column);
            damaged += fmt::format(" WHEN typeof({0}) <> 'integer' THEN 1 WHEN {0} NOT BETWEEN {1} AND {2} THEN 1",
                                   value, whole->least, whole->most);
            if (whole->sound) {
                damaged += fmt::format(" WHEN NOT ({}) THEN 1", whole->sound);
            }
        } else if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
                   type.find("DOUB") != std::string::npos) {
            damaged += fmt::format(" WHEN typeof({}) NOT IN ('real', 'integer') THEN 1", value);
        } else if (type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos) {
            damaged += fmt::format(" WHEN typeof({}) <> 'text' THEN 1", value);
            if (required && !mayBeEmpty) {
                damaged += fmt::format(" WHEN {} = '' THEN 1", value);
            }
        }
        const auto json = std::ranges::find(rules.json, column, &Table::JsonColumn::column);
        if (json != rules.json.end()) {
            damaged += fmt::format(" WHEN typeof({0}) <> 'text' OR NOT json_valid({0}) THEN 1", value);
            if (json->shape != Table::Shape::Any) {
                damaged += fmt::format(" WHEN json_type({}) <> '{}' THEN 1", value,
                                       json->shape == Table::Shape::Object ? "object" : "array");
            }
            if (json->shape == Table::Shape::Texts) {
                damaged += fmt::format(" WHEN EXISTS (SELECT 1 FROM json_each({}) WHERE type <> 'text') THEN 1", value);
            }
            if (json->members) {
                damaged += fmt::format(" WHEN NOT ({}) THEN 1", json->members);
            }
        }
        if (const auto set = std::ranges::find(rules.oneOf, column, &Table::OneOf::column); set != rules.oneOf.end()) {
            std::string listed;
            for (const char* allowed : set->values) {
                listed += fmt::format("{}'{}'", listed.empty() ? "" : ", ", allowed);
            }
            damaged += fmt::format(" WHEN {} NOT IN ({}) THEN 1", value, listed);
        }
        if (const auto known = std::ranges::find(rules.known, column, &Table::Known::column);
            known != rules.known.end()) {
            damaged += fmt::format(" WHEN typeof({0}) <> 'text'{1} THEN 1 WHEN NOT ({2}) THEN 1", value,
                                   mayBeEmpty ? "" : fmt::format(" OR {} = ''", value), known->sound);
        }
        if (const auto named = names.find(column); named != names.end()) {
            damaged += fmt::format(" WHEN NOT EXISTS (SELECT 1 FROM {} WHERE {} = {}.{}) THEN 1",
                                   Quoted(named->second.first), Quoted(named->second.second), Quoted(table), value);
        }
        damaged += " ELSE 0 END";
        std::optional<std::string> fallback;
        if (whole && whole->inDoubtIsNow) {
            fallback = "mending_now()";
        } else if (whole && whole->inDoubt) {
            fallback = std::to_string(*whole->inDoubt);
        } else if (!required) {
            fallback = "NULL";
        } else if (!info["dflt_value"].IsNull()) {
            fallback = info["dflt_value"].AsText();
        }
        std::optional<std::pair<std::string, std::string>> named;
        if (const auto found = names.find(column); found != names.end()) {
            named = found->second;
        }
        const bool isRowid = type == "INTEGER" && info["pk"].AsInt() == 1 && keys == 1;
        columns.push_back({column, whole, isRowid, std::move(damaged), std::move(fallback), std::move(named)});
    }
    return columns;
}

// The damaged rows of a table, by their rowid, each with "0", "1"... true for its damaged columns. With a "?" for the
// rowid when `oneRow`.
SchemaSql DamagedRows(std::string_view table, const std::vector<CheckedColumn>& columns, bool oneRow) {
    std::string flags;
    std::string anyDamaged;
    for (size_t index = 0; index < columns.size(); ++index) {
        flags += fmt::format(", ({}) AS \"{}\"", columns[index].damaged, index);
        anyDamaged += fmt::format("{}({})", index == 0 ? "" : " OR ", columns[index].damaged);
    }
    return {fmt::format("SELECT rowid AS row_id{} FROM {} WHERE {}({})", flags, Quoted(table),
                        oneRow ? "rowid = ? AND " : "", anyDamaged)};
}

struct Mends {
    int mended = 0;
    int dropped = 0;
};

using AllMends = std::map<const Table*, Mends>;

const Table* RegisteredTable(std::string_view name) {
    const auto found = std::ranges::find(Registered<const Table*>(), name, &Table::Name);
    return found == Registered<const Table*>().end() ? nullptr : *found;
}

// The `CheckedView`s of a start's checks, while they run: each made again, before a step of the checks, once a row of a
// table that it reads has changed since it was made.
class CheckedViews {
public:
    explicit CheckedViews(Database& db) : db(db) {
        for (const CheckedView* view : Registered<const CheckedView*>()) {
            Make(*view);
        }
    }
    ~CheckedViews() {
        for (const CheckedView* view : Registered<const CheckedView*>()) {
            try {
                db.Execute(SchemaSql{fmt::format("DROP TABLE IF EXISTS temp.{}", Quoted(view->name))});
            } catch (const std::exception&) {
                // The connection's TEMP tables end with it.
            }
        }
    }
    CheckedViews(const CheckedViews&) = delete;
    CheckedViews& operator=(const CheckedViews&) = delete;

    void Refresh() {
        for (const CheckedView* view : Registered<const CheckedView*>()) {
            const std::vector<uint64_t>& seen = made.at(view);
            for (size_t index = 0; index < view->from.size(); ++index) {
                if (db.ChangesOf(view->from[index]) != seen[index]) {
                    Make(*view);
                    break;
                }
            }
        }
    }

private:
    void Make(const CheckedView& view) {
        const std::string name = Quoted(view.name);
        db.Execute(SchemaSql{fmt::format("DROP TABLE IF EXISTS temp.{}", name)});
        db.Execute(SchemaSql{fmt::format("CREATE TEMP TABLE {} AS {}", name, view.select.text)});
        for (size_t index = 0; index < view.indexes.size(); ++index) {
            db.Execute(
                SchemaSql{fmt::format("CREATE INDEX temp.{} ON {} ({})", Quoted(fmt::format("{}_{}", view.name, index)),
                                      name, view.indexes[index])});
        }
        std::vector<uint64_t>& seen = made[&view];
        seen.clear();
        for (const char* table : view.from) {
            seen.push_back(db.ChangesOf(table));
        }
    }

    Database& db;
    std::map<const CheckedView*, std::vector<uint64_t>> made;  // What each table of `from` had changed by then.
};

// Those of the checks that run, if they run.
CheckedViews* checking = nullptr;

// Before a step of the checks that may read a view.
void Fresh() {
    if (checking) {
        checking->Refresh();
    }
}

// Whether the row of `named` whose `key` is `value` is there and whole. One put back damaged is taken out again: kept,
// the next pass would drop it, and the rows naming it would have it put back again, pass after pass.
bool PresentAndWhole(Call& call, const Table& named, const std::string& key, const Json& value) {
    Fresh();
    const Json row = call.db.QueryOne(
        SchemaSql{fmt::format("SELECT rowid AS row_id FROM {} WHERE {} = ?", Quoted(named.Name()), Quoted(key))},
        {value});
    if (row.IsNull()) {
        return false;
    }
    const SchemaSql damaged = DamagedRows(named.Name(), ColumnsOf(call.db, named.Name(), named.Declared()), true);
    Fresh();
    if (call.db.QueryOne(damaged, {row["row_id"]}).IsNull()) {
        return true;
    }
    call.db.Execute(SchemaSql{fmt::format("DELETE FROM {} WHERE rowid = ?", Quoted(named.Name()))}, {row["row_id"]});
    return false;
}

// Puts back the rows that the damaged columns of `left` (a row of `DamagedRows`) name and that are not there, where
// their tables can restore them whole; each one put back counts as mended in its table.
void RestoreNamed(Call& call, std::string_view table, const std::vector<CheckedColumn>& columns, const Json& left,
                  AllMends& all) {
    for (size_t index = 0; index < columns.size(); ++index) {
        const CheckedColumn& column = columns[index];
        const Table* named = column.names ? RegisteredTable(column.names->first) : nullptr;
        if (left[std::to_string(index)].AsInt() == 0 || !named ||
            (!named->Declared().restore && !named->Declared().restoreInCode)) {
            continue;
        }
        const Json value = call.db.QueryOne(
            SchemaSql{fmt::format("SELECT {} AS value FROM {} WHERE rowid = ?", Quoted(column.name), Quoted(table))},
            {left["row_id"]})["value"];
        const SchemaSql present{
            fmt::format("SELECT 1 FROM {} WHERE {} = ?", Quoted(named->Name()), Quoted(column.names->second))};
        // An empty name names no row that could be put back.
        if (value.IsNull() || (value.IsText() && value.Text().empty()) ||
            !call.db.QueryOne(present, {value}).IsNull()) {
            continue;
        }
        const std::string& key = column.names->second;
        if (named->Declared().restoreInCode) {
            Fresh();
            named->Declared().restoreInCode(call, value);
        }
        bool restored = PresentAndWhole(call, *named, key, value);
        if (!restored && named->Declared().restore) {
            Fresh();
            call.db.Execute(*named->Declared().restore, {value});
            restored = PresentAndWhole(call, *named, key, value);
        }
        if (restored) {
            ++all[named].mended;
        }
    }
}

// One pass over the table, in a single statement. A row found damaged has the rows that it names put back where they
// can be, and is then whole as it stands; or else it is mended, or else dropped.
void MendTable(Call& call, const Table& table, AllMends& all) {
    Database& db = call.db;
    const Table::Rules& rules = table.Declared();
    const std::vector<CheckedColumn> columns = ColumnsOf(db, table.Name(), rules);
    // Each step that may read a view reads it as it stands.
    const auto query = [&](const SchemaSql& sql, const Json& rowid) {
        Fresh();
        return db.QueryOne(sql, {rowid});
    };
    Fresh();
    const std::vector<Json> damaged = db.Query(DamagedRows(table.Name(), columns, false));
    if (damaged.empty()) {
        return;
    }
    const SchemaSql rowLeft = DamagedRows(table.Name(), columns, true);
    Mends& mends = all[&table];
    for (const Json& row : damaged) {
        const Json rowid = row["row_id"];
        RestoreNamed(call, table.Name(), columns, row, all);
        Json left = query(rowLeft, rowid);
        if (left.IsNull()) {
            continue;
        }
        if (rules.rebuild) {
            Fresh();
            db.Execute(*rules.rebuild, {rowid});
        }
        if (rules.rebuildInCode) {
            Fresh();
            rules.rebuildInCode(call, rowid);
        }
        left = query(rowLeft, rowid);
        if (!left.IsNull()) {
            // A rebuilt name may be of a row that is not there either.
            RestoreNamed(call, table.Name(), columns, left, all);
            left = query(rowLeft, rowid);
        }
        for (size_t index = 0; !left.IsNull() && index < columns.size(); ++index) {
            if (left[std::to_string(index)].AsInt() != 0 && columns[index].fallback) {
                Fresh();
                db.Execute(
                    SchemaSql{fmt::format("UPDATE OR IGNORE {} SET {} = {} WHERE rowid = ?", Quoted(table.Name()),
                                          Quoted(columns[index].name), *columns[index].fallback)},
                    {rowid});
            }
        }
        if (!left.IsNull()) {
            left = query(rowLeft, rowid);
        }
        if (left.IsNull()) {
            ++mends.mended;
        } else {
            db.Execute(SchemaSql{fmt::format("DELETE FROM {} WHERE rowid = ?", Quoted(table.Name()))}, {rowid});
            ++mends.dropped;
        }
    }
}

// A whole number outside what its column's readers take becomes, before any row is mended, a text that says so: to
// every rebuild, which reads a column's kind as whether it is sound, it is then the damage that it is. Such a text is
// unique where the number was, and never stays: its row is rebuilt, its value emptied or set to the DEFAULT, or the
// row dropped. A rowid holds only numbers, and a row of one out of range is dropped as it stands; the table's next
// AUTOINCREMENT number is brought back to follow its last row, so that new rows can still be added.
void MarkWholeNumbersOutOfRange(Database& db) {
    for (const Table* table : Registered<const Table*>()) {
        for (const CheckedColumn& column : ColumnsOf(db, table->Name(), table->Declared())) {
            if (!column.whole) {
                continue;
            }
            const std::string value = Quoted(column.name);
            if (!column.isRowid) {
                db.Execute(
                    SchemaSql{fmt::format("UPDATE OR IGNORE {0} SET {1} = 'out of range: ' || {1} WHERE "
                                          "typeof({1}) = 'integer' AND {1} NOT BETWEEN {2} AND {3}",
                                          Quoted(table->Name()), value, column.whole->least, column.whole->most)});
            } else if (!db.QueryOne("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'").IsNull()) {
                db.Execute(SchemaSql{fmt::format(
                               "UPDATE sqlite_sequence SET seq = (SELECT coalesce(max({0}), 0) FROM {1} WHERE {0} "
                               "BETWEEN {2} AND {3}) WHERE name = ? AND (typeof(seq) <> 'integer' OR seq NOT BETWEEN "
                               "{2} AND {3})",
                               value, Quoted(table->Name()), column.whole->least, column.whole->most)},
                           {table->Name()});
            }
        }
    }
}

// With the references unenforced, so that a row can be dropped before those that name it; each pass after the first
// finds only the rows that named one dropped in the pass before.
bool MendAll(Call& call) {
    constexpr int kMostPasses = 8;
    Database& db = call.db;
    db.Execute("PRAGMA foreign_keys = OFF");
    bool told = false;
    try {
        Transaction transaction(db);
        MarkWholeNumbersOutOfRange(db);
        CheckedViews views(db);
        checking = &views;
        struct Unset {
            ~Unset() { checking = nullptr; }
        } unset;
        AllMends all;
        const auto changes = [&] {
            int count = 0;
            for (const auto& [table, mends] : all) {
                count += mends.mended + mends.dropped;
            }
            return count;
        };
        for (int pass = 0; pass < kMostPasses; ++pass) {
            const int before = changes();
            for (const Table* table : Registered<const Table*>()) {
                MendTable(call, *table, all);
            }
            for (const Table* table : Registered<const Table*>()) {
                if (table->Declared().putBack) {
                    Fresh();
                    all[table].mended += table->Declared().putBack(call);
                }
            }
            if (changes() == before) {
                break;
            }
        }
        transaction.Commit();
        for (const auto& [table, mends] : all) {
            if (mends.mended + mends.dropped > 0) {
                told |= table->Declared().told;
                Log::Warning(
                    "The server's database {} had damaged rows in its table {}: {} mended from what it still "
                    "holds, {} dropped.",
                    db.File().string(), table->Name(), mends.mended, mends.dropped);
            }
        }
    } catch (...) {
        db.Execute("PRAGMA foreign_keys = ON");
        throw;
    }
    db.Execute("PRAGMA foreign_keys = ON");
    return told;
}

void RunUpgrades(Database& db) {
    std::vector<const Upgrade*> upgrades = Registered<const Upgrade*>();
    std::ranges::sort(upgrades, {}, &Upgrade::version);
    Transaction transaction(db);
    const int done = db.QueryOne("PRAGMA user_version")["user_version"].AsInt();
    int reached = done;
    for (const Upgrade* upgrade : upgrades) {
        if (upgrade->version > reached) {
            db.Execute(upgrade->sql);
            reached = upgrade->version;
        }
    }
    if (reached != done) {
        db.Execute(SchemaSql{fmt::format("PRAGMA user_version = {}", reached)});
    }
    transaction.Commit();
}

}  // namespace

bool Table::PrepareAll(Database& db, ServerContent& content, DateTime now, ByteView sealKey) {
    try {
        {
            Transaction transaction(db);
            for (const Table* table : Registered<const Table*>()) {
                db.Execute(table->create);
                for (const char* columns : table->rules.indexes) {
                    std::string name = fmt::format("{}_by_{}", table->name, columns);
                    std::erase_if(name, [](char c) { return c == ' '; });
                    std::ranges::replace(name, ',', '_');
                    db.Execute(SchemaSql{fmt::format("CREATE INDEX IF NOT EXISTS {} ON {} ({})", Quoted(name),
                                                     Quoted(table->name), columns)});
                }
            }
            transaction.Commit();
        }
        // What a rebuild reads, as a route reads it; it answers no request.
        const Request none;
        Call call{.request = none, .segments = {}, .db = db, .content = content, .now = now, .sealKey = sealKey};
        // What the checks ask of the content, for the mending alone: the functions answer from this call.
        struct Defined {
            Database& db;
            ~Defined() {
                for (const ContentFunction* function : Registered<const ContentFunction*>()) {
                    db.Undefine(function->name, function->arguments);
                }
            }
        } defined{db};
        for (const ContentFunction* function : Registered<const ContentFunction*>()) {
            db.Define(function->name, function->arguments,
                      [&call, function](const std::vector<Json>& values) { return function->answer(call, values); });
        }
        const bool told = MendAll(call);
        RunUpgrades(db);
        return told;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("The server's database {} cannot be made ready. {} {}", db.File().string(),
                                             error.what(), kUnusableDatabaseAdvice));
    }
}

}  // namespace tsr::server
