#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "core/clips/simple_animator.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/missions/battle_end/event_tally_info.h"
#include "screens/missions/battle_end/tally_content.h"
#include "screens/missions/battle_end/ui_battle_end_sp.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class BoostInfoBuyPanel;
class BoostSelectionWidget;
class CharacterInfoPanel;
class ComicWidgetItemBattleEndSP;
class EnemyPortrait;
class PlayerXPWidgetMC;
class ReRecycleScrollingList;
class TeamUpSelectionWidget;
class TSRButton;

// The results as the player sees them. Every page is a label of `top`: the view plays a label to show a page, and
// reads the current one to know where it is. Next, the confirm key and the end of a comic's animation go on. While
// it exists, it answers the tutorials' and quests' conditions on the results' event tally.
class BattleEndSP : public UIBattleEndSP, public IAutoGameTestController, public BattleEndConditionScreen {
public:
    static constexpr float kLoadingScreenDurationMS = 0.25f;  // Seconds, whatever its name says.
    // The name of an item comic's definition type, as the rarity labels know it.
    static constexpr std::string_view kItemDefinitionType = "ComicBaseData_Item";

    struct TeamUpInfo {
        std::string charName, charIncarnation;
        int characterLevel = 0;
        std::string missionBonusFrameName, abilityName;
        int abilityChargeCost = 0, abilityLevel = 0, abilityColor = 0;
        std::string abilityDescription, giftedOwner;
        float characterInfoPanelPortraitOffsetX = 0, characterInfoPanelPortraitOffsetY = 0;
        bool champion = false;
    };
    struct DifficultyAdjustEnemyInfo {
        std::string name;
        int displayLevelBefore = 0, displayLevelAfter = 0, rarityValue = 1, supportLevel = 0, supportRarityValue = 0;
        bool specialEdition = false, champion = false, ascended = false;
        std::string bonusFrameName;
        bool displayAbilityLevels = false;
        std::vector<int> abilityLevels, abilityColors;
    };
    // Awarded-for instance id text → covers, in the order first added.
    using PlayingWithCovers = std::vector<std::pair<std::string, std::vector<ComicCoverWidget::Configuration>>>;

    // Called by the logic (see when there).
    void NotifyAllInfoInitialized();
    void SetDidGetComics(int count);
    void SetComicRarityAndFoilType(int rarity, std::string_view definitionType, std::string_view itemType,
                                   std::string_view shardType);
    void SetBonusReward(bool bonus);
    void SetShowOnlyNewComic(bool onlyNew, bool fastForward);
    void ShowVipPurchaseReward();
    // What the closed card can draw of the comic it holds; a card with no picture says to tap it instead.
    void SetCardPictures(bool hasCover, bool hasIcon);
    void ShowNextComicReward();
    void AddBoostAward(int slot, std::string_view title, std::string_view subtitle, std::string_view description,
                       std::string_view chapterRestriction, std::string_view imageKey, int count);
    void SetDidGetBoost(bool got, int count, bool showTutorial);
    void AddTeamUpAward(int slot, int level, std::string_view abilityName, int colour, int abilityLevel,
                        std::string_view giver);
    void SetTeamUpInfo(int slot, std::string_view name, std::string_view incarnation, std::string_view description,
                       int chargeCost, float offsetX, float offsetY, bool champion);
    void SetTeamUpSlotTextureSubInfo(int slot, std::string_view key, float width, float height, float offsetX,
                                     float offsetY, bool flipped, float rotation, float alpha);
    void SetDidGetTeamUp(bool got, int count, bool showTutorial, bool showDiscard);
    void OnDiscardedTeamUp();
    void SetOrixReward(int amount, bool isMissionBonus);
    void SetRuckusPointAward(int64_t delta, std::string_view costumeID);
    void AddPlayingWithReward(std::string_view category, std::string_view instanceId,
                              const ComicCoverWidget::Configuration& config);
    void SetDifficultyAdjustEnemy(int index, std::string_view name, int levelBefore, int levelAfter, int rarity,
                                  bool specialEdition, bool champion, bool ascended, std::string_view bonusFrame,
                                  int supportLevel, int supportRarity);
    void SetDifficultyAdjustAbilityLevels(int index, bool display, int level1, int colour1, int level2, int colour2,
                                          int level3, int colour3);
    void SetLeaderboardType(std::string_view type);
    void SetUIPlatform(bool controllerDriven);
    void SetupPVP() {}
    void SetupEventScore() {}
    void ShowNewCoverFTUE() { showNewCoverFTUE = true; }
    void AdjustBoostPositionFromCenter(const SceneObject& sprite) const;

