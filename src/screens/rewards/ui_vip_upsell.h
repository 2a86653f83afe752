/*
 * Splits the VIP advertisement in two: UIVipUpsell chooses the rewards and keeps the countdown,
 * while VipUpsell derives from it, owns the controls and draws what it is given. The logic reaches
 * the view through View(), whose setters must be called after the view's own OnLoad has reset it.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/window_templates/ui_vip_base.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;
class VipUpsell;

// A short advertisement of VIP that leads to the purchase window.
class UIVipUpsell : public UIVipBase<VipUpsell, UIVipUpsell> {
public:
    void OnLoad() override;
    void UpdateTimers() override;
    void ShowInitialRewardTokenDropTable();
    void ShowBonusCostumeInfo();
    void OnInfo(std::string_view comicId);

private:
    TSR_REFLECTED(UIVipUpsell);
};

// The upsell as the player sees it. Its flags and counter hold for one opening.
class VipUpsell : public UIVipUpsell {
public:
    // SetFeaturedDailyReward drops whatever comes after this many.
    static constexpr int kcMaxFeaturedDailyRewardCount = 5;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetInitialReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    void SetFeaturedDailyReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    // Call it after the last SetFeaturedDailyReward: it shows the group for the count reached by
    // then.
    void OnLoadComplete();
    void SetCostumeTexture(const SpriteReference& sprite);
    void ShowRewardStreakBonusOffer() override;
    void OnRewardStreakBonusOfferExpired() override;
    void AddStreakReward(std::shared_ptr<ComicWidgetSmallConfig> config) override;
    void StartAnimOut(std::string_view target);
    void OnDismiss();
    void OnContinue();
    void SetStreakRewardLabel(std::string_view text);

    int FeaturedDailyRewardCount() const { return featuredDailyRewardCount; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(VipUpsell);

    void OnAnimOutEvent();

    Ref<TSRButton> btnHighlightedCoverLegendary;
    Ref<TSRButton> btnHighlightedCostumeCover;
    Ref<TSRButton> btnDismiss;
    Ref<TSRButton> btnContinue;
    Ref<ComicCoverWidget> highlightedCover;
    Ref<SimpleAnimator> featuredDailyRewards;
    // Filled from index 1 on, in step with the counter.
    std::vector<Ref<ComicCoverWidget>> featuredDailyRewardWidgets;
    Ref<SceneObject> streakRewardInfo;
    Ref<SimpleAnimator> content;
    // Raised by the first of OnDismiss and OnContinue; the other then does nothing.
    bool animOutInProgress = false;
    Ref<SimpleAnimator> top;
    Ref<engine::Image> bmpCostumeCoverImage;
    int featuredDailyRewardCount = 0;
    Ref<engine::Label> streakRewardLabel;
    // Emptied at each opening, so a cover from an earlier one cannot stand first.
    std::vector<ComicCoverWidget::Configuration> streakRewardConfigs;
    Ref<ComicCoverWidget> streakRewardInfoComic;
    // The transition to trigger, held from StartAnimOut until OnAnimOutEvent.
    std::string animOutTarget;
};

}  // namespace tsr
