#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/engine/fresh_process.h"

namespace tsr {
namespace {

// Whether a test's full name matches one of the patterns, parted by ':', where '*' is any text and '?' any character.
bool MatchesPatterns(std::string_view name, std::string_view patterns) {
    const auto matches = [](std::string_view text, std::string_view pattern) {
        // The last '*' seen, and the text it stands for so far, for going back when what follows it fails.
        size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
        while (t < text.size()) {
            if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
                ++t;
                ++p;
            } else if (p < pattern.size() && pattern[p] == '*') {
                star = p++;
                resume = t;
            } else if (star != std::string_view::npos) {
                p = star + 1;
                t = ++resume;
            } else {
                return false;
            }
        }
        return pattern.find_first_not_of('*', p) == std::string_view::npos;
    };
    while (true) {
        const size_t end = patterns.find(':');
        if (matches(name, patterns.substr(0, end))) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        patterns.remove_prefix(end + 1);
    }
}

// The tests that this run would run: those that the filter picks, less the disabled ones unless they are asked for,
// and of those the share of this shard when CTest or a run by hand parts them.
std::vector<std::string> SelectedTests() {
    const std::string& filter = GTEST_FLAG_GET(filter);
    const size_t minus = filter.find('-');
    const std::string_view positive = minus == 0 ? "*" : std::string_view(filter).substr(0, minus);
    const std::string_view negative = minus == std::string::npos ? "" : std::string_view(filter).substr(minus + 1);
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    const int shards = total && index ? std::max(1, std::atoi(total)) : 1;
    const int shard = total && index ? std::atoi(index) : 0;

    std::vector<std::string> names;
    int counted = 0;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
            const bool disabled = std::string_view(suite.name()).starts_with("DISABLED_") ||
                                  std::string_view(suite.GetTestInfo(t)->name()).starts_with("DISABLED_");
            if (!MatchesPatterns(name, positive) || (!negative.empty() && MatchesPatterns(name, negative)) ||
                (disabled && !GTEST_FLAG_GET(also_run_disabled_tests))) {
                continue;
            }
            if (counted++ % shards == shard) {
                names.push_back(name);
            }
        }
    }
    return names;
}

int Jobs() {
    const char* jobs = std::getenv("TSR_TEST_JOBS");
    const int asked = jobs ? std::atoi(jobs) : 0;
    return asked > 0 ? asked : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int Summary(size_t ran, std::vector<std::string> failed) {
    fmt::print("{} passed, {} failed\n", ran - failed.size(), failed.size());
    std::ranges::sort(failed);
    for (const std::string& name : failed) {
        fmt::print("FAILED: {}\n", name);
    }
    return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

bool FailOnError(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) {
        ADD_FAILURE() << "Unexpected error in the log: " << message;
    }
    return level == LogLevel::Error;
}

// Runs the test with that name here, alone; or, with no name, what the command line asks for.
int RunOne(const std::string& name) {
    if (!name.empty()) {
        // The shard that made this copy is no concern of the test's.
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        GTEST_FLAG_SET(filter, name);
        GTEST_FLAG_SET(repeat, 1);
        GTEST_FLAG_SET(brief, true);
    }
    Log::AddHook(FailOnError);
    return RUN_ALL_TESTS();
}

// The seed of a shuffled run: the one asked for, or else a drawn one, which the run names so that it can be
// run again in the same order.
int ShuffleSeed() {
    int seed = GTEST_FLAG_GET(random_seed);
    if (seed == 0) {
        seed = static_cast<int>(std::random_device()() % 99999) + 1;
        GTEST_FLAG_SET(random_seed, seed);
    }
    return seed;
}

// The game keeps its state in statics, so each test runs in a copy of this process, made before any test has run:
// nothing that one test leaves in a static reaches the next, and the program is loaded and its statics made once for
// all of them. A failed test's output is shown whole when it ends. With --gtest_shuffle, each round takes the tests in
// an order of its own, drawn from the seed and the round.
int RunEachInACopy(std::vector<std::string> names, int repeat) {
    std::vector<std::string> failed;
    for (int round = 0; round < repeat; ++round) {
        if (GTEST_FLAG_GET(shuffle)) {
            std::mt19937 order(static_cast<std::mt19937::result_type>(ShuffleSeed() + round));
            std::ranges::shuffle(names, order);
        }
        for (const std::string& name : names) {
            std::string output;
            const int status = RunInCopy([&] { return RunOne(name); }, output);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                const std::string ended = status < 0            ? "could not be started"
                                          : WIFSIGNALED(status) ? fmt::format("ended by signal {}", WTERMSIG(status))
                                                                : fmt::format("exited with {}", WEXITSTATUS(status));
                fmt::print("{}FAILED: {} ({})\n", output, name, ended);
                failed.push_back(name);
            }
            std::fflush(stdout);
        }
    }
    return Summary(names.size() * repeat, failed);
}

