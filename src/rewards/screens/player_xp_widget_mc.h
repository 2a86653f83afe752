#pragma once

#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"

namespace tsr {

// The player's level with its progress bar, as the menus show it.
class PlayerXPWidgetMC : public OssaBehaviour {
public:
    void SetXPProgress(std::string_view level, std::string_view progressToken, int xpTowardsNextLevel,
                       int requiredXPForNextLevel, bool showXP, bool hasPendingLevelUp, bool isMaxLevel,
                       bool fillBarLight);

private:
    TSR_REFLECTED(PlayerXPWidgetMC);
};

}  // namespace tsr
