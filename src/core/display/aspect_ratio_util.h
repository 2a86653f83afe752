#pragma once

#include <array>
#include <string_view>
#include <utility>

// The shape of the screen, against the two that the UI was laid out for.
namespace tsr::AspectRatioUtil {

inline constexpr float kPortraitDefaultAspectRatio = 9.0f / 16;
inline constexpr float kLandscapeDefaultAspectRatio = 16.0f / 9;
inline constexpr std::string_view kPortraitDefaultAspectRatioLabel = "9:16";
inline constexpr std::string_view kLandscapeDefaultAspectRatioLabel = "16:9";
inline constexpr std::array<std::pair<int, int>, 2> kaAspectRatios = {{{9, 16}, {16, 9}}};
inline constexpr std::array kasAspectRatios = {kPortraitDefaultAspectRatioLabel, kLandscapeDefaultAspectRatioLabel};

// A square screen is portrait.
bool IsPortrait();
bool IsLandscape();

// Of the listed ratio within 0.01 of this one, or else 0. A ratio of 0 stands for the screen's.
int GetAspectRatioIndex(float ratio = 0);
std::string_view GetAspectRatioAsString(int index);
std::string_view GetCurrentAspectRatioAsString();
// For 16:9 alone, and for nothing wider.
bool CurrentAspectRatioIsWidescreen();

// Whether the long side over the short one is within the limit of the screen's orientation.
bool IsAspectRatioShowingTopOfScreen(float portraitLimit, float landscapeLimit);

}  // namespace tsr::AspectRatioUtil
