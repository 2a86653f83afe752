#pragma once

#include <string_view>

namespace tsr {

class PlayerData;
// Holds what arrives about the player before the record has loaded.
class PlayerIdentityLatch {
public:
    static void ApplyGUID(std::string_view guid);

    static void ApplyPlayer(PlayerData& player);
};

}  // namespace tsr
