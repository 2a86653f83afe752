#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "store/combined/combined_store_offers.h"
#include "store/store_bundle.h"

namespace tsr {

class CombinedStoreBundlePurchase;
class CombinedStoreBundleOfferData;
class InterstitialOffer;
class SimpleAnimator;
class TSRButton;
class UICombinedStoreBundleOffer;
class UIState;

// The store bundle that now and then stands between the main menu or the chapter map and the player: the first offer
// of the storefront "InterstitialOffer" that the player can pay for, bought in place or closed. After each showing it
// stays away for the cooldown of the game settings.
class UIInterstitialOffer : public GenericWindow<InterstitialOffer, UIInterstitialOffer> {
public:
    static constexpr char ksStorefrontId[] = "InterstitialOffer";
    static constexpr char storefrontId[] = "InterstitialOffer";
    static constexpr char kTriggerBack[] = "CloseInterstitial";

    // Fires "Interstitial" and answers true when an offer can be shown now.
    static bool TryShowInterstitialOffer();
    // The offer to show: the first of the storefront that the player can pay for with what they hold, or for real
    // money. False when the storefront has none.
    static bool GatherOffer(std::optional<CombinedStoreBundleOffer>& offer,
                            std::optional<StoreBundle::Snapshot>& snapshot);
    // Unix seconds of the device's clock; 0 at start-up.
    static int64_t sInterstitialOfferMinNextShowTime;
    // Keeps the offer away for the cooldown of the game settings from now: after its own showing, and after another
    // offer has been put before the player, so that a start brings one offer at most.
    static void StartCooldown();

    void OnLoad() override;

    void StartPurchase();
    void StartClose();

    bool Closing() const { return closing; }
    const std::shared_ptr<CombinedStoreBundlePurchase>& ActivePurchase() const { return activePurchase; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(UIInterstitialOffer);

    bool closing = false;
    std::optional<CombinedStoreBundleOffer> offer;
    std::optional<StoreBundle::Snapshot> bundleSnapshot;
    std::shared_ptr<CombinedStoreBundlePurchase> activePurchase;
};

// The interstitial's view: the offer's panel and the done button.
class InterstitialOffer : public UIInterstitialOffer {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void ShowOffer(const std::shared_ptr<CombinedStoreBundleOfferData>& offerData,
                   const std::vector<DynamicTextureSubstitutionSpec>& backgroundImages);
    // The offer's buy button.
    void Purchase();
    // Enables the buy button again.
    void PurchaseCancelled();
    // Plays "AnimOut", at whose end "CloseInterstitial" fires.
    void StartClose();
    void DoneClicked();
    void AnimOutComplete();

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(InterstitialOffer);

    void AddClipEvents();

    Ref<UICombinedStoreBundleOffer> mcOffer;
    Ref<SimpleAnimator> panel;
    Ref<TSRButton> btnDone;
};

// Sits in the "Empty" state of the machine "InterstitialIAP" and says whether the interstitial flow is under way.
class UIInterstitialIAPEmpty : public Window {
public:
    static constexpr char inUIInterstitialIAPFlow[] = "InUIInterstitialIAPFlow";

    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

private:
    TSR_REFLECTED(UIInterstitialIAPEmpty);
};

}  // namespace tsr
