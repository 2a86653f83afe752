#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "core/ids/hstring.h"
#include "engine/routines/routine.h"
#include "screens/comics/character/ui_character_info.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/comic_info/comic_info.h"
#include "triggers/conditions/condition_screens.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicBaseData;
class ComicCoverWidget;
class ComicWidgetSmallConfig;
class CostumeData;
class CostumeEquipItemMC;
class CurrencyWidget;
class ReRecycleScrollingList;
class RemotePlayerPanel;
class ShardWidget;
class ShardWidgetConfig;
class SimpleAnimator;
class SupportCoverWidgetParent;
class TSRButton;
class TileWidgetMono;
struct DynamicTextureSubstitutionSpec;
enum class ColorType;

namespace UIMovieHelpers {
struct SupportCoverInfo;
struct SupportCoverInfo2;
}  // namespace UIMovieHelpers

// What the view keeps of one ability slot, as the logic last pushed it. Levels are displayed levels.
struct ComicAbilityInfoCharacter {
    int ChargeCost = 0;
    std::string Name;
    std::string Description;
    int ColorFrameIndex = 0;
    bool bLocked = false;
    int XPLevelUnlocksAt = 0;
    int UpgradeLevel = 0;
    int MaxUpgradeLevel = 0;
    bool HasLevelToUpgradeAbility = false;
    bool HasComicsToUpgradeAbility = false;
    bool DisableUpgrade = false;
    bool DisplayNextLevelAbilityDesc = false;
    std::string NextLevelAbilityDesc;
    bool DisplayNextMajorUpgradeLevelAbilityDesc = false;
    std::string NextMajorUpgradeLevelAbilityDesc;
    std::string NextMajorUpgradeLevelAbilityTitle;
    std::vector<int> MajorUpgradeLevels;
    int OrixCost = 0;
    int HeroPointCost = 0;
    int CommandPointCost = 0;
    int UpgradeButtonComicAbilityColor = 0;
    int UpgradeButtonComicCharacterLevel = 0;
    int UpgradeButtonComicRarity = 0;
    // The view shows the ability's name when this is empty.
    std::string SetName;
    bool CanUpgradeUsingBankedCovers = false;
    std::string AssociatedStrength;
    std::shared_ptr<ComicWidgetSmallConfig> CoverConfig;
    bool VisibleLearnButton = false;
    bool SetDisabledLearnButton = true;
};

// The view of the character screen: the hub with the hero's summary, abilities, level, champion display and side
// widgets, and the popups over it. Its logic, `UICharacterInfo`, pushes every value through the setters below; most
// setters only queue one full refresh for the next frame, so that a burst of them redraws once.
// While open, it answers the tutorials' and quests' conditions on the character screen.
class CharacterInfo : public UICharacterInfo, public IAutoGameTestController, public CharacterInfoConditionScreen {
public:
    static constexpr int kFramesToShowLoadingScreen = 3;
    // One strength for each colour, White to Auxiliary.
    static constexpr int kcStrengths = 8;
    static constexpr int kAbilityPipCountScaled = 5;
    static constexpr int kcAbilitySlots = 3;
    static constexpr std::string_view ksSupportedStatColor = "#e8ce26";
    static constexpr std::string_view ksStateChangedEvent = "SCRIPT_OnCharacterInfoStateChanged";
    static constexpr std::string_view ksNumBankedCovers = "UI_ComicInfo_BankingCovers_NumBanked";
    static constexpr std::string_view ksBankedCoversButton = "UI_ComicInfo_BankingCovers_SaveButtonText";
    static constexpr std::string_view ksDivider = "UI_ComicManagement_TitleComicCountMiddle";
    static constexpr std::string_view ksBankedCoversText = "UI_ComicInfo_BankingCovers_NumBankedText";
    static constexpr std::string_view ksLearnButtonText = "UI_CharacterInfo_LearnButton";
    static constexpr std::string_view ksLearnedButtonText = "UI_CharacterInfo_LearnedButton";
    // The preview and review labels of the champion rewards buttons: the template's text is replaced by these.
    static constexpr std::string_view ksReviewRewards = "";
    static constexpr std::string_view ksPreviewRewards = "";

    static constexpr std::string_view kLevelUpFxID = "onLevelUp";
    static constexpr std::string_view kLevelUpFxName = "ComicInfo_LevelUp";
    static constexpr std::string_view kLevelUpOnAbilitiesFxID = "onLevelUpOnAbilities";
    static constexpr std::string_view kLevelUpBehindCharacterFxID = "onLevelUpBehindCharacter";
    static constexpr std::string_view kLevelUpOnButtonFxID = "onLevelUpOnButton";
    static constexpr std::string_view kChampionUnlockFxID = "onChampionUnlock";
    static constexpr std::string_view kChampionUnlockFxName = "ChampionLevel_Promote";
    static constexpr std::string_view kUpgradeAbilityFxID = "onUpgradeAbility";
    static constexpr std::string_view kUpgradeAbilityFxName = "ComicInfo_UpgradeAbility";
    static constexpr std::string_view kLearnFxID = "onLearn";
    static constexpr std::string_view kLearnFxName = "ComicInfo_Learn";
    static constexpr std::string_view kEquipCostumeFxID = "onEquipCostume";
    static constexpr std::string_view kEquipCostumeFxName = "ComicInfo_EquipCostume";
    static constexpr std::string_view kUnlockReadyFxID = "UnlockReady";
    static constexpr std::string_view kUnlockReadyFxName = "mcComicInfo_UnlockReady_FXAnchor";
    static constexpr std::string_view ksOnBankCoverFxID = "onBankCover";

