#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/describe.h"
#include "missions/screens/main_menu_bundle_offer_button.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// A bare type table, so that templates can hold this widget until it is built.
TSR_TYPE(MainMenuBundleOfferButton, OssaBehaviour) {}

void MainMenuBundleOfferButton::Show(const CombinedStoreBundleOfferData&) {
    TSR_UNBUILT();
}

void MainMenuBundleOfferButton::Hide() {
    TSR_UNBUILT();
}

void MainMenuBundleOfferButton::RefreshTimers(EventArgs) {
    TSR_UNBUILT();
}

void MainMenuBundleOfferButton::OnGoToStoreClicked() {
    TSR_UNBUILT();
}

void MainMenuBundleOfferButton::OnCreate() {
    OssaBehaviour::OnCreate();
}

void MainMenuBundleOfferButton::OnDestroy() {
    OssaBehaviour::OnDestroy();
}

}  // namespace tsr
