#pragma once

namespace tsr {

// One step of enlarging an alliance.
struct AllianceUpgradeLevelInfo {
    int upgradeCost = 0;
    bool costsHP = false;  // Or else Orix.
    int maxAllianceSize = 0;
};

}  // namespace tsr
