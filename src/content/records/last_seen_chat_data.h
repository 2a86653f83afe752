#pragma once

#include <cstdint>
#include <string>

namespace tsr {

// The newest chat message that the player has seen.
struct LastSeenChatData {
    std::string playerGuid;
    int64_t timestamp = 0;
};

}  // namespace tsr
