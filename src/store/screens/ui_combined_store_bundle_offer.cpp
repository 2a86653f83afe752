/*
 * Shows one bundle offer in its labels and passes a press of the buy button to the interstitial on
 * display. Setup fills the texts and enables the button again, so a disabled state must be set
 * after it.
 */
#include "store/screens/ui_combined_store_bundle_offer.h"

#include <string>

#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "menus/dialogs/ui_interstitial_offer.h"
#include "store/combined/combined_store_offers.h"

namespace tsr {

TSR_TYPE(UICombinedStoreBundleOffer, OssaBehaviour) {
    TSR_FIELDS(title, description, rewards, price, btnBuy);
    TSR_METHOD(OnBuyClicked);
}

// An offer without data blanks every label, so a widget used again keeps no text of the offer
// before.
void UICombinedStoreBundleOffer::Setup(const CombinedStoreBundleOfferView& view) {
    const CombinedStoreBundleOfferData* data = view.offer.offerData.get();
    title->SetText(data ? LocalizationManager::Localize(data->titleLocToken) : "");
    description->SetText(data ? LocalizationManager::Localize(data->descriptionLocToken) : "");
    std::string contents;
    if (data) {
        for (const Currency& currency : data->currencyRewards) {
            contents += (contents.empty() ? "" : "   ") + currency.Format();
        }
    }
    rewards->SetText(contents);
    std::string priceText;
    if (data) {
        // A custom price text wins over the formatted currency amount.
        priceText = !data->customPriceString.empty()
                        ? data->customPriceString
                        : Currency{data->priceCurrencyType, data->priceCurrencyAmount}.Format();
    }
    price->SetText(priceText);
    SetBuyButtonDisabled(false);
}

// The flag is kept beside the button's own state because OnBuyClicked checks it before it buys.
void UICombinedStoreBundleOffer::SetBuyButtonDisabled(bool disabled) {
    buyDisabled = disabled;
    btnBuy->SetInteractable(!disabled);
}

void UICombinedStoreBundleOffer::OnBuyClicked() {
    if (buyDisabled) {
        return;
    }
    if (InterstitialOffer* interstitial = UIInterstitialOffer::FrontEnd()) {
        interstitial->Purchase();
    }
}

}  // namespace tsr
