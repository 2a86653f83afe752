/*
 * Names the platforms, services and start-up states, and fixes the build's platform at compile
 * time.
 */
#pragma once

#include <cstdint>

namespace tsr {

enum class PlatformType { PS4, XboxOne, PC, iOS, Android, Switch, PS5, XboxSeries, Switch2, Count };

// One bit each, in another order than PlatformType: PS4 is 0 there but bit 4 here, so shifting by
// a PlatformType gives the wrong flag.
enum class PlatformFlag {
    StandaloneWindows = 1 << 0,
    StandaloneOSX = 1 << 1,
    StandaloneLinux = 1 << 2,
    XboxOne = 1 << 3,
    PS4 = 1 << 4,
    NintendoSwitch = 1 << 5,
    iOS = 1 << 6,
    tvOS = 1 << 7,
    Android = 1 << 8,
    UniversalWindowsPlatform = 1 << 9,
    WebGL = 1 << 10,
    Facebook = 1 << 11,
    PS5 = 1 << 12,
    XboxSeries = 1 << 13,
};

// Starting None at -1 makes Default the zero value.
enum class PlatformServiceType { None = -1, Default, Android, iOS, Amazon, Steam };

enum class PlayerUsageType : std::uint8_t { PrimaryPlayer, PausingPlayer, PlayingPlayers, AllPlayers, None };

enum class InitialisationStatus : std::uint8_t { None, Initialising, Initialised, Failed };

namespace GlobalConstants {

inline constexpr PlatformType kPlatform = PlatformType::Android;
inline constexpr int kBitCount = 32;
inline constexpr int kInvalid = -1;

}  // namespace GlobalConstants
}  // namespace tsr
