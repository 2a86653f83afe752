#pragma once

namespace tsr::engine {

// Cheats and developer commands exist only when this is true.
inline constexpr bool kDeveloperBuild = TSR_DEVELOPER;

}  // namespace tsr::engine

// The game calls engine things by their plain names.
namespace tsr {
using namespace engine;
}
