#pragma once

#include <string_view>

namespace tsr {

// Holds what arrives about the player before the record has loaded.
class PlayerIdentityLatch {
public:
    static void ApplyGUID(std::string_view guid);
};

}  // namespace tsr
