/*
 * Describes the enums of the header to the reflection layer. Each list repeats its enum's names by
 * hand, so an enumerator added there has to be added here too.
 */
#include "core/components/global_constants.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(PlatformType, PS4, XboxOne, PC, iOS, Android, Switch, PS5, XboxSeries, Switch2, Count);
TSR_FLAGS(PlatformFlag, StandaloneWindows, StandaloneOSX, StandaloneLinux, XboxOne, PS4, NintendoSwitch, iOS, tvOS,
          Android, UniversalWindowsPlatform, WebGL, Facebook, PS5, XboxSeries);
TSR_ENUM(PlatformServiceType, None, Default, Android, iOS, Amazon, Steam);
TSR_ENUM(PlayerUsageType, PrimaryPlayer, PausingPlayer, PlayingPlayers, AllPlayers, None);
TSR_ENUM(InitialisationStatus, None, Initialising, Initialised, Failed);

}  // namespace tsr