    // The event tally: its header and flags, its entries by guid (a new one with a known guid replaces the old), and
    // what each entry holds.
    void SetupEventTallyInfo(int oldScore, int newScore, bool eventEnded, bool isHorde, int hordeWavesCompleted,
                             int hordeWavesTotal, int nextWaveReward, bool retreated, bool won, bool partialPoints,
                             bool waitingForScore, bool useWinProgression);
    // After SetupEventTallyInfo with the event's total from before: the server refused the battle, so the tally says
    // once that it was not counted.
    void SetEventTallyNotCounted();
    void AddEventDetails(std::string_view guid, std::string_view name, int oldScore, int newScore, bool isParent,
                         std::string_view chapterImageSymbol, int targetScore, bool isScoreTarget,
                         bool useWinProgression, int oldWins, int newWins);
    void AddSinglePlayerScoreTarget(std::string_view guid, int target);
    void AddSinglePlayerScoreTargetDetails(std::string_view guid, int oldScore, int newScore);
    void AddEventRewardInfo(std::string_view guid, int index, int prevThreshold, int threshold, bool achieved,
                            bool thresholdIsScore, const ComicCoverWidget::Configuration& config);
    void SetEventTallyTitle(std::string_view name, std::string_view missionName);
    // The server's score came: the tally enters when the page waits for it.
    void GotScore();
    void AdvanceToEventTally();
    // True while the tally is shown and not yet left.
    bool AdvancedToEventTally() const override { return advancedToEventTally && !advancedBeyondEventTally; }
    void StartEventAnims();
    void OnCompleteEventAnim();
    void OnBeginProgressAnims();
    void UpdateWinProgressionEventSeasonScores();
    void UpdateEventTally();
    void OnTallyRewardAnimComplete(SimpleAnimator& sender);

    // Bound to the controls and the animation events.
    void OnComicClicked();
    void OnNextClicked();
    void OnDiscardTeamUpClicked();
    void OnBoostInfoClicked(const std::string& id);
    void OnTeamUpInfoSelected(const std::string& id);
    void OnCharacterInfoPanelClose();
    void OnClickedDismiss_BoostInfo() { showingBoostinfoBuyPanel = false; }
    // Near the end of the boost panel's closing: its scrim would otherwise stay over the page.
    void OnBoostPanelClosed();
    void OnBoostTutorialDismissClicked();
    void OnTeamUpTutorialDismissClicked();
    void OnBindingDown(std::string_view binding) override;
    void OnReleasedToPool() override;
    void OnLoad() override;

    // Goes on from the page shown.
    void Advance();
    void UpdatePage();
    // One action at a time: the boost page's Claim stands in for Next, and shows once its lesson is read.
    void ShowPageActions();
    void TakeWaitingNext();
    // The label of the rarity indicator for a comic.
    static std::string RarityLabel(int rarity, std::string_view definitionType, std::string_view itemType,
                                   std::string_view shardType);

    void StartIncrementProgressSound();
    void StopIncrementProgressSound();
    void PlayUnlockSound();

    // The automated play-tester: it prefers the window's Back to the comic, and waits out the loading cover.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

