/*
 * Answers which device and platform the game runs on, taking the identifier from
 * PlatformUUIDProvider.
 */
#include "platform/platform_manager.h"
#include "platform/platform_uuid_provider.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

std::string PlatformManager::GetPlatformUUID() {
    TSR_UNBUILT();
    return PlatformUUIDProvider::GetUUID();
}

std::string PlatformManager::GetPlatformNameLower() {
    TSR_UNBUILT();
    // Already in lower case, so it needs no conversion.
    return "pc";
}

}  // namespace tsr