    // A hub ability button.
    struct AbilityButton {
        Ref<SceneObject> obj;
        Ref<TSRButton> btn;
        Ref<engine::Label> levelUpTxt;
    };
    // The flag that shows an ability's level, or a lock at level 0.
    struct AbilityFlagMovieClip {
        Ref<SceneObject> flag;
        Ref<SimpleAnimator> anim;
        Ref<engine::Label> abilityValueLabelDetail;
        Ref<SceneObject> abilityValue, lockedIcon;
    };
    struct AbilityStrengthTiles {
        Ref<SimpleAnimator> anim;
        std::vector<Ref<SceneObject>> abilityStrengthTiles;
    };
    // One level pip of the ability popup.
    struct AbilityLevelPipScaler {
        Ref<SimpleAnimator> anim;
        Ref<Transform> anchorAbilityUpgradeFx;
    };
    // One of the two buttons that add a champion level, with a cover or with shards; every element is optional.
    struct ChampionLevelButtonState {
        Ref<SceneObject> championButtonAnim, highlightArrowPulse, upArrow;
        Ref<ComicCoverWidget> comicBookWidget;
        Ref<ShardWidget> shardWidget;
        Ref<SceneObject> championLevelActiveButton, championLevelInactiveButton, addChampionLevelLabel,
            UIComicInfoGetMoreCovers;
        Ref<engine::Label> addChampionLevelWithShardsLabel;
    };
    // The title block beside a next champion reward's cover.
    struct RewardTitleAndSubtitle {
        Ref<SceneObject> root;
        Ref<engine::Label> title, subtitle;
    };
    // A button that recruits with shards, and the count of shards on it.
    struct RectruitButtonState {
        Ref<TSRButton> btn;
        Ref<SimpleAnimator> buttonState;
        Ref<engine::Label> buttonStateCurrencyValueLabel;
    };
    // The choice of the ability that a hero recruited again starts with: one cover for each ability.
    struct RecruitAgainComicPopup {
        Ref<SimpleAnimator> anim;
        Ref<SimpleAnimator> recruitAgainComics;
        std::vector<Ref<ComicCoverWidget>> coverWidgets;
    };
    // One costume of the costume list, as the logic gathers them before sorting.
    struct CostumeInfo {
        std::string costumeID;
        const CostumeData* costumeBaseData = nullptr;
        const ComicBaseData* comicBaseData = nullptr;
        bool owned = false;
        bool equipped = false;
        std::string textureReplacement;
    };
    // Owned first, then by the awarding comic's rarity, then by the costume id in the player's collation.
    struct CostumeInfoComparator {
        bool operator()(const CostumeInfo& a, const CostumeInfo& b) const;
    };

    // --- Set by the logic while it loads ---

    bool raiseCharacterLevelButtonVisible = false;
    bool jumpCharacterLevelButtonVisible = false;

    void SetFTUEFinished(bool finished);
    void SetDamageHelpURL(std::string_view url);
    void SetDisableBackButton(bool disable);
    void SetDisableNavigationButtons(bool disable);
    void EnableRemotePlayerDataMode(std::string_view playerName, std::string_view allianceName);
    void EnableTeamUpPlayerDataMode(std::string_view giverName, std::string_view giverGuid);
    void SkipToSummaryPage();
    void UpdatePage();
    // Marks the screen for a full refresh and sets up its pages for the window's shape.
    void OnAspectRatioChanged();
    void InitializeFadeableUIGroup(const std::vector<Ref<SceneObject>>& objects);
    void ShowFadeableUIGroup(const std::vector<Ref<SceneObject>>& objects);
    void HideFadeableUIGroup(const std::vector<Ref<SceneObject>>& objects);
    void SetContext(int abilitySlotToOpen);
    // The ability slot whose popup opens once the screen is shown; -1 for none.
    int AbilityPageToOpen() const { return openToAbilitiesPage_DetailOverride; }
    void NotifyAllInfoInitialized();

    // --- Summary and details ---

    void SetComicInfo(std::string_view sAttributionLine1, std::string_view sAttributionLine2,
                      std::string_view sAttributionLine3, std::string_view sStory, std::string_view sComicCategories,
                      int64_t BoostResultCharacterXP, bool bForceResetComicState,
                      std::string_view sCharacterRecruitmentGroup, bool bPersonalHeroesEnabled, bool bPersonalHero,
                      std::shared_ptr<ComicWidgetSmallConfig> oDefaultComicWidgetConfig);
    // The hub's and the details popup's buttons that open the cover show the look that the hero wears: the cover of
    // its costume, or with none set the cover of the comic that `SetComicInfo` gave.
    void SetCoverButtonsLook(const SpriteReference& costumeCover);
    void SetComicRarityInfo(int rarityValue, bool specialEdition, int baseRarityValue);
    void SetComicSellInfo(bool bCanBeSold, int orix, int heroPoints, int commandPoints, int supportPoints,
                          int eventReplayTickets, int itemComicCount);
    void SetComicCharacterInfo(int displayLevel, int64_t xpToNextLevel, int health, int maxHealth,
                               bool maxHealthRaisedBySupport, bool bMustRecruit, bool canBoost,
                               bool hasAbilityLevelsToBoost, int maxAvailableDisplayLevel, bool owned,
                               bool playersUnownedRosterCharacter);
    void SetComicCharacterStrengthInfo(ColorType color, std::string_view valueText, bool changedBySupports);
    void SetCharacterAbilityProgress(int iMaxTotalAbilityLevels, int iCurrentTotalAbilityLevels);
    void SetComicPoseTextureInfoSummary(std::string_view symbol, const DynamicTextureSubstitutionSpec& pose,
                                        std::string_view portraitPath);
    // Only the sprite is used: the picture's size, offsets, flip and rotation are the template's.
    void ApplyDynamicTextureParams(const Ref<engine::Image>& image, std::string_view portraitPath, float width,
                                   float height, float offsetX, float offsetY, bool flip, float rotation);
    void SetBonusReward(bool bonusReward);
    void PlayBonusRewardAnimation();
    void ShowDetailsPopup();

    // --- Level and XP ---

    void SetComicCharacterXPLevelInfo(int displayLevel, int64_t xpFromPreviousLevel, int64_t cumulativeXP);
    void SetComicCharacterXPLevelJumpInfo(int jumpDisplayLevel, int64_t orix);
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void OnLevelUp(int effectiveLevel);

    // --- Abilities ---

