#include "localserver/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"
#include "engine/text/unicode.h"

namespace tsr::server {
namespace {

constexpr int kBusyTimeoutMs = 5000;
// What SQLite's journal and its index of the journal add to the database's name.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// The file is damaged, or no database at all: it cannot be mended, only replaced.
struct DamageFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

// Moves the file and its journal to the first free `<name>.damaged.N`, never over another copy.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    std::filesystem::path kept;
    for (int number = 1;; ++number) {
        kept = WithSuffix(file, fmt::format(".damaged.{}", number));
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(kept, ignored))) {
            break;
        }
    }
    for (const char* companion : kCompanions) {
        const std::filesystem::path from = WithSuffix(file, companion);
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ignored))) {
            std::filesystem::rename(from, WithSuffix(kept, companion));
        }
    }
    std::filesystem::rename(file, kept);
    return kept;
}

// What the page check says of a row that breaks its own table's constraints, as "NULL value in shields.expires_at".
bool IsRowsOwnDamage(std::string_view said) {
    return said.starts_with("NULL value in ") || said.starts_with("CHECK constraint failed in ");
}

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null: return sqlite3_bind_null(statement, index);
        case Json::Kind::Bool: return sqlite3_bind_int(statement, index, value.AsBool());
        case Json::Kind::Integer: return sqlite3_bind_int64(statement, index, value.AsInt64());
        case Json::Kind::Float: return sqlite3_bind_double(statement, index, value.AsDouble());
        default: {
            const std::string text = value.IsText() ? value.Text() : value.Dump();
            return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
}

Json ReadColumn(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text, sqlite3_column_bytes(statement, index));
        }
    }
}

std::string_view TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, sqlite3_value_bytes(value)) : std::string_view();
}

// casefold(text): the text with its case folded for any script, as the game folds it; null stays null.
void CaseFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string folded = engine::FoldCase(TextOf(arguments[0]));
    sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// COLLATE unicode_nocase: dictionary order for any script, whatever the case, where SQLite's NOCASE knows only A to Z.
int CollateIgnoringCase(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return engine::CollateIgnoreCase(std::string_view(static_cast<const char*>(a), sizeA),
                                     std::string_view(static_cast<const char*>(b), sizeB));
}

Json ReadValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_value_int64(value);
        case SQLITE_FLOAT: return sqlite3_value_double(value);
        // A blob reads as its bytes in a text, as a text column's blob reads.
        default: return std::string(TextOf(value));
    }
}

void CallFunction(sqlite3_context* context, int count, sqlite3_value** arguments) {
    const auto& function = *static_cast<const Database::Function*>(sqlite3_user_data(context));
    std::vector<Json> values;
    for (int index = 0; index < count; ++index) {
        values.push_back(ReadValue(arguments[index]));
    }
    try {
        const Json result = function(values);
        switch (result.GetKind()) {
            case Json::Kind::Null: sqlite3_result_null(context); break;
            case Json::Kind::Bool: sqlite3_result_int(context, result.AsBool()); break;
            case Json::Kind::Integer: sqlite3_result_int64(context, result.AsInt64()); break;
            case Json::Kind::Float: sqlite3_result_double(context, result.AsDouble()); break;
            default: {
                const std::string text = result.IsText() ? result.Text() : result.Dump();
                sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file(file) {
    try {
        try {
            Open();
        } catch (const DamageFound& damage) {
            Close();
            keptAside = KeepAside(file);
            Log::Warning("The server's database {} is damaged ({}): it is kept aside as {}, and a new one is started.",
                         file.string(), damage.what(), keptAside->filename().string());
            Open();
        }
    } catch (const std::exception& error) {
        Close();
        throw std::runtime_error(fmt::format("The server's database {} cannot be opened. {} {}", file.string(),
                                             error.what(), kUnusableDatabaseAdvice));
    }
}

Database::~Database() {
    Close();
}

void Database::Open() {
    Check(sqlite3_open(file.c_str(), &connection));
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    // Names that players write are compared ignoring case with these: lower() and NOCASE know only A to Z, and a
    // NOCASE unique column is the last guard of a name's row, not the check of a name already taken.
    Check(sqlite3_create_function_v2(connection, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CaseFold,
                                     nullptr, nullptr, nullptr));
    Check(
        sqlite3_create_collation_v2(connection, "unicode_nocase", SQLITE_UTF8, nullptr, CollateIgnoringCase, nullptr));
    sqlite3_update_hook(
        connection,
        [](void* self, int, const char* schema, const char* table, sqlite3_int64) {
            if (std::string_view(schema) == "main") {
                auto& counts = static_cast<Database*>(self)->changes;
                if (const auto found = counts.find(std::string_view(table)); found != counts.end()) {
                    ++found->second;
                } else {
                    counts.emplace(table, 1);
                }
            }
        },
        this);
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA foreign_keys = ON");
    // Damage need not show until its page is read, which may be in the middle of a game: every page is read now. A row
    // that breaks its table's NOT NULL or CHECK is whole to SQLite, and only that row is damaged: the tables' check of
    // their rows mends it alone, rather than the whole file set aside for it.
    for (const Json& verdict : Query("PRAGMA quick_check(1000000)")) {
        const std::string said = verdict["quick_check"].AsText();
        if (said != "ok" && !IsRowsOwnDamage(said)) {
            throw DamageFound(said);
        }
    }
}

void Database::Close() {
    sqlite3_close(connection);
    connection = nullptr;
}

std::vector<Json> Database::Run(const char* sql, Values values) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, &sqlite3_finalize);
    if (std::ssize(values) != sqlite3_bind_parameter_count(statement)) {
        throw std::logic_error(fmt::format("The values do not match the statement: {}", sql));
    }
    for (int index = 1; const Json& value : values) {
        Check(Bind(statement, index++, value));
    }

    std::vector<Json> rows;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        Json& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.Set(sqlite3_column_name(statement, column), ReadColumn(statement, column));
        }
    }
    Check(code);
    return rows;
}

void Database::Check(int code) const {
    if (code == SQLITE_OK || code == SQLITE_DONE) {
        return;
    }
    const std::string what = fmt::format("Database error: {}.", sqlite3_errmsg(connection));
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        throw DamageFound(what);
    }
    throw std::runtime_error(what);
}

uint64_t Database::ChangesOf(std::string_view table) const {
    const auto found = changes.find(table);
    return found == changes.end() ? 0 : found->second;
}

void Database::Define(const char* name, int arguments, Function function) {
    Check(sqlite3_create_function_v2(connection, name, arguments, SQLITE_UTF8, new Function(std::move(function)),
                                     CallFunction, nullptr, nullptr,
                                     [](void* owned) { delete static_cast<Function*>(owned); }));
}

void Database::Undefine(const char* name, int arguments) noexcept {
    sqlite3_create_function_v2(connection, name, arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

Transaction::~Transaction() {
    if (!sqlite3_get_autocommit(database.connection)) {
        sqlite3_exec(database.connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace tsr::server
