#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Everything that depends on the device's platform.
class PlatformManager : public SingletonBehaviour<PlatformManager> {
public:
    static std::string GetPlatformUUID();
    // "pc", "ios" or "android".
    static std::string GetPlatformNameLower();
};

}  // namespace tsr
