#pragma once

namespace tsr {

// The VIP purchase screen.
class UIVipPurchase {
public:
    // Readies the battle-end screen to hand out the initial VIP rewards.
    static void PrepareBattleEndForRewards();
};

}  // namespace tsr
