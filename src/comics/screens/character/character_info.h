/*
 * Holds the character screen's presentation state and the calls that feed it. A setter stores what
 * it is given, and refresh routines of the same class work out from the stored values which
 * controls show and take presses, so some setters change little on screen until a refresh runs.
 * Costumes arrive in a fixed sequence: a begin call that empties the list, one call per costume,
 * then a completing call that writes the totals. Champion requests come in pairs, where a press
 * raises an in-progress flag and the matching finish call lowers it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comics/screens/character/ui_character_info.h"
#include "core/ids/hstring.h"

namespace tsr {

// These types appear here behind pointers, references and shared pointers, which an incomplete
// type allows. A file that builds or reads one needs its own include.
class ComicBaseData;
class ComicWidgetSmallConfig;
class CostumeData;
class ShardWidgetConfig;
struct DynamicTextureSubstitutionSpec;
// An enumeration declared without its members has int beneath it and counts as complete, so
// SetComicCharacterStrengthInfo can take it by value. The full definition must keep the same
// underlying type.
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
    // Null hides this slot's widget in the recruit-again popup.
    std::shared_ptr<ComicWidgetSmallConfig> CoverConfig;
    bool VisibleLearnButton = false;
    // Together with the field above, this starts a slot with its learn button both hidden and
    // disabled.
    bool SetDisabledLearnButton = true;
};

// The view of the character screen: the hub with the hero's summary, abilities, level, champion display and side
// widgets, and the popups over it. Its logic, `UICharacterInfo`, pushes every value through the setters below.
class CharacterInfo : public UICharacterInfo {
public:
    // One costume of the costume list, as the logic gathers them before sorting.
    struct CostumeInfo {
        std::string costumeID;
        // Borrowed, like the pointer below: the entry frees neither, so their targets must outlive
        // it and its copies.
        const CostumeData* costumeBaseData = nullptr;
        const ComicBaseData* comicBaseData = nullptr;
        bool owned = false;
        bool equipped = false;
        std::string textureReplacement;
    };
    // Owned first, then by the awarding comic's rarity, then by the costume id in the player's collation.
    struct CostumeInfoComparator {
        // Must stay a strict weak ordering to serve as a sort predicate: two entries that match on
        // all three keys have to give false both ways round.
        bool operator()(const CostumeInfo& a, const CostumeInfo& b) const;
    };

    // --- Set by the logic while it loads ---

    bool raiseCharacterLevelButtonVisible = false;
    // A plain member like the one above, so writing it redraws nothing by itself.
    bool jumpCharacterLevelButtonVisible = false;

    void SetFTUEFinished(bool finished);
    void SetDamageHelpURL(std::string_view url);
    void SetDisableBackButton(bool disable);
    void SetDisableNavigationButtons(bool disable);
    void EnableRemotePlayerDataMode(std::string_view playerName, std::string_view allianceName);
    void EnableTeamUpPlayerDataMode(std::string_view giverName, std::string_view giverGuid);
    void SkipToSummaryPage();
    void UpdatePage();
    void SetContext(int abilitySlotToOpen);
    void NotifyAllInfoInitialized();

    // --- Summary and details ---

    void SetComicInfo(std::string_view sAttributionLine1, std::string_view sAttributionLine2,
                      std::string_view sAttributionLine3, std::string_view sStory, std::string_view sComicCategories,
                      int64_t BoostResultCharacterXP, bool bForceResetComicState,
                      std::string_view sCharacterRecruitmentGroup, bool bPersonalHeroesEnabled, bool bPersonalHero,
                      std::shared_ptr<ComicWidgetSmallConfig> oDefaultComicWidgetConfig);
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
    void SetBonusReward(bool bonusReward);
    void PlayBonusRewardAnimation();
    void ShowDetailsPopup();

    // --- Level and XP ---

    void SetComicCharacterXPLevelInfo(int displayLevel, int64_t xpFromPreviousLevel, int64_t cumulativeXP);
    void SetComicCharacterXPLevelJumpInfo(int jumpDisplayLevel, std::string_view orixText);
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
    void OnAbilityUpgraded(int slot);
    void PlayAbilityUpgradeAnim(int slot, int previousLevel, int currentLevel);

    // --- Champion levels ---

    void SetComicChampionInfo(bool bIsUnlocked, bool bIsAscended, bool bCanAscend, bool bCanBeUnlocked,
                              bool bCanAddLevelWithComic, int nChampionDisplayLevels, bool bIsAtMaxLevel,
                              int nUnlockCostOrix, int nUnlockCostHeroPoints, int nUnlockCostCommandPoints,
                              bool bCanAddLevelWithShards, bool bChampionCanEverAddLevelWithShards,
                              int nAscensionHaveCovers, int nAscensionCoversRequired);
    // A null reward is stored, but the covers and texts keep what they showed before.
    void SetNextChampionRewardInfo(std::shared_ptr<ComicWidgetSmallConfig> reward);
    // Set the reward through the call above first, or the old cover animates in.
    void AnimInNextChampionReward();
    // Has to follow a TryChampionUnlock request, because the unlock button ignores presses until
    // then. It also holds back the next-reward row until the promotion animation has ended.
    void OnFinishTryChampionUnlock();
    // Has to follow an add-level request, by cover or by shards: both share one flag, and neither
    // button starts another request while it is raised.
    void OnFinishTryChampionAddLevel();

    // --- Costumes ---

    void BeginAddCostumeInfo(bool defaultLookEquipped, std::string_view defaultLookSymbol);
    // A null costume is skipped and not counted. The entries keep the order of the calls, after
    // the default look.
    void AddCostumeInfo(std::shared_ptr<ComicWidgetSmallConfig> costumeComic, bool equipped);
    // Writes the owned and total counts into the title, so it belongs after the last
    // AddCostumeInfo. The default look is in neither count.
    void AddCostumeInfoComplete();
    // With enabled true and canEquip false, the costumes can be looked through but not put on.
    void SetCostumesEnabled(bool enabled, bool canEquip);
    void SetComicPoseTextureInfoCostumes(std::string_view symbol, const DynamicTextureSubstitutionSpec& pose,
                                         std::string_view portraitPath);

    // --- Supports ---

    void SetSupportsEnabled(bool enabled);
    // The cooldown text shows while a support is equipped and on cooldown, and is hidden
    // otherwise.
    void SetSupportInfo(bool equipped, bool ownSupport, bool onCooldown, std::string_view cooldownText);
    // A null support keeps the cover last shown.
    void UpdateHubSupportWidget(std::shared_ptr<ComicWidgetSmallConfig> support, int level);
    void SetSupportCoverInfo(const UIMovieHelpers::SupportCoverInfo& info);
    void SetSupportCoverInfo2(const UIMovieHelpers::SupportCoverInfo2& info);
    void PlayEquipFX();

    // --- Shards and banked covers ---

    void InitShards(bool eligible, std::shared_ptr<ShardWidgetConfig> shards);
    // Returns without redrawing when all five values match those stored.
    void RefreshBankingCoversInfo(bool enabled, int maxBanked, int coversPerUpgrade, int numBanked, bool coversWaiting);
    void PlayBankCoverFX();
    void OpenToBankCovers();

    // --- Effects ---

    void PlayJumpLevelEffects();
    // Ends by letting the next-reward row appear, at once if the scene has no promotion animation.
    void UnlockChampionEffects();
    void AscensionEffects();

private:
    TSR_REFLECTED(CharacterInfo);
};

}  // namespace tsr
