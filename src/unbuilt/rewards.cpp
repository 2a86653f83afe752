#include "app/ui/you_got_currency_popup.h"
#include "rewards/screens/ui_vip_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool UIVipPurchase::PrepareBattleEndForRewards() {
    TSR_UNBUILT();
    return false;
}

void UIYouGotCurrencyPopup::OnLoad() {
    TSR_UNBUILT();
}

void UIYouGotCurrencyPopup::Close() {
    TSR_UNBUILT();
}

}  // namespace tsr
