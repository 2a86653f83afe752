#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

struct sqlite3;

namespace tsr::server {

// A statement's text. It must be a literal, so that values can only get in as bound parameters.
struct Sql {
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

// A statement made from the names of the database's own tables and columns, as its schema gives them: never from a
// request.
struct SchemaSql {
    std::string text;
};

// What a player can do about a database that cannot be used, for the refusal that names it.
inline constexpr const char* kUnusableDatabaseAdvice =
    "It must be a file that the game may read and write, on a device with room to spare: mend that, or move it away "
    "to start the server's data anew.";

// The server's SQLite file. Values and rows travel as JSON: a row is an object under its column names. Failures throw.
// Its statements may fold case with `casefold(text)` and order whatever the case with `COLLATE unicode_nocase`, both
// for any script.
class Database {
public:
    using Values = std::initializer_list<Json>;

    // A file that SQLite finds damaged, at once or in a check of all its pages, is kept aside beside it as
    // `<name>.damaged.N` (with its journal), and a new one is started in its place.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // One statement, with a value for each "?".
    std::vector<Json> Query(Sql sql, Values values = {}) { return Run(sql.text, values); }
    std::vector<Json> Query(const SchemaSql& sql, Values values = {}) { return Run(sql.text.c_str(), values); }
    void Execute(Sql sql, Values values = {}) { Query(sql, values); }
    void Execute(const SchemaSql& sql, Values values = {}) { Query(sql, values); }
    // The first row, or null.
    Json QueryOne(Sql sql, Values values = {}) { return First(Query(sql, values)); }
    Json QueryOne(const SchemaSql& sql, Values values = {}) { return First(Query(sql, values)); }

    // An SQL function `name` of `arguments` values for the statements that follow, until it is taken away: what it
    // answers becomes the statement's value (null, a whole or real number, or a text; anything else as its JSON text).
    using Function = std::function<Json(const std::vector<Json>& arguments)>;
    void Define(const char* name, int arguments, Function function);
    void Undefine(const char* name, int arguments) noexcept;

    // How many rows of the table the statements have changed since the file was opened (SQLite does not count the rows
    // that a REPLACE took out, but the row put in counts).
    uint64_t ChangesOf(std::string_view table) const;

    const std::filesystem::path& File() const { return file; }
    // Where the damaged file that this one replaced was kept, if it replaced one.
    const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }

private:
    friend class Transaction;

    // Throws `DamageFound` when the file is damaged.
    void Open();
    void Close();
    std::vector<Json> Run(const char* sql, Values values);
    static Json First(std::vector<Json> rows) { return rows.empty() ? Json() : std::move(rows.front()); }
    void Check(int code) const;

    std::filesystem::path file;
    sqlite3* connection = nullptr;
    std::optional<std::filesystem::path> keptAside;
    std::map<std::string, uint64_t, std::less<>> changes;  // Of each table, by its name.
};

// Takes back everything done in its lifetime, unless it is committed.
class Transaction {
public:
    explicit Transaction(Database& database) : database(database) { database.Execute("BEGIN IMMEDIATE"); }
    ~Transaction();
    Transaction(const Transaction&) = delete;

    void Commit() { database.Execute("COMMIT"); }

private:
    Database& database;
};

}  // namespace tsr::server
