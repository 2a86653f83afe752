#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Wraps the service that tells which campaign or link brought the player.
class AttributionManager : public SingletonBehaviour<AttributionManager> {
public:
    void AttributionSessionEnd();

    std::string AdvertisementID;  // Empty until known.
};

}  // namespace tsr
