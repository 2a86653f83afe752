#include "support/engine/expect_log.h"

#include <gtest/gtest.h>

#include "support/engine/loaded_copy.h"

namespace tsr {

ExpectLog::ExpectLog(LogLevel level, std::string expected) : text(std::move(expected)) {
    // A message expected before the game starts may be one of its loading, or one that the game's own hooks must hear
    // after this one: a game loaded before it could not show either.
    LoadedCopy::DeclineIfWaiting();
    hook = Log::AddHook([this, level](LogLevel logged, std::string_view message) {
        const bool matches = logged == level && message.find(text) != std::string_view::npos;
        count += matches ? 1 : 0;
        return matches;
    });
}

ExpectLog::~ExpectLog() {
    Log::RemoveHook(hook);
    EXPECT_GT(Count(), 0) << "Nothing was logged that contains: " << text;
}

}  // namespace tsr
