#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/loaded_copy.h"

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
// and of those the share of this shard when CTest or a run by hand parts them. A shard takes whole suites, each in
// turn going to the shard with the fewest tests so far: a suite's tests mostly start from the same kind of game, which
// each shard that runs some of them loads once.
std::vector<std::string> SelectedTests() {
    const std::string& filter = GTEST_FLAG_GET(filter);
    const size_t minus = filter.find('-');
    const std::string_view positive = minus == 0 ? "*" : std::string_view(filter).substr(0, minus);
    const std::string_view negative = minus == std::string::npos ? "" : std::string_view(filter).substr(minus + 1);
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    const int shards = total && index ? std::max(1, std::atoi(total)) : 1;
    const int shard = total && index ? std::atoi(index) : 0;

    std::vector<std::vector<std::string>> suites;
    size_t picks = 0;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        std::vector<std::string>& picked = suites.emplace_back();
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
            const bool disabled = std::string_view(suite.name()).starts_with("DISABLED_") ||
                                  std::string_view(suite.GetTestInfo(t)->name()).starts_with("DISABLED_");
            if (!MatchesPatterns(name, positive) || (!negative.empty() && MatchesPatterns(name, negative)) ||
                (disabled && !GTEST_FLAG_GET(also_run_disabled_tests))) {
                continue;
            }
            picked.push_back(name);
        }
        picks += picked.size();
    }
    // A suite that holds a large share of the tests is parted, so that the shards still end at about the same time.
    const size_t parts = 2 * static_cast<size_t>(shards);
    const size_t mostTogether = std::max<size_t>(1, (picks + parts - 1) / parts);
    std::vector<std::string> names;
    std::vector<size_t> testsOfShard(static_cast<size_t>(shards));
    for (const std::vector<std::string>& suite : suites) {
        for (size_t start = 0; start < suite.size(); start += mostTogether) {
            const size_t end = std::min(suite.size(), start + mostTogether);
            const auto fewest = std::ranges::min_element(testsOfShard);
            *fewest += end - start;
            if (fewest - testsOfShard.begin() == shard) {
                names.insert(names.end(), suite.begin() + static_cast<std::ptrdiff_t>(start),
                             suite.begin() + static_cast<std::ptrdiff_t>(end));
            }
        }
    }
    return names;
}

