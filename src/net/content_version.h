#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/task.h"

namespace tsr {

// Which content the game server wants this platform to use.
struct ContentVersion {
    // The key under which the reply may hold this platform's own change list.
    static constexpr std::string_view kPlatformURLName = "google";

    // Asks the server, outside the request manager's queue. None when the request ends without a readable answer.
    static Task<std::optional<ContentVersion>> Request();

    // Compares the numbers of the change lists, such as "CL1000000". One that has none counts as 0.
    bool IsNotOlderThan(std::string_view buildChangeList) const;

    std::string changelist;
    std::string fallback;  // May be empty.
};

}  // namespace tsr
