#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_templates/ui_vip_base.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class DynamicScrollingListRecycle;
class SimpleAnimator;
class TSRButton;
class VipPopup;

// One element of a list of VIP reward comics.
class VipRewardCoverHolderMC : public OssaBehaviour {
public:
    Ref<SimpleAnimator> animator;
    Ref<ComicCoverWidget> cover;

private:
    TSR_REFLECTED(VipRewardCoverHolderMC);
};

// The daily VIP reward: the player claims one comic a play day here, learns that the period is over, renews, and sees
// the streak bonus while it runs. It reads the VIP state of the player's record and asks the record to claim.
class UIVipPopup : public UIVipBase<VipPopup, UIVipPopup> {
public:
    // Fires the transition when a reward waits, or when the period has ended and the player has not been told; true
    // when it fired.
    static bool ShowIfReady(std::string_view sShowTransition);

    void OnLoad() override;
    void OnReleasedToPool() override;
    void UpdateTimers() override;

    void ContinueClicked();
    void RenewClicked();
    void ClaimReward();
    void DismissClicked();
    void OnInfo(std::string_view sComicId);

private:
    TSR_REFLECTED(UIVipPopup);
};

// The popup as the player sees it. Its flags hold for one opening: each load starts them afresh.
class VipPopup : public UIVipPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void AddStreakReward(std::shared_ptr<ComicWidgetSmallConfig> config) override;
    void InitializeScroller() override;
    void AddRewardComic(std::shared_ptr<ComicWidgetSmallConfig> config) override;
    // Brings that row of the period's rewards to the start of the list's window.
    void ScrollRewardsTo(int index);
    void OnRewardStreakBonusOfferExpired() override;
    void ShowRewardStreakBonusOffer() override;

    // The opening states.
    void SetClaimed();
    void SetFirstPurchase();
    void ClaimedAllRewards();
    void SetExpired();

    void SetRewardCountdownMessage(std::string_view countdownText, std::string_view dayText);
    void SetRewardStreakBonusOfferTimeString(std::string_view text);
    void SetHighlightedComicInfo(std::shared_ptr<ComicWidgetSmallConfig> config);
    void ComicSelected(ComicCoverWidget* coverWidget);
    // An empty transition means "Back".
    void StartAnimOut(std::string_view transition);
    void OnContinue();
    void OnDismiss();

    bool Expired() const { return expired; }
    bool StreakBonus() const { return streakBonus; }
    bool ClaimedAll() const { return claimedAll; }
    const std::string& FrameSuffix() const { return frameSuffix; }
    const std::vector<ComicCoverWidget::Configuration>& StreakRewardConfigs() const { return streakRewardConfigs; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(VipPopup);

    void SetRewardElement(SceneObject& view, const Arg& item);
    void PlayFrame(std::string_view suffix);
    void OnAnimOutEvent();

    Ref<TSRButton> btnContinue;
    bool expired = false;
    bool streakBonus = false;
    Ref<TSRButton> btnDismiss;
    bool claimedAll = false;
    std::string frameSuffix;
    Ref<SimpleAnimator> vipPopup;
    Ref<engine::Label> btnContinueText;
    Ref<engine::Label> vipPopupHeaderLabel;
    Ref<ComicCoverWidget> highlightedCover;
    Ref<engine::Label> streakRewardLabelText;
    Ref<SceneObject> streakRewardLabel;
    Ref<engine::Label> streakRewardHeaderLabel;
    Ref<engine::Label> streakRewardSubheaderLabel;
    Ref<SceneObject> streakRewardHeader;
    Ref<SceneObject> streakRewardSubheader;
    std::vector<ComicCoverWidget::Configuration> streakRewardConfigs;
    Ref<ComicCoverWidget> streakRewardComic;
    Ref<SceneObject> streakReward;
    Ref<VipRewardCoverHolderMC> vipRewardCoverHolderMcTemplate;
    Ref<DynamicScrollingListRecycle> rewardContainer;
    Ref<engine::Label> nextRewardCounter;
    Ref<engine::Label> dayCounter;
    Delegate<void(std::string_view)> comicSelectedCallback;
    std::string pendingTransition;
    // Set once a control has begun the popup's leaving: it leaves once per opening.
    bool leaving = false;
};

}  // namespace tsr
