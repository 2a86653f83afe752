#include "support/engine/expect_log.h"

#include <gtest/gtest.h>

namespace tsr {

ExpectLog::ExpectLog(LogLevel level, std::string expected) : text(std::move(expected)) {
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
