/*
 * Describes a character through const queries; the ability description and level conversions take
 * levels as arguments, so the caller supplies the progress to be described.
 */
#pragma once

#include <string>

#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

// The definition of a character.
class CharacterBaseData {
public:
    // Strings come back by value, so a caller may keep one after the definition is gone.
    std::string GetIdentifier() const;
    std::string GetRecruitmentGroup() const;
    int GetRarityValue() const;
    int GetNumAbilitySlots() const;
    std::string GetNthAbilitySlotDefaultLocName(int slot) const;
    std::string GetNthAbilitySlotLocDesc(int slot, int xpLevel, int upgradeLevel, int abilitySet,
                                         float downLevelScale) const;
    DateTime GetTimeVisibleAt() const;
    int GetEffectiveLevelForDisplayLevel(int displayLevel) const;
    int GetMaxEffectiveLevelForAbilityLevelSum(int levelSum, int shownLevelSum) const;
    int GetXPLevelForEffectiveLevel(int effectiveLevel) const;
    HString uniqueCategory;
    bool isAscended = false;
};

}  // namespace tsr
