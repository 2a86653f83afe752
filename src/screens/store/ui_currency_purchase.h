#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/ui/auto_game_test.h"
#include "screens/store/store_front.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyPurchase;
class CurrencyWidget;
class SimpleAnimator;
class TSRButton;

// The store page of currency packs: the walls of "CurrencyStore", the player's balances and the banner of the bonus
// offer that follows a purchase.
class UICurrencyPurchase : public StoreFront<CurrencyPurchase, UICurrencyPurchase> {
public:
    static constexpr char kStorefrontId[] = "CurrencyStore";
    static constexpr char kAnalyticsPurchasedFrom[] = "iap_walls";
    // Opens the thanks for a pack bought in game currency, as "IAP_Success" does for real money.
    static constexpr char kInGameCurrencyPurchaseSuccess[] = "InGameCurrencyPurchase_Success";

    void OnLoad() override;
    void Update() override;
    std::string storefrontId() const override { return kStorefrontId; }
    // After a real-money purchase from a wall: rebuilds every wall and tells the result.
    void OnPurchaseTransactionComplete(EPurchaseResult eResult) override;
    // After a purchase in game currency from a wall: the base's refresh, and the thanks for what it gave.
    void OnInGameCurrencyPurchaseComplete(bool bPurchaseSuccessful) override;

    // Shows the banner again only when its state changed.
    void UpdateMonetizerBonusRewardsBanner();
    // Lists what the last pack bought with real money gave, for the thanks that follow its purchase here or in the
    // top-up.
    static void PreparePurchaseSummary();
    // Opens the thanks for a pack bought in game currency here or in the top-up, with what its wall item kept of
    // what it gave; nothing when it gave no currency.
    static void ThankForInGameCurrencyPurchase();

    bool CachedBonusRewardsFeatureEnabled() const { return cachedBonusRewardsFeatureEnabled; }
    bool CachedBonusRewardsActive() const { return cachedBonusRewardsActive; }

protected:
    void OnDestroy() override;

private:
    TSR_REFLECTED(UICurrencyPurchase);

    bool cachedBonusRewardsFeatureEnabled = false;
    bool cachedBonusRewardsActive = false;
};

// The currency store as the player sees it; the automated play-tester drives it too.
class CurrencyPurchase : public UICurrencyPurchase, public IAutoGameTestController {
public:
    // How long the play-tester stays before it backs out.
    static constexpr float TIME_BEFORE_EXIT = 5.0f;

    void OnBindingDown(std::string_view bindingName) override;
    void OnLoad() override;
    void OnAllStoreWallsPopulated() override;
    void ClearAllWalls() override;

    void GoBack();
    void OnClickedMonetizerBonusHelp();
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void SetMonetizerBonusRewardsBannerState(bool featureEnabled, bool active, const std::string& helpURL);
    void SwapToLandScape();
    void SwapToPortrait();

    const AutoGameTestRecordData& AutoGameTestRecordingData() const override;
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override;
    Routine AutoGameTestLoop() override;
    // Built on the first request and kept.
    const Weights& GetMenuWeightingDictionary();

    const std::string& BonusRewardsHelpURL() const { return bonusRewardsHelpURL; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CurrencyPurchase);

    void ResetView();

    std::unique_ptr<AutoGameTestRecordData_Empty> _recordData;
    std::optional<Weights> _cachedWeightingItems;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SimpleAnimator> bonusRewardsBanner;
    std::string bonusRewardsHelpURL;
    Ref<engine::Label> bonusRewardsBannerHeading;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> btnMonetizerBonusHelp;
    Ref<engine::Label> currencyPurchaseTitleHeading;
    Ref<SimpleAnimator> scrollerContainer;
};

}  // namespace tsr
