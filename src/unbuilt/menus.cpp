/*
 * Defines the VIP popup's conditional show with just the TSR_UNBUILT marker.
 */
#include "rewards/screens/ui_vip_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UIVipPopup::ShowIfReady(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