// Of a test's full name, its suite's, with any prefix of its instantiation.
std::string_view SuiteOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// The suite and, of a test made from a parameter, the parameter's name: the tests that most likely start alike.
std::string AlikeOf(std::string_view name) {
    const std::string_view test = name.substr(std::min(name.size(), name.find('.')));
    const size_t parameter = test.rfind('/');
    return std::string(SuiteOf(name)) + std::string(parameter == std::string_view::npos ? "" : test.substr(parameter));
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

// Where a copy that runs one test tells the process that made it what the test started from: memory shared with every
// copy, as only one copy runs a test at a time.
LoadedCopy::Report* SharedReport() {
    static LoadedCopy::Report* const report = [] {
        void* memory =
            mmap(nullptr, sizeof(LoadedCopy::Report), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return memory == MAP_FAILED ? nullptr : static_cast<LoadedCopy::Report*>(memory);
    }();
    return report;
}

// Whether a kind of game may be loaded once for the tests that start from it: TSR_TEST_LOAD_EACH=1 has each test load
// its own, to tell a fault of the copies from one of the test.
bool MayLoadOnce() {
    const char* each = std::getenv("TSR_TEST_LOAD_EACH");
    return LoadedCopy::Offered() && SharedReport() && !(each && std::string_view(each) == "1");
}

// With TSR_TEST_TIMES naming a file, each test that runs, and each load of a kind of game, adds a line to it: the
// program, the test, how it ran ("fresh", "loaded", "declined" then fresh, or "load"), and the wall and CPU seconds
// that it took, its copies' CPU included. The shards write to the one file, each line in one write.
class TestTimes {
public:
    TestTimes() : startedAt(std::chrono::steady_clock::now()), cpuAtStart(ChildrenCpuSeconds()) {}

    // The CPU time of the copies and processes that this process has waited for, and of theirs.
    static double ChildrenCpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    // Notes what has passed since this was made, with the CPU of the copies waited for since then and `ownCpu`.
    void Note(std::string_view test, std::string_view how, double ownCpu = 0) const {
        const char* path = std::getenv("TSR_TEST_TIMES");
        if (!path || !*path) {
            return;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - startedAt;
        const std::string line = fmt::format("{}\t{}\t{}\t{:.3f}\t{:.3f}\n", Program(), test, how, wall.count(),
                                             ChildrenCpuSeconds() - cpuAtStart + ownCpu);
        const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0) {
            [[maybe_unused]] const ssize_t written = write(file, line.data(), line.size());
            close(file);
        }
    }

    // This process's own CPU time so far.
    static double OwnCpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

private:
    static std::string_view Program() { return program_invocation_short_name; }

    std::chrono::steady_clock::time_point startedAt;
    double cpuAtStart;
};

std::string HowItEnded(int status) {
    return status < 0            ? "could not be started"
           : WIFSIGNALED(status) ? fmt::format("ended by signal {}", WTERMSIG(status))
                                 : fmt::format("exited with {}", WEXITSTATUS(status));
}

bool Passed(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ReportFailure(std::string_view output, const std::string& name, int status) {
    fmt::print("{}FAILED: {} ({})\n", output, name, HowItEnded(status));
}

// The kind of game that the test in the last copy started from, when it was one that can be loaded once.
std::string ReportedKind() {
    const LoadedCopy::Report* report = SharedReport();
    return report ? std::string(report->kind, report->kindBytes) : std::string();
}

// A process that has loaded a kind of game, and runs each test that it is sent in a copy of itself. It answers on a
// socket: a test's outcome, or that its test declined; it ends when the socket closes.
class LoadedProcess {
public:
    // Loads the kind in a copy of this process, which then waits for tests. `others` are closed there.
    static std::unique_ptr<LoadedProcess> Start(const std::string& kind,
                                                const std::vector<std::unique_ptr<LoadedProcess>>& others) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            return nullptr;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            for (const auto& other : others) {
                close(other->socket);
            }
            Serve(kind, ends[1]);
        }
        close(ends[1]);
        auto process = std::unique_ptr<LoadedProcess>(new LoadedProcess(kind, pid, ends[0]));
        // The process answers once it has loaded.
        std::string ready;
        if (pid < 0 || !process->ReadLine(ready) || ready != "loaded") {
            return nullptr;
        }
        return process;
    }

    ~LoadedProcess() {
        close(socket);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    const std::string& Kind() const { return kind; }

    // Runs the test in a copy of the loaded game: false when it declined, or when this process has ended. A failure
    // is shown and counted as the fresh copies' are.
    bool Run(const std::string& name, std::vector<std::string>& failed) {
        std::fflush(nullptr);
        const std::string line = name + "\n";
        std::string reply;
        if (send(socket, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()) ||
            !ReadLine(reply) || reply == "declined") {
            return false;
        }
        if (reply != "passed") {
            failed.push_back(name);
        }
        return true;
    }

private:
    LoadedProcess(std::string kind, pid_t pid, int socket) : kind(std::move(kind)), pid(pid), socket(socket) {}

    bool ReadLine(std::string& line) {
        line.clear();
        for (char c; read(socket, &c, 1) == 1;) {
            if (c == '\n') {
                return true;
            }
            line.push_back(c);
        }
        return false;
    }

    [[noreturn]] static void Serve(const std::string& kind, int socket) {
        const LoadedCopy::Preparation& preparation = *LoadedCopy::Offered();
        // What the load writes belongs to each test that takes it, and is shown with any of them that fails.
        std::string loadOutput;
        bool loaded = false;
        const TestTimes loadTime;
        RunHere(
            [&] {
                Guarded("the load of a game for the copies", [&] { loaded = preparation.load(kind); });
                return 0;
            },
            loadOutput);
        const auto answer = [socket](std::string_view line) {
            const std::string text = std::string(line) + "\n";
            return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
        };
        loadTime.Note("(the load of a kind)", "load", TestTimes::OwnCpuSeconds());
        if (!loaded || !answer("loaded")) {
            if (loaded) {
                preparation.cleanUp();
            }
            _exit(EXIT_SUCCESS);
        }
        LoadedCopy::Report& report = *SharedReport();
        std::string name;
        for (char c; read(socket, &c, 1) == 1;) {
            if (c != '\n') {
                name.push_back(c);
                continue;
            }
            const TestTimes time;
            preparation.beforeEachCopy();
            std::string output;
            const int status = RunInCopy(
                [&] {
                    LoadedCopy::BeginCopy(report, kind);
                    return RunOne(name);
                },
                output);
            if (report.taken && !Passed(status)) {
                ReportFailure(loadOutput + output, name, status);
            }
            if (report.taken) {
                time.Note(name, "loaded");
            }
            std::fflush(stdout);
            if (!answer(!report.taken ? "declined" : Passed(status) ? "passed" : "failed")) {
                break;
            }
            name.clear();
        }
        preparation.cleanUp();
        _exit(EXIT_SUCCESS);
    }

    // Runs `work` here with what it writes going to `output`.
    static void RunHere(const std::function<int()>& work, std::string& output) {
        std::FILE* file = std::tmpfile();
        std::fflush(nullptr);
        const int savedOut = dup(STDOUT_FILENO), savedError = dup(STDERR_FILENO);
        if (file) {
            dup2(fileno(file), STDOUT_FILENO);
            dup2(fileno(file), STDERR_FILENO);
        }
        work();
        std::fflush(nullptr);
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedError, STDERR_FILENO);
        close(savedOut);
        close(savedError);
        if (file) {
            std::rewind(file);
            for (int c; (c = std::fgetc(file)) != EOF;) {
                output.push_back(static_cast<char>(c));
            }
            std::fclose(file);
        }
    }

    std::string kind;
    pid_t pid;
    int socket;
};

// The loaded processes of this shard, the one used last first. A few kinds at most are held, each costing the memory of
// a game; a kind that fails to load is not tried again.
class LoadedProcesses {
public:
    static constexpr size_t kMostHeld = 4;

    bool Held() const { return !held.empty(); }

    // The kind of the game that the last test to run here took.
    const std::string& LastUsed() const { return held.front()->Kind(); }

    bool Holds(std::string_view kind) const {
        return std::ranges::any_of(held, [&](const auto& process) { return process->Kind() == kind; });
    }

    // Runs the test in a copy of the game of its kind, when one is held: false when it has run nowhere. It is sent
    // first to the kind `expected`, when that is held, and else to the kind used last.
    bool Run(const std::string& name, std::vector<std::string>& failed, std::string_view expected = {}) {
        if (held.empty()) {
            return false;
        }
        const auto sent = std::chrono::steady_clock::now();
        const auto first = std::ranges::find_if(held, [&](const auto& process) { return process->Kind() == expected; });
        const size_t tried = first == held.end() ? 0 : static_cast<size_t>(first - held.begin());
        if (Ran(tried, name, failed)) {
            return true;
        }
        // It declined there: the kind it wanted may be held too.
        const std::string kind = ReportedKind();
        for (size_t i = 0; i < held.size() && !kind.empty(); ++i) {
            if (i != tried && held[i]->Kind() == kind) {
                return Ran(i, name, failed);
            }
        }
        // A declined test costs a copy and what it ran before it declined, some 50 ms when that was to start an
        // engine, and all of it when it needed none: once that has cost more than a few seconds and a share of what
        // the taken ones saved, as in a program whose tests mostly need no game, the rest run afresh.
        lostToDeclined += std::chrono::steady_clock::now() - sent;
        if (lostToDeclined > std::chrono::seconds(5) + taken * std::chrono::milliseconds(500)) {
            held.clear();
            givenUp = true;
        }
        return false;
    }

    // After a fresh copy whose test started from a kind of game that can be loaded once.
    void Offer(const std::string& kind) {
        if (givenUp || kind.empty() || failedKinds.contains(kind) || Holds(kind)) {
            return;
        }
        if (held.size() == kMostHeld) {
            held.pop_back();
        }
        std::unique_ptr<LoadedProcess> process = LoadedProcess::Start(kind, held);
        if (!process) {
            failedKinds.insert(kind);
            return;
        }
        held.insert(held.begin(), std::move(process));
    }

private:
    bool Ran(size_t index, const std::string& name, std::vector<std::string>& failed) {
        if (!held[index]->Run(name, failed)) {
            return false;
        }
        ++taken;
        std::rotate(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(index),
                    held.begin() + static_cast<std::ptrdiff_t>(index) + 1);
        return true;
    }

    std::vector<std::unique_ptr<LoadedProcess>> held;
    std::set<std::string> failedKinds;
    int taken = 0;
    std::chrono::steady_clock::duration lostToDeclined{};
    bool givenUp = false;
};

// Runs the test in a copy of this process, which has loaded nothing.
void RunInFreshCopy(const std::string& name, std::vector<std::string>& failed) {
    std::string output;
    const int status = RunInCopy(
        [&] {
            if (SharedReport()) {
                LoadedCopy::BeginCopy(*SharedReport());
            }
            return RunOne(name);
        },
        output);
    if (!Passed(status)) {
        ReportFailure(output, name, status);
        failed.push_back(name);
    }
    std::fflush(stdout);
}

// The game keeps its state in statics, so each test runs in a copy of this process, made before any test has run:
// nothing that one test leaves in a static reaches the next, and the program is loaded and its statics made once for
// all of them. A test that starts from a kind of game that the test support can load once has it loaded, in a copy of
// this process, for the tests after it: they run in copies of that one and take the game as it was loaded, or decline
// it and run in a fresh copy. A failed test's output is shown whole when it ends. With --gtest_shuffle, each round
// takes the tests in an order of its own, drawn from the seed and the round.
int RunEachInACopy(std::vector<std::string> names, int repeat) {
    std::vector<std::string> failed;
    LoadedProcesses loaded;
    // The kind of game that the last test of each suite and parameter started from, empty when it was none that can be
    // loaded once: such tests mostly start alike, so the next one is sent where it is likely to be taken, or straight
    // to a fresh copy, rather than to a copy that it would decline. A guess that proves wrong costs a declined copy.
    std::map<std::string, std::string, std::less<>> kindOfAlike;
    for (int round = 0; round < repeat; ++round) {
        if (GTEST_FLAG_GET(shuffle)) {
            std::mt19937 order(static_cast<std::mt19937::result_type>(ShuffleSeed() + round));
            std::ranges::shuffle(names, order);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const std::string_view suite = SuiteOf(name);
            const std::string alike = AlikeOf(name);
            const TestTimes time;
            const auto seen = kindOfAlike.find(alike);
            const bool known = seen != kindOfAlike.end();
            const bool tried = MayLoadOnce() && (known ? loaded.Holds(seen->second) : loaded.Held());
            if (tried && loaded.Run(name, failed, known ? seen->second : "")) {
                kindOfAlike.insert_or_assign(alike, loaded.LastUsed());
                continue;
            }
            RunInFreshCopy(name, failed);
            time.Note(name, tried ? "declined" : "fresh");
            const std::string kind = ReportedKind();
            kindOfAlike.insert_or_assign(alike, kind);
            // A load costs about as much as the test that asked for it: it is worth it for a kind whose suite has more
            // tests to come here.
            const auto later = names.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            if (MayLoadOnce() &&
                std::any_of(later, names.end(), [&](const std::string& next) { return SuiteOf(next) == suite; })) {
                loaded.Offer(kind);
            }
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
