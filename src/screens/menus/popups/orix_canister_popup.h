#pragma once

#include <optional>
#include <string_view>

#include "app/ui/generic_window.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"
#include "store/store_bundle.h"
#include "store/transaction_result_callback.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class OrixCanisterPopup;
class SimpleAnimator;
class TSRButton;
enum class EPurchaseResult;

// The Orix canister on sale or filling: what it holds of its capacity, its multiplier, the time left and the price,
// and the opening once a bought canister has paid out.
class UIOrixCanisterPopup : public GenericWindow<OrixCanisterPopup, UIOrixCanisterPopup>,
                            public IOrixCanisterPurchaseListener {
public:
    static constexpr char ksStorefrontId[] = "OrixCanister";

    void OnLoad() override;

    void RefreshOffers();
    void RefreshData();
    // A price in game currency that the player cannot pay opens the top-up first, and buys after it when it can.
    void OnPurchaseClicked();
    void DoIap();
    void PlayOpenAnimation();
    void OnPurchaseOrixCanisterComplete(EPurchaseResult result) override;

    const std::optional<StoreBundle::Snapshot>& OfferSnapshot() const { return OrixCanisterOfferSnapshot; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Waits for the top-up that a price in game currency may need.
    void Update() override;

private:
    TSR_REFLECTED(UIOrixCanisterPopup);

    std::optional<StoreBundle::Snapshot> OrixCanisterOfferSnapshot;
    bool waitingOnCurrencyPurchase = false;
};

// The canister popup's view.
class OrixCanisterPopup : public UIOrixCanisterPopup {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;

    void SetData(std::string_view contents, std::string_view multiplierText, DateTime expiration, bool purchased,
                 std::string_view currencyType, std::string_view priceText, std::string_view collected, float fill,
                 std::string_view activated, std::string_view earned, bool queueOpen);
    void OnTimedRefresh();
    void PlayOpenAnimation();
    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();
    void OnClickedHelp();
    // The back key closes it, as its cross does.
    void OnBindingDown(std::string_view bindingName) override;
    void OnPurchaseClicked() { PurchaseClicked(); }
    void PurchaseClicked();
    void AnimInComplete();
    void AnimOutComplete();

    bool PurchaseInProgress() const { return purchaseInProgress; }
    // Unlocks the purchase button.
    void PurchaseEnded() { purchaseInProgress = false; }
    bool IsPlayingOpenAnimation() const { return isPlayingOpenAnimation; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(OrixCanisterPopup);

    void AddClipEvents();
    void OnTimedRefreshEvent(EventArgs) { OnTimedRefresh(); }

    bool hasExpirationTime = false;
    bool queueOpenAnimation = false;
    bool isPlayingOpenAnimation = false;
    bool isPurchased = false;
    bool purchaseInProgress = false;
    bool closing = false;
    DateTime expirationTime;
    Ref<engine::Label> heading;
    Ref<engine::Label> timeRemaining;
    Ref<engine::Label> capacity;
    Ref<engine::Label> capacityLabel;
    Ref<engine::Label> multiplier;
    Ref<engine::Label> activatedLabel;
    Ref<engine::Label> openAmountLabel;
    Ref<engine::Label> txtPurchaseButtonLabel;
    Ref<engine::Label> purchaseButtonCurrencyLabel;
    Ref<SimpleAnimator> top;
    Ref<SimpleAnimator> popupContent;
    Ref<SimpleAnimator> progressBar;
    Ref<SimpleAnimator> OrixIcon;
    Ref<SimpleAnimator> openOrixIcon;
    Ref<SimpleAnimator> purchaseButtonLabel;
    Ref<TSRButton> btnDismiss;
    Ref<TSRButton> btnHelp;
    Ref<TSRButton> btnPurchase;
};

}  // namespace tsr
