#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

enum class LogLevel { Info, Warning, Error };

// The log goes to standard error, and may be written from any thread.
class Log {
public:
    // Answers true to keep the message from the hooks added before it, and from being printed.
    using Hook = std::function<bool(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Logs the exception being handled as an error. Call it inside a catch block.
    static void CurrentException(std::string_view during);

    // Messages below this level (at first Warning) reach the hooks but are not printed.
    static void SetPrintedLevel(LogLevel level);
    static LogLevel PrintedLevel();
    // While it is off, nothing is printed; the hooks still hear everything.
    static void SetPrinting(bool enabled);
    static bool IsPrinting();

    // Answers the id that removes the hook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Hears each exception that `CurrentException` logged, on the thread that caught it, with what the exception says
    // (empty for one that is no `std::exception`).
    using CaughtHook = std::function<void(std::string_view what)>;
    static int AddCaughtHook(CaughtHook hook);
    static void RemoveCaughtHook(int id);

private:
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

// Runs `work`; an exception is logged as "Exception in <during>: ..." and answers false.
template <class Work>
bool Guarded(std::string_view during, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        Log::CurrentException(during);
        return false;
    }
}

}  // namespace tsr::engine
