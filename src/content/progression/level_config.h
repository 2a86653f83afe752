#pragma once

#include <memory>
#include <vector>

#include "content/progression/template_data.h"
#include "content/records/abstract_character_stat_type.h"
#include "content/records/character_level_new_json.h"
#include "content/records/character_stat_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// The stats of one level curve. Each table is indexed by level - 1, and may be absent.
struct LevelConfig {
    using Table = std::shared_ptr<TemplateData>;

    // Derives `colorStrengthLookup`: the listed colours take the first ranks, the others follow in their own order.
    void PostDeserialize();
    void CopyFrom(const LevelConfig& other) { *this = other; }

    HString name;
    Table matchDamageFactor;
    Table strengthWhite, strengthRed, strengthBlue, strengthGreen, strengthPurple, strengthBlack;
    Table resourcefulness, precision;
    Table healthFactor, abilityDamageFactor;
    Table effectiveLevel, xpNeededForLevel;
    int maxLevel = 0;
    float strengthWhiteMultiplier = 1;
    float strengthRedMultiplier = 1;
    float strengthBlueMultiplier = 1;
    float strengthGreenMultiplier = 1;
    float strengthPurpleMultiplier = 1;
    float strengthBlackMultiplier = 1;
    float resourcefulnessMultiplier = 1;
    float xpNeededForLevelMultiplier = 1;
    SellResultItemComicLevelConfig sellResultItemComic;
    std::vector<CharacterStatType> orderedColorStrengths;
    Table maxHP;
    Table sellResultOrix, sellResultHeroPoints, sellResultSupportPoints, sellResultCommandPoints;
    Table minutesUntilOffPatrol, minutesForFullHealthRecovery;
    float abilityDamageFactorMultiplier = 1;
    float matchDamageFactorMultiplier = 1;
    float healthFactorMultiplier = 1;
    std::vector<AbstractCharacterStatType> colorStrengthLookup;  // The rank of each colour's strength.
};

}  // namespace tsr
