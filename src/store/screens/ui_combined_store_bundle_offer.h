#pragma once

#include <memory>

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

struct CombinedStoreBundleOfferView;
class TSRButton;

// One bundle offer of the store: its title, description, rewards and price, and the buy button. Inside the
// interstitial, the buy button buys through it.
class UICombinedStoreBundleOffer : public OssaBehaviour {
public:
    void Setup(const CombinedStoreBundleOfferView& view);
    void SetBuyButtonDisabled(bool disabled);
    void OnBuyClicked();

    bool BuyButtonDisabled() const { return buyDisabled; }

private:
    TSR_REFLECTED(UICombinedStoreBundleOffer);

    Ref<engine::Label> title;
    Ref<engine::Label> description;
    Ref<engine::Label> rewards;
    Ref<engine::Label> price;
    Ref<TSRButton> btnBuy;
    bool buyDisabled = false;
};

}  // namespace tsr
