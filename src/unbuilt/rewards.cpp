#include "rewards/screens/ui_vip_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool UIVipPurchase::PrepareBattleEndForRewards() {
    TSR_UNBUILT();
    return false;
}

}  // namespace tsr