    void SetComicCharacterAbilityInfo(int slot, int chargeCost, std::string_view name, std::string_view description,
                                      int color, int shownLevel, bool bHasLevelToUpgradeAbility,
                                      bool bHasComicsToUpgradeAbility, bool bDisableUpgrade, int orixCost,
                                      int heroPointCost, int commandPointCost, bool bCanUpgradeUsingBankedCovers,
                                      std::string_view setName, bool bDisplayNextLevelDesc,
                                      std::string_view nextLevelDesc, bool bDisplayNextMajorDesc,
                                      std::string_view nextMajorDesc, std::string_view nextMajorTitle,
                                      int maxUpgradeLevel, int upgradeButtonColor, int nCharacterLevel, int nRarity,
                                      std::shared_ptr<ComicWidgetSmallConfig> coverConfig);
    void AddComicCharacterAbilityMajorUpgradeLevel(int slot, int level);
    void SetComicCharacterAbilityDesc(int slot, std::string_view description, std::string_view costText, int color);
    void SetComicCharacterNextAbilityDesc(int slot, std::string_view title, std::string_view text);
    void SetComicCharacterAbilityLearnButton(int slot, bool visible, bool disabled);
    void EnableAbilitySetButtons(int slot, bool previous, bool next);
    // Kept for the upgrade cover; not shown.
    void SetComicAbilityInfo(int color, int upgradePoints);
    void OnAbilityUpgraded(int slot);
    void PlayAbilityUpgradeAnim(int slot, int previousLevel, int currentLevel);

    // --- Champion levels ---

    void SetComicChampionInfo(bool bIsUnlocked, bool bIsAscended, bool bCanAscend, bool bCanBeUnlocked,
                              bool bCanAddLevelWithComic, int nChampionDisplayLevels, bool bIsAtMaxLevel,
                              int nUnlockCostOrix, int nUnlockCostHeroPoints, int nUnlockCostCommandPoints,
                              bool bCanAddLevelWithShards, bool bChampionCanEverAddLevelWithShards,
                              int nAscensionHaveCovers, int nAscensionCoversRequired);
    void SetNextChampionRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> reward);
    void AnimInNextChampionReward();
    void OnFinishTryChampionUnlock();
    void OnFinishTryChampionAddLevel();

    // --- Costumes ---

    void BeginAddCostumeInfo(bool defaultLookEquipped, std::string_view defaultLookSymbol);
    void AddCostumeInfo(std::shared_ptr<ComicWidgetSmallConfig> costumeComic, bool equipped);
    void AddCostumeInfoComplete();
    void SetCostumesEnabled(bool enabled, bool canEquip);
    void SetComicPoseTextureInfoCostumes(std::string_view symbol, const DynamicTextureSubstitutionSpec& pose,
                                         std::string_view portraitPath);

    // --- Supports ---

    void SetSupportsEnabled(bool enabled);
    void SetSupportInfo(bool equipped, bool ownSupport, bool onCooldown, std::string_view cooldownText);
    void UpdateHubSupportWidget(std::shared_ptr<ComicWidgetSmallConfig> support, int level);
    void SetSupportCoverInfo(const UIMovieHelpers::SupportCoverInfo& info);
    void SetSupportCoverInfo2(const UIMovieHelpers::SupportCoverInfo2& info);
    void PlayEquipFX();

    // --- Shards and banked covers ---

    void InitShards(bool eligible, std::shared_ptr<ShardWidgetConfig> shards);
    void RefreshBankingCoversInfo(bool enabled, int maxBanked, int coversPerUpgrade, int numBanked, bool coversWaiting);
    void PlayBankCoverFX();
    void OpenToBankCovers();

    // --- Effects ---

    void PlayJumpLevelEffects();
    // One level gained while the level button is held.
    void PlayShortLevelUpAnimation();
    void UnlockChampionEffects();
    void AscensionEffects();

    // --- The frame ---

    void OnLoad() override;
    void Update() override;
    void OnBindingDown(std::string_view binding) override;
    void OnBindingUp(std::string_view binding) override;

    bool IsStateActive(CharacterInfoStateType state) const override;
    bool IsTop() const override { return Window::IsTop(); }
    // Names the open popup, for developer tools.
    std::string GetDevOnlyInternalStateId() const;
    void TriggerTransition(const std::string& name);
    static float GetTimer();
    void QueueFullRefresh() { queuedUpdate = true; }
    void ResetComicState();
    void BackClicked();
    void ShowCover();
    void HideCover();
    void HideMainHubUI();
    void ShowMainHubUI();
    void ToggleCharacterZoomed();
    void SkipToSupportsPage();
    bool IsPlayerOwnedComic() const { return playerOwnedCharacter; }

    // --- Level and boost ---

    // The share of the next level's XP already gained, in whole percent; 100 when the next level is not known.
    int GetXPLevelProgressPercent() const;
    std::string MakeXPTotalProgressString() const;
    void SetRaiseCharacterLevelButtonVisible(bool visible) { raiseCharacterLevelButtonVisible = visible; }
    void SetJumpCharacterLevelButtonVisible(bool visible) { jumpCharacterLevelButtonVisible = visible; }
    void SetLevelButtonsPopupVisible(bool visible);
    void TryActivateBoost();
    void FinishBoost();

    // --- Abilities ---

    bool ShouldShowAbilityBreadCrumb(int slot) const override;
    bool CanUpgradeCurrentAbilityInPopup() const override;
    // The same as a press on the slot's hub button.
    void AbilityClicked(int slot);
    void ShowAbilityPopup(int slot);
    // To the previous ability (-1) or the next (1), round the end, from none shown.
    void MoveAbilityPopup(int step);
    void HideAbilityPopup();
    void SkipToAbilityPage(int slot);
    void DisplayAbilityInfoForLevel(int level);
    void SetHighlightPosition(int index, bool reset);
    void UpgradeAbilityClicked(bool withCover, bool withShards);
    void UpgradeAbilityClickedDisabled(bool withCover, bool withShards);
    // The look of the cover upgrade button for the slot: small with a cover, large with text for a champion.
    void SetAbilityUpgradeButtonState(int slot);

    // --- Side pages ---

    bool IsEligibleForRecruitAgain() const;
    void RecruitWithShards(int startingSlot, bool confirmFirst);
    void ShowRecruitAgainWithShardsPopup(bool show);
    void ShowSupportsPopup();
    void HideSupportsPopup();
    void ShowCostumesOverlay();
    void HideCostumesOverlay();
    // A press on an element of the costume list: it alone shows the selection mark, and its entry is selected.
    void OnCostumeSelected(CostumeEquipItemMC& pressed);
    void FinishAwardsImmediately();

    // --- What tests and scripts read ---

    int GetAbilityDisplayed() const { return abilityDisplayed; }
    int GetAbilityCount() const { return abilities; }
    const std::optional<ComicAbilityInfoCharacter>& GetAbilityInfo(int slot) const;
    int GetCurrentAbilityInfoLevel() const { return currentAbilityInfoLevel; }
    bool IsInfoInitialized() const { return infoInitialized; }
    bool IsAnimationPlayed() const { return animationPlayed; }
    bool IsLoadingScreenShown() const;
    bool IsBoosting() const { return boostButtonClicked; }
    bool IsLevelUpPopupOpen() const { return levelUpPopupOpen; }
    bool IsDetailsPopupVisible() const { return detailsPopupVisible; }
    bool IsCoverVisible() const { return coverVisible; }
    bool IsCostumesPopupOpen() const { return costumesPopupOpen; }
    bool IsSupportPopupOpen() const { return isSupportPopupOpen; }
    bool IsHubUIHidden() const { return isHubUIHidden; }
    bool IsRecruitAgainPopupVisible() const { return recruitAgainWithShardsPopupVisible; }
    bool IsReadyToUnlockMode() const { return isRecruiting; }
    const std::vector<CostumeEquipItemInfo>& GetCostumeItems() const { return costumeEquipItemInfos; }
    int GetFullRefreshCount() const { return fullRefreshCount; }

    // The automated play-tester presses what it finds, and the back button a little more often.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;
    const Weights& GetMenuWeightingDictionary();

