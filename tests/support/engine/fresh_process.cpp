#include "support/engine/fresh_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"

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

int Launch(const std::function<void()>& launch) {
    return Fork([&] {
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

bool RunProgram(const std::vector<std::string>& command, bool quietOnSuccess) {
    std::vector<char*> arguments;
    for (const std::string& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);

    std::FILE* output = std::tmpfile();
    const int status = Fork([&] {
        dup2(fileno(output), STDOUT_FILENO);
        execvp(arguments[0], arguments.data());
        std::perror(arguments[0]);
        _exit(EXIT_FAILURE);
        return EXIT_FAILURE;
    });
    if (status != 0 || !quietOnSuccess) {
        std::rewind(output);
        for (int c; (c = std::fgetc(output)) != EOF;) {
            std::putchar(c);
        }
    }
    std::fclose(output);
    return status == 0;
}

}  // namespace tsr
