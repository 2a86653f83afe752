#pragma once

#include <string_view>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Owns the user id that attribution and the support desk know the player by.
class TrackingManager : public SingletonBehaviour<TrackingManager> {
public:
    static constexpr std::string_view kSupportDeskScheme = "support://";

    // Shows the help article that an address of the support desk names.
    bool OpenThirdPartyURL(std::string_view url);
    // Only iOS asks the player.
    void RequestTrackingAuthorization() {}
};

}  // namespace tsr