protected:
    void OnCreate() override;
    void OnReleasedToPool() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(CharacterInfo);

    // Press handlers, bound by the template.
    void OnBackClicked();
    void OnCoverPopupBlockerClicked();
    void OnHideAttributionClicked();
    void OnShowCoverClicked();
    void OnTeamUpGiverNameClicked();
    void OnCharacterClicked();
    void OnMainHubAnimOutDone();
    void OnSellClicked();
    void OnShowDetailsPopupButtonClicked();
    void OnAbilityTileClicked();
    void OnDismissDetailsPopupButtonClicked();
    void OnDamageInfoClicked();
    void OnClickedPersonalHero();
    void OnDetailsPopupAnimOutComplete();
    void OnLevelUpClicked();
    void OnLevelUpWaybackClicked();
    void OnLevelUpPopupAnimOutDone();
    void OnBoostClicked();
    void OnBoostDisabledClicked();
    void OnJumpLevel();
    void OnAbilityClicked(int slot);
    void OnAbilityMCPipClicked(int pip);
    void OnPreviousAbilitySetClicked();
    void OnNextAbilitySetClicked();
    void OnLearnButtonClickedView();
    void OnDismissAbilityPopupButtonClicked();
    void OnUpgradeAbilityClicked_Detail();
    void OnUpgradeAbilityClickedDisabled_Detail();
    void OnUpgradeAbilityClicked_CurrencyDetail();
    void OnUpgradeAbilityClickedDisabled_CurrencyDetail();
    void OnUpgradeAbilityClicked_ShardsDetail();
    void OnUpgradeAbilityClickedDisabled_ShardsDetail();
    void OnUnlockChampion();
    void OnAscend();
    void OnAddLevelChampionWithComic();
    void OnAddLevelChampionWithShards();
    void OnMoreInfoChampion();
    void OnPreviewRewards();
    void OnCostumeWidgetClicked();
    void OnCloseCostumesClicked();
    void OnShowCostumesUIClicked();
    void OnHideCostumesUIClicked();
    void OnEquipCostumeClicked();
    void OnSupportWidgetClicked();
    void OnSupportEquipClicked();
    void OnSupportSwapClicked();
    void OnSupportLockedClicked();
    void OnSupportDetailsClicked();
    void OnShardWidgetClicked();
    void OnRecruitWithShardsClicked();
    void OnRecruitAgainWithShardsClicked();
    void OnRecruitAgainWithShardsBGClicked();
    // A pressed cover widget says so up its hierarchy; the recruit-again choice's covers are the ones that count.
    void ComicSelected(ComicCoverWidget* pressed);
    void OnRecruitWithShardsDisabledClicked();
    void OnRecruitAgainWithShardsDisabledClicked();
    // A cover of the recruit-again choice was pressed: the hero is recruited with that cover's ability first.
    void OnRecruitAgainWithShardsComicSelected(ComicCoverWidget& pressed);
    void OnRecruitAgainMoreInfoClickedView();
    void OnSavedCoversMoreInfoClickedView();
    void OnSavedCoversSaveClicked();
    void OnChampionUnlockSwashAnimInComplete();
    void OnChampionRewardAnimOutDone();
    void PlayAppropriateCoverAnimIn();

    // The refreshes.
    void FullRefresh();
    void FirstDisplayStep();
    void UpdateContinueAndBackButtonVisibility();
    void BroadcastStateChanged();
    void AnimateHub();
    void InitSummaryContent();
    void UpdateInfo();
    void UpdateSellButtonLabels();
    // Its elements need no set-up of their own.
    void InitDetailsPopupElements() {}
    void UpdateDetailsPopup();
    void HideDetailsPopup();
    void RefreshPersonalHero();
    void UpdateLevelAndXPBar();
    void UpdateBoostButtons();
    // Binds the two jump buttons and hides the disabled one.
    void InitJumpXPButtons();
    void UpdateAddLevelHubButton();
    void BoostStep(int frameMs);
    void InitAbilityContent();
    void UpdateAbilityPopup();
    void RefreshAbilityFlags();
    void HideAbilityFlags();
    void UpdateHubAbilityListButtons();
    void UpdateLearnButton();
    void UpdateAbilityUpgradeButtons(const ComicAbilityInfoCharacter& ability);
    void UpdateAbilityPopupUpgradeWithCurrencyButton(const ComicAbilityInfoCharacter& ability);
    void UpdateAbilityPopupUpgradeWithShardsButton(const ComicAbilityInfoCharacter& ability);
    void HideAbilityUpgradeButtons();
    // Binds the six upgrade buttons, gives the cover buttons their covers and hides them all.
    void InitAbilityUpgradeButtons();
    std::array<Ref<SimpleAnimator>, 6> HighlightArrows() const;
    // The upgrade effect of the pip that an upgrade filled, a frame after the pip took its look.
    void PlayUpgradeFxAtPip();
    int upgradeFxPip = -1;
    void InitChampionInfo();
    void UpdateChampionInfo();
    void UpdateAddChampionLevelButton(const ChampionLevelButtonState& state, const Ref<TSRButton>& button, bool visible,
                                      bool enabled, bool atMaxLevel);
    // One cover of the next champion reward and its title block.
    void SetNextChampionRewardInfoWidget(const Ref<ComicCoverWidget>& cover, const RewardTitleAndSubtitle& text,
                                         const std::shared_ptr<ComicCoverWidget::Configuration>& config);
    // A press anywhere while the next reward's cover flies out ends its flight at once.
    void OnMouseDown();
    void InitCostumes();
    void ShowEquippedCostumeCover(const ComicWidgetSmallConfig& costume, bool defaultLook);
    void RefreshCostumeUIFromSelectedInfo(const CostumeEquipItemInfo* item);
    void RefreshCostumesUIVisibility();
    // Restarts the list when it exists.
    void ResetCostumeContentsScroller();
    // The list needs no set-up of its own.
    void InitializeCostumesScroller() {}
    void AddCostumeEntry(CostumeEquipItemInfo entry);
    // Hands the entries' flags to the list and to the elements in sight.
    void SyncCostumeListEntries();
    void InitSupports();
    void UpdateShardWidgetDisplay(const Ref<ShardWidget>& widget, std::string_view frame);
    void UpdateRecruitWithShardsButtons();
    void SetRecruitUnownedMode(bool on);
    void UpdateRecruitAgainWithShardsPopup();
    void UpdateBankingCoversBeanCounter();
    Routine PlayBankCoverFxWithDelay();
    void PlayFXAtAnchor(std::string_view fxId, std::string_view name, const Ref<Transform>& anchor);
    void StopFX(std::string_view name);
    // A child effect of the anchor, placed where the anchor stands in the world; null when it cannot be made.
    SceneObject* PlayFXOnAnchor(std::string_view fxId, const Ref<Transform>& anchor);
    // A child effect of the anchor, at no offset from it.
    SceneObject* PlayFXOnAnchorNonWorld(std::string_view fxId, const Ref<Transform>& anchor);
    bool IsChampionUnlockable() const;
    bool IsShardProgressComplete() const;

    // Values that the logic pushed.
    std::string title, subtitle, type, sAttributionLine1, sAttributionLine2, sAttributionLine3, sStory, comicCategories;
    // The hero's name as a sentence writes it; the title is in capitals.
    std::string name;
    // The shown comic, whose cover the cover buttons show in the hero's own look.
    std::shared_ptr<ComicWidgetSmallConfig> shownComic;
    int64_t boostResultCharacterXP = 0;
    int rarityValue = 0, baseRarityValue = 0;
    bool specialEdition = false;
    bool canBeSold = false;
    int sellResultOrix = 0, sellResultHeroPoints = 0, sellResultCommandPoints = 0, sellResultSupportPoints = 0,
        sellResultEventReplayTickets = 0, sellResultItemComicCount = 0;
    bool hasCharacterData = false;
    int level = 0;
    int64_t xpToNextLevel = 0;
    int healthCurrent = 0, healthMax = 0;
    bool healthMaxSupported = false, canBoost = false, bHasAbilityLevelsToBoost = false;
    int maxAvailableXPLevel = 0;
    bool playerOwnedCharacter = false, playersUnownedRosterCharacter = false;
    std::vector<std::string> strengthValue, strengthValueShadow;
    std::vector<bool> strengthValueSet;
    int maxTotalAbilityLevels = 0, currentTotalAbilityLevels = 0;
    bool personalHeroesEnabled = false, personalHero = false;
    std::string characterRecruitmentGroup;
    std::string damageHelpURL;
    std::vector<int64_t> xpNeededForLevel, xpTotalAtLevel;
    int maxTotalXPLevel = 0;
    bool canJumpLevel = false;
    std::string jumpLevelLabel, jumpLevelCost = "0";
    int64_t orix = 0, heroPoints = 0, commandPoints = 0;
    std::array<std::optional<ComicAbilityInfoCharacter>, kcAbilitySlots> abilityInfo;
    int abilities = 0;
    std::string savedAbilityDesc, savedAbilityCost, savedAbilityNextTitle, savedAbilityNextDesc;
    bool championIsUnlocked = false, championCanBeUnlocked = false, championCanAddLevelWithComic = false,
         championCanAddLevelWithShards = false, championCanEverAddLevelWithShards = false, championIsAtMaxLevel = false,
         isAscended = false, canAscend = false;
    int championDisplayLevels = 1, championUnlockCostOrix = 0, championUnlockCostHeroPoints = 0,
        championUnlockCostCommandPoints = 0, ascensionHaveCovers = 0, ascensionCoversRequired = 0;
    std::shared_ptr<ComicWidgetSmallConfig> nextChampionReward;
    bool costumesEnabled = false, costumesEquippable = false, costumesUIHidden = false;
    int costumesNumOwned = 0, costumesNumTotal = 0;
    std::vector<CostumeEquipItemInfo> costumeEquipItemInfos;
    bool supportsEnabled = false, supportEquipped = false, supportOwn = false, supportOnCooldown = false;
    bool shouldShowShards = false;
    std::shared_ptr<ShardWidgetConfig> shardWidgetConfig;
    bool isRecruiting = false, unlockReadyFXStarted = false;
    bool bankingCoversEnabled = false, hasBankableCoversInRewardsCache = false;
    int maxBankedCovers = 0, bankedCoversRequiredToUpgrade = 0, numBankedCovers = 0;

    // The view's own state.
    bool isHubUIHidden = false, isCharacterZoomedIn = false, isSupportPopupOpen = false, levelUpPopupOpen = false,
         detailsPopupVisible = false, costumesPopupOpen = false, coverVisible = false,
         recruitAgainWithShardsPopupVisible = false;
    int abilityDisplayed = -1;
    bool disableBackButton = false, disableNavigationButtons = false, ftueFinished = true;
    int framesToShowLoadingScreenAfterAspectRatioInitialized = kFramesToShowLoadingScreen;
    bool infoInitialized = false, animationPlayed = false, queuedUpdate = false, enableTick = false;
    int openToAbilitiesPage_DetailOverride = -1;
    int queuedAbilityUpgradeAnimLevel = -1;
    bool skipToSupportsPage = false;
    bool remotePlayerDataMode = false, teamUpPlayerDataMode = false;
    std::string teamUpGiverName, teamUpGiverGuid;
    int currentAbilityInfoLevel = -1;
    bool resetAbilityDescription = true, pipHighlightInitialized = false;
    bool tryingToUnlockChampion = false, tryingToAddChampionLevel = false, readyToShowUnlockedChampion = true,
         animatingNextCover = false;
    float lastTickTime = 0, boostClickStartTime = 0;
    bool boostButtonClicked = false, btnBoostXPLevelWasClickedThisFrame = false;
    double levelUpsForCurrentButtonClick = 0;
    int loopingSoundId = -1;
    int fullRefreshCount = 0;
    std::string learnLabelText, learnedLabelText;
    RoutineHandle bankCoverFxRoutine;
    std::unique_ptr<AutoGameTestRecordData> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> _cachedWeightingItems;

    // The frame.
    Ref<SceneObject> loadingScreen;
    Ref<TSRButton> btnBack;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SimpleAnimator> mainHubAnimRoot, abilityContainerTop, topAnim;
    AbilityStrengthTiles abilityStrengthTiles;
    Ref<TSRButton> btnUIToggleCharacterZoom, btnBackgroundToggleCharacterZoom;
    Ref<RemotePlayerPanel> remotePlayerPanel;
    Ref<SceneObject> teamUpHeaderPanel, teamUpPlayerPanel;
    Ref<engine::Label> teamUpPlayerPanelPlayerInfoTxtLabel;
    // The remote player's alliance: shown for a player in one, it opens that alliance.
    Ref<TSRButton> btnTeamUpPlayerPanelPlayerInfo;
    Ref<SceneObject> coverTextureParent, coverDetails;
    Ref<engine::Image> bmpCoverTexture;
    Ref<TSRButton> btnComicCoverPopupBlocker, btnHideAttribution, btnShowCover, btnHubShowCover;
    Ref<engine::Label> txtDetailCoverXP, txtDetailCoverLevel;

    // The summary and the details popup.
    Ref<engine::Label> txtTitleCover, txtSubtitleCover, txtComicTypeCover, txtAbilityTitleCover,
        txtCharacterComicSummary, summaryTopSummaryTextOrixLabel, summaryTopSummaryTextCurrencyLabel,
        summaryTopSummaryTextXpLabel, summaryTopSummaryTextCharacterLabel, summaryTopDestroyButtonTextLabel,
        detailsPopupHealthHeaderTextLabel, detailsPopupStrengthHeadline;
    Ref<SimpleAnimator> headingTopV, headingTopCover, summaryTop, detailCoverTop, headingTopCoverHeadingCharacter;
    Ref<TSRButton> btnDestroy;
    // The details popup's health and strengths, and the shade behind it; either may be left out.
    Ref<SceneObject> strengthContainerTop, detailsPopupGradient;
    // The colour tile of each strength, White to Auxiliary.
    std::array<Ref<TileWidgetMono>, kcStrengths> strengthTile;
    Ref<ComicCoverWidget> detailsShowCoverComicCoverWidget;
    Ref<engine::Image> bmpSellItemComic;
    Ref<engine::Label> txtTitleV, txtSubtitleV, txtComicTypeV, txtAbilityTitleV, txtAttributionLine1,
        txtAttributionLine2, txtAttributionLine3, txtStory, txtCharacterAffiliations, txtCurrentHealth, txtHubHealth,
        txtLevelUpPopupHealth, powerCurrentLabel, detailsPopupTitle, detailsPopupSubtitle, txtSellOrixValue,
        txtSellHeroPointsValue, txtSellCPValue, txtSellItemComic;
    Ref<SimpleAnimator> rarity, headingTopVHeadingCharacter, sellValueTop, btnPersonalHeroStates, detailsPopupWrapper,
        detailsPopup, detailsPopupClickBlocker, bonusRewardBonusHeroAnim;
    std::array<Ref<engine::Label>, kcStrengths> txtStrengthValue, txtStrengthValueShadow;
    // The summary's star row, which the hub's own stars replace.
    Ref<SimpleAnimator> raritySummary;
    // Captions of the level-up results.
    Ref<engine::Label> txtBoostResultsLevel, txtBoostResultsXP;
    Ref<SceneObject> powerCurrent, powerCapTxt, bonusReward;
    Ref<TSRButton> btnCharSell, btnPersonalHero, btnShowDetailsPopupButton, btnDismissDetailsPopupButton, btnDamageInfo;
    // The hero alone, full size, while zoomed in.
    Ref<engine::Image> bmpSummaryCharacterPose, bmpLevelUpPopupCharacterPose, bmpZoomedCharacterPose;
    Ref<ComicCoverWidget> btnHubShowCoverButtonStatesComicCoverWidget;

    // The level and XP display.
    Ref<engine::Label> txtCharacterXPLevel, txtCharacterXPLevelLevelUpPopup, txtCharacterMaxXPLevel,
        txtTotalCharacterMaxXPLevel, txtMaxLevelText, txtCapLevelText, txtCharacterXP, txtCharacterXPLevelNextLabel,
        txtTrainPowersFirst, textLevelUpButtonLabel, textLevelUpButtonDisabledLabel, txtJumpLevelLabel,
        txtJumpLevelCost;
    // The Orix that the next level costs, on the hold-to-level button.
    Ref<engine::Label> txtBoostXPLevelCost;
    // The level-up labels in two lines, which an ascended hero's cover count needs.
    Ref<engine::Label> textLevelUpButtonLabel_line1, textLevelUpButtonLabel_line2, textLevelUpButtonDisabledLabel_line1,
        textLevelUpButtonDisabledLabel_line2;
    // The twins of the disabled looks and of the level's animation, which this design shows as one.
    Ref<engine::Label> txtCharacterXPLevelAnim, txtCharacterXPLevelAnimLevelUpPopup, txtCharacterXPDisabled,
        txtCharacterXPLevelNextLabelDisabled, txtJumpLevelDisableLabel, txtJumpLevelDisableCost,
        txtTrainPowersFirstLevelUpPopup;
    Ref<SceneObject> characterXPLevelDivider;
    Ref<SimpleAnimator> characterXPLevel, characterXPLevelValue, levelButtonsPopup, characterXPLevelLevelUpPopup,
        characterXPLevelValueLevelUpPopup, boostXPLevelButton, boostXPLevelButtonDisable;
    Ref<TSRButton> btnLevelUp, btnLevelUpDisabled, btnLevelPopupWayback, btnLevelPopupForeground1, btnBoostXPLevel,
        btnBoostXPLevelDisable, btnJumpXp, btnJumpXPDisable;

    // The abilities.
    std::array<AbilityButton, kcAbilitySlots> abilityButtons;
    std::array<Ref<engine::Label>, kcAbilitySlots> txtAbilityCosts, txtAbilityNames, txtAbilityStrengths,
        txtAbilityDetailNames;
    // The strength tile of each ability, which opens the details.
    std::array<Ref<TSRButton>, kcAbilitySlots> btnAbilityStrengthTiles;
    // The flags of the details popup; each may be left out.
    std::array<AbilityFlagMovieClip, kcAbilitySlots> abilityFlagDetailMovieClips;
    int comicAbilityColor = 0, comicAbilityUpgradePoints = 0;
    std::array<Ref<SceneObject>, kcAbilitySlots> abilityBreadCrumbs;
    std::array<Ref<SimpleAnimator>, kcAbilitySlots> abilityTiles;
    std::array<AbilityFlagMovieClip, kcAbilitySlots> hubAbilityFlagMovieClips;
    Ref<SceneObject> abilityPopupRoot;
    Ref<SimpleAnimator> abilityPopup, abilityTile;
    Ref<engine::Label> txtAbilityName, txtAbilityCostHeader, txtAbilityCost, txtAbilityDesc, txtAbilityNextLevelTitle,
        txtAbilityNextLevelDesc, txtAbilityNextMajorUpgradeLevelTitle, txtAbilityNextMajorUpgradeLevelDesc,
        txtAbilityMaxLevel, txtAbilityCurrentLevel, btnLearnButtonLearnTxtLabel;
    Ref<SceneObject> abilityLevelBarScaled, abilityLevelDivider, abilityTopAbilityDescriptionBackButton,
        abilityTopAbilityDescriptionForwardButton;
    std::array<Ref<SceneObject>, kAbilityPipCountScaled> abilityLevelPipHighlights;
    std::array<AbilityLevelPipScaler, kAbilityPipCountScaled> abilityLevelPipsScaled;
    std::array<Ref<TSRButton>, kAbilityPipCountScaled> btnAbilityLevelPipsButtonArray;
    Ref<TSRButton> btnAbilityDescriptionBackButton, btnAbilityDescriptionForwardButton;
    Ref<TSRButton> btnLearnButton, btnDismissAbilityPopupButton;
    Ref<Transform> onLearnFXAnchor;

    // The upgrade buttons: each way has an enabled button and a disabled twin that says why it cannot be used.
    Ref<SceneObject> abilityBoostButtonDetail, abilityBoostButtonDisabledDetail, abilityBoostButtonCurrencyDetail,
        abilityBoostButtonDisabledCurrencyDetail, abilityBoostButtonShardsDetail,
        abilityBoostButtonDisabledShardsDetail;
    Ref<SceneObject> abilityBoostButtonDetailBoostBGSm, abilityBoostButtonDetailBoostBGLG,
        abilityBoostButtonDetailBoostBGXLG, abilityBoostButtonDetailBoostBGBankedCovers;
    Ref<SimpleAnimator> abilityBoostButtonDetailHitShape, abilityBoostButtonShardsDetailButtonState,
        abilityBoostButtonDisabledShardsDetailButtonState;
    Ref<ComicCoverWidget> abilityBoostButtonDetailButtonStateComicBookWidget,
        abilityBoostButtonDisabledDetailButtonStateComicBookWidget,
        abilityBoostButtonDisabledDetailButtonStatComicBookWidget;
    Ref<ShardWidget> abilityBoostButtonShardsDetailShardWidget, abilityBoostButtonDisabledShardsDetailShardWidget;
    Ref<SimpleAnimator> abilityBoostButtonDetailButtonStateHighlightArrowPulse,
        abilityBoostButtonDisabledDetailButtonStateHighlightArrowPulse,
        abilityBoostButtonCurrencyDetailButtonStateHighlightArrowPulse,
        abilityBoostButtonDisabledCurrencyDetailButtonStateHighlightArrowPulse,
        abilityBoostButtonShardsDetailButtonStateHighlightArrowPulse,
        abilityBoostButtonDisabledShardsDetailButtonStateHighlightArrowPulse;
    Ref<engine::Label> abilityBoostButtonDisabledShardsDetailButtonStateCurrencyValueLabel;
    Ref<TSRButton> btnAbilityBoostDetail, btnAbilityBoostDisabledDetail, btnAbilityBoostCurrencyDetail,
        btnAbilityBoostDisabledCurrencyDetail, btnAbilityBoostShardsDetail, btnAbilityBoostDisabledShardsDetail;
    Ref<SimpleAnimator> abilityBoostButtonCurrencyDetailButtonState, abilityLevelBarScaledPropgressBar;
    Ref<engine::Label> abilityBoostButtonCurrencyDetailButtonStateCurrencyValueLabel,
        abilityBoostButtonDisabledCurrencyDetailButtonStateCurrencyValueLabel,
        abilityBoostButtonShardsDetailButtonStateCurrencyValueLabel, abilityBoostButtonDetailLabel;
    // The rest of the price, each currency with its icon, before the one that the button's own icon shows.
    Ref<engine::Label> abilityBoostButtonCurrencyDetailOtherCosts, abilityBoostButtonDisabledCurrencyDetailOtherCosts;

    // The champion display.
    Ref<TSRButton> btnUnlockChampionButton, btnAscendButton, btnAddChampionLevelButton,
        btnAddChampionLevelWithShardsButton, btnMoreInfoChampionButton, btnPreviewEventRewardsButton,
        btnPreviewEventRewardsButtonLevelUpPopup, btnMaxChampionLevel, btnMaxChampionLevelDetails,
        btnChampionRewardsDetailsPopup;
    ChampionLevelButtonState addChampionLevelButton, addChampionLevelWithShardsButton;
    Ref<engine::Label> unlockChampionButtonButtonStateCost, txtAscendedNameSummary;
    Ref<engine::Label> previewEventRewardsButtonEventRewardsButtonStatesPreviewRewards,
        previewEventRewardsButtonEventRewardsButtonStatesPreviewRewardsDropShadow,
        previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewards,
        previewEventRewardsButtonLevelUpPopupEventRewardsButtonStatesPreviewRewardsDropShadow;
    Ref<engine::Label> comicLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabelLabel,
        comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabelLabel,
        comicTopLevelButtonsPopupAddChampionLevelButtonButtonStateAddChampionLevelLabel,
        comicTopLevelButtonsPopupAddChampionLevelWithShardsButtonButtonStateAddChampionLevelLabel,
        addChampionLevelButtonButtonStateAddChampionLevelLabel;
    Ref<SceneObject> championNameSummary, championNameDetailsPopup, nextReward, nextRewardLevelUpPopup;
    RewardTitleAndSubtitle rewardText, rewardTextLevelUpPopup, rewardDetailsText;
    Ref<SimpleAnimator> ascendedNameSummary, BG, nextRewardDetails, nextRewardCoverAnim,
        nextRewardCoverAnimLevelUpPopup, nextRewardDetailsCoverAnim, comicTopChampionPromotionSwash;
    Ref<ComicCoverWidget> nextRewardCover, nextRewardCoverLevelUpPopup, nextRewardDetailsCover;
    Ref<Transform> onChampionUnlockFXAnchor, onLevelUpFXAnchor;
    Ref<Transform> fxAnchorLevelUpAbilitiesArea, fxAnchorLevelUpHeroArt, fxAnchorLevelUpLevelOnceButton;

    // The costumes overlay.
    Ref<TSRButton> btnCostumeWidget, btnShowCostumeUI, btnHideCostumeUI, btnCloseCostumes, btnCostumeEquip;
    Ref<SimpleAnimator> costumesTop, comicInfoCostumesContentCostumesManagement, costumeShowHideUIButton;
    // The cover of the look that the hero wears.
    Ref<ComicCoverWidget> costumeComicCoverWidget;
    Ref<engine::Label> costumesSelectedCostumeName, costumesTitleLabel;
    Ref<ReRecycleScrollingList> costumesScrollingContents;
    // The list's element, an inactive node of the template.
    Ref<CostumeEquipItemMC> costumeEquipItemMC;
    Ref<engine::Image> bmpCostumesCharacterPose;
    Ref<Transform> costumeEquipFXAnchor;

    // The supports area.
    Ref<SimpleAnimator> hubSupportWidget, comicInfoSupportsContent, hubSupportWidgetHubSupportEquipped,
        comicInfoSupportsContentSupportEquipped;
    Ref<TSRButton> btnHubSupportEquippedCover, btnHubSupportUnequippedCover, btnSupportEquipBox, btnSupportCover;
    // Hold the swap and the lock, of which a cooldown shows the lock.
    Ref<SceneObject> supportLocked, supportSwap;
    Ref<SceneObject> supportsTop;
    Ref<ComicCoverWidget> supportComicCoverWidgetHub;
    // The carried support's full card in the popup.
    Ref<SupportCoverWidgetParent> supportCover;
    Ref<engine::Label> txtSupportCooldown;
    Ref<TSRButton> btnSupportSwap, btnSupportLocked, btnSupportEquip, btnSupportDetails;

    // Shards and recruiting.
    Ref<ShardWidget> shardWidget;
    Ref<TSRButton> btnShardWidget, btnRecruitAgainWithShardsBackground, btnRecruitAgainMoreInfo;
    RectruitButtonState btnRecruitWithShards, btnRecruitWithShardsDisabled, btnRecruitAgainWithShards,
        btnRecruitAgainWithShardsDisabled;
    Ref<ShardWidget> recruitWithShardsButtonStateShardWidget, recruitWithShardsButtonStateDisabledShardWidget,
        recruitAgainWithShardsButtonStateShardWidget, recruitAgainWithShardsButtonStateDisabledShardWidget;
    Ref<engine::Label> txtAbilityPopupRecruitRecruitHero, txtAbilityPopupRecruitUseShardsToUnlock;
    Ref<SceneObject> abilityPopupRecruit, readyToUnlockOverlay, readyToUnlockCTA;
    RecruitAgainComicPopup recruitAgainChooseComicPopup;
    Ref<Transform> unlockReadyAnchor;

    // Banked covers.
    Ref<SceneObject> bankingCoversBeanCounter, hubSavedCovers;
    Ref<engine::Label> txtNumBankedCovers, txtHubNumBankedCovers, txtBankedCovers, txtHubBankedCovers;
    // The counter's shadows are drawn by the texts' style in this design; the save buttons' own labels.
    Ref<engine::Label> txtNumBankedCoversDropShadow, txtHubNumBankedCoversDropShadow, txtBankedCoversDropShadow,
        textBankedCoversDropShadow, txtHubBankedCoversDropShadow, txtSavedCoversSaveButton, txtHubSavedCoversSaveButton;
    Ref<SimpleAnimator> savedCoversTextAndBackground, hubSavedCoversTextAndBackground;
    Ref<TSRButton> btnSavedCoversMoreInfo, btnSavedCoversSaveButton, btnHubSavedCoversMoreInfo,
        btnHubSavedCoversSaveButton;
    Ref<Transform> bankingCoversBeanCounterOnBankCoverVFXAnchor;
};

}  // namespace tsr
