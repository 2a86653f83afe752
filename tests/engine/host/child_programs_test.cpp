#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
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

void FailACheck() {
    EXPECT_EQ(1 + 1, 3) << "a check of the launch";
}
constexpr int kCheckLine = __LINE__ - 2;

void FailAFatalCheck() {
    ASSERT_TRUE(false) << "a fatal check of the launch";
}
constexpr int kFatalCheckLine = __LINE__ - 2;

struct Outcome {
    int failures = 0;
    bool fatal = false;
    std::string output;
};

// Runs `test` in a copy of this process, as a test of its own, and answers the failures it reported there.
Outcome RunAsATest(const std::function<void()>& test) {
    Outcome outcome;
    const int status = RunInCopy(
        [&] {
            const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
            const int before = result.total_part_count();
            test();
            int failures = 0;
            for (int part = before; part < result.total_part_count(); ++part) {
                failures += result.GetTestPartResult(part).failed() ? 1 : 0;
            }
            return std::min(failures, 60) * 2 + (testing::Test::HasFatalFailure() ? 1 : 0);
        },
        outcome.output);
    EXPECT_TRUE(WIFEXITED(status)) << outcome.output;
    outcome.failures = WEXITSTATUS(status) / 2;
    outcome.fatal = WEXITSTATUS(status) % 2 == 1;
    return outcome;
}

size_t TimesWritten(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The restart tests run each launch of the game in a copy of the test, and most kill it at the end: what the copy
// reported before it ended fails the test all the same, at its place and of its kind, each failure once; a launch that
// reported nothing passes, unless it ends otherwise than it should.
TEST(InKilledProcess, FailsTheTestWithWhatTheLaunchReportedBeforeItsEnd) {
    const struct {
        const char* why;
        std::function<void()> test;
        int failures;
        int carried;  // Of them, those that the launch reported, as it reported them.
        bool fatal;
        std::vector<std::string> told;
    } cases[] = {
        {"a check, then the kill",
         [] {
             InKilledProcess([] {
                 FailACheck();
                 raise(SIGKILL);
             });
         },
         1,
         1,
         false,
         {fmt::format("{}:{}: Failure\nIn the launch: ", __FILE__, kCheckLine), "a check of the launch"}},
        {"an error in the log, then the kill",
         [] {
             InKilledProcess([] {
                 Log::Error("the store lost a purchase");
                 raise(SIGKILL);
             });
         },
         1,
         1,
         false,
         {"In the launch: Failed\nUnexpected error in the log: the store lost a purchase"}},
        {"a fatal check in a step, then two checks and the kill",
         [] {
             InKilledProcess([] {
                 FailAFatalCheck();
                 FailACheck();
                 FailACheck();
                 raise(SIGKILL);
             });
         },
         3,
         3,
         true,
         {fmt::format("{}:{}: Failure\nIn the launch: ", __FILE__, kFatalCheckLine)}},
        {"a kill after nothing failed", [] { InKilledProcess([] { raise(SIGKILL); }); }, 0, 0, false, {}},
        {"a launch that was not killed",
         [] { InKilledProcess([] {}); },
         1,
         0,
         false,
         {"The launch was not killed: it exited with 0"}},
        {"a fresh launch's check",
         [] { InFreshProcess(FailACheck); },
         1,
         1,
         false,
         {fmt::format("{}:{}: Failure\nIn the launch: ", __FILE__, kCheckLine)}},
        {"a fresh launch that passed", [] { InFreshProcess([] {}); }, 0, 0, false, {}},
        {"a fresh launch that exited with 3 and reported nothing",
         [] { InFreshProcess([] { _exit(3); }); },
         1,
         0,
         false,
         {"The launch failed: it exited with 3"}},
        {"a fresh launch that aborted after a check",
         [] {
             InFreshProcess([] {
                 FailACheck();
                 std::abort();
             });
         },
         2,
         1,
         false,
         {"In the launch: ", "The launch failed: it was ended by signal 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Outcome outcome = RunAsATest(c.test);
        EXPECT_EQ(outcome.failures, c.failures) << outcome.output;
        EXPECT_EQ(outcome.fatal, c.fatal) << outcome.output;
        for (const std::string& told : c.told) {
            EXPECT_NE(outcome.output.find(told), std::string::npos) << told << "\nnot in:\n" << outcome.output;
        }
        EXPECT_EQ(TimesWritten(outcome.output, "In the launch: "), static_cast<size_t>(c.carried)) << outcome.output;
    }
}

}  // namespace
}  // namespace tsr
