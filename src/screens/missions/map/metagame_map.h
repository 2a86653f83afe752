#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "content/records/mission_records.h"
#include "core/events/event_dispatcher.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/routines/timer.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "missions/team_up_widget_configs.h"
#include "screens/missions/map/pin_information_popup.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr::engine {
class CanvasGroup;
class Image;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class CharacterInfoPanel;
class ComicCoverWidget;
class ComicWidgetSmallConfig;
class CurrencyWidget;
class CurrentChapter;
class EnemyPortrait;
class MainMenuNavBar;
class MissionPin;
class PinInformationPopup;
class PIPMissionTask;
class ReRecycleScrollingList;
class SimpleAnimator;
class TeamUpSelectionWidget;
class TSRButton;
enum class ColorType;

// A masked picture slot of the buy-in panel.
struct AnteRewardsDisplaySubMaskedMC {
    Ref<Image> mcRegistration;
    Ref<SceneObject> mcShape;
};

// A text overlay of the buy-in panel, with the frame it sits on.
struct AnteTextOverlayMC {
    Ref<Label> mcAnteRewardsText, mcAnteRewardsTextShadow;
    Ref<SimpleAnimator> animator;
};

// The view half of the chapter map: the chapter's art with its pins, one display record per mission, the banner of
// the selected mission, its information popup, the event's leaderboard box, shield and buy-in panel, the map's
// buttons and controller bindings. Every action goes back to the logic. Its template is "map/metagame_map".
class MetagameMap : public UIMetagameMap, public IAutoGameTestController, public MetagameMapConditionScreen {
public:
    static constexpr int kcMaxEnemies = 3;
    static constexpr int kcMaxTasks = 2;
    static constexpr int kcMaxChapters = 20;
    static constexpr std::string_view ksEOMissionInfoBGSym = "EOMissionInfoBG";
    static constexpr std::string_view sCacheFilledNotifyLabel = "UI_CacheFilledNotification";
    static constexpr std::string_view preferredMissionTypeKey = "MetagameMap:preferredMissionType";
    static constexpr std::array<std::string_view, 3> kasEnemySupportPortraitSym = {
        "EnemySupportPortrait_0", "EnemySupportPortrait_1", "EnemySupportPortrait_2"};

    // Ability levels and colours of one enemy, one entry per ability slot.
    struct EnemyAbilityLevelInfo {
        std::vector<int> abilityLevels;
        std::vector<ColorType> abilityColors;
    };

    // The pin popup's panel and frame widgets as plain records, the popup's own. The map reaches them through `pip`
    // and `oPip`, which hold the same widgets; these records are kept for the popups that are laid out by them.
    struct PipData : PinPanelWidgets {
        PipData() { missionEnemy.resize(kcMaxEnemies); }

        // The animator's object, or none.
        SceneObject* Object() const;
    };
    struct OPipData : PinFrameWidgets {
        // The frame animator's object, or none.
        SceneObject* Object() const;
    };

