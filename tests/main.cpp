#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/engine/fresh_process.h"

namespace tsr {
namespace {

// Takes over a run of several tests before the first starts.
class Selection : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& unit) override {
        std::vector<std::string> names;
        for (int s = 0; s < unit.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *unit.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                if (const testing::TestInfo& test = *suite.GetTestInfo(t); test.should_run()) {
                    names.push_back(fmt::format("{}.{}", suite.name(), test.name()));
                }
            }
        }
        // A repeated test, too, runs each time in a process of its own.
        const int repeat = GTEST_FLAG_GET(repeat);
        if (names.size() > 1 || repeat > 1) {
            std::exit(RunEachAlone(names, std::max(repeat, 1)));
        }
    }

    std::string program;

private:
    // The game keeps its state in statics, so each test gets a process of its own; as many run at once as there are
    // cores, or as TSR_TEST_JOBS says. A failed test's output is shown whole when it ends.
    int RunEachAlone(const std::vector<std::string>& names, int repeat) const {
        std::vector<std::vector<std::string>> commands;
        for (int round = 0; round < repeat; ++round) {
            for (const std::string& name : names) {
                commands.push_back({program, "--gtest_brief=1", "--gtest_repeat=1", "--gtest_filter=" + name});
            }
        }
        std::vector<std::string> failed;
        RunPrograms(commands, Jobs(), [&](size_t index, bool passed, const std::string& output) {
            if (!passed) {
                const std::string& name = names[index % names.size()];
                fmt::print("{}FAILED: {}\n", output, name);
                failed.push_back(name);
            }
            std::fflush(stdout);
        });
        fmt::print("{} passed, {} failed\n", commands.size() - failed.size(), failed.size());
        std::ranges::sort(failed);
        for (const std::string& name : failed) {
            fmt::print("FAILED: {}\n", name);
        }
        return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    static int Jobs() {
        const char* jobs = std::getenv("TSR_TEST_JOBS");
        const int asked = jobs ? std::atoi(jobs) : 0;
        return asked > 0 ? asked : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
};

bool FailOnError(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) {
        ADD_FAILURE() << "Unexpected error in the log: " << message;
    }
    return level == LogLevel::Error;
}

}  // namespace
}  // namespace tsr

// Under the address sanitizer, each allocation's stack is kept for a report, and keeping thirty frames of it is a sixth
// of a test's time, since each test starts the game. Ten still name the caller in the game; every check is the same,
// and ASAN_OPTIONS can ask for more.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=10";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto* selection = new tsr::Selection;
    selection->program = argv[0];
    testing::UnitTest::GetInstance()->listeners().Append(selection);
    tsr::Log::AddHook(tsr::FailOnError);
    return RUN_ALL_TESTS();
}
