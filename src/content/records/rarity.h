#pragma once

namespace tsr {

// The rarities of heroes and supports, which the catalogue and every floor above it share.
namespace KelmConstants {

inline constexpr int kRarityMin = 1;
inline constexpr int kRarityCommon = 1;
inline constexpr int kRarityUncommon = 2;
inline constexpr int kRarityRare = 3;
inline constexpr int kRarityLegendary = 4;
inline constexpr int kRarityEpic = 5;
inline constexpr int kRarityMythic = 6;
inline constexpr int kRarityMax = 6;
inline constexpr int kRaritySupportsMax = 5;
inline constexpr int kRaritySupportThreshold = 3;

}  // namespace KelmConstants
}  // namespace tsr
