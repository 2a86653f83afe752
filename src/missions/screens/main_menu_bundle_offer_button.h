#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr {

class CombinedStoreBundleOfferData;

// The main menu's tile for one store bundle.
class MainMenuBundleOfferButton : public OssaBehaviour {
public:
    void Show(const CombinedStoreBundleOfferData& offer);
    void Hide();

private:
    TSR_REFLECTED(MainMenuBundleOfferButton);
};

}  // namespace tsr