    // What the map knows of one mission of the chapter shown; the popup reads it.
    struct MissionDisplayInfoHolder {
        HString missionID;
        bool isLoadBearing = false;
        bool abMissionIsPVP = false;
        std::string asMissionPVPOpponentGuid, asMissionPVPOpponentName, asMissionPVPOpponentAllianceName;
        int anMissionRemainingMissionRewards = 0, anMissionTotalMissionRewards = 0;
        bool abMissionIsRepeatable = false, abMissionIsCompleted = false;
        std::string asMissionName, asMissionDesc;
        bool abMissionPuzzleMode = false;
        bool abMissionPVPIsPlayableWithCurrentRoster = false;
        int afMissionPVPRating = 0, afMissionPVPRatingChangeOnYield = 0, afMissionPVPRatingChangeOnWin = 0;
        bool abMissionIsHorde = false;
        int anMissionMaxHordeWave = 0;
        bool abMissionPVPRetaliation = false;
        int anMissionMinEnemyLevel = 0, anMissionMaxEnemyLevel = 0;
        int anMissionEventScore = 0;
        float anMissionEventMaxScore = 0;
        bool abMissionShowRecharge = false;
        float anMissionEventDimReturnPercent = 0;
        std::optional<TeamUpWidgetConfig> aoMissionEnemyTeamUp;
        int acMissionEnemies = 0;
        std::vector<std::string> aasMissionEnemyName;
        std::vector<int> aaMissionEnemyLevel, aaMissionEnemyRarityValue;
        std::vector<bool> abMissionEnemySpecialEdition, missionEnemyAscended;
        std::vector<int> missionEnemySupportLevel, missionEnemySupportRarityValue;
        std::vector<int> missionEnemyRarityValue;  // declared by the records' format, never filled
        std::string asPuzzleModeDesc;
        std::vector<bool> abMissionEnemyChampion, abMissionEnemyHasBonus;
        std::vector<std::string> asMissionEnemyBonusFrameName;
        std::vector<std::optional<EnemyAbilityLevelInfo>> aacMissionAbilityLevels;
        std::vector<int> asMissionPVPCurrentHealth, asMissionPVPMaxHealth;
        int acMissionTasks = 0;
        std::vector<std::string> aasMissionTaskDesc;
        std::vector<float> aafMissionTaskPercentComplete;
        std::vector<bool> aabMissionTaskComplete, aabMissionTaskHideable;
        // The task that waits out the mission's rest, whose row tells the time left while it runs.
        std::vector<bool> aabMissionTaskShowsRest;
        std::string missionRestTimeLeft;
        bool abMissionCanStart = false;
        bool hasBeenReset = false;
        bool abMissionIsLockedByExclusion = false;
        std::string asMissionIsLockedByExclusionMessageOverride;
        bool abMissionHasChildLeaderboard = false;
        int anMissionLocation = 0;
        bool abMissionPVPShowYieldNotDismiss = false;
        std::string asMissionPVPOpponentAllianceGuid, asMissionPVPOpponentAllianceRole;
        bool abMissionHasLoanedTeamMates = false, abMissionHasAllowedCategories = false;
        std::string localizedAllowedCategories;
        bool abMissionHasRequiredCategories = false, abMissionHasDialog = false;
        std::string asMissionEventDimReturnsTimeUntilCharged;
        int anMissionNextHordeWaveReward = -1;
        bool isHeroic = false;
        HString pairedMissionID;
    };

    // The pins of one location: a normal and a heroic one, either of which may be absent.
    struct MissionPinHolder {
        Ref<SceneObject> pinParent;
        Ref<MissionPin> normalPin;
        Ref<MissionPin> heroicPin;

        bool hasActivePin() const;
        MissionPin* currentActivePin() const;
        MissionPin* PinForMissionIndex(int i) const;
    };

    // The normal and heroic versions of one mission, sharing a location.
    struct NormalHeroicMissionPair {
        enum class MissionType { None, Normal, Heroic };

        struct PairedMission {
            int index = -1;
            HString missionID;
            MissionDisplayInfoHolder* missionInfo = nullptr;
            Ref<MissionPin> pin;

            std::string ToString() const;
        };

        MissionPinHolder* pinHolder = nullptr;  // declared by the format, never set
        PairedMission normal;
        PairedMission heroic;
        MissionType completedMission = MissionType::None;

        // Which of the two the map shows.
        MissionType MissionToShow(MissionType preferred) const;
        std::string ToString() const;
    };

    // The chapter's progress, in one look for each layout.
    struct ProgressIndicator {
        Ref<SceneObject> root;
        Ref<SceneObject> rewardProgress;
        Ref<Label> rewardProgressLabel;
        Ref<SceneObject> missionProgress;
        Ref<Label> missionProgressLabel;
    };

