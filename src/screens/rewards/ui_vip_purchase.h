#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_templates/ui_vip_base.h"
#include "screens/comics/comic_cover_widget.h"
#include "store/store_bundle.h"
#include "store/transaction_result_callback.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class DynamicScrollingListRecycle;
class SimpleAnimator;
class TSRButton;
class VipPurchase;
class VipRewardCoverHolderMC;

// Sells VIP: the store's VIP offer with its price, the period's reward comics, the initial rewards and the streak offer
// while it runs. A free VIP period that the player owns already is started here without the store.
class UIVipPurchase : public UIVipBase<VipPurchase, UIVipPurchase>, public IVipPurchaseListener {
public:
    static constexpr char kStorefrontId[] = "VIP";

    // Readies the comic information for the comic just queued, so that the screen the next trigger reaches can show
    // it. False when no comic waits.
    static bool PrepareBattleEndForRewards();

    void OnLoad() override;
    void OnReleasedToPool() override;
    void UpdateTimers() override;

    void RefreshOffers();
    void RedrawSlot();
    void UpdatePlayerCurrency();
    void JoinClicked() { DoIap(); }
    void DoIap();
    void OnPurchasedVipMode();
    void OnPurchaseVipComplete(EPurchaseResult result) override;
#if TSR_DEVELOPER
    void CheatCompletePurchase();
#endif
    void ShowInitialRewardTokenDropTable();
    void ShowBonusCostumeInfo();
    void OnInfo(std::string_view comicId);

    const std::optional<StoreBundle::Snapshot>& VipOfferSnapshot() const { return vipOfferSnapshot; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(UIVipPurchase);

    std::optional<StoreBundle::Snapshot> vipOfferSnapshot;
};

// The purchase window as the player sees it. Its flags hold for one opening.
class VipPurchase : public UIVipPurchase {
public:
    static constexpr char ksStreakFrameSuffix[] = "_Streak";

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetVipBuyButtonLabel(std::string_view price);
    void SetVipHeaderLabel(std::string_view header, std::string_view subHeader);
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void SetRewardStreakBonusOfferTimeString(std::string_view text);
    void SetCostumeTexture(const SpriteReference& sprite);
    void HasFreeVIPPurchase();
    void SetHighlightedComicInfo(std::shared_ptr<ComicWidgetSmallConfig> config);
    void AddRewardComic(std::shared_ptr<ComicWidgetSmallConfig> config) override;
    void InitializeScroller() override {}
    void AddStreakReward(std::shared_ptr<ComicWidgetSmallConfig> config) override;
    void ShowRewardStreakBonusOffer() override;
    void OnRewardStreakBonusOfferExpired() override;
    void ComicSelected(ComicCoverWidget* cover);
    void OnJoin();
    void OnBackClicked();
    // "AspectRatio9x16" in portrait, else "AspectRatio16x9".
    static std::string AspectRatio();

    const std::string& PriceCaption() const;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(VipPurchase);

    void SetRewardElement(SceneObject& view, const Arg& item);

    Ref<ComicCoverWidget> highlightedCover;
    Ref<TSRButton> btnHighlightedCoverLegendary;
    Ref<TSRButton> btnJoin;
    Ref<SceneObject> alreadyVipGroup;
    Ref<engine::Label> priceLabel;
    Ref<engine::Label> headerLabel;
    Ref<engine::Label> subHeaderLabel;
    Ref<TSRButton> btnBack;
    Ref<SceneObject> streakRewardInfo;
    Ref<SceneObject> streakRewardLabel;
    Ref<engine::Label> streakRewardTextLabel;
    bool hasHighlightedComic = false;
    Ref<VipRewardCoverHolderMC> vipRewardCoverHolderMCTemplate;
    Ref<DynamicScrollingListRecycle> rewardContainer;
    Ref<CurrencyWidget> currencyWidget;
    std::vector<ComicCoverWidget::Configuration> streakRewardConfigs;
    Ref<ComicCoverWidget> streakRewardInfoComic;
    Ref<SimpleAnimator> vipPurchase;
    Ref<TSRButton> btnHighlightedCostumeCover;
    Ref<engine::Image> bmpCostumeCoverImage;
};

}  // namespace tsr