// Parts the tests into as many shards as there are cores, or as TSR_TEST_JOBS says, each a process that runs its share
// as RunEachInACopy does. A failed shard's output is shown whole when it ends.
int RunInShards(const std::string& program, size_t tests) {
    const int shards = std::min(Jobs(), static_cast<int>(tests));
    // Every shard draws its order from one seed, which the run names.
    const int seed = GTEST_FLAG_GET(shuffle) ? ShuffleSeed() : 0;
    if (GTEST_FLAG_GET(shuffle)) {
        fmt::print("Shuffled with the seed {}\n", seed);
    }
    std::vector<std::vector<std::string>> commands;
    for (int shard = 0; shard < shards; ++shard) {
        std::vector<std::string> command = {"env",
                                            fmt::format("GTEST_TOTAL_SHARDS={}", shards),
                                            fmt::format("GTEST_SHARD_INDEX={}", shard),
                                            program,
                                            "--gtest_filter=" + GTEST_FLAG_GET(filter),
                                            fmt::format("--gtest_repeat={}", GTEST_FLAG_GET(repeat))};
        if (GTEST_FLAG_GET(also_run_disabled_tests)) {
            command.emplace_back("--gtest_also_run_disabled_tests");
        }
        if (GTEST_FLAG_GET(shuffle)) {
            command.emplace_back("--gtest_shuffle");
            command.push_back(fmt::format("--gtest_random_seed={}", seed));
        }
        commands.push_back(std::move(command));
    }
    std::vector<std::string> failed;
    RunPrograms(commands, shards, [&](size_t index, bool passed, const std::string& output) {
        if (!passed) {
            fmt::print("{}", output);
            // The shard's summary ends its output with the names of its failed tests.
            const size_t summary = output.rfind(" passed, ");
            const size_t before = failed.size();
            for (size_t line = output.find("\nFAILED: ", summary);
                 summary != std::string::npos && line != std::string::npos;
                 line = output.find("\nFAILED: ", line + 1)) {
                const size_t start = line + std::string_view("\nFAILED: ").size();
                failed.push_back(output.substr(start, output.find('\n', start) - start));
            }
            if (failed.size() == before) {
                failed.push_back(fmt::format("shard {} of {}", index + 1, shards));
            }
        }
        std::fflush(stdout);
    });
    return Summary(tests, failed);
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
    // A run of one test runs it here. A shard, as CTest runs them, runs each of its tests in a copy of itself; a run
    // by hand of several tests parts them into shards first. A repeated test, too, runs each time in a copy.
    if (!GTEST_FLAG_GET(list_tests)) {
        const std::vector<std::string> names = tsr::SelectedTests();
        const int repeat = std::max(GTEST_FLAG_GET(repeat), 1);
        const bool isShard = std::getenv("GTEST_TOTAL_SHARDS") != nullptr;
        if (!isShard && names.size() > 1 && tsr::Jobs() > 1) {
            return tsr::RunInShards(argv[0], names.size());
        }
        if (names.size() > 1 || repeat > 1 || (isShard && !names.empty())) {
            return tsr::RunEachInACopy(names, repeat);
        }
    }
    return tsr::RunOne("");
}
