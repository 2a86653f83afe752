#pragma once

#include <memory>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
class Slider;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class CoverSwap;
class SimpleAnimator;
class TSRButton;

// Exchanges covers waiting in the rewards cache for covers of another hero of the same rarity, for hero points a
// cover. The destination is picked on the roster in its cover-swap mode; the spend goes through the store, with the
// top-up when the player is short, and then through a confirmation.
class UICoverSwap : public GenericWindow<CoverSwap, UICoverSwap> {
public:
    void OnLoad() override;

    // Reads the source, the destination and the amount from `GameStateData` into the view.
    void RefreshData();
    // Sends the player to the roster to pick the destination.
    void OnSelectDestination();
    void OnPurchaseClicked(int amount);
    // Asks the player to confirm what the purchase costs.
    void ConfirmCoverSwap();
    void DoCoverSwap();

    bool pendingComicSelection() const { return pendingComicSelection_; }

    int pendingSwapAmount = 0;
    int pendingTotalCost = 0;
    bool waitingOnCurrencyPurchaseForCoverSwap = false;
    bool waitForConfirmationForCoverSwap = false;
    int costPerCover = 0;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UICoverSwap);

    bool pendingComicSelection_ = false;
};

// The cover swap popup's view: the two covers, the amount with its slider and steps, and the price.
class CoverSwap : public UICoverSwap {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetData(std::shared_ptr<ComicWidgetSmallConfig> source, int hpPerCover, int max, bool usePCHelp);
    void SetSelectedComic(std::shared_ptr<ComicWidgetSmallConfig> destination);
    void ClearSelectedComic();
    void SetCurrentAmount(int amount);
    void UpdateAmountDisplay();

    void OnDoneClicked();
    void OnClickedHelp();
    void OnDestComicClicked();
    void OnMinusOneClicked();
    void OnPlusOneClicked();
    void OnPurchaseClicked();
    void OnAmountChanged(float value);

    int maxAmount = 0;
    int currentAmount = 0;
    bool usePCHelpURL = false;
    int hpCostPerCover = 0;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CoverSwap);

    void AnimOutDone();

    // Keeps a second close from playing the way out again.
    bool closing = false;
    Ref<SceneObject> popupContent;
    Ref<engine::Label> txtHeading;
    Ref<ComicCoverWidget> ccSourceComic;
    Ref<ComicCoverWidget> ccDestComic;
    Ref<SceneObject> destComic;
    Ref<SceneObject> noComic;
    Ref<TSRButton> btnDestComic;
    Ref<engine::Label> txtAmountLabel;
    Ref<SceneObject> minusOneButton;
    Ref<engine::Label> txtMinusOneLabel;
    Ref<TSRButton> btnMinusOne;
    Ref<engine::Slider> sliderAmount;
    Ref<SceneObject> plusOneButton;
    Ref<engine::Label> txtPlusOneLabel;
    Ref<TSRButton> btnPlusOne;
    Ref<SceneObject> dismissButton;
    Ref<TSRButton> btnDismiss;
    Ref<SceneObject> helpButton;
    Ref<TSRButton> btnHelp;
    Ref<SceneObject> purchaseButton;
    Ref<SimpleAnimator> purchaseButtonLabel;
    Ref<engine::Label> purchaseButtonCurrencyLabel;
    Ref<engine::Label> txtPurchaseButtonLabel;
    Ref<TSRButton> btnPurchase;
    Ref<SimpleAnimator> top;
};

}  // namespace tsr