    // The widgets of one leaderboard box.
    struct LeaderboardData {
        Ref<SceneObject> root;
        Ref<TSRButton> button, alertYourAlliance;
        Ref<SceneObject> eventName;
        Ref<Image> resourceIcon;
        Ref<Label> eventNameLabel, eventNameShadowLabel;
        Ref<SceneObject> pvpRanking;
        Ref<Label> rankingPvpRatingNumber, scorePvpRatingNumber;
        // Before the score; a versus event that the player has not joined shows its name in the score's place.
        Ref<SceneObject> scoreCaption;
        Ref<TSRButton> btnGotoPlayerRank;
        Ref<SceneObject> shieldStatus;
        Ref<SimpleAnimator> shieldStates;
        Ref<TSRButton> btnShieldDisplay;
        Ref<SceneObject> shieldedIcon;
        Ref<Label> btnShieldDisplayStatus;
        Ref<SceneObject> winCount;
        Ref<Label> winCountText;
        Ref<SimpleAnimator> animator;
        Ref<Label> allianceLeaderboardPVPRanking, allianceLeaderboardPVPScore;
        Ref<SceneObject> timeLeftCounter;
        Ref<Label> timeLeftCounterLabel, timeLeftCounterTimeLeftTxt;
        Ref<SceneObject> timeLeftIcon;
    };

