/*
 * Plays a script file, or standard input, line by line inside the running game and judges it
 * afterwards. Start launches two routines: Play reads and runs the lines, and a second one quits
 * the game once a failure is recorded. The log hook works from construction to destruction, so
 * errors count before the first frame and during shutdown too. `mutex` guards the failure, the
 * place and the expected errors, which the hook shares with the routines. Verdict comes after the
 * game has quit, and may use up the input that is left.
 */
#include "engine/host/script_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "engine/host/script.h"
#include "engine/routines/routine.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/templates/template_source.h"
#include "engine/text/strings.h"

namespace tsr::engine {

ScriptRunner::ScriptRunner(const std::string& file, int linesDone) {
    const bool fromInput = file == "-";
    name = fromInput ? "input" : std::filesystem::path(file).filename().string();
    input = fromInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Opening a directory for reading succeeds on Linux, so it needs a test of its own.
    if (input < 0 || (!fromInput && std::filesystem::is_directory(file))) {
        throw std::runtime_error(fmt::format("The script {} cannot be read.", file));
    }
    // Standard input is already past what was played before a restart.
    for (int skipped = 0; !fromInput && skipped < linesDone; ++skipped) {
        ReadLine();
    }
    // After 3 lines done, the next line read is number 4, for standard input too.
    lineNumber = linesDone;
    place = name;
    logHook = Log::AddHook([this](LogLevel level, std::string_view message) { return OnLog(level, message); });
}

ScriptRunner::~ScriptRunner() {
    // The hook holds `this`, so it goes before the members do.
    Log::RemoveHook(logHook);
    if (input != STDIN_FILENO) {
        ::close(input);
    }
}

void ScriptRunner::Start() {
    Routines::Run(Play());
    Routines::Run(
        [this]() -> Routine {
            co_await WaitUntil([this] { return HasFailed(); });
            Engine::RequestQuit(EXIT_FAILURE);
        },
        {.cancelWith = this});
}

Routine ScriptRunner::Play() {
    while (!ended && !HasFailed()) {
        // A window stays alive while the next line is being typed; a virtual clock just waits.
        co_await WaitUntil([this] { return Clock::IsVirtual() || InputIsReady(); });
        const std::optional<std::string> text = ReadLine();
        if (!text) {
            break;
        }
        {
            const std::scoped_lock lock(mutex);
            place = fmt::format("{}:{}: {}", name, ++lineNumber, Trim(*text));
        }
        try {
            co_await PlayLine(ScriptLine(*text));
        } catch (const std::exception& error) {
            Fail(fmt::format("{}\nOn screen:\n{}", error.what(), Script::DescribeScreen()));
        }
    }
    ended = true;
    Engine::RequestQuit();
}

Routine ScriptRunner::PlayLine(ScriptLine line) {
    const std::string& step = line.Step();
    if (step.empty()) {
        co_return;
    }
    if (step == "expect-error") {
        const std::scoped_lock lock(mutex);
        expectedErrors.push_back({line.Rest(0), place});
        co_return;
    }
    // The script starts ahead of the first scene, so that it can expect that scene's errors.
    co_await WaitUntil(Engine::IsInFrame);
    if (step == "quit" || step == "restart") {
        wantsRestart = step == "restart";
        // Play's loop stops at this and asks for the quit itself.
        ended = true;
    } else if (step == "kill") {
        if (!killAndResume) {
            Script::Fail("This game cannot be killed and started again.");
        }
        // The process that follows knows nothing of what this one expected.
        if (const std::string unseen = UnseenExpectedError(); !unseen.empty()) {
            Script::Fail(unseen + ": No such error was logged.");
        }
        // lineNumber counts the kill line itself, so the next process starts after it.
        killAndResume(lineNumber);
    } else if (const ScriptStep::Body body = ScriptStep::Find(step)) {
        // Stays true if the game quits while the body is suspended; Verdict reads it then.
        soakPlaying = ScriptStep::IsSoak(step);
        co_await body(line);
        soakPlaying = false;
    } else {
        Script::Fail("There is no such step." + TemplateSource::Suggestion(step, ScriptStep::Names()));
    }
}

bool ScriptRunner::InputIsReady() const {
    pollfd waiting{input, POLLIN, 0};
    // Also positive at the end of input, where ReadLine answers nullopt at once.
    return ::poll(&waiting, 1, 0) > 0;
}

// A byte at a time: what is not read stays in standard input for the process that follows a restart.
std::optional<std::string> ScriptRunner::ReadLine() {
    std::string line;
    // An input of "a", a blank line and "b" without a newline gives "a", the empty text, "b" and
    // then nullopt, so a blank line does not end the script.
    for (char c; ::read(input, &c, 1) == 1; line += c) {
        if (c == '\n') {
            return line;
        }
    }
    return line.empty() ? std::nullopt : std::optional(line);
}

bool ScriptRunner::OnLog(LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) {
        return false;
    }
    bool expected = false;
    {
        const std::scoped_lock lock(mutex);
        // There is no early exit: one error can satisfy several expectations, and an expectation
        // stays good for later errors.
        for (ExpectedError& error : expectedErrors) {
            if (Contains(message, error.text)) {
                expected = error.seen = true;
            }
        }
    }
    // This stands outside the lock, because Fail takes the same mutex.
    if (!expected) {
        Fail(fmt::format("An error was logged: {}", message));
    }
    return expected;
}

void ScriptRunner::Fail(std::string_view reason) {
    const std::scoped_lock lock(mutex);
    // The first failure is kept, since later ones may only follow from it.
    if (failure.empty()) {
        failure = fmt::format("{}: {}", place, reason);
    }
}

bool ScriptRunner::HasFailed() {
    const std::scoped_lock lock(mutex);
    return !failure.empty();
}

Result<> ScriptRunner::Verdict() {
    if (!ended && soakPlaying) {
        Fail("The game quit before the step's end.");
    } else if (!ended) {
        // The game may quit at the script's last step, but not before it.
        while (const std::optional<std::string> text = InputIsReady() ? ReadLine() : std::nullopt) {
            // Blank lines, comments and `quit` may be left over. InputIsReady keeps the loop from
            // waiting on input that is still open.
            if (const std::string step = ScriptLine(*text).Step(); !step.empty() && step != "quit") {
                Fail("The game quit before the script's end.");
            }
        }
    }
    {
        const std::scoped_lock lock(mutex);
        if (!failure.empty()) {
            return Failure{failure};
        }
    }
    // Checked last, so a recorded failure is reported ahead of an expected error that never came.
    if (const std::string unseen = UnseenExpectedError(); !unseen.empty()) {
        return Failure{unseen + ": No such error was logged."};
    }
    return {};
}

std::string ScriptRunner::UnseenExpectedError() {
    const std::scoped_lock lock(mutex);
    for (const ExpectedError& error : expectedErrors) {
        if (!error.seen) {
            return error.place;
        }
    }
    return {};
}

}  // namespace tsr::engine
