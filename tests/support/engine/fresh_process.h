#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tsr {

// Runs one launch of a restart test in a copy of this process, so that nothing it does to statics outlives it. Each
// failure that the copy reports (a check, an unexpected error in the log) fails the test too, at its place, as the copy
// reports it; so does a copy that ends otherwise than with 0. Call it before starting an engine or any thread here,
// and pass results through files.
void InFreshProcess(const std::function<void()>& launch);

// As InFreshProcess, for a launch that ends by being killed: `launch` must call `raise(SIGKILL)`, or have it called.
// What the copy reported before it was killed fails the test all the same.
void InKilledProcess(const std::function<void()>& launch);

// Runs `child` in a copy of this process, which exits with what it answers, and answers the copy's wait status. What
// the copy writes to its standard output and error goes to `output`, in the order it wrote them.
int RunInCopy(const std::function<int()>& child, std::string& output);

// Runs a program from the path, with no shell. True when it exits with 0.
bool RunProgram(const std::vector<std::string>& command, bool quietOnSuccess = false);

// Runs each program as RunProgram does, up to `jobs` of them at once. As each ends, `ended` hears its index, whether
// it exited with 0, and what it wrote to its standard output and error, in the order it wrote them.
void RunPrograms(const std::vector<std::vector<std::string>>& commands, int jobs,
                 const std::function<void(size_t index, bool passed, const std::string& output)>& ended);

}  // namespace tsr