    MetagameMap();
    ~MetagameMap() override;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view binding) override;
    void OnWindowModeChanged(WindowMode mode) override;

    // The id of the n-th visible mission; empty out of range.
    static std::string GetMissionIdentifier(int n);
    // The UI condition InMetagameMapPinInfo: the popup is open, on that mission when an id is given.
    bool IsPinInfoOpenFor(std::string_view missionID) const override;

    // Chapters and their art.
    void AddValidChapter(const std::string& chapter);
    void ResetValidChapters();
    void ShowChapterMap(const std::string& chapterName, const std::string& mapId,
                        const std::optional<Vec2>& scrollPosition, bool aboutToShowPopup,
                        const SpriteReference& mapPicture);
    void SelectMap(const std::string& mapId);

    // The records and pins.
    MissionDisplayInfoHolder& GetMissionDisplayInfoHolder(int i);
    MissionPinHolder* GetMissionPinHolder(int i);
    void ResetMissionInfo(const std::string& mapId);
    void SetMissionLocation(int location, float x, float y);
    void SetMissionInfo(const HString& missionId, int nMission, int location, const std::string& name,
                        const std::string& description, const std::string& puzzleText, int enemyCount, int taskCount,
                        bool canStart, bool hasLoanedTeamMates, bool completed, bool lockedByExclusion,
                        const std::string& exclusionTextOverride, bool puzzleMode, bool hasAllowedCategories,
                        const std::string& localizedAllowedCategories, bool hasRequiredCategories, bool pvp,
                        bool loadBearing, bool bossPin, bool challengePin, bool hasDialogue, int eventScore,
                        bool repeatable, int remainingRewards, int totalRewards, bool largePin, bool allianceOnly,
                        bool hasPinWarning, UnplayablePinDisplayOverride displayOverride, float maxScore,
                        bool showChildLeaderboard, int childEntrants, int64_t childScore,
                        const SpriteReference& pinIcon, bool heroic, const HString& pairedMissionId);
    void SetMissionEnemyInfo(int nMission, int enemy, const std::string& name, int level, int rarity, bool special,
                             bool champion, bool ascended, int health, int maxHealth, bool hasBonus,
                             const std::string& bonusFrame, int supportLevel, int supportRarity);
    void AddMissionEnemyAbilityLevelInfo(int nMission, int enemy, int level, ColorType color);
    void SetMissionEnemyTeamUp(int nMission, const TeamUpWidgetConfig& config);
    void SetMissionTaskInfo(int nMission, int task, const std::string& text, int percent, bool complete, bool hideable,
                            bool showsRest = false);
    void SetMissionHordeInfo(int nMission, int location, int waves, int minLevel, int maxLevel, int nextRewardWave,
                             bool showPortrait);
    void SetMissionBossRush(int nMission, int location);
    void SetMissionPVPInfo(int nMission, int rating, int changeOnYield, int changeOnWin, bool showYieldNotDismiss,
                           bool retaliation, const std::string& opponentGuid, const std::string& opponentName,
                           const std::string& allianceGuid, const std::string& allianceName,
                           const std::string& allianceRole, bool playableWithCurrentRoster);
    void UpdateMissionCooldownTime(int nMission, int location, const std::string& text);
    void UpdateMissionPoints(int nMission, int points);
    void UpdateDimReturnsRechargeTime(int nMission, const std::string& text);
    void UpdateDimReturnsScale(int nMission, float fill, bool showRecharge);
    void RemovePin(int nMission);
    void RemovePinAt(int location, std::optional<int> nMission);
    void UpdatePinVisibility(NormalHeroicMissionPair::MissionType preferred);
    NormalHeroicMissionPair::MissionType preferredMissionType() const;
    void preferredMissionType(NormalHeroicMissionPair::MissionType value);

    // Selection.
    void SetSelectedReEntryMission(int nMission);
    void CompletePinSelection(int nMission);
    void SelectPin(int location);
    void SelectMission(int n);
    void SetCurrentSelectedMission(int n) {
        if (!bIsPIPOpen) {
            nSelectedMission = n;
        }
    }
    void OpenWarningOrPIP();
    bool IsPIPOpen() const { return bIsPIPOpen; }

    // Progress, side widgets, clips.
    void SetCurrentChapterProgress(bool visible, int remainingRewards, int totalRewards, int completedMissions,
                                   int totalMissions);
    void SetMissionRewardsProgress(int remaining, int total, bool repeatable, bool completed, bool pvp);
    void EnableEntranceAnimClip(const std::string& name);
    void PlayEntranceAnimClip(const std::string& name);
    void PlayMissionCompleteFX(const std::string& name);
    void PlayShieldPurchaseSound(const std::string& name);
    void PlayShieldPurchaseFX(const std::string& name);
    void SetPlayerCurrency(int64_t upgradeCurrency, int64_t heroPoints, int64_t commandPoints);
    void SetFTUEFinished(bool finished);
    void SetUpgradeAnimationVisible(bool visible);
    void SetPendingChatMessageVisibility(bool visible);
    void SetIsVip(bool isVip, bool hasBeenVip);
    void SetSupportsEnabled(bool enabled) { bSupportsEnabled = enabled; }
    void SetTrainButtonVisible(bool visible) { bTrainEnabled = visible; }
    void SetChapterSelectUnlocked(bool unlocked);
    void SetDisableManualScrolling(bool disable);
    void SetRewardsCacheNotification(int count);
    void SetComicPackTokenCount(int64_t count);
    void SetComicManagementText(const std::string& text, int colourIndex);
    void SendEventReplayInformation(bool uses, bool available, const std::string& currencyIcon, int64_t owned,
                                    int64_t cost);
    void SetRecruitButtonCharacterBitmap(const std::string& symbol, int slot, float x, float y);
    void AddRecruitButtonBackgroundImage(const DynamicTextureSubstitutionSpec& spec);
    void AddRecruitButtonOverlayImage(const DynamicTextureSubstitutionSpec&) {}
    void CompletedAddingRecruitButtonOverlayImage();
    void AdvanceRecruitButtonOverlayBitmapIndex();
    void ResetRecruitButton();
    void PlayRecruitBoostedHeroesAnim() {}
    void StopRecruitBoostedHeroesAnim() {}
    void OnDismissSucceed();
    void EnableVipButton(bool) {}
    void SetAllianceButtonVisible(bool) {}
    void SetRecruitHeroesButtonVisible(bool) {}
    void SetRosterButtonVisible(bool) {}
    void EnableBackButton(bool on);
    void GoBack();

    // Scrolling.
    void SetChapterMapScrollRectEnabled(bool on);
    bool IsChapterMapScrollRectEnabled() const;
    bool CanScroll() const;
    void EnableManualScrolling(bool on);
    void SetScrollPosition(Vec2 position, bool force);
    // Moves the map so that its pins show whole: all of them when they fit in the view, else `pin` (the pin to play,
    // or none) with as many of its neighbours as fit beside it, and no pin cut by the view's edge where the map's
    // bounds allow it.
    void SetScrollPosition(const MissionPin* pin);
    void ScrollToCentre(bool force) { SetScrollPosition(Vec2{0, 0}, force); }
    void ScrollTo(const std::optional<Vec2>& position);
    // The pin of the display record at that index, or null.
    MissionPin* PinOf(size_t index) const;
    // A pin that has opened since the chapter was last shown, in the order of the records: the map goes to it rather
    // than back to where the player left it. None on the chapter's first showing of the run.
    MissionPin* NewlyOpenedPin();
    // How far the map moves along one axis to show the pins as `SetScrollPosition` says: each pin's span and the
    // view's, at the map's present place, and the least and the most the map can move.
    struct ViewSpan {
        float from = 0, to = 0;
    };
    // In the view's units.
    static constexpr float kEdgeGap = 12;
    static float ShiftToShowPins(const std::vector<ViewSpan>& pins, std::optional<size_t> target, ViewSpan view,
                                 ViewSpan reach);

    // The pin information popup.
    void SetupPIP();
    void OpenPIP(bool instant);
    void ClosePIP();
    void SelectPIPStoryTab();
    void SelectPIPPuzzleTab();
    void ToggleHeroicMode();
    void UpdateHeroicModeButtons();
    void SetPIPTasksSelectedState(bool selected);
    void UpdatePinInfoPopupFrame();
    bool ShouldDisplayPointsForMission(int points, const MissionDisplayInfoHolder& mission) const;
    void UpdateEventScore();
    void SetupDimReturnsInfo();
    void ShowEnemyTeamUpInfoPanel(const std::string& text);
    void OnTeamUpInfoPanelClose();
    void SetSelectedMissionRewards(const Mission* mission, const std::vector<ComicWidgetSmallConfig>* rewardConfigs);
    void CleanUpPIPScrollerWidgets();
    // A reward cover of the popup was touched.
    void ComicSelected(ComicCoverWidget* cover);
    void DismissClicked();
    void OpenPIPWithOpponent(const std::string& name, const std::string& id);
    void SetPVPSkipOrixCost(int cost) { nPVPSkipOrixCost = cost; }
    void SetVersusOpponent(const std::string&, const std::string&) {}
    void SetYourselfAsVersusOpponent() {}
    void SetupMissionPIPRewardsScroller() {}

    // The leaderboard box, the shield and the buy-in panel.
    // `targetScore` 0: the event has no target, and its bar is not shown.
    void SetLeaderboardInfo(const std::string& resourceIcon, float completionRatio, int64_t targetScore,
                            int64_t targetScoreProgress, const std::string& scoreTargetFrame, int targetRound,
                            const std::string& countdownMessage, const std::string& leaderboardName,
                            const std::string& allianceAlertTarget);
    void SetLeaderboardRankUnregistered(bool isPvp);
    void SetLeaderboardRank(const std::string& ranking, const std::string& rating, const std::string& wins,
                            bool useWins, bool shielded, bool allianceRewards, bool hasAlliance,
                            const std::string& allianceRanking, const std::string& allianceRating);
    void SetLeaderboardRankLoading(bool allianceRewards);
    void SetLeaderboardRankFailed(bool allianceRewards);
    void SetHasLeaderboardEvent(bool has);
    void UpdateLeaderboardButtonVisibility();
    void UpdateEventTimeLeft(const std::string& text);
    void SetShieldActiveState(bool shielded);
    void SetShieldDisplayText(const std::string& text);
    void SetShieldDisplayVisibility(bool visible);
    void SetBuyInState(bool buyIn, bool boughtIn, int64_t heroPointCost, int64_t upgradeCurrencyCost,
                       const std::string& title, const std::string& description, const std::string& chapterIntro,
                       const std::string& frame);
    void AddBuyInBackgroundImage(const SpriteReference& picture, int width, int height, int offsetX, int offsetY,
                                 bool flipped, float rotation, float alpha);
    void AddBuyInForegroundImage(const SpriteReference& picture, int width, int height, int offsetX, int offsetY,
                                 bool flipped, float rotation, float alpha);
    void AddBuyInMaskedImage(int slot, const SpriteReference& picture, int width, int height, int offsetX, int offsetY,
                             bool flipped, float rotation, float alpha);
    void SetBuyInTextOverlay(int index, const std::string& text, const std::string& frame);
    void SetBuyInBackgroundFrame(const std::string& frame);
    void OnBuyIntoTournament();

    // Controller and automated play.
    void UpdateMissionFocus();
    void ChangeSelection(int dirX, int dirY);
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

    // Developer operation: every pin shows its warning.
    void ForceMissionPinWarrning();
    // The pointer in the pin container's coordinates.
    Vec2 pinPlacementOffsetFromMouse() const;

    // The popup's task rows.
    int MaxTasks = kcMaxTasks;
    // Written by the logic.
    int nPVPSkipOrixCost = 0;
    bool bSupportsEnabled = false;
    bool bTrainEnabled = false;
    std::array<SpriteReference, kcMaxEnemies> kasEnemyPortraitSym;

