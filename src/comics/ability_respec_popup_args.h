#pragma once

#include <cstdint>

namespace tsr {

// Asks the popup which ability to lower so that another can rise, and carries its answer back.
class UIAbilityRespecPopupArgs {
public:
    int64_t comicInstanceId = 0;
    int abilityIndex = 0;           // The slot to raise.
    int abilityIndexToDelevel = 0;  // Negative for none.
    int cpCost = 0;
    int hpCost = 0;
    int orixCost = 0;
    int shardCost = 0;
    int respecRewardToConsume = 0;  // An index into the rewards cache; -1 for none.
    bool choosingAbilityToDelevel = false;
    bool requireConfirmation = false;
};

}  // namespace tsr
