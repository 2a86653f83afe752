/*
 * Turns a platform into the name of its build target, with the enumerator's own name as the
 * fallback.
 */
#include "core/text/build_target.h"

#include "engine/device/device.h"
#include "engine/reflect/enum.h"

namespace tsr {

// Supplies the names that `EnumName` returns in the default case below.
TSR_ENUM(RuntimePlatform, WindowsPlayer, WindowsEditor, LinuxPlayer, MacPlayer, IPhonePlayer, Android, PS4, PS5,
         XboxOne, GameCoreXboxOne, GameCoreXboxSeries, Switch);

std::string HelperExtensions::ConvertRuntimePlatformToBuildTarget(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "StandaloneWindows64";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        // Both Xbox One enumerators end up with this name, the other through the default.
        case RuntimePlatform::XboxOne: return "GameCoreXboxOne";
        default: return std::string(EnumName(platform));
    }
}

std::string HelperExtensions::GetCurrentBuildTarget() {
    // Neither platform has a case above, so the result is "Android" or "LinuxPlayer".
    return ConvertRuntimePlatformToBuildTarget(Device::Get().IsPhone() ? RuntimePlatform::Android
                                                                       : RuntimePlatform::LinuxPlayer);
}

}  // namespace tsr
