#include "support/engine/fresh_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "engine/base/log.h"
#include "support/engine/loaded_copy.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

// Answers the wait status of a child process that exits with what `child` answers.
int Fork(const std::function<int()>& child) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::exit(child());
    }
    int status = -1;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::vector<char*> Arguments(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);
    return arguments;
}

std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// Where a launch's copy writes each failure as it is recorded, for the test to report once the copy has ended: a
// copy that is killed takes its own record of them with it. A record is its kind, line and the sizes of its file's
// name and message on a line, then those two; each goes in one write, so that a kill cuts none but the last.
class FailureRecord {
public:
    FailureRecord() : file(std::tmpfile()) {
        if (file) {
            fcntl(fileno(file), F_SETFD, FD_CLOEXEC);
        }
    }
    ~FailureRecord() {
        if (file) {
            std::fclose(file);
        }
    }
    FailureRecord(const FailureRecord&) = delete;
    FailureRecord& operator=(const FailureRecord&) = delete;

    // In the copy: from here on, each failed part of the test is written to this record as it is reported. A copy made
    // by a launch in turn writes to its own record, and its launcher reports what it read there to this one.
    void Listen() const {
        static bool listening = false;
        descriptor = file ? fileno(file) : -1;
        heard = 0;
        if (!listening) {
            testing::UnitTest::GetInstance()->listeners().Append(new Writer);
            listening = true;
        }
    }

    // In the copy: whether it has reported a failure since it began to listen.
    static bool HeardAny() { return heard > 0; }

    // In the test, once the copy has ended: reports each failure written, at its place and of its kind, and answers
    // how many there were.
    int Report() const {
        if (!file) {
            ADD_FAILURE() << "No file could be made for the launch's failures";
            return 1;
        }
        const std::string text = ReadAll(file);
        int reported = 0;
        for (size_t at = 0; at < text.size(); ++reported) {
            int fatal = 0, line = 0, headBytes = 0;
            size_t fileBytes = 0, messageBytes = 0;
            const size_t end = text.find('\n', at);
            const std::string head = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            const bool whole = end != std::string::npos &&
                               std::sscanf(head.c_str(), "%d %d %zu %zu%n", &fatal, &line, &fileBytes, &messageBytes,
                                           &headBytes) == 4 &&
                               std::cmp_equal(headBytes, head.size()) &&
                               text.size() - end - 1 >= fileBytes + messageBytes;
            if (!whole) {
                ADD_FAILURE() << "The launch's last failure was cut off as it was written: " << text.substr(at);
                return reported + 1;
            }
            const std::string place = text.substr(end + 1, fileBytes);
            const std::string message = "In the launch: " + text.substr(end + 1 + fileBytes, messageBytes);
            GTEST_MESSAGE_AT_(
                place.empty() ? nullptr : place.c_str(), line, message.c_str(),
                fatal ? testing::TestPartResult::kFatalFailure : testing::TestPartResult::kNonFatalFailure);
            at = end + 1 + fileBytes + messageBytes;
        }
        return reported;
    }

private:
    class Writer : public testing::EmptyTestEventListener {
        void OnTestPartResult(const testing::TestPartResult& result) override {
            if (!result.failed()) {
                return;
            }
            ++heard;
            if (descriptor < 0) {
                return;
            }
            const std::string_view place = result.file_name() ? result.file_name() : "";
            const std::string record =
                fmt::format("{} {} {} {}\n{}{}", result.fatally_failed() ? 1 : 0, result.line_number(), place.size(),
                            std::string_view(result.message()).size(), place, result.message());
            for (size_t written = 0; written < record.size();) {
                const ssize_t wrote = write(descriptor, record.data() + written, record.size() - written);
                if (wrote < 0 && errno == EINTR) {
                    continue;
                }
                if (wrote <= 0) {
                    return;
                }
                written += static_cast<size_t>(wrote);
            }
        }
    };

    // The record that this process, a launch's copy, writes to: none in the test's own.
    static inline int descriptor = -1;
    // The failures that this copy has reported: the test's own, before the copy was made, are not the launch's.
    static inline std::atomic<int> heard = 0;

    std::FILE* file;
};

