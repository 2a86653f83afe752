#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

struct Ended {
    bool passed;
    std::string output;
};

std::map<size_t, Ended> RunAll(const std::vector<std::vector<std::string>>& commands, int jobs) {
    std::map<size_t, Ended> ended;
    RunPrograms(commands, jobs, [&](size_t index, bool passed, const std::string& output) {
        EXPECT_TRUE(ended.emplace(index, Ended{passed, output}).second) << "program " << index << " ended twice";
    });
    return ended;
}

std::vector<std::string> Shell(std::string script) {
    return {"sh", "-c", std::move(script)};
}

// The test programs run their tests this way: a failure is never taken for a pass, whether the program exits with an
// error, is killed or cannot be started, and each keeps its own output, both streams in the order written.
TEST(RunPrograms, TellsEachProgramsEndAndOutput) {
    const auto ended = RunAll({Shell("echo one; echo two >&2; echo three"),
                               Shell("echo four; exit 3"),
                               Shell("kill -9 $$"),
                               {"/no/such/program"},
                               Shell("true")},
                              2);
    ASSERT_EQ(ended.size(), 5u);
    EXPECT_TRUE(ended.at(0).passed);
    EXPECT_EQ(ended.at(0).output, "one\ntwo\nthree\n");
    EXPECT_FALSE(ended.at(1).passed);
    EXPECT_EQ(ended.at(1).output, "four\n");
    EXPECT_FALSE(ended.at(2).passed);
    EXPECT_FALSE(ended.at(3).passed);
    EXPECT_NE(ended.at(3).output.find("/no/such/program"), std::string::npos) << ended.at(3).output;
    EXPECT_TRUE(ended.at(4).passed);
    EXPECT_EQ(ended.at(4).output, "");
}

// As many run at once as asked, and no more: two that each wait for the other to start pass only side by side, and
// one at a time the second finds the first ended.
TEST(RunPrograms, RunsAsManyAtOnceAsAsked) {
    const TempFolder folder;
    const std::string in = folder.Path().string();
    const auto meet = [&](const char* self, const char* other) {
        return Shell(
            fmt::format("touch '{0}/{1}'; for i in $(seq 200); do [ -e '{0}/{2}' ] && exit 0; sleep 0.05; done; "
                        "exit 1",
                        in, self, other));
    };
    const auto together = RunAll({meet("a", "b"), meet("b", "a")}, 2);
    EXPECT_TRUE(together.at(0).passed && together.at(1).passed);

    const auto inTurn = RunAll(
        {Shell(fmt::format("sleep 0.3; touch '{}/first'", in)), Shell(fmt::format("test -e '{}/first'", in))}, 1);
    EXPECT_TRUE(inTurn.at(0).passed);
    EXPECT_TRUE(inTurn.at(1).passed) << "the second started before the first had ended";
}

}  // namespace
}  // namespace tsr
