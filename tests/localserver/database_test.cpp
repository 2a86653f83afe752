#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/files/files.h"
#include "localserver/database.h"
#include "support/engine/expect_log.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;
using server::Database;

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

}  // namespace
}  // namespace tsr
