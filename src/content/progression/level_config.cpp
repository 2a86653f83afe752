/*
 * Names the fields that a level curve is read into, then turns the order of its colours into a
 * lookup from colour to rank. The lookup is not among the fields read, so it is filled by
 * PostDeserialize alone.
 */
#include "content/progression/level_config.h"

#include "content/records/abstract_character_stat_type.h"
#include "content/records/character_stat_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(LevelConfig) {
    TSR_FIELD(name);
    TSR_FIELD(matchDamageFactor);
    TSR_FIELD(strengthWhite);
    TSR_FIELD(strengthRed);
    TSR_FIELD(strengthBlue);
    TSR_FIELD(strengthGreen);
    TSR_FIELD(strengthPurple);
    TSR_FIELD(strengthBlack);
    TSR_FIELD(resourcefulness);
    TSR_FIELD(precision);
    TSR_FIELD(healthFactor);
    TSR_FIELD(abilityDamageFactor);
    TSR_FIELD(effectiveLevel);
    TSR_FIELD(xpNeededForLevel);
    TSR_FIELD(maxLevel);
    TSR_FIELD(strengthWhiteMultiplier);
    TSR_FIELD(strengthRedMultiplier);
    TSR_FIELD(strengthBlueMultiplier);
    TSR_FIELD(strengthGreenMultiplier);
    TSR_FIELD(strengthPurpleMultiplier);
    TSR_FIELD(strengthBlackMultiplier);
    TSR_FIELD(resourcefulnessMultiplier);
    TSR_FIELD(xpNeededForLevelMultiplier);
    TSR_FIELD(sellResultItemComic);
    TSR_FIELD(orderedColorStrengths);
    TSR_FIELD(maxHP);
    TSR_FIELD(sellResultOrix);
    TSR_FIELD(sellResultHeroPoints);
    TSR_FIELD(sellResultSupportPoints);
    TSR_FIELD(sellResultCommandPoints);
    TSR_FIELD(minutesUntilOffPatrol);
    TSR_FIELD(minutesForFullHealthRecovery);
    TSR_FIELD(abilityDamageFactorMultiplier);
    TSR_FIELD(matchDamageFactorMultiplier);
    TSR_FIELD(healthFactorMultiplier);
    // Has to run after the reading, since the ranks come from orderedColorStrengths.
    type.AfterRead(&LevelConfig::PostDeserialize);
}

void LevelConfig::PostDeserialize() {
    constexpr int kColors = 6;
    // Count marks a colour that has no rank yet; the second loop looks for it.
    colorStrengthLookup.resize(kColors, AbstractCharacterStatType::Count);
    int rank = 0;
    for (const CharacterStatType stat : orderedColorStrengths) {
        // A stat outside the lookup's range is skipped without using up a rank, so the ranks stay
        // consecutive. For stats 3 and 0, colour 3 gets rank 0 and colour 0 gets rank 1; colours
        // 1, 2, 4 and 5 then get ranks 2 to 5 below.
        if (const int color = static_cast<int>(stat); rank < kColors && IsValidIndex(colorStrengthLookup, color)) {
            colorStrengthLookup[color] = static_cast<AbstractCharacterStatType>(rank++);
        }
    }
    for (AbstractCharacterStatType& entry : colorStrengthLookup) {
        if (rank < kColors && entry == AbstractCharacterStatType::Count) {
            entry = static_cast<AbstractCharacterStatType>(rank++);
        }
    }
}

}  // namespace tsr
