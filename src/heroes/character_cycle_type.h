#pragma once

#include <string_view>

namespace tsr {

// How a character is marketed in the roster.
enum class CharacterCycleType { Classic, Latest, New, Limited, Rebalanced, NewCostume };

namespace CharacterCycleTypeExtension {

inline constexpr std::string_view kNew = "New";
inline constexpr std::string_view kLimited = "Limited";
inline constexpr std::string_view kRebalanced = "Rebalanced";
inline constexpr std::string_view kNewCostume = "NewCostume";

// The frame of the roster's banner; empty when there is no banner.
std::string_view GetDetailFrame(CharacterCycleType cycle);

}  // namespace CharacterCycleTypeExtension

}  // namespace tsr
