/*
 * Defines the donation popup's lifecycle and input methods, each holding just the TSR_UNBUILT
 * marker.
 */
#include "comics/screens/teamups/team_up_donate_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UITeamUpDonatePopup::OnLoad() {
    TSR_UNBUILT();
}

void UITeamUpDonatePopup::Update() {
    TSR_UNBUILT();
}

// TeamUpDonatePopup is a separate class from UITeamUpDonatePopup, and each has its own OnLoad.
void TeamUpDonatePopup::OnLoad() {
    TSR_UNBUILT();
}

void TeamUpDonatePopup::OnBindingDown(std::string_view) {
    TSR_UNBUILT();
}

void TeamUpDonatePopup::OnCreate() {
    TSR_UNBUILT();
}

void TeamUpDonatePopup::UpdateDonationCount(int) {
    TSR_UNBUILT();
}

}  // namespace tsr
