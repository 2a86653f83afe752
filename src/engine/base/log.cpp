/*
 * Offers each message to the hooks, newest first, until one claims it, and prints what is left to
 * standard error if its level is high enough. Settings and hooks sit in one state behind one
 * mutex. Hooks run while it is held, so a slow hook holds up logging on other threads; the mutex
 * is recursive so that a hook can itself log.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace tsr::engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::map<int, Log::Hook, std::greater<>> hooks;
    std::map<int, Log::CaughtHook> caughtHooks;
    // Both hook maps draw on this counter, so ids start at 1 and none is given out twice.
    int lastHookId = 0;
    LogLevel printedLevel = LogLevel::Warning;
    bool printing = true;
};

// Never destroyed, so that destructors of statics can log.
LogState& State() {
    static LogState& state = *new LogState;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    for (const auto& [id, hook] : state.hooks) {
        if (hook(level, message)) {
            return;
        }
    }
    if (state.printing && level >= state.printedLevel) {
        // Indexed by the level's value, so the order must follow `LogLevel`.
        constexpr const char* kLabels[] = {"info", "warning", "error"};
        std::fputs(fmt::format("{}: {}\n", kLabels[static_cast<int>(level)], message).c_str(), stderr);
    }
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

void Log::CurrentException(std::string_view during) {
    std::string what;
    try {
        // Rethrows the exception in flight to learn its type; with none being handled, this ends
        // the program.
        throw;
    } catch (const std::exception& exception) {
        what = exception.what();
        Error("Exception in {}: {}", during, what);
    } catch (...) {
        Error("Unknown exception in {}", during);
    }
    const std::scoped_lock lock(State().mutex);
    // Ascending ids, so these hooks run in the order they were added, after the message itself has
    // gone through `Write`.
    for (const auto& [id, hook] : State().caughtHooks) {
        hook(what);
    }
}

int Log::AddCaughtHook(CaughtHook hook) {
    const std::scoped_lock lock(State().mutex);
    State().caughtHooks.emplace(++State().lastHookId, std::move(hook));
    return State().lastHookId;
}

void Log::RemoveCaughtHook(int id) {
    const std::scoped_lock lock(State().mutex);
    State().caughtHooks.erase(id);
}

void Log::SetPrintedLevel(LogLevel level) {
    const std::scoped_lock lock(State().mutex);
    State().printedLevel = level;
}

LogLevel Log::PrintedLevel() {
    const std::scoped_lock lock(State().mutex);
    return State().printedLevel;
}

void Log::SetPrinting(bool enabled) {
    const std::scoped_lock lock(State().mutex);
    State().printing = enabled;
}

bool Log::IsPrinting() {
    const std::scoped_lock lock(State().mutex);
    return State().printing;
}

int Log::AddHook(Hook hook) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    state.hooks.emplace(++state.lastHookId, std::move(hook));
    return state.lastHookId;
}

void Log::RemoveHook(int id) {
    const std::scoped_lock lock(State().mutex);
    State().hooks.erase(id);
}

}  // namespace tsr::engine
