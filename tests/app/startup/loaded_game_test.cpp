#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

int& TimesAGameStarted() {
    static int times = 0;
    return times;
}

// What a test leaves behind in the game's files, in its server's database and memory, and in a static.
class LeftBehind : public testing::TestWithParam<int> {
protected:
    std::unique_ptr<HttpExchange> Ask(const char* method, const char* path, std::string_view body = {}) {
        auto exchange = std::make_unique<HttpExchange>(method, game.Server().Origin() + path);
        exchange->requestHeaders.Set("X-Halvix-Device-Id", "left-behind");
        if (!body.empty()) {
            exchange->SetBody(AsBytes(body), "application/x-www-form-urlencoded");
        }
        exchange->Send();
        exchange->Wait();
        return exchange;
    }

    TestGame game;
};

// The tests of a program that start from the same game may each take it as it was loaded once for them all: each finds
// it as it was loaded, whatever the test before it did.
TEST_P(LeftBehind, NoTestFindsWhatAnotherLeft) {
    EXPECT_EQ(++TimesAGameStarted(), 1) << "a static that another test set";
    EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / "left.txt")) << "a file that another test wrote";
    EXPECT_TRUE(game.Server().Requests("/left/").empty()) << "a request that another test made";
    EXPECT_EQ(Json::Parse(Ask("GET", "/v3/activity/refresh/")->Text())["player_name"], "")
        << "a record that another test made";

    std::ofstream(game.DataFolder() / "left.txt") << "left";
    Ask("GET", "/left/");
    EXPECT_EQ(Json::Parse(Ask("POST", "/v3/register/", "name=Left")->Text())["name"], "Left");
}

INSTANTIATE_TEST_SUITE_P(EachOfThree, LeftBehind, testing::Values(1, 2, 3));

// A copy of a loaded game that its test declines ends without running destructors: the folders that it made go with it,
// and those of the process that it was copied from stay.
TEST(DeclinedCopies, LeaveNoFolderOfTheirOwnBehind) {
    const TempFolder outer;
    InFreshProcess([&] {
        // As a declined copy leaves a folder, whose owner is never destroyed.
        static const TempFolder* const made = new TempFolder;
        std::ofstream(outer.Path() / "made") << made->Path().string();
        TempFolder::RemoveThoseMadeHere();
    });
    std::string made;
    std::ifstream(outer.Path() / "made") >> made;
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(std::filesystem::exists(outer.Path()));
}

// A launch of a restart test that is killed runs no destructor either: what it made in the temporary folder goes too.
TEST(KilledLaunches, LeaveNoTemporaryFolderBehind) {
    const TempFolder outer;
    InKilledProcess([&] {
        const TempFolder made;
        std::ofstream(outer.Path() / "made") << made.Path().string();
        raise(SIGKILL);
    });
    std::string made;
    std::ifstream(outer.Path() / "made") >> made;
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(std::filesystem::exists(made));
}

}  // namespace
}  // namespace tsr
