#pragma once

#include <atomic>
#include <string>

#include "engine/base/log.h"

namespace tsr {

// While it lives, messages of its level that contain the text are expected; the test fails if none came.
class ExpectLog {
public:
    ExpectLog(LogLevel level, std::string text);
    ~ExpectLog();

    int Count() const { return count; }

private:
    std::string text;
    std::atomic<int> count = 0;
    int hook;
};

//     ExpectError error("unknown hero");
struct ExpectError : ExpectLog {
    explicit ExpectError(std::string text) : ExpectLog(LogLevel::Error, std::move(text)) {}
};

struct ExpectWarning : ExpectLog {
    explicit ExpectWarning(std::string text) : ExpectLog(LogLevel::Warning, std::move(text)) {}
};

}  // namespace tsr
