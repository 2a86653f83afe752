#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/generic_window.h"
#include "app/widgets/lists/scrollable_element.h"
#include "core/events/event_dispatcher.h"
#include "core/ids/file_path.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class SeasonPassBaseData;
class DynamicScrollingListRecycle;
class SeasonPass;
class SimpleAnimator;
class TSRButton;

// One tier row's data.
struct SeasonPassTierData {
    static constexpr char kNoReward[] = "None";

    int tier = 0;  // From 1.
    std::string freeRewardID = kNoReward;
    int64_t freeRewardAmount = 0;
    std::string premiumRewardID = kNoReward;
    int64_t premiumRewardAmount = 0;
    bool unlocked = false;
    // The first tier that the player has yet to reach.
    bool active = false;
    int64_t currentXP = 0;
    int neededXP = 0;
    bool freeClaimed = false;
    bool premiumClaimed = false;
    // The first of the repeating tiers.
    bool showRepeatIcon = false;

    // Reached, with a reward on the free side, or on the premium side of a premium pass, still to claim.
    bool WaitsToBeClaimed(bool premium) const { return unlocked && (!freeClaimed || (!premiumClaimed && premium)); }
};

// One tier of the season pass: the free and the premium reward with their claim buttons, and the progress on the tier
// in progress.
class SeasonPassTierItem : public OssaBehaviour {
public:
    void SetData(const SeasonPassTierData& tierData) { data = tierData; }
    void SetClaimClickedCallback(Delegate<void(int, bool)> callback) { onClaimClickedCallback = std::move(callback); }
    void SetComicInfoClickedCallback(Delegate<void(std::string_view)> callback) {
        onInfoClickedCallback = std::move(callback);
    }
    void SetPremium(bool premium) { isPremium = premium; }

    void UpdateVisuals();
    void OnClaimFree();
    void OnClaimPremium();
    void ComicSelected(ComicCoverWidget* cover);
    void OnFreeComicSelected();
    void OnPremiumComicSelected();

    const SeasonPassTierData& Data() const { return data; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SeasonPassTierItem);

    void DrawSide(bool premium);

    Ref<engine::Label> freeItemAmount;
    Ref<ComicCoverWidget> freeItemCover;
    Ref<engine::Image> imgFreeItemCover;
    Ref<SimpleAnimator> claimFreeButton;
    Ref<TSRButton> btnClaimFreeButton;
    Ref<SimpleAnimator> freeItemBG;
    Ref<engine::Label> txtClaimFree;
    Ref<SimpleAnimator> tierLabel;
    Ref<engine::Label> txtTier;
    Ref<SceneObject> repeatableIcon;
    Ref<engine::Label> txtPremiumItemAmount;
    Ref<ComicCoverWidget> premiumItemCover;
    Ref<engine::Image> imgPremiumItemCover;
    Ref<SimpleAnimator> claimPremiumButton;
    Ref<TSRButton> btnClaimPremiumButton;
    Ref<SimpleAnimator> premiumItemBG;
    Ref<engine::Label> txtClaimPremium;
    Ref<SceneObject> tierProgress;
    Ref<SimpleAnimator> progressFill;
    Ref<engine::Label> txtProgress;
    Delegate<void(int, bool)> onClaimClickedCallback;
    Delegate<void(std::string_view)> onInfoClickedCallback;
    SeasonPassTierData data;
    bool isPremium = false;
    Ref<SimpleAnimator> thisAnimator;
};

// The season pass: the active pass's tiers with their rewards, the progress toward the tier in progress, the time left,
// the premium unlock for hero points and a claim-all button. The player's record claims and unlocks.
class UISeasonPass : public GenericWindow<SeasonPass, UISeasonPass> {
public:
    static constexpr char kPremiumPurchaseSource[] = "season_pass_premium";

    void RefreshData(bool resetScroller);
    void ClaimReward(int tierIndex, bool premium);
    void ClaimAllRewards();
    void UnlockPremium();
    void ConfirmUnlockPremium();
    void DoUnlockPremium();
    // What a reward shows as its amount: a currency comic's first sale currency, else 1.
    static int64_t GetRewardAmount(std::string_view rewardId);
    void TryShowPreviewForPurchasableComic(std::string_view comicId);

    int premiumUnlockCost = 1800;
    bool waitingOnCurrencyPurchaseForPremiumUnlock = false;
    bool waitForConfirmationForPremiumUnlock = false;
    // The season whose premium the player asked for: a season that has ended meanwhile sells none of the next.
    std::string premiumSeason;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UISeasonPass);

    Routine ShowClaimOnceSaved(int amount, bool resetScroller);
    const SeasonPassBaseData* PremiumSeasonRunning() const;
};

