#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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
    // The game keeps its state in statics, so each test gets a process of its own.
    int RunEachAlone(const std::vector<std::string>& names, int repeat) const {
        size_t failed = 0;
        for (int round = 0; round < repeat; ++round) {
            for (const std::string& name : names) {
                if (!RunProgram({program, "--gtest_brief=1", "--gtest_repeat=1", "--gtest_filter=" + name},
                                /*quietOnSuccess=*/true)) {
                    fmt::print("FAILED: {}\n", name);
                    ++failed;
                }
            }
        }
        const size_t runs = names.size() * static_cast<size_t>(repeat);
        fmt::print("{} passed, {} failed\n", runs - failed, failed);
        return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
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

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto* selection = new tsr::Selection;
    selection->program = argv[0];
    testing::UnitTest::GetInstance()->listeners().Append(selection);
    tsr::Log::AddHook(tsr::FailOnError);
    return RUN_ALL_TESTS();
}
