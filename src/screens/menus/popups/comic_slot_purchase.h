#pragma once

#include <cstdint>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicSlotPurchase;
class CurrencyWidget;
class SimpleAnimator;
class TSRButton;
struct ComicSlotPurchaseInfo;

// Sells the next block of roster slots for hero points. The spend comes first and only a good one adds the slots; an
// offer of no slots, or one past the maximum, is refused. Opened from the rewards cache, it names the hero who waits
// to be recruited and answers the cache.
class UIComicSlotPurchase : public GenericWindow<ComicSlotPurchase, UIComicSlotPurchase> {
public:
    void OnLoad() override;

    // The view's confirm. False when nothing was bought now: refused, or waiting for the top-up.
    bool TryBuySlot();
    // The view's cancel.
    void OnClose();

    bool FromRewardsCache() const { return fromRewardsCache; }
    bool WaitingOnCurrencyPurchase() const { return waitingOnCurrencyPurchase; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(UIComicSlotPurchase);

    static ComicSlotPurchaseInfo NextOffer();
    void UpdateCurrency();
    // False, with nothing changed, when the spend is refused.
    bool CompleteSlotPurchase(const ComicSlotPurchaseInfo& offer);

    bool fromRewardsCache = false;
    bool waitingOnCurrencyPurchase = false;
};

// The slot popup's view: the count and price, the hero to recruit, the balances and the two buttons.
class ComicSlotPurchase : public UIComicSlotPurchase {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetScreenInfo(int price, int count, bool recruit, std::string_view characterName,
                       std::string_view characterSubtitle);
    void SetCurrencyAmount(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void OnPurchaseSuccess();
    // Unlocks the confirm button.
    void OnPurchaseFailure();
    // Ignored while a confirm is being handled or has succeeded.
    void ConfirmClicked();
    void CancelClicked();
    // Plays the way out after a purchase.
    void CompleteConfirmAnimation();

    bool IsConfirmClicked() const { return confirmClicked; }

protected:
    void OnCreate() override;
    // Plays "AnimOut", which ends in the popup's answer.
    void LeaveWithAnimOut();
    void OnReleasedToPool() override;

private:
    TSR_REFLECTED(ComicSlotPurchase);

    void AnimOutComplete();

    Ref<TSRButton> btnCancel;
    Ref<TSRButton> btnConfirm;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SimpleAnimator> top;
    bool confirmClicked = false;
    Ref<SceneObject> imageSwapTarget;
    Ref<engine::Image> bmImage;
    Ref<SceneObject> topSlotPurchaseRecruit;
    Ref<SceneObject> topSlotPurchaseRoster;
    Ref<engine::Label> confirmButtonButtonStateLabel;
    Ref<engine::Label> confirmButtonButtonStateCurrencyValueLabel;
    Ref<engine::Label> topSlotPurchaseRosterSlotCountLabel;
    Ref<engine::Label> topSlotPurchaseRosterSlotCountShadowLabel;
    Ref<engine::Label> topHeadingTxtLabel;
    Ref<engine::Label> topHeadingTxtLabelShadow;
    Ref<engine::Label> topSlotPurchaseRosterRosterInfoTxtLabel;
    // Keeps a second close from playing the way out again.
    bool closing = false;
};

}  // namespace tsr
