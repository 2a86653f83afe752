/*
 * Declares the two halves of the leaderboard screen and the records that pass between them.
 * UILeaderboardMain decides what to show and reaches the widgets through View(); LeaderboardMain
 * inherits from it, so the view also has the logic's public fields and handlers. Prizes travel as
 * small records: SetPrizeInfo calls ClearPrizeInfo, adds separators, headers and reward tiers in
 * display order, then calls ShowPrizeList and PrizesUpdated.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/leaderboard_types.h"
#include "content/records/player_reward_type.h"
#include "content/records/purchaseable_items.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "screens/alliance/leaderboards/ui_leaderboards_base.h"

namespace tsr::engine {
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class ComicWidgetSmallConfig;
class DynamicScrollingListRecycle;
// Declared ahead because it is a template argument in the base of UILeaderboardMain, the class it
// derives from itself.
class LeaderboardMain;

namespace leaderboards::detail {
// Rank() returns this by value, which a declaration allows with an incomplete type; code that
// defines or calls Rank() needs the full definition.
struct RankPanel;
}

class RewardSpec;

class SimpleAnimator;
class TSRButton;
struct ChangeOptInResult;

// The leaderboard screen: one event's leaderboard or the alliance war's, with its rules, time left, the player's own
// rank, the leaderboard's total score and the prizes. The logic half; its view is `LeaderboardMain`.
class UILeaderboardMain : public UILeaderboardsBase<LeaderboardMain, UILeaderboardMain> {
public:
    // Transition names for UIManager. The first starts the wait for the total score, the second
    // leads to the player, alliance or war score list.
    static constexpr char LeaderboardsMainLoading[] = "LeaderboardsMainLoading";
    static constexpr char LeaderboardsListLoading[] = "LeaderboardsListLoading";

    void OnLoad() override;
    void Update() override;
    void OnReleasedToPool() override;

    void UpdateTotalScore(int64_t total, int64_t target) override;
    void ShowAllianceScores() override;
    void UpdateTimeLeft() override;
    // An empty guid selects the war's prizes when isAvALeaderboard is set. The whole list is
    // rebuilt on each call.
    void SetPrizeInfo(std::string_view leaderboardGuid) override;
    using UILeaderboardsBase::SetLeaderboardInfo;

    void LoadTotalScore();
    // On failure the two numbers are ignored and LoadFailed is triggered.
    void OnTotalScoreReceived(bool success, int64_t total, int64_t target);
    void ShowPlayerScore();
    void ShowAvAOffensiveScore();
    void ShowAvAOperationScore();
    void SwapPrizeView();
    // The tier is zero-based; one outside the board's non-placeholder tiers changes nothing.
    void SwitchTier(int tier);
    void OnJoinAvAEventPressed();
    void OnWithdrawAvAEventPressed();
    void OnHelpCenterButtonPressed();

    // The prizes' order: by tier, then by threshold within one type, else by the type's display priority.
    static bool LeaderboardPrizeComparator(const RewardSpec& a, const RewardSpec& b);
    // The part of the target that the total reaches, 0 to 1; 0 without a target.
    static float CompletionRatio(int64_t total, int64_t target);

    // The choice between the player's and the alliance's prizes. SetPrizeInfo overrides it when
    // one list or both are empty.
    bool displayPlayerRewards = true;
    // At -1 no tier is focused: a board with tiers then shows no prizes, and one without tiers
    // shows them unfiltered.
    int focusedTier = -1;
    // The last countdown text sent to the view, or no value when the next one must be sent
    // regardless. An empty text is a legitimate value, so it cannot serve as that marker.
    std::optional<std::string> timeLeftCache;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UILeaderboardMain);

    void OpenList(LeaderboardListState state, std::string_view guid);
    // Runs from Update when UILeaderboardAllianceChanged is set in GameStateData, and does nothing
    // unless the alliance window is open.
    void HandleAllianceChanged();
    void OnOptInChanged(bool success, const ChangeOptInResult* result, int64_t errorCode);
};

// The leaderboard screen as the player sees it.
class LeaderboardMain : public UILeaderboardMain {
public:
    // The records of the prize list; the list picks an element for each kind.
    struct PrizeHeaderData {
        PlayerRewardType rewardType = PlayerRewardType::Generic;
        bool showScoreTargetAsRaid = false;
        bool currentRewardsAreProgression = false;
    };
    struct TierSeparatorData {
        int tier = 0;
        std::string description;
        bool showTierNumber = false;
    };
    // Named here first because the conversion operator below returns it before it is defined.
    struct LeaderboardRewardTierWithExtraTextData;
    struct LeaderboardRewardTierData {
        // SetPrizeInfo leaves currency comics out when the row also holds other comics; the
        // currencies field then carries them.
        std::vector<std::shared_ptr<ComicWidgetSmallConfig>> rewardTier;
        std::string targetText;
        bool earned = false;
        bool containsCurrency = false;
        bool containsComics = false;
        // Collected from the row's currency comics in id order, with zero amounts removed. Nothing
        // is merged, so two comics that yield the same currency give two entries.
        std::vector<Currency> currencies;
        // False for placement rewards and true for the other types.
        bool currentRewardsAreProgression = false;

        // Being implicit, it lets a plain row initialize the extended record, which SetPrizeInfo
        // does before filling extraText.
        operator LeaderboardRewardTierWithExtraTextData() const;
    };
    // Repeats the plain record's fields in the same order, with extraText in third place. The
    // conversion fills it by position, so a field added or moved here has to be matched there.
    struct LeaderboardRewardTierWithExtraTextData {
        std::vector<std::shared_ptr<ComicWidgetSmallConfig>> rewardTier;
        std::string targetText;
        std::string extraText;
        bool earned = false;
        bool containsCurrency = false;
        bool containsComics = false;
        std::vector<Currency> currencies;
        bool currentRewardsAreProgression = false;
    };

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnBackClicked();

    // What the base asks of the view.
    void SetHasAlliance(bool hasAlliance) override;
    void ShowPlayerScores() override;
    void SetLeaderboardAvailableScores(bool playerScores, bool allianceScores, bool avAScores) override;
    void SetLeaderboardInfo(std::string_view name, std::string_view description, std::string_view header,
                            std::string_view subheader, std::string_view type, bool displayPrizeViewSwapButton,
                            bool expiredLeaderboard) override;
    using UILeaderboardsBase::SetLeaderboardInfo;

    // The own rank, from the events manager's leaderboard widget.
    void SetLeaderboardRankLoading();
    void SetLeaderboardRank(std::string_view ranking, std::string_view rating, std::string_view wins, bool useWins);
    void SetLeaderboardRankFailed();

    // The text is empty when there is no time to count. eventStarted is true only when no start
    // lies ahead and an end time is set.
    void SetTimeLeft(std::string_view text, bool scoresVisible, bool eventStarted);
    // The ratio comes from CompletionRatio, so 0.25 means a quarter of the target.
    void SetTotalScore(int64_t target, float ratio);
    void SetShowRules(bool rules);
    void OnJoinAllianceClicked();
    void RefreshOptInDisplay();

    // The prize list.
    void ClearPrizeInfo();
    void ResetScrollerState();
    void RefreshScrollers();
    // swapPossible is true when both the player and the alliance list hold prizes, and showTiers
    // when the board has tier records.
    void SetDisplayPrizeSwapButton(bool swapPossible, bool showingPlayer, bool showTiers);
    void AddRewardsHeader(PlayerRewardType type, bool showScoreTargetAsRaid);
    // The description is empty for a tier without a record, and showTierNumber is false when the
    // source has no tier records, as with the war.
    void AddTierSeparator(int tier, std::string_view description, bool showTierNumber);
    void AddRewardTier(const LeaderboardRewardTierData& data);
    // Takes rows with an additional reward text. The plain record converts to this type too, but
    // overload resolution prefers the exact match above for it.
    void AddRewardTier(const LeaderboardRewardTierWithExtraTextData& data);
    std::string GetLastBackgroundFrameUsed();
    static std::string GetLeaderboardFrame(bool only, bool player);
    void UpdateTierScroller(int tier, int tierCount);
    // Called at the end of SetPrizeInfo, also when no prize source was found; tierCount is then 0.
    void PrizesUpdated(int tier, int tierCount);
    void DirectionalScrollToTier(int step, std::string_view direction);
    void OnScrollToNextTier();
    void OnScrollToPrevTier();
    void OnTierScrolledOut();
    void ResumeScroll();
    void OnTierScrollComplete();
    void OnSwapPrizeViewClicked();
    // SetPrizeInfo hides the list before clearing it and shows it after the last row is added.
    void ShowPrizeList(bool shown);
    // What the prize list holds, in order: each a record above.
    const std::vector<Arg>& PrizeItems() const { return prizeItems; }

    bool showingRules = false;
    bool hasAlliance = false;
    int64_t targetScore = 0;
    bool showPrizeViewSwapButton = false;
    bool showingPlayerPrizes = true;
    std::string leaderboardType;
    int scrolledTier = 0;
    int tiers = 0;
    std::string scrollDirection;
    std::string lastBackgroundFrameUsed;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(LeaderboardMain);

    leaderboards::detail::RankPanel Rank() const;

    void BindPrizeElement(SceneObject& element, const Arg& item);
    void SetScoreButtonsInteractable(bool interactable);

    std::vector<Arg> prizeItems;
    std::string timeLeftText;

    Ref<TSRButton> btnBack;
    Ref<TSRButton> btnMgrRules, btnMgrRulesWide;
    Ref<TSRButton> btnMgrPrizes, btnMgrPrizesWide;
    Ref<TSRButton> btnMgrPlayerScores, btnMgrPlayerScoresBoth, btnMgrPlayerScoresWide, btnMgrPlayerScoresBothWide;
    Ref<TSRButton> btnMgrAllianceScores, btnMgrAllianceScoresBoth, btnMgrAllianceScoresWide,
        btnMgrAllianceScoresBothWide;
    Ref<TSRButton> btnMgrAvAOffensiveScores, btnMgrAvAOffensiveScoresWide;
    Ref<TSRButton> btnMgrAvAOperationScores, btnMgrAvAOperationScoresWide;
    Ref<TSRButton> btnSwapPrizeView;
    // These two are registered as optional, unlike the buttons above.
    Ref<TSRButton> btnPrevTier, btnNextTier;

    Ref<engine::Label> leaderboardHeaderTitleHeader;
    Ref<engine::Label> leaderboardHeaderSubHeadingSubheading;
    Ref<engine::Label> leadeboardHeaderHeadingHeading;
    Ref<SceneObject> detailsBodyTxt;
    Ref<engine::Label> detailsBodyTxtDeatils;
    Ref<engine::Image> resourceIcon;
    Ref<SceneObject> pvpRanking;
    Ref<engine::Label> pvpRankingPVPRatingNumber;
    Ref<engine::Label> pvpScorePVPRatingNumber;
    Ref<engine::Label> winCountWinRatingNumber;
    Ref<SceneObject> timeLeft;
    Ref<engine::Label> timeLeftTimeLeftLabel;
    Ref<engine::Label> timeLeftTimeLeftCounterTimeLeft;
    Ref<SceneObject> totalScore;
    Ref<engine::Label> totalScoreScorePercentCompletePercentComplete;
    Ref<SceneObject> textFadeUpper, textFadeLower, bubble, leaderboardHeader, AvARulesPanel;
    Ref<SceneObject> prizeViewButton, backgroundPlayer, backgroundAlliance;
    Ref<SimpleAnimator> navigationBar, navigationBarH;
    Ref<SimpleAnimator> prizesContainer;  // "Open", "OutRtoL", "OutLtoR", "InRtoL", "InLtoR"
    Ref<SimpleAnimator> leaderboardAwards;
    Ref<SimpleAnimator> leaderboardAwardsTitle;
    Ref<SimpleAnimator> prizeViewButtonButtonState;
    Ref<SimpleAnimator> prizesScrollArea;
    Ref<engine::Label> leaderboardAwardsTierSelectTierLabelLabel;
    Ref<DynamicScrollingListRecycle> dynamicScrollingList;
    Ref<engine::ScrollView> scrollContentsScroller;
    Ref<SceneObject> prizeHeaderTemplate, tierSeparatorTemplate, rewardTierTemplate, rewardTierExtraTextTemplate;
    Ref<SceneObject> OptInDisplayPortrait, OptInDisplayLandscape;  // Either may be absent.
};

}  // namespace tsr
