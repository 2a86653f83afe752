#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/result.h"
#include "engine/routines/task.h"

namespace tsr::engine {

class ScriptLine;

// Plays a script, one line after the other, and asks the engine to quit at its end or at its first failure. While it
// lives, any logged error that the script did not expect is a failure.
class ScriptRunner : public Trackable {
public:
    // "-" is standard input. Throws, with a sentence, when the file cannot be read.
    explicit ScriptRunner(const std::string& file, int linesDone = 0);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void Start();

    int LinesDone() const { return lineNumber; }
    bool WantsRestart() const { return wantsRestart; }
    // What the step "kill" does: end this process at once, as the system kills a game, and go on in a new one after
    // the lines done. It does not return.
    void SetKill(std::function<void(int linesDone)> kill) { killAndResume = std::move(kill); }
    // Once the engine has quit. A failure names the file, the line and the reason.
    Result<> Verdict();

private:
    struct ExpectedError {
        std::string text;
        std::string place;
        bool seen = false;
    };

    Routine Play();
    Routine PlayLine(ScriptLine line);
    bool InputIsReady() const;
    std::optional<std::string> ReadLine();
    bool OnLog(LogLevel level, std::string_view message);
    void Fail(std::string_view reason);
    bool HasFailed();
    // Where the first expected error that has not come was expected, or empty.
    std::string UnseenExpectedError();

    std::string name;
    int input = 0;
    int lineNumber = 0;
    int logHook = 0;
    bool wantsRestart = false;
    std::function<void(int)> killAndResume;
    bool ended = false;
    bool soakPlaying = false;  // Until a soak's routine has come to its end.

    std::mutex mutex;  // Guards the rest: any thread may log.
    std::string place;
    std::string failure;
    std::vector<ExpectedError> expectedErrors;
};

}  // namespace tsr::engine
