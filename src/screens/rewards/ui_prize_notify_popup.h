/*
 * Splits the prize window into two layers of one object: a logic class that holds the reward on
 * show and the claim state, and a view derived from it that holds the scene references, rows and
 * buttons. Because the view inherits the logic, its button handlers can reach the claim methods
 * and the protected state directly. A claim's answer comes back through static callbacks that
 * belong to no window, since the one that sent it may have closed by then. The view returns to a
 * pool instead of being built anew each time, so whatever one showing leaves in the fields is
 * still there for the next unless it is reset by hand.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"
#include "rewards/player_reward.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class AllianceMember;
class AllianceMemberListEntry;
class ComicBaseData;
class ComicCoverWidget;
class ComicWidgetSmallConfig;
// Must be declared before UIPrizeNotifyPopup, which names its own derived class as a template
// argument of GenericWindow. The type is still incomplete at that point, so nothing in the base's
// declaration may need its size or members.
class PrizeNotifyPopup;
class ReRecycleScrollingList;
class ScrollableElement;
class SimpleAnimator;
class TSRButton;
class UIState;
// An opaque declaration is enough to pass the enum by value, because a scoped enum has int as its
// underlying type by default. The full definition has to keep that type, or the two declarations
// conflict.
enum class AllianceRole;

// The prize window: every reward that waits in the events manager's queue is shown and claimed here, one after the
// other, as are the daily reward's progression and the summary of what a purchase gave. "PrizeNotification" opens it
// and "Done" leaves it.
class UIPrizeNotifyPopup : public GenericWindow<PrizeNotifyPopup, UIPrizeNotifyPopup> {
public:
    static constexpr char kRandomRewardID[] = "Unknown";
    static constexpr char ksDone[] = "Done";
    static constexpr char coverImageSymbol[] = "PrizeNotifyPopup_ComicCover";
    // The strings here are localization keys, not text for the player: they have to be looked up
    // before display, and renaming one means renaming its entry in the localization data as well.
    static constexpr char ksGiftClaimAllFriendGiftsHeadingLocalizedString[] =
        "UI_PrizeNotifyPopup_ClaimAllFriendGifts_Header";
    static constexpr char ksGiftClaimAllFriendGiftsSubheadingLocalizedString[] =
        "UI_PrizeNotifyPopup_ClaimAllFriendGifts_Subheader";
    static constexpr char ksPickOneSubheadingLocalizedString[] = "Dialogue_EmptyString";

    // A grouped list of rewards, as the events manager holds it.
    using RewardList = std::vector<std::shared_ptr<PlayerReward>>;

    void OnLoad() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    // --- What to show.
    void SetRewardInfoForPendingReward();
    void SetRewardInfo();
    void SetSingleRewardInfo();

    // --- Claim-all listings.
    void SetBulkClaimAllRewardsInfo();
    // The list is const but its elements are shared pointers to mutable rewards. The builder can't
    // add, drop or reorder entries, yet a change made through an element would reach every other
    // holder of that reward.
    int SetBulkClaimAllRewardsInfoForFriendGifts(const RewardList& rewards);
    // Unlike the other listing builders, this one takes the list by non-const reference, so the
    // caller's own list may come back in another order or with other contents. Pass a copy where
    // the original order still matters.
    int SetBulkClaimAllRewardsInfoForEventRewards(RewardList& rewards);
    int SetBulkClaimAllRewardsInfoForRetroactiveChampionRewards(const RewardList& rewards);
    int SetBulkClaimAllRewardsInfoForSeasonPassRewards(const RewardList& rewards);
    int SetBulkRewardsInfoForRewardSummary(const RewardList& rewards);
    // The pointers in the result are plain and own nothing, so they are valid only as long as the
    // comic data they point to. The result is a vector and not a map, so its order is meaningful
    // and nothing in the type rules out the same comic appearing twice.
    static std::vector<std::pair<const ComicBaseData*, int>> GetComicBaseDatas(const RewardList& rewards);
    static std::string GetRewardCategoryName(PlayerRewardType type, const std::vector<std::string>& displayFlags);
    void SetPickRewardsInfo(const PlayerReward& pick);
    void OnPickRewardClicked(int index);
    void OnGroupedRewardsComicInfoClicked(std::string_view comicId);
    // Orders an event listing: by leaderboard, then by each type's display priority, then by round (negative rounds
    // first) and threshold.
    static bool ClaimAllEventRewardSorter(const PlayerReward& a, const PlayerReward& b);

    // --- The daily reward.
    void SetDailyRewardsInfo(int dayAwarded, std::shared_ptr<ComicWidgetSmallConfig> config, bool isChoice);
    // Takes references where rewards and members are often held by pointer, so a sort over
    // pointers needs a small wrapper that dereferences them and must not meet a null. As with any
    // sort predicate, it has to return false for two equal elements, or the sort's behaviour is
    // undefined.
    static bool SortByLastPlayedTime(const AllianceMember& a, const AllianceMember& b);

    // --- Claiming.
    void ClaimReward();
    void ClaimRewardCenter();
    void ClaimRewardLeft();
    void ClaimRewardRight();
    void ClaimRewardChoice(int choiceIndex);
    // The instance side of a claim's answer: it needs a live window, while the static callbacks
    // further down do not. The isChoice flag lets one method serve both the plain and the choice
    // claim, whose callbacks otherwise have identical parameters.
    void OnClaimSingleReward(bool success, const std::shared_ptr<PlayerReward>& claimed, bool isChoice);
    void OnBulkClaimGroupedRewards(bool success);
    void OnClaimPickReward(bool success, const PlayerReward& claimed);
    void OnClaimBundleReward(bool success, const PlayerReward& claimed);
    void OnClaimPendingRewardsFromSummary(bool success, const PlayerReward& summary);
    // The method returns nothing; what it has to report goes out through the recruited pointer.
    // The index selects one id within the claimed reward, so a reward with several ids takes
    // several calls, and one flag can be handed to all of them.
    void InternalClaimReward(const PlayerReward& claimed, int index, bool* recruited);
    void InternalClaimBundleReward(const PlayerReward& claimed, int index, bool* recruited);
    // Writes into the caller's string instead of returning one, so the caller decides what the
    // string holds beforehand.
    void GetPickedRewardID(const PlayerReward& claimed, std::string& comicId) const;
    bool MorePendingRewards(const PlayerReward& claimed, bool countOtherIds) const;
    static void TriggerSupportUnlockIfNecessary();
    void OnAnimOutComplete();
    void AdvanceToNextRewardID();

    // The server's answers. They are heard whether or not a window is still open: without one the claimed comics
    // are granted all the same.
    static void OnClaimSingleRewardCallback(bool success, std::shared_ptr<PlayerReward> claimed);
    // The parameters carry no choice index, so the choice that was pressed has to be read from
    // choiceOfTheClaimSent. The shared pointer is taken by value, which keeps the reward alive for
    // the whole call even if the other holders let go of it.
    static void OnClaimChoiceRewardCallback(bool success, std::shared_ptr<PlayerReward> claimed);
    static void OnBulkClaimGroupedRewardsCallback(bool success);
    // Grants one id of a reward that the server took after its window closed.
    static void GrantWithoutWindow(const PlayerReward& claimed, int index);

    // Returns a reference to the window's own copy, not a snapshot. Once the window moves on to
    // another reward the same reference shows the new one, so copy the reward if it must outlast
    // the current prize.
    const PlayerReward& Reward() const { return reward; }
    bool ShowingNextPrize() const { return showingNextPrize; }
    bool ShowingPrimaryRewardCover() const { return showingPrimaryRewardCover; }
    int AllianceOrixBonus() const { return allianceOrixBonus; }
    int CenterChoiceIndex() const { return centerChoiceIndex; }
    int LeftChoiceIndex() const { return leftChoiceIndex; }
    int RightChoiceIndex() const { return rightChoiceIndex; }
    int PickedReward() const { return pickedReward; }

protected:
    bool IsGrouped(const PlayerReward& candidate) const;
    void SetChoiceIndices(size_t count);
    void AnimateOutView();

    bool playerReceivedTodaysDailyReward = false;
    int32_t uniqueDaysPlayed = 0;
    bool showingNextPrize = false;
    // Held by value: the window keeps its own copy of the reward on show, so later changes to the
    // queued object are not seen here, and changes made here do not reach the queue.
    PlayerReward reward;
    bool showingPrimaryRewardCover = true;
    // The three positions start at -1, which is no valid index, so a button without a choice can
    // be told from one that offers choice 0. Check for a negative value before using any of them
    // as a subscript.
    int32_t centerChoiceIndex = -1;
    int32_t leftChoiceIndex = -1;
    int32_t rightChoiceIndex = -1;
    int32_t allianceOrixBonus = 0;
    // Belongs to this window and is lost with it. The static below it exists for the time after
    // the press: it outlives the window, but it is a single value for the whole program and so
    // describes just the latest choice claim sent.
    int32_t selectedChoiceIndex = -1;
    // The choice pressed for the claim that waits for the server's answer.
    static inline int choiceOfTheClaimSent = 0;
    bool claimedDailyReward = false;
    // Holds one reward per key, stored as a copy. Several claims under the same key therefore
    // share one entry, and whoever adds to it has to decide how they combine.
    OrderedMap<std::string, PlayerReward> perEventClaimedProgressionRewards;
    int32_t pickedReward = -1;

private:
    TSR_REFLECTED(UIPrizeNotifyPopup);
};

// The prize window's view: the single reward with its claim buttons, the claim-all listings, the daily crate and the
// progression of the coming days with the player's alliance.
class PrizeNotifyPopup : public UIPrizeNotifyPopup {
public:
    // None is -1 and lies outside the real range of 0 to 5, so a value of this type must be tested
    // before it is cast to an index. The numbers are written out, so inserting a type in the
    // middle means renumbering on purpose.
    enum class PrizeType {
        None = -1,
        Default = 0,
        GetDailyReward = 1,
        DisplayNextDailyReward = 2,
        ClaimAllFriendGift = 3,
        ClaimAllEvent = 4,
        ClaimAllPick = 5,
    };

    // What a row of a claim-all listing shows.
    class RewardData {
    public:
        // The two gifter strings below are empty by default. Of the methods that add comics to a
        // listing, the friend gift one alone takes a gifter's name and guid, so other rows have
        // nothing to put there.
        std::shared_ptr<ComicWidgetSmallConfig> config;
        std::string sGifterName;
        std::string sGifterGuid;
    };
    // Collects several comics into one row. The view reaches the group being filled through a
    // shared pointer, so a list entry that holds the same pointer also sees the comics that are
    // added after the entry was made.
    class ClaimAllComicRewardGroupingData {
    public:
        std::vector<std::shared_ptr<ComicWidgetSmallConfig>> configs;
        int32_t slot = 0;
    };
    // Mirrors the three arguments of AddGroupedClaimAllRewardThresholdForEventReward: the
    // threshold, its icon type and whether it counts score. A new property of that row needs a
    // change in both places.
    class ClaimAllEventProgressHeaderData {
    public:
        int32_t iThreshold = 0;
        std::string sIconType;
        bool bIsScoreRewards = false;
    };
    // One claim-all panel and its list.
    struct ClaimAllMovies {
        Ref<SceneObject> claimAllTop;
        Ref<ReRecycleScrollingList> claimAllContainer;
    };
    // Keeps the object apart from its label, so that a counter can be hidden as a whole without
    // touching its text. SetDailyRewardResourceByIndex takes the text and the visibility as two
    // separate arguments for the same reason.
    struct ResourceCounter {
        Ref<SceneObject> obj;
        Ref<engine::Label> label;
    };

    // The bar's length in days, counting both ends: seven consecutive days that begin with day 8
    // end with day 14, not 15. The first and last day given to InitDailyRewardData should span the
    // same number.
    static constexpr int numberOfDaysInProgressBar = 7;
    static constexpr char DailyRewardResourceToken[] = "UI_PrizeNotifyPopup_ResourceFormat";

    // The view shown last; null once it went back to the pool.
    static PrizeNotifyPopup* CurrentPrizePopup;

    // Overrides the logic class's own OnLoad. C++ does not chain the two, so the inherited part
    // runs only if this version calls it by its qualified name.
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    // From here on CurrentPrizePopup is null, so code that runs later, such as the answer to a
    // claim, must test that pointer before it uses the view.
    void OnReleasedToPool() override;

    // --- Display steps of the logic.
    void AnimateIn(PrizeType type);
    void AnimateOut();
    void SetMCVisibility(PrizeType type);
    void SetRewardInfoForProgressionReward(int threshold, std::shared_ptr<ComicWidgetSmallConfig> config,
                                           bool allianceReward, bool scoreReward);
    void SetRewardInfoForRankingReward(std::string_view description, std::shared_ptr<ComicWidgetSmallConfig> config,
                                       bool allianceReward, bool choiceReward, const std::vector<std::string>& ids,
                                       const std::vector<std::string>& displayNames);
    // Takes exactly three id and name pairs, in line with the center, left and right claim
    // buttons. With fewer choices the remaining arguments still have to be passed, and numChoices
    // tells how many of them count.
    void SetChoiceButtonVisibility(int numChoices, std::string_view id0, std::string_view name0, std::string_view id1,
                                   std::string_view name1, std::string_view id2, std::string_view name2);
    void CommonStateInit(ComicCoverWidget& cover, const std::shared_ptr<ComicWidgetSmallConfig>& config,
                         bool allianceReward, std::string_view shardFrame, bool asIcon, bool tappable);
    void SetComicInfo(ComicCoverWidget& cover, const std::shared_ptr<ComicWidgetSmallConfig>& config,
                      std::string_view shardFrame, bool asIcon, bool tappable);
    void SetHeadingText(std::string_view text);
    void SetClaimButtonText(std::string_view text);
    // The arguments are views into the caller's strings and own no text. Anything needed after the
    // call, such as the guid for a later click on the gifter, has to be copied into the fields.
    void SetRemotePlayerDataInfo(std::string_view guid, std::string_view playerName, std::string_view allianceName,
                                 std::string_view allianceGuid, AllianceRole role);
    void ResetRemotePlayerDataInfo();
    void SetLeaderboardInfo(std::string_view leaderboardType);
    void SetLocalPlayerDataInfo(std::string_view playerName);

    // --- Claim-all listings.
    void InitializeClaimAllCommonElements(PrizeType type);
    void ClearGroupedClaimAllPrizeInfo();
    void GroupedClaimAllRewardsUpdated(std::string_view heading, std::string_view subheading);
    void AddGroupedClaimAllRewardInfoForFriendGift(std::shared_ptr<ComicWidgetSmallConfig> config,
                                                   std::string_view gifterName, std::string_view gifterGuid);
    void AddGroupedClaimAllRewardInfoForRetroactiveChampionReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    void AddGroupedClaimAllRewardInfoForSeasonPassReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    // An event listing is put together from separate calls for titles, subtitles, thresholds,
    // descriptions and comics. The calls carry no position, so the order in which they are made is
    // what relates a comic to the heading above it.
    void AddGroupedClaimAllRewardTitleForEventReward(std::string_view leaderboardName);
    void AddGroupedClaimAllRewardSubTitleForEventReward(std::string_view text);
    void AddGroupedClaimAllRewardThresholdForEventReward(int threshold, std::string_view iconType, bool isScore);
    void AddGroupedClaimAllRewardDescriptionForEventReward(std::string_view text);
    void AddGroupedClaimAllRewardDescriptionForSinglePlayerScoreTarget(int round);
    void AddGroupedClaimAllRewardInfoForEventReward(std::shared_ptr<ComicWidgetSmallConfig> config);
    void AddPickRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> config);
    void NotifyPickRewardSelected();
    void InitRewardInfoForClaimAllFriendGiftRewardsListing();
    void InitRewardInfoForClaimAllEventRewardsRewardsListing();
    void InitRewardInfoForClaimAllPickRewardsListing();
    void InitRewardInfoForClaimAllBundleRewardsListing();
    // The event listing's room shrinks to its rows, up to the template's height: beyond it they scroll.
    void FitClaimAllEventRoomToRows();

    // --- The daily reward panel.
    void ShowDailyRewardProgression(bool received);
    void InitDailyRewardData(int days, bool received, int firstDay, int lastDay,
                             std::shared_ptr<ComicWidgetSmallConfig> config, bool isChoice,
                             const std::vector<std::string>& ids, const std::vector<std::string>& displayNames);
    void SetDailyRewardInfo(int day, bool isNextReward, std::shared_ptr<ComicWidgetSmallConfig> config);
    // Day and slot are two different numbers: this method turns the first into the second. It is
    // const and receives only the day, so what it knows of the bar has to be stored beforehand,
    // which makes InitDailyRewardData a step that comes first.
    int FindDailyRewardIndexFromDay(int day) const;
    void SetDailyRewardResourceByDay(int day, int amount);
    void UnsetDailyRewardResourceByDay(int day);
    void SetDailyRewardResourceByIndex(int slot, std::string_view text, bool visible);
    void HideAllDailyRewardResources();
    void SetCurrentDailyRewardHeaderText(std::string_view text);
    void SetNextDailyRewardDesc(std::string_view text);
    void SetNextDailyRewardBannerText(std::string_view text);
    void SetIsInAlliance(bool inAlliance, bool alliancesUnlocked);
    void AddAllianceMember(std::string_view name, std::string_view guid, bool playedSinceYesterday);
    void SetAllianceBonus(int bonus, int bonusPerPlayer, std::string_view summary);
    void ShowRoster(std::string_view guid, std::string_view name);

    // --- Buttons.
    void OnClaimCenterClicked();
    void OnClaimLeftClicked();
    void OnClaimRightClicked();
    void OnCloseClicked();
    void OnClickedRemotePlayerData();
    void OnJoinAlliance();
    void ComicSelected();
    bool AllowClaim() const;
    void ClaimClicked();
    void OnAnimationOutEnded();

    PrizeType GetPrizeType() const { return prizeType; }
    bool AnimatingOut() const { return animatingOut; }
    bool IsBundleReward() const { return isBundleReward; }
    bool HasSelectedReward() const { return hasSelectedReward; }
    bool IsShowingDailyChoiceReward() const { return isShowingDailyChoiceReward; }
    int DaysPlayed() const { return daysPlayed; }
    const std::string& NextAwardDesc() const { return nextAwardDesc; }
    const std::string& NextAwardBannerText() const { return nextAwardBannerText; }
    size_t AllianceMemberCount() const { return allianceMembers.size(); }
    // The entries of the claim-all list in use, in order.
    std::vector<Arg> ClaimAllEntries() const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(PrizeNotifyPopup);

    // The data is type-erased and comes with the template that draws it, which lets one list mix
    // rows of different kinds. The two have to match: a row can only use data of the type it
    // expects.
    void AddClaimAllEntry(Arg data, const Ref<ScrollableElement>& rowTemplate);
    void AddComicToCurrentGrouping(std::shared_ptr<ComicWidgetSmallConfig> config);
    void SetAllClaimLabels(std::string_view text);
    void SetLongTermGroupVisible(bool visible);
    void RegisterClipEvents();

    std::vector<std::string> prizeTypes;
    // The initial values here and below are applied when the object is built, not each time it
    // leaves the pool. A field that must start fresh for every showing needs an explicit reset.
    PrizeType prizeType = PrizeType::None;
    std::string localPlayerDataPlayerName;
    std::string remotePlayerDataGuid;
    std::string remotePlayerDataPlayerName;
    bool hasSelectedReward = false;
    bool isBundleReward = false;
    bool isShowingDailyChoiceReward = false;
    int32_t daysPlayed = 0;
    int32_t firstDayInProgressBar = 0;
    // Whether a milestone within the bar fills the next reward's card.
    bool hasNextDailyReward = false;
    std::string nextAwardDesc;
    std::string nextAwardBannerText;
    // AllianceMemberCount reports the size of this vector, so entries left over from an earlier
    // showing would be counted again along with the new ones.
    std::vector<Ref<AllianceMemberListEntry>> allianceMembers;
    int32_t numComicsInCurrentGrouping = 0;
    std::shared_ptr<ClaimAllComicRewardGroupingData> currentComicGrouping;
    // A plain pointer that owns nothing and is null until a listing is chosen. The three panel
    // structs it can refer to are members of this same view, so they live exactly as long as the
    // pointer does.
    ClaimAllMovies* currentClaimAllMovies = nullptr;
    // Has the same signature as OnPickRewardClicked: the argument is an index, so the rows must
    // keep the order of the rewards they were made from.
    Delegate<void(int)> onComicSelectedCallback;
    bool animatingOut = false;
    bool chestSparksDue = false;

    // Buttons.
    Ref<TSRButton> btnClaim, btnClaimLeft, btnClaimRight, btnClose, btnRemotePlayerData, btnJoinAlliance;
    Ref<engine::Label> btnClaimText, btnClaimLeftText, btnClaimRightText;
    // Header and body.
    Ref<SimpleAnimator> top;
    Ref<SceneObject> topHead, topSubHead, topBodyLeaderboard, topBodyProgression, topPanelArt;
    Ref<engine::Label> topHeadHead, topSubHeadSubHead;
    Ref<SimpleAnimator> panelArt;
    Ref<SceneObject> bodyProgression, bodyLeaderboard, allianceText;
    Ref<engine::Label> bodyProgressionBody, bodyLeaderboardBody, bodyProgressionPvpScorePVPRatingNumber;
    Ref<SimpleAnimator> bodyProgressionPvpScore;
    Ref<SceneObject> bodyProgressionPvpScoreResourceIcon;
    Ref<ComicCoverWidget> comicCover;
    // The gifter.
    Ref<SimpleAnimator> remotePlayerData;
    Ref<engine::Label> remotePlayerDataPlayerNameTxtLabel, remotePlayerDataAllianceNameTxtLabel;
    Ref<SceneObject> remotePlayerDataAllianceNameTxt;
    // Claim-all panels and row templates.
    ClaimAllMovies claimAllMoviesPickOne, claimAllMoviesFriendGift, claimAllMoviesEvent;
    Ref<SceneObject> topClaimAllContent, topClaimAllEventContent;
    Ref<ScrollableElement> groupedRewardTemplate, selectableRewardTemplate, claimAllEventTitleMCTemplate,
        claimAllEventSubTitleMCTemplate, claimAllEventProgressHeaderMCTemplate, claimAllRewardTextMCTemplate,
        claimAllComicRewardsGroupingTemplate;
    // The daily reward and the coming days.
    Ref<SceneObject> topHeaderLongTerm, topSubheaderLongTerm, topSubheaderBG, topSubheadingToEarn, topPanelArtLongTerm,
        topPanelArtLongTermShieldIconPanel, topCrateAnimInFx;
    Ref<SimpleAnimator> dailyRewardProgressionPanelProgressBar;
    std::vector<Ref<engine::Label>> dailyRewardProgressionPanelProgressBarDayCounters;
    std::vector<Ref<SimpleAnimator>> dailyRewardProgressionPanelProgressBarProgressPip;
    std::vector<Ref<ComicCoverWidget>> dailyRewardProgressionPanelProgressBarComicProgress;
    std::vector<ResourceCounter> dailyRewardProgressionPanelProgressBarResourceCountes;
    Ref<SceneObject> dailyRewardProgressionPanelDetailText, dailyRewardProgressionPanelLongTermBanner;
    Ref<engine::Label> dailyRewardProgressionPanelDetailTextLabel, mcProgressBarContainerElipsesLabel,
        mcProgressBarContainerDayCounter0Label;
    Ref<ComicCoverWidget> dailyRewardsComicCover, nextSupplyPanelComicBook2;
    Ref<SceneObject> nextSupplyPanelTodayComic, nextSupplyPanelNextComic, nextSupplyPanelBanner;
    Ref<engine::Label> nextSupplyPanelTodayComicTextLabel, nextSupplyPanelTodayComicTextShadowLabel,
        bannerBannerTextTextLabel, bannerBannerTextTextShadowLabel;
    // The alliance.
    Ref<SceneObject> topAllianceJoinPanel, allianceActivityPanel, allianceMembersListContainer;
    Ref<engine::Label> allianceActivityPanelAllianceBonuBonusValueLabel,
        allianceActivityPanelAllianceBonuBonusValueShadowLabel, allianceActivityPanelActivitySummaryTxtLabel,
        allianceActivityPanelActivitySummaryTxtShadowLabel;
    Ref<AllianceMemberListEntry> allianceMemeberListEntryTemplate;
};

}  // namespace tsr