std::string HowItEnded(int status) {
    return status < 0            ? "could not be made"
           : WIFSIGNALED(status) ? fmt::format("was ended by signal {}", WTERMSIG(status))
                                 : fmt::format("exited with {}", WEXITSTATUS(status));
}

// Answers the copy's wait status, and the number of failures that it reported.
std::pair<int, int> Launch(const std::function<void()>& launch) {
    // A launch starts from nothing: a copy of a loaded game is no place for it.
    LoadedCopy::DeclineIfWaiting();
    // The launch makes its temporary folders in one of its own, which goes after it, also when it has been killed.
    const TempFolder temporary;
    const FailureRecord failures;
    const int status = Fork([&] {
        failures.Listen();
        setenv("TMPDIR", temporary.Path().c_str(), 1);
        Guarded("a launch", launch);
        return FailureRecord::HeardAny() ? EXIT_FAILURE : EXIT_SUCCESS;
    });
    return {status, failures.Report()};
}

}  // namespace

void InFreshProcess(const std::function<void()>& launch) {
    const auto [status, failures] = Launch(launch);
    // A launch that reported its failures ends with EXIT_FAILURE; any other end is told as well.
    if (status != 0 && (failures == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != EXIT_FAILURE)) {
        ADD_FAILURE() << "The launch failed: it " << HowItEnded(status);
    }
}

void InKilledProcess(const std::function<void()>& launch) {
    const int status = Launch(launch).first;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "The launch was not killed: it " << HowItEnded(status);
}

int RunInCopy(const std::function<int()>& child, std::string& output) {
    std::FILE* file = std::tmpfile();
    if (!file) {
        output = "no file could be made for the copy's output\n";
        return -1;
    }
    const int status = Fork([&] {
        dup2(fileno(file), STDOUT_FILENO);
        dup2(fileno(file), STDERR_FILENO);
        return child();
    });
    output = ReadAll(file);
    std::fclose(file);
    return status;
}

bool RunProgram(const std::vector<std::string>& command, bool quietOnSuccess) {
    std::vector<char*> arguments = Arguments(command);
    std::FILE* output = std::tmpfile();
    const int status = Fork([&] {
        dup2(fileno(output), STDOUT_FILENO);
        execvp(arguments[0], arguments.data());
        std::perror(arguments[0]);
        _exit(EXIT_FAILURE);
        return EXIT_FAILURE;
    });
    if (status != 0 || !quietOnSuccess) {
        std::fputs(ReadAll(output).c_str(), stdout);
    }
    std::fclose(output);
    return status == 0;
}

void RunPrograms(const std::vector<std::vector<std::string>>& commands, int jobs,
                 const std::function<void(size_t index, bool passed, const std::string& output)>& ended) {
    struct Running {
        size_t index;
        std::FILE* output;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    std::fflush(nullptr);
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && std::cmp_less(running.size(), std::max(jobs, 1))) {
            std::vector<char*> arguments = Arguments(commands[next]);
            std::FILE* output = std::tmpfile();
            const pid_t pid = output ? fork() : -1;
            if (pid == 0) {
                dup2(fileno(output), STDOUT_FILENO);
                dup2(fileno(output), STDERR_FILENO);
                execvp(arguments[0], arguments.data());
                std::perror(arguments[0]);
                _exit(EXIT_FAILURE);
            }
            if (pid < 0) {
                if (output) {
                    std::fclose(output);
                }
                ended(next, false, fmt::format("{} could not be started\n", commands[next].front()));
                ++next;
                continue;
            }
            running.emplace(pid, Running{next++, output});
        }
        int status = -1;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) {
            continue;
        }
        if (pid < 0) {
            // Somebody else has waited for them.
            for (const auto& [lost, child] : running) {
                std::fclose(child.output);
                ended(child.index, false, fmt::format("process {} was lost\n", lost));
            }
            return;
        }
        const auto child = running.find(pid);
        if (child == running.end()) {
            continue;
        }
        const std::string output = ReadAll(child->second.output);
        std::fclose(child->second.output);
        const size_t index = child->second.index;
        running.erase(child);
        ended(index, status == 0, output);
    }
}

}  // namespace tsr
