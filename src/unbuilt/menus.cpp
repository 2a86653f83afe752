#include "menus/dialogs/ui_interstitial_offer.h"
#include "menus/screens/main_menu/main_menu_nav_bar.h"
#include "menus/screens/main_menu/main_menu_quest_tile.h"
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

void MainMenuNavBar::Refresh() {
    TSR_UNBUILT();
}

void MainMenuQuestTile::Refresh(EventArgs) {
    TSR_UNBUILT();
}

}  // namespace tsr
