#include "support/engine/fresh_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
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

int Launch(const std::function<void()>& launch) {
    // A launch starts from nothing: a copy of a loaded game is no place for it.
    LoadedCopy::DeclineIfWaiting();
    // The launch makes its temporary folders in one of its own, which goes after it, also when it has been killed.
    const TempFolder temporary;
    return Fork([&] {
        setenv("TMPDIR", temporary.Path().c_str(), 1);
        Guarded("a launch", launch);
        return testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS;
    });
}

}  // namespace

void InFreshProcess(const std::function<void()>& launch) {
    EXPECT_EQ(Launch(launch), 0) << "The launch failed";
}

void InKilledProcess(const std::function<void()>& launch) {
    const int status = Launch(launch);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The launch was not killed";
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