protected:
    void OnCreate() override;
    std::optional<Vec2> GetScrollPosition() const override;

private:
    TSR_REFLECTED(MetagameMap);

    CurrentChapter* CurrentChapterShown() const;
    Transform* PinContainer() const;
    MissionDisplayInfoHolder* SelectedRecord();
    LeaderboardData& OtherLeaderboard();
    void ClearBottomMissionText();
    void BackOutOfChapterFromView();
    void SetDynamicCharacterVisible(bool visible);
    void AddDynamicImageHelper(Image* image, const SpriteReference& picture, bool flipped, float rotation, float alpha);
    void ReleasePin(Ref<MissionPin>& pin);
    void SetStartButton(std::string_view look, std::string_view labelToken, bool playable);
    void FillPopup(float speed);
    void WriteTaskStatus(const MissionDisplayInfoHolder& record, size_t task);

    // Handlers.
    void OnBackClicked() { GoBack(); }
    void OnOptionsClicked();
    void OnEventReplayButtonClicked() { OnEventReplayButton(); }
    void OnEventReplayHelpButtonClicked() { OnEventReplayHelpButton(); }
    void OnFeedbackClicked() { OpenFeedbackForm(); }
    void OnComicManagementClicked();
    void OnUpgradeClicked();
    void OnSupportsClicked();
    void OnComicStoreClicked() { OpenComicStore(); }
    void OnLeaderboardsClicked();
    void OnAlertAllianceClicked();
    void OnAlliancesClickedFromView() { UIMetagameMap::OnAlliancesClicked(); }
    void OnBottomPanelClicked();
    void OnAnteClicked();
    void OnShieldDisplayClicked() { OnSelectShieldPurchase(); }
    void OnClickedRemotePlayerData();
    void OnGotoPlayerRankClicked();
    void OnPIPStoryTabClicked() { SelectPIPStoryTab(); }
    void OnPIPPuzzleTabClicked() { SelectPIPPuzzleTab(); }
    void OnDismissClicked() { DismissClicked(); }
    void OnStartMissionClicked() { TryStartMission(); }
    void OnSubchapterRulesClicked() { TryViewMissionChildLeaderboard(); }
    void OnDismissTimerCompleted();
    void OnPinSelected(MissionPin& pin);
    void OnPinOpened(MissionPin& pin);
    void OnPinWarning(MissionPin& pin);
    void OnPlayerXPUpdated(EventArgs);

    // Records and pins.
    std::vector<std::unique_ptr<MissionDisplayInfoHolder>> missionDisplays;
    // The missions that could be started when each chapter was last shown.
    OrderedMap<std::string, std::vector<HString>> startableWhenLastShown;
    std::vector<std::unique_ptr<MissionPinHolder>> missionPinHolders;
    OrderedMap<int, std::shared_ptr<NormalHeroicMissionPair>> pairedMissionsByIndex;

    // Chapters.
    OrderedMap<std::string, Ref<CurrentChapter>> oChapterMap;
    Ref<CurrentChapter> mcCurChapter;
    OrderedSet<std::string> oValidChapterNamesMap;
    std::string sChapterName;

    // State.
    int nSelectedMission = -1;
    // The mission that the open popup shows, so that a refresh of the map fills the popup again only for it.
    HString popupMissionID;
    Ref<MissionPin> oSelectedPin;
    bool bIsPIPOpen = false;
    bool shouldOpenPIPInstantly = false;
    bool bChapterSelectUnlocked = false;
    bool bDisableManualScrolling = false;
    bool bControllerDriven = false;
    bool bShieldActive = false;
    bool bShowEnemyTeamUp = false;
    bool bIsVip = false;
    bool bHasBeenVip = false;
    bool bFTUEFinished = false;
    bool bUsesEventReplay = false;
    bool bHasLeaderboardEvent = false;
    bool isRegistered = false;
    bool bClosingAntePurchase = false;
    int iRecruitButtonOverlayBitmapIndex = -1;
    std::string sLeaderboardType;
    std::string sLeaderboardScoreTargetFrame;
    OrderedMap<std::string, Ref<SimpleAnimator>> entranceAnimClips;
    OrderedMap<std::string, Ref<SimpleAnimator>> tEntranceAnimClips;
    std::vector<Ref<Image>> aDynamicAnteBitmaps;
    std::optional<Weights> cachedWeightingItems;
    std::vector<Ref<TSRButton>> cachedWeightingButtons;
    std::unique_ptr<AutoGameTestRecordData> _recordData;

    // The popup, twice: its panel widgets and its frame.
    Ref<PinInformationPopup> pip, oPip;
    Ref<Label> txtPIPMissionName, txtPIPMissionDesc, txtPIPMissionDescHeroic, txtPIPPuzzleMode;
    Ref<TSRButton> btnPIPStoryTab, btnPIPPuzzleTab;
    Ref<Label> txtPIPPVPRatingNumber, txtPIPPVPYieldRatingChange;
    Ref<TSRButton> btnPIPPVPDismissManager;
    Ref<PIPMissionTask> mcRequiredTaskContainer;
    Ref<TSRButton> btnPIPStartMission, btnPIPSubchapterRulesManager;
    Ref<SceneObject> mcRemotePlayerDataPipInfo, mcRemotePlayerDataPipInfoHitShape;
    Ref<TSRButton> btnRemotePlayerDataPipInfo;
    Ref<Image> bmpPIPEnvironmentBG;
    Ref<TeamUpSelectionWidget> mcTeamUpWidget;
    Ref<CharacterInfoPanel> mcTeamUpInfoPanel;
    Timer disableDismissTimer{3};

    // The leaderboard boxes and the score target.
    LeaderboardData leaderboardVertical, leaderboardHorizontal;
    LeaderboardData* leaderboard = &leaderboardVertical;
    Ref<SimpleAnimator> mcScoreTargetProgress, mcFillBar;
    Ref<Label> txtTargetScore;
    Ref<SceneObject> mcScoreTargetRoundText;
    Ref<Label> mcScoreTargetRoundTextLabel;
    Ref<SceneObject> mcScoreTargetRoundBG;
    Ref<SimpleAnimator> mcEventCountdown;
    Ref<Label> mcEventCountdownNewMissionsCountdownLabel;
    Ref<Image> mcInfoResourceIcon, mcEventResourceIcon;

    // The buy-in panel.
    Ref<SimpleAnimator> mcAntePurchase;
    Ref<SceneObject> mcAntePurchaseBody;
    Ref<TSRButton> btnAnte;
    Ref<SceneObject> mcBtnAnte;
    Ref<SimpleAnimator> mcBtnAnteButtonState;
    Ref<Label> mcBtnAnteButtonStateCurrencyValueLabel;
    Ref<SimpleAnimator> mcAntePurchaseBodyPopupAnim;
    Ref<Label> mcAntePurchaseBodyHeadingTxtLabel, mcAntePurchaseBodyHeadingTxtLabelShadow,
        mcAntePurchaseBodyDetailTxtLabel;
    Ref<Image> mcAntePurchaseBodyAnteRewardsDisplayRegistration,
        mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistration;
    Ref<SceneObject> mcAntePurchaseBodyAnteRewardsDisplayRegistrationShape,
        mcAntePurchaseBodyAnteRewardsDisplayForegroundRegistrationShape;
    std::vector<AnteRewardsDisplaySubMaskedMC> aAnteRewardsDisplaySubMaskedMCs;
    std::vector<AnteTextOverlayMC> aAnteTextOverlayMCs;

    // The map and the rest of the screen.
    Ref<SceneObject> mcMap;
    Ref<ScrollView> oChapterMapScroller;
    Ref<SceneObject> missionPinTemplate, missionPinPlaceholder;
    Ref<TSRButton> mcBannerTop, mcBottomPanel;
    Ref<Label> txtBottomPanelMissionInfo;
    Ref<SceneObject> mcRemotePlayerVersus;
    Ref<Label> mcRemotePlayerVersusPlayerDetailsPlayerNameTxtLabel;
    Ref<SceneObject> mcRemotePlayerVersusPlayerDetailsAllianceNameTxt;
    Ref<Label> mcRemotePlayerVersusPlayerDetailsAllianceNameTxtLabel;
    Ref<SceneObject> mcEarnedRewards;
    Ref<Label> mcEarnedRewardsEarnedRewards;
    ProgressIndicator progressIndicatorPortrait, progressIndicatorLandscape;
    Ref<TSRButton> btnBack, btnOptions, btnFeedback, btnComicManagement, btnUpgrade, btnSupports, btnComicStore,
        btnAlliances, btnAlliancesPC;
    Ref<SceneObject> btnAlliancesChatAlert, btnAlliancesPCChatAlert;
    Ref<TSRButton> btnEventReplay, btnEventReplayHelp, btnRemotePlayerVersusMissionInfo;
    Ref<SceneObject> mcEventReplayUI;
    Ref<Label> txtEventReplayCurrency, txtEventReplayButtonLabel;
    Ref<SceneObject> mcComicStoreFrameComicPackTokenCount;
    Ref<Label> mcComicStoreFrameComicPackTokenCountLabel;
    Ref<SceneObject> mcCacheFilledNotify;
    Ref<Label> mcCacheFilledNotifyCacheNotifyLabel;
    Ref<SceneObject> mcUpgradeHighlightArrowPulse;
    Ref<CurrencyWidget> oCurrencyWidget;
    Ref<MainMenuNavBar> mainMenuNavBar;
    Ref<SceneObject> mcNavBarDisabled, mcBlank, mcDailyReward;
    Ref<SceneObject> mcMissionCompleteFXAnchor;
    Ref<SimpleAnimator> mcFirstEntranceClip, mcSecondEntranceClip;
    Ref<SceneObject> mcComicStoreFrameDynamicImageRegistrationPoint,
        mcComicStoreFrameDynamicImageRegistrationPointShape,
        mcComicStoreFrameBoostedCharacterBuffCharArtRegistrationPoint;
    std::vector<Ref<SceneObject>> aAnimatedCharacterMCs;
    std::vector<Ref<Image>> aAnimatedCharacterBitmaps;
    std::vector<Ref<Image>> aDynamicRecruitButtonOverlayBitmaps;
    std::vector<Ref<SceneObject>> amcStoryTabNewIndicators, amcEventTabNewIndicators;
    Ref<SceneObject> mcDebugMousePositionContainer;
};

}  // namespace tsr