    const std::string& CurrentPage() const { return top->GetCurrentLabel(); }
    const std::vector<EventTallyInfo>& GetChapterTallyData() const { return chapterTallyData; }
    const std::vector<std::unique_ptr<TallyContent>>& GetTallyContents() const { return tallyContents; }
    bool IsWaitingForScoreReceived() const { return waitingForScoreReceived; }
    bool ShowsEventTallyWin() const { return showEventTallyWin; }
    int GetComicsToShow() const { return comicsToShow; }
    int GetCurComicReward() const { return curComicReward; }
    int GetPendingOrixReward() const { return pendingOrixReward; }
    int64_t GetRuckusPointDelta() const { return ruckusPointDelta; }
    const std::vector<DifficultyAdjustEnemyInfo>& GetDifficultyAdjustEnemies() const { return difficultyAdjustEnemies; }
    const std::vector<std::pair<std::string, PlayingWithCovers>>& GetPlayingWithRewards() const {
        return playingWithRewards;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

    bool showComic = false;
    int comicsToShow = 0;
    int curComicReward = 0;
    bool claimedInitialComic = false;
    // The touch that claimed the first comic also opens it once its reveal has played.
    bool openComicAfterReveal = false;
    // Leaves the results, unless that is already on its way.
    void SendAdvance();
    // A recruited hero's celebration is on its way over the results, which take no press meanwhile.
    static bool WaitsForCelebration();
    bool showOnlyNewComic = false;
    int comicRarity = 1;
    std::string comicBaseDataType, comicItemType, comicShardType;
    bool showBoost = false, shownBoosts = false;
    bool showTeamUp = false, shownTeamUps = false, showTeamUpDiscard = false;
    bool showNewCoverFTUE = false;
    int pendingOrixReward = 0;
    bool pendingOrixRewardIsMissionBonus = true;
    int64_t ruckusPointDelta = 0;
    std::string ruckusCostumeID;
    bool showDifficultyAdjust = false;
    std::vector<DifficultyAdjustEnemyInfo> difficultyAdjustEnemies;
    std::vector<std::pair<std::string, PlayingWithCovers>> playingWithRewards;
    std::array<TeamUpInfo, 3> teamUpInfo{};
    bool showingBoostinfoBuyPanel = false;
    // From a press of Next until the page that it brings has come in; a press meanwhile waits for that.
    bool pageComingIn = false;
    bool nextWaiting = false;
    // Next shows from the first page on.
    bool nextShown = false;
    int incrementSoundSfxId = -1;
    float scoreWidgetsDeltaPerFrame = 2;
    std::string leaderboardType;
    // The event tally.
    bool showEventTally = false, showRetreat = false, showEventTallyWin = false, waitingForScoreReceived = false;
    bool advancedToEventTally = false, advancedBeyondEventTally = false;
    bool useWinProgression = false;
    int oldScore = 0, newScore = 0;
    std::string leaderboardNameLocalized, missionName;
    float eventScoreProgressAccumulator = 0, seasonScoreProgressAccumulator = 0;
    int targetEventScore = 0, targetSeasonScore = 0;
    bool hasSeasonScore = false;
    std::vector<std::string> chapterGuids;
    std::vector<EventTallyInfo> chapterTallyData;
    std::vector<std::unique_ptr<TallyContent>> tallyContents;
    ShadowText _eventTallyHeading, _chapterName, _missionName, _eventScore, _eventScoreSeason, _eventScoreStationary;

private:
#if TSR_DEVELOPER
    friend class GameCommands;  // The developer's playing-with-rewards test.
#endif
    TSR_REFLECTED(BattleEndSP);

    Ref<engine::Label> title;
    Ref<SceneObject> playerXP;
    Ref<PlayerXPWidgetMC> playerXPWidget;
    Ref<engine::Label> txtPlayerXPGained;
    std::unique_ptr<AutoGameTestRecordData> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> _cachedWeightingItems;

    void ResetPageState();
    // The player's level over every page, with the XP that the battle earned.
    // The heading: a battle's results with the XP it earned, or a reward's reveal named for the reward.
    void ShowHeader();
    void ShowPlayerXP();
    Routine HideLoadingScreen();
    void OnAnimInComplete();
    void OnComicDropVFX();
    void OnComicShatterVFX();
    void OnComicRevealed();
    void OnComicButtonAnimOutComplete();
    void RegisterAnimationEvents();
    bool IsBonus() const;
    void ShowBattleEndRewardComics();

    // Each shows its page when it has one to show, and says whether it did.
    bool ShowRuckusPointReward();
    bool ShowPlayingWithRewards();
    bool TryShowDifficultyAdjust();
    bool ShowOrixReward();
    bool ShowBoostReward();
    bool ShowTeamUpReward();
    bool TryShowEventTally();
    bool TryShowComics();
    bool CanShowPlayingWithRewards() const;
    void AfterPoints();
    void AfterDifficulty();
    void AfterOrix();
    void AfterBoosts();
    void AfterTeamUp();
    void AfterTally();
    void AdvanceTallyIfReached();
    void InitTally();
    EventTallyInfo* FindTallyEntry(std::string_view guid);
    Routine CountUpEventPoints();
    Routine DriveTallyBars();

    Ref<SimpleAnimator> top;
    Ref<SceneObject> pvpTop, topBannerBG, topNewComic, vipPurchaseReward, bonusReward, loadingScreen;
    Ref<TSRButton> btnComic, btnNext, btnClaimButton, btnDiscardTeamUp, btnBoostAwardTutorialDismiss,
        btnTeamUpAwardTutorialDismiss;
    Ref<SimpleAnimator> comicRarityIndicator;
    std::vector<Ref<SimpleAnimator>> topMinishard, topShard;
    Ref<engine::Image> iconBitmap, coverBitmap;
    Ref<SceneObject> iconFrame, coverCaption;
    Ref<SceneObject> topBoostAward;
    Ref<SimpleAnimator> topBoostAwardBoostAwardSet;
    std::array<Ref<BoostSelectionWidget>, 3> boostSlots;
    Ref<BoostInfoBuyPanel> infoBuyPanel;
    Ref<SceneObject> boostAwardTutorial;
    Ref<SimpleAnimator> topTeamUpAward, topTeamUpAwardTeamUpAwardSet;
    std::array<Ref<TeamUpSelectionWidget>, 3> teamUpSlots;
    Ref<CharacterInfoPanel> oCharacterInfoPanel;
    Ref<SceneObject> teamUpAwardTutorial;
    Ref<SceneObject> topRuckusPointsWidget;
    Ref<SimpleAnimator> topRuckusBG;
    Ref<engine::Label> topRuckusPointsWidgetRuckusPointsRuckusPoints,
        topRuckusPointsWidgetRuckusPointsShadowRuckusPoints;
    Ref<engine::Label> topOrixAwardOrixTextLabel;
    Ref<SceneObject> topOrixAwardCompletionText, topOrixAwardBraveryBonus;
    Ref<SimpleAnimator> topPlayingWithRewards;
    Ref<engine::Label> topPlayingWithRewardsDetailText, topPlayingWithRewardsDetailTextShadow;
    Ref<engine::Image> topPlayingWithRewardsPlayingWithRewardsCharImage;
    Ref<ReRecycleScrollingList> playingWithRewardsScrollingList;
    Ref<ComicWidgetItemBattleEndSP> comicCoverWidgetTemplate;
    Ref<SimpleAnimator> enemyPortraitContainer;
    std::vector<Ref<EnemyPortrait>> enemyPortraits;
    std::vector<Ref<SceneObject>> enemyLevelDeltas;
    std::vector<Ref<SceneObject>> onReleaseToPoolDisasble;

    // The tally page.
    Ref<SimpleAnimator> eventTallyTop, eventTallyTopEventTallyTop, eventTitle;
    Ref<SimpleAnimator> eventTallyTopEventScore, eventTallyTopEventScoreSeason, eventTallyTopEventScoreStationary;
    Ref<engine::Label> eventTallyHeadingLabel, eventTallyHeadingShadowLabel, chapterNameLabel, chapterNameShadowLabel,
        missionNameLabel, missionNameShadowLabel, eventScoreLabel, eventScoreShadowLabel, eventScoreSeasonLabel,
        eventScoreSeasonShadowLabel, eventScoreStationaryLabel, eventScoreStationaryShadowLabel;
    Ref<SceneObject> nextWaveReward;
    Ref<engine::Label> nextWaveRewardLabel, nextWaveRewardShadowLabel;
    Ref<engine::Label> eventInfoTotalScore, eventInfoScoreChange, eventInfoHeading;
    Ref<SceneObject> eventInfoScoreChangeObject, rewardsArrive, notCounted;
    Ref<SimpleAnimator> eventInfoScoreChangeTone;
    Ref<engine::Label> eventNameHeading, eventPointsLabel, seasonPointsLabel;
    Ref<SceneObject> seasonScore, seasonStar;
    std::vector<Ref<engine::Image>> resourceIcons;
    TallyContent::TallyContentData eventTallyTopTallyContent1, eventTallyTopTallyContent2, eventTallyTopTallyContent3;
};

}  // namespace tsr
