#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "engine/json/json.h"

struct sqlite3;

namespace tsr::server {

// A statement's text. It must be a literal, so that values can only get in as bound parameters.
struct Sql {
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

// The server's SQLite file. Values and rows travel as JSON: a row is an object under its column names. Failures throw.
class Database {
public:
    using Values = std::initializer_list<Json>;

    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // One statement, with a value for each "?".
    std::vector<Json> Query(Sql sql, Values values = {});
    void Execute(Sql sql, Values values = {}) { Query(sql, values); }
    // The first row, or null.
    Json QueryOne(Sql sql, Values values = {});

private:
    friend class Transaction;

    void Check(int code) const;

    sqlite3* connection = nullptr;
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
