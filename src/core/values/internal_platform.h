#pragma once

namespace tsr {

// The kinds of platform that the game tells apart.
enum class InternalPlatform { PC, IOS, Android, Count };

}  // namespace tsr
