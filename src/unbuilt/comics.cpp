#include "comics/screens/teamups/team_up_donate_popup.h"
#include "comics/screens/teamups/team_up_recall_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void TeamUpRecallPopup::OnCreate() {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::SetHeading(std::string_view) {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::SetBody(std::string_view) {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::SetCost(int) {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::SetCharacterInfo(std::string_view, std::string_view, std::string_view, std::string_view, int,
                                         bool, int, int, int, std::string_view, int, int) {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::UpdateCharacterStatusInfo(int, int, std::string_view, int, int) {
    TSR_UNBUILT();
}

void TeamUpRecallPopup::SetPlayerCurrency(int64_t, int64_t, int64_t) {
    TSR_UNBUILT();
}

void UITeamUpDonatePopup::OnLoad() {
    TSR_UNBUILT();
}

void UITeamUpDonatePopup::Update() {
    TSR_UNBUILT();
}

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
