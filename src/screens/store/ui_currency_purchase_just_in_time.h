#pragma once

#include <string>
#include <string_view>

#include "content/records/currency_type.h"
#include "screens/store/store_front.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyPurchaseJustInTime;
class SimpleAnimator;
class TSRButton;

// The top-up: the popup that sells one fitting currency pack when the player lacks currency for something. A caller
// opens it with `UIMovieHelpers::ShowPurchaseCurrencyPack`, and hears through its callback, when the popup goes,
// whether something was bought.
class UICurrencyPurchaseJustInTime : public StoreFront<CurrencyPurchaseJustInTime, UICurrencyPurchaseJustInTime> {
public:
    static constexpr char kStorefrontId[] = "CurrencyPurchaseJustInTime";
    static constexpr char kNoPurchasedFromSet[] = "no_purchased_from_set";

    // Tells the caller whether a purchase succeeded, and clears the need.
    void OnReleasedToPool() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnLoad() override;
    void Update() override;
    std::string storefrontId() const override { return kStorefrontId; }
    void OnPurchaseTransactionComplete(EPurchaseResult eResult) override;
    // A pack bought in game currency counts as bought, as one bought with real money does, and is thanked for.
    void OnInGameCurrencyPurchaseComplete(bool bPurchaseSuccessful) override;
    void OnAllStoreWallsPopulated() override {}

    std::string GetAnalyticsPurchasedFrom() const { return cachedAnalyticsPurchasedFrom; }
    bool DidPurchase() const { return didPurchase; }

private:
    TSR_REFLECTED(UICurrencyPurchaseJustInTime);

    std::string cachedAnalyticsPurchasedFrom = kNoPurchasedFromSet;
    bool didPurchase = false;
    std::string inJustInTimeIAPFlow = "InJustInTimeIAPFlow";
};

// The top-up's panel: a heading for the currency that is short, the pack offered and a done button.
class CurrencyPurchaseJustInTime : public UICurrencyPurchaseJustInTime {
public:
    static constexpr char ksHeroPointsFrame[] = "HeroPoints";
    static constexpr char ksOrixFrame[] = "Orix";
    static constexpr char ksHeadingHeroPoints[] = "UI_PurchasePanel_HardCurrencyHeading";
    static constexpr char ksHeadingOrix[] = "UI_PurchasePanel_SoftCurrencyHeading";
    static constexpr char ksSubHeadingHeroPoints[] = "UI_PurchasePanel_HardCurrencySubHeading";
    static constexpr char ksSubHeadingOrix[] = "UI_PurchasePanel_SoftCurrencySubHeading";

    void OnBindingDown(std::string_view bindingName) override;
    void OnLoad() override;
    // With exactly one wall shown, the wall sits at the anchor.
    void OnAllStoreWallsPopulated() override;

    void SetIAPInfo(CurrencyType currencyType);
    // The done button; nothing while the panel animates out.
    void DoneClicked();
    void StartClose(std::string_view trigger);
    void AnimInComplete() {}
    void AnimOutComplete();

    bool IsAnimatingOut() const { return isAnimatingOut; }
    const std::string& CloseTrigger() const { return closeTrigger; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(CurrencyPurchaseJustInTime);

    bool isAnimatingOut = false;
    std::string closeTrigger = "IAP_Back";
    Ref<TSRButton> btnDone;
    Ref<SimpleAnimator> purchasePanel;
    Ref<engine::Label> txtHeadLabel;
    Ref<engine::Label> txtBodyLabel;
    Ref<SimpleAnimator> txtBody;
    Ref<Transform> wallAnchor;
};

}  // namespace tsr
