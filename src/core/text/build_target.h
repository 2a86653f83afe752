#pragma once

#include <string>

namespace tsr {

// What the game may find itself running on.
enum class RuntimePlatform {
    WindowsPlayer,
    WindowsEditor,
    LinuxPlayer,
    MacPlayer,
    IPhonePlayer,
    Android,
    PS4,
    PS5,
    XboxOne,
    GameCoreXboxOne,
    GameCoreXboxSeries,
    Switch,
};

namespace HelperExtensions {

// The name under which content is built for a platform.
std::string ConvertRuntimePlatformToBuildTarget(RuntimePlatform platform);
std::string GetCurrentBuildTarget();

}  // namespace HelperExtensions
}  // namespace tsr
