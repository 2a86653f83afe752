#pragma once

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Owns the user id that attribution and the support desk know the player by.
class TrackingManager : public SingletonBehaviour<TrackingManager> {
public:
    // Only iOS asks the player.
    void RequestTrackingAuthorization() {}
};

}  // namespace tsr