// The season pass as the player sees it.
class SeasonPass : public UISeasonPass {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view binding) override;

    void SetSeasonPassData(DateTime expirationDate, int premiumHpCost, int premiumHpReward, bool premiumUnlocked,
                           FilePath headerArt, FilePath premiumHeaderArt);
    void SetPremium(bool premium);
    void AddTierData(int index, int tier, std::string_view freeRewardID, int64_t freeRewardAmount,
                     std::string_view premiumRewardID, int64_t premiumRewardAmount, bool unlocked, bool active,
                     int64_t currentXP, int neededXP, bool freeClaimed, bool premiumClaimed, bool showRepeatIcon,
                     bool resetScroller);
    void NotifyAllTierDataSent(bool resetScroller);
    void ClearTierList();
    Routine DelayScroll(int index);
    void TryScrollToIndex(int index);
    static Vec2 AnchoredToWorldPosition(const Transform& rect);

    void OnClaimClicked(int tier, bool premium);
    void OnComicInfoClicked(std::string_view comicId);
    void PlayClaimVFX(int amount);
    void ClaimVFXStarted();
    void ClaimVFXEnded();
    // Once the claim's burst has played, the prize window shows the rewards that wait.
    void ShowPrizesAfterBurst() { prizeWindowDue = true; }
    void OnClaimAllClicked();
    void OnUnlockPremiumClicked();
    void OnPremiumUnlocked();
    void OnDoneClicked();
    void DoneClicked();
    void AnimOutComplete();
    void OnTimedRefresh(EventArgs arguments = {});
    // Whether a season runs, which shows its banner and its premium unlock; without one, when the next comes.
    void ShowSeason(const SeasonPassBaseData* pass);

    bool IsPremium() const { return isPremium; }
    bool HasAvailableClaim() const { return hasAvailableClaim; }
    bool ClaimVFXPlaying() const { return claimVFXPlaying; }
    DynamicScrollingListRecycle& TiersList() const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(SeasonPass);

    void SetTierElement(SceneObject& view, const Arg& item);
    void OpenDuePrizeWindow();

    Ref<SceneObject> popupContent;
    Ref<SimpleAnimator> panelArt;
    Ref<SceneObject> timeRemaining;
    Ref<engine::Label> txtTimeRemaining;
    Ref<SimpleAnimator> title;
    Ref<SceneObject> earnBanner;
    Ref<engine::Label> txtEarnBanner;
    Ref<SimpleAnimator> premiumButtonContent;
    Ref<engine::Label> txtPremiumUnlocked;
    Ref<SceneObject> unlockPremiumButton;
    Ref<TSRButton> btnUnlockPremiumButton;
    Ref<engine::Label> txtUnlockPremium;
    Ref<engine::Label> txtUnlockCost;
    Ref<SimpleAnimator> sparkleVFX;
    Ref<SceneObject> freeButtonContent;
    Ref<engine::Label> txtFreeRewards;
    Ref<SceneObject> dismissButton;
    Ref<TSRButton> btnDismiss;
    Ref<engine::Image> seasonPassHeader;
    Ref<SimpleAnimator> headerButtonBG;
    Ref<SimpleAnimator> claimAllButton;
    Ref<TSRButton> btnClaimAllButton;
    Ref<engine::Label> txtClaimAll;
    Ref<SceneObject> scrollMask;
    Ref<SceneObject> slidingPanel;
    Ref<engine::ScrollView> allScrollArea;
    Ref<SimpleAnimator> claimVFX;
    Ref<engine::Label> txtClaimVFXLabel;
    Ref<DynamicScrollingListRecycle> tiersList;
    Ref<SimpleAnimator> progressDivider;
    DateTime expirationDate;
    FilePath seasonPassHeaderFilePath;
    FilePath seasonPassHeaderFilePathPremium;
    bool isPremium = false;
    std::string localizedTimeRemaining;
    std::string localizedTimeToNextSeason;
    bool seasonRunning = false;
    std::string shownSeason;
    std::optional<DateTime> nextSeasonStart;
    float secondsSinceTimedRefresh = 0;
    bool hasAvailableClaim = false;
    int lastPremiumStatus = -1;
    bool claimVFXPlaying = false;
    bool prizeWindowDue = false;
    Ref<SimpleAnimator> top;
    Ref<SeasonPassTierItem> spawnedTierItemTemplate;
};

}  // namespace tsr
