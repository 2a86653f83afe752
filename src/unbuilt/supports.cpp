/*
 * Backs the support management screen and its cover widgets. Most calls only log once, but three
 * keep an effect: the finished flag and the remote mode flag are stored, and creation runs the
 * base class.
 */
#include "comics/screens/supports/perk_info_slot_display.h"
#include "comics/screens/supports/support_cover_widget.h"
#include "comics/screens/supports/support_managment.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void SupportManagment::SetScreenInfo(std::string_view, int, int) {
    TSR_UNBUILT();
}

void SupportManagment::InitializeScroller() {
    TSR_UNBUILT();
}

void SupportManagment::SetPlayerCurrency(int64_t, int64_t, int64_t) {
    TSR_UNBUILT();
}

// The flag is stored on every call; only the log line is limited to the first.
void SupportManagment::SetFTUEFinished(bool bFTUEFinished) {
    TSR_UNBUILT();
    FTUEFinished = bFTUEFinished;
}

// Switches the mode on without keeping either string. Nothing here switches it off again.
void SupportManagment::EnableRemotePlayerDataMode(std::string_view, std::string_view) {
    TSR_UNBUILT();
    remotePlayerDataMode = true;
}

}  // namespace tsr

namespace tsr {

void SupportManagment::OnCreate() {
    TSR_UNBUILT();
    // The base must still be called, or its own set-up would be skipped for this screen.
    UIRemoteSupportManagement::OnCreate();
}

}  // namespace tsr

namespace tsr {

void SupportCoverWidgetParent::InitializeFromSupportId(std::string_view, bool, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

void SupportEquippedWidget::UpdateCharacterData() {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

void SupportCoverWidgetParent::OnClicked() {
    TSR_UNBUILT();
}

void SupportCoverWidgetParent::OnShardClicked() {
    TSR_UNBUILT();
}

}  // namespace tsr
