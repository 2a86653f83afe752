#pragma once

#include <cstdint>
#include <string_view>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class PurchasePanel;
class SimpleAnimator;
class TSRButton;

// Sells one health pack or the multi-pack for hero points. Too few hero points open the top-up first; the price is
// confirmed, spent, and only a good spend adds the packs, saves and closes the panel.
class UIPurchasePanel : public GenericWindow<PurchasePanel, UIPurchasePanel> {
public:
    void OnLoad() override;

    void TryBuyHealthPacks(bool bBuyMultiPack);
    void BuyHealthPacks();
    void UpdateCurrencyAmounts();
    // The player record's "CurrencyChanged".
    void CurrencyChanged();

    bool WaitingForCurrencyPurchase() const { return waitForCurrencyPurchase; }
    bool WaitingForConfirm() const { return waitForConfirm; }

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIPurchasePanel);

    struct Pack {
        int64_t price = 0;
        int count = 0;
    };
    Pack PackFor(bool multi) const;
    void AskToConfirm(const Pack& pack);

    bool waitForCurrencyPurchase = false;
    bool waitForConfirm = false;
    bool buyingMultiPack = false;
};

// The panel's view: the two packs with their prices, and the player's balances.
class PurchasePanel : public UIPurchasePanel {
public:
    static constexpr int knHealthPackFrame = 1;
    static constexpr int knCurrencyFrame = 2;
    static constexpr char ksOpenPanelLabel[] = "Open";
    static constexpr char ksClosePanelLabel[] = "Close";

    void OnBindingDown(std::string_view bindingName) override;

    void ShowHealthPackPurchase(std::string_view sHeading, std::string_view sSubHeading,
                                std::string_view sSmallPackName, std::string_view sLargePackName,
                                std::string_view sEnticement, int sSmallPackCost, int sLargePackCost);
    void SetCurrencyAmount(int64_t iOrix, int64_t iHeroPoints, int64_t iCommandPoints);
    void OnBuySingleHealthPack() { BuySingleHealthPack(); }
    void BuySingleHealthPack() { TryBuyHealthPacks(false); }
    void OnBuyMultiHealthPack() { BuyMultiHealthPack(); }
    void BuyMultiHealthPack() { TryBuyHealthPacks(true); }
    void OnDoneClicked() { GoBack(); }
    // Plays "Close" and fires "Done".
    void GoBack();
    void ClosePanel();
    void PurchaseCurrency();

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PurchasePanel);

    Ref<TSRButton> btnDone;
    Ref<TSRButton> singlePack;
    Ref<TSRButton> multiPack;
    Ref<SimpleAnimator> panelArt;
    Ref<SimpleAnimator> dialogueTop;
    Ref<engine::Label> heading;
    Ref<engine::Label> subHeading;
    Ref<engine::Label> singlePackName;
    Ref<engine::Label> multiPackName;
    Ref<engine::Label> enticementText;
    Ref<engine::Label> costLeft;
    Ref<engine::Label> costRight;
    Ref<CurrencyWidget> currencyWidget;
};

// The team screen's count of health packs and the time to the next free one; a press opens the panel.
class BattleTeamHealthPackWidget : public OssaBehaviour {
public:
    void OnPurchaseClicked();

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(BattleTeamHealthPackWidget);

    Ref<TSRButton> btnPurchase;
    Ref<engine::Label> healthPackCount;
    Ref<engine::Label> timeRemaining;
    int maxHealthPacks = 0;  // Read once, when it is made.
};

}  // namespace tsr
