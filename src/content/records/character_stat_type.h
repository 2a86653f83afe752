/*
 * Declares the character stats and converts between a stat and its colour in both directions.
 * Basic colours convert by a plain cast, so the strength stats must keep the same numbers as those
 * colours in ColorType. Resourcefulness and Precision are matched by hand.
 */
#pragma once

#include "content/records/color_type.h"

namespace tsr {

// The stats of a character.
enum class CharacterStatType {
    StrengthWhite,
    StrengthRed,
    StrengthBlue,
    StrengthGreen,
    StrengthPurple,
    StrengthBlack,
    Resourcefulness,
    Precision,
    MaxHP,
    MinutesForFullHealthRecovery,
    MinutesUntilOffPatrol,
    EffectiveLevel,
    HealthFactor,
    MatchDamageFactor,
    AbilityDamageFactor,
    // Equals 15, the number of stats before it; a new counted stat must go above this line.
    Count,
    StrengthAuxiliary,  // Outside the counted range.
};

namespace CharacterStatTypeExtension {

constexpr ColorType GetColorAssociatedWithStat(CharacterStatType stat) {
    switch (stat) {
        case CharacterStatType::Resourcefulness: return ColorType::Auxiliary;
        case CharacterStatType::Precision: return ColorType::Wild;
        default: break;
    }
    // May hold a number that is no basic colour, such as 8 for MaxHP, so it is checked before it
    // is returned.
    const auto color = static_cast<ColorType>(stat);
    return ColorTypeExtension::IsBasicColor(color) ? color : ColorType::None;
}

// Count for a colour that has no stat.
constexpr CharacterStatType GetCharacterStatAssociatedWithColor(ColorType color) {
    // Mirrors the special cases of the function above, so Wild gives Precision and Precision gives
    // Wild back.
    switch (color) {
        case ColorType::Auxiliary: return CharacterStatType::Resourcefulness;
        case ColorType::Wild: return CharacterStatType::Precision;
        default: break;
    }
    return ColorTypeExtension::IsBasicColor(color) ? static_cast<CharacterStatType>(color) : CharacterStatType::Count;
}

}  // namespace CharacterStatTypeExtension

}  // namespace tsr
