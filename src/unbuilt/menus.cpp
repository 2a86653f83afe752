#include "menus/dialogs/ui_interstitial_offer.h"
#include "rewards/screens/ui_vip_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UIVipPopup::ShowIfReady(std::string_view) {
    TSR_UNBUILT();
}

bool UIInterstitialOffer::TryShowInterstitialOffer() {
    TSR_UNBUILT();
    return false;
}

}  // namespace tsr
