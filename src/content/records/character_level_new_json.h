/*
 * Holds level tuning in the shape of the content data, before any template is applied. A Curves
 * table maps a text key to a list of floats, while XP and the currency sale results are single
 * lists. Nothing in the structs joins a template to its multiplier, so the reader of the data has
 * to do it. Empty template names and multipliers of 1 are the starting state, so a part left out
 * of the data adds no change.
 */
#pragma once

#include <string>
#include <vector>

#include "content/records/character_stat_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// The item comic that selling a character's cover yields, and how many at each level.
struct SellResultItemComicLevelConfig {
    std::vector<int> count;
    HString id;
};

// A character's level tuning as it is written: each stat has curves of its own, or names a shared template that its
// multiplier scales.
struct CharacterLevelNewJson {
    using Curves = SerializableDictionary<std::string, std::vector<float>>;

    Curves strengthWhite;
    Curves strengthRed;
    Curves strengthBlue;
    Curves strengthGreen;
    Curves strengthPurple;
    Curves strengthBlack;
    Curves resourcefulness;
    Curves precision;
    Curves healthFactor;
    Curves matchDamageFactor;
    Curves abilityDamageFactor;
    Curves effectiveLevel;
    // One list for the whole character, without the text keys of the Curves tables.
    std::vector<float> xpNeededForLevel;
    int maxLevel = 0;
    // While this is empty there is no template, and the multiplier after it has nothing to act on.
    std::string templateStrengthWhite;
    // A multiplier of 1 leaves the template as it is; 1.5 makes 150 of a template value of 100.
    float strengthWhiteMultiplier = 1;
    std::string templateStrengthRed;
    float strengthRedMultiplier = 1;
    std::string templateStrengthBlue;
    float strengthBlueMultiplier = 1;
    std::string templateStrengthGreen;
    float strengthGreenMultiplier = 1;
    std::string templateStrengthPurple;
    float strengthPurpleMultiplier = 1;
    std::string templateStrengthBlack;
    float strengthBlackMultiplier = 1;
    std::string templateResourcefulness;
    float resourcefulnessMultiplier = 1;
    std::string templatePrecision;
    Curves maxHP;
    std::string templateMinutesForFullHealthRecovery;
    Curves minutesForFullHealthRecovery;
    std::string templateMinutesUntilOffPatrol;
    Curves minutesUntilOffPatrol;
    std::string templateSellResultOrix;
    std::string templateHealthFactor;
    std::string templateMatchDamageFactor;
    std::string templateAbilityDamageFactor;
    std::string templateXPNeededForLevel;
    float xpNeededForLevelMultiplier = 1;
    std::string templateSellResultHeroPoints;
    std::string templateSellResultCommandPoints;
    std::string templateSellResultSupportPoints;
    std::vector<float> sellResultOrix;
    std::vector<float> sellResultHeroPoints;
    std::vector<float> sellResultCommandPoints;
    std::vector<float> sellResultSupportPoints;
    // Has no template counterpart, unlike the four sale results above.
    SellResultItemComicLevelConfig sellResultItemComic;
    // An element can be any CharacterStatType, so the type alone does not limit this list to
    // strengths.
    std::vector<CharacterStatType> orderedColorStrengthsTemp;
    float abilityDamageFactorMultiplier = 1;
    float matchDamageFactorMultiplier = 1;
    float healthFactorMultiplier = 1;
    std::string templateEffectiveLevel;
};

}  // namespace tsr
