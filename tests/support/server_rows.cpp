/*
 * Checks that a restart of the local server leaves its database as it was. The rows are read
 * straight from the database file, before and after the restart, and compared as maps from table
 * name to rows. Both reads happen while the server is suspended.
 */
#include "support/server_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/files/damaged_files.h"
#include "localserver/database.h"

namespace tsr {

std::map<std::string, std::vector<Json>> EveryRow(const std::filesystem::path& file) {
    server::Database db(file);
    std::map<std::string, std::vector<Json>> rows;
    for (const Json& table : db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite_%'")) {
        // Indexing makes the entry even when the table has no rows, so a table that appears or
        // vanishes also makes two readings differ.
        std::vector<Json>& kept = rows[table["name"].AsText()];
        kept = db.Query(server::SchemaSql{fmt::format("SELECT * FROM \"{}\"", table["name"].AsText())});
        // SQL promises no order without ORDER BY, so the rows are sorted by their JSON text. Equal
        // rows are all kept, and a lost duplicate still shows.
        std::ranges::sort(kept, {}, [](const Json& row) { return row.Dump(); });
    }
    return rows;
}

void ExpectAStartKeepsEveryRow(server::LocalServer& server, const std::filesystem::path& file, const std::string& why) {
    SCOPED_TRACE(why);
    server.Suspend();
    const auto rows = EveryRow(file);
    int mended = 0;
    const int hook = Log::AddHook([&](LogLevel level, std::string_view message) {
        const bool told = level == LogLevel::Warning && message.find("had damaged rows") != std::string_view::npos;
        mended += told ? 1 : 0;
        return told;
    });
    server.Resume();
    // The hook writes to a local counter by reference, so it must be gone before this function
    // returns.
    Log::RemoveHook(hook);
    EXPECT_EQ(mended, 0) << "no table is mended";
    EXPECT_TRUE(engine::DamagedFiles::Take().empty()) << "the player is told nothing";
    server.Suspend();
    EXPECT_EQ(EveryRow(file), rows);
    server.Resume();
}

}  // namespace tsr
