#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/base/build.h"
#include "engine/time/date_time.h"

namespace tsr {

class CharacterBaseData;
class CharacterInfo;
class CharacterProgressData;
class GameStateData;
class HeroLook;
class Comic;
class ComicCharacter;
class PendingReward;
class SupportProgressData;
class UIAbilityRespecPopupArgs;
struct HString;
enum class AbilityUpgradeContext;
enum class CurrencyType;

// The levelling analytics of one character screen: the Orix spent on levels while it was open.
struct CharacterBoostXPAnalyticsData {
    bool initialized = false;
    bool boostedXP = false;
    int startingXPLevel = 0;
    int64_t startingOrix = 0;
    int currentXPLevel = 0;
    int64_t currentOrixLevel = 0;
    int64_t totalSpentOrix = 0;
    int64_t totalXPGained = 0;
    std::string characterRecruitmentGroup;
};

// The logic of the character screen: which hero it shows (owned, unowned, loaned, another player's or a team-up
// giver's) and everything the player does with it: levelling and the level jump, ability upgrades and sets, champion
// levels and ascension, banking covers, recruiting with shards, costumes, supports and favourites. It pushes what to
// show into its view, `CharacterInfo`, which derives from it, and hears the view's presses. Screens hand it its hero
// and hear back through `GameStateData`.
class UICharacterInfo : public GenericWindow<CharacterInfo, UICharacterInfo> {
public:
    // A slot index of none.
    static constexpr int kNoSlot = INT_MAX;

    static constexpr std::string_view ksCoverTextureSymbol = "CharacterInfo_CoverTexture";
    static constexpr std::string_view ksAbilityCharIconSymbol = "CharacterInfo_AbilityCharIcon";
    static constexpr std::string_view ksCharacterPoseSymbolSummary = "CharacterInfo_CharacterPose_Summary";
    static constexpr std::string_view ksCharacterPoseSymbolInside1 = "CharacterInfo_CharacterPose_Inside1";
    static constexpr std::string_view ksCharacterPoseSymbolInside2 = "CharacterInfo_CharacterPose_Inside2";
    static constexpr std::string_view ksCharacterPoseSymbolInside3 = "CharacterInfo_CharacterPose_Inside3";
    static constexpr std::string_view ksCharacterPoseSymbolSupports = "CharacterInfo_CharacterPose_Supports";
    static constexpr std::string_view ksCharacterPoseSymbolCostumes = "CharacterInfo_CharacterPose_Costumes";
    static constexpr std::string_view ksStrengthAuxiliaryIconSymbol = "CharacterInfo_StrengthAuxiliaryIcon";
    static constexpr std::string_view ksCoverImageSymbol = "ComicInfo_NextChampionReward";
    static constexpr std::string_view ksTransitionBack = "Back";
    static constexpr std::string_view ksTransitionOpenChamptionRewardsList = "ChampionRewardList";
    static constexpr std::string_view ksTransitionJumpLevelDialog = "JumpLevelDialog";
    static constexpr std::string_view ksTransitionBankMoreInfo = "BankingCoversMoreInfo";
    static constexpr std::string_view ksTransitionRecruitAgainMoreInfo = "RecruitAgainMoreInfo";
    static constexpr std::string_view ksTransitionRecruit = "Recruit";
    static constexpr std::string_view ksTransitionClaimMaxSlots = "ClaimMaxSlots";
    static constexpr std::string_view ksTransitionClaimCollectionFull = "ClaimCollectionFull";
    static constexpr std::string_view ksTransitionConfirmRecruitAgain = "ConfirmRecruitAgain";
    static constexpr std::string_view ksTransitionAscensionSelectSacrifice = "AscensionSelectSacrifice";
    static constexpr std::string_view ksTransitionShowAscensionPopup = "ShowAscensionPopup";
    static constexpr std::string_view kCharacterSwap_Name = "%CharacterName";
    static constexpr std::string_view kCharacterSwap_Subtitle = "%CharacterSubtitle";
    static constexpr std::string_view kCharacterSwap_Ability = "%CharacterAbility";
    static constexpr std::string_view kCharacterSwap_AbilityFontColor = "%AbilityFontColor";
    static constexpr std::string_view ksChampionLevelRewardsCacheTitle = "UI_Champion_LevelRewards_Cache_Title";

    UICharacterInfo();
    ~UICharacterInfo() override;

    void OnLoad() override;
    void Update() override;
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    // --- Which hero, and in which mode ---

    bool IsUnownedCharacter() const;
    bool IsLoanedCharacter() const;
    bool IsPlayersUnownedRosterCharacter() const;
    // Another player's roster hero.
    bool IsRemotePlayerCharacter() const;
    bool IsTeamUpGiverCharacter() const;

    const std::shared_ptr<Comic>& GetComic() const { return comic; }
    const std::shared_ptr<ComicCharacter>& GetCharComic() const { return charComic; }
    const std::string& GetCharacterIdentifier() const { return characterIdentifier; }
    const CharacterBaseData* GetCharacterBaseData() const { return characterBaseData; }
    const std::shared_ptr<CharacterProgressData>& GetCharacterProgressData() const { return characterProgressData; }
    const CharacterBoostXPAnalyticsData& GetBoostXPAnalyticsData() const { return characterBoostXPAnalyticsData; }

    // --- Refresh ---

    // Reads the request again, and pushes every value to the view. An unresolvable request fires "Back".
    void Refresh();
    // The level, XP, health, jump and shard values, when one of them changed or when forced; and the set buttons.
    void RefreshBasicCharacterData(bool bForceRefresh);
    void UpdatePlayerCurrency();
    void RefreshFTUE();
    void CheckForAcknowledgingShardCount();
    void SelectedBoost();
    void DisplayingComicCover(std::string_view textureSymbol, std::string_view comicIdentifier);
    void OnViewAlliance();
    bool ShowingAbilityLevelAnim() const { return showingAbilityLevelAnim; }
    void SetUpLoanedCharWithStartingAbilitySetOverrides();
    // Forgets the request that opened the screen; the comic identity stays while the comic screen is open.
    static void ResetGameStateData();

    // --- Levelling ---

    // Each frame while the level-up button is held: buys the next level when allowed. The arguments are not read.
    void AddXP(float holdDurationMs, float frameTimeMs);
    // The Orix that holding the level-up button pays for that much XP, at the tuned rate.
    static int64_t OrixToHoldForXP(int64_t xp);
    void OnFinishAddingXP();
    void OnAttemptBoostWithNoOrix();
    void TryJumpLevel();
    void ConfirmJumpLevel();
    void DoLevelJump();

    // --- Ability upgrades ---

    void SelectedUpgradeAbility(int uAbilitySlot, AbilityUpgradeContext eContext);
    bool TryUpgradeWithComic(int uAbilitySlot);
    bool TryUpgradeForFree(int uAbilitySlot);
    bool ConfirmUpgradeWithBankedCovers(int uAbilitySlot);
    bool TryBuyUpgrade(int uAbilitySlot);
    bool TryUpgradeWithShards(int uAbilitySlot, bool bCheckForDeleveling, bool bFromRespec);
    void TrainPowerWithCurrency(int uAbilitySlot, bool bFromRespec);
    bool TryUpgradeWithBankedCovers();
    void OnFailedToUpgradeAbility(int uAbilitySlot, bool bUseComic, bool bUseShards);
    static std::string ConstructCharacterAndAbilityName(const CharacterBaseData& character, int uAbilitySlot);

    // --- Ability sets and texts ---

    bool ShouldShowStartingAbilitySet(int uAbilitySlot) const;
    void ResetCurrentAbilitySet();
    void RefreshCurrentAbilitySet();
    void OnPreviousAbilitySet(int uAbilitySlot);
    void OnNextAbilitySet(int uAbilitySlot);
    void UpdateLearnButton(int uAbilitySlot);
    void OnLearnButtonClicked(int uAbilitySlot);
    void SetAbilityDescriptionForLevel(int uAbilitySlot, int displayedLevel);
    void SetAbilityDescriptionForNextLevel(int uAbilitySlot, int displayedLevel);
    const std::vector<int>& GetCurrentAbilitySetIndices() const { return characterCurrentAbilitySetIndex; }
    const std::vector<int>& GetMaxAbilitySetIndices() const { return characterMaxAbilitySetIndex; }

    // --- Champion levels and ascension ---

    void TryChampionUnlock();
    void ConfirmChampionUnlock();
    void DoChampionUnlock();
    void TryChampionAddLevel(bool bWithShards);
    void DisplayNextChampionLevelReward(bool bTriggerAnimation);
    void OpenChampionRewardsList();
    void TryAscension();
    void ConfirmAscension();
    void DoAscension();
    void DoAscensionVFXRefresh();

    // --- Banked covers and recruiting with shards ---

    void UpdateBankingCoversInfo();
    void OnBankingCoversSaveButtonClicked();
    void ConfirmBankCover();
    void BankCover();
    void OnSavedCoversMoreInfoClicked();
    void OnRecruitAgainMoreInfoClicked();
    void RecruitCurrentCharacterWithShards(int startingAbilityIndex, bool bConfirmFirst);
    void RecruitCharacterIdWithShards(const std::string& recruitmentGroup, int startingAbilityIndex);

    // --- Costumes, supports and favourites ---

    void RefreshCostumeEnabledness();
    void RefreshCostumes();
    void CostumeSelected(const HString& costumeId);
    void CostumeEquipped(const HString& costumeId);
    void RefreshSupportEnabledness();
    // The player's support on an owned hero, or the remote player's; null when none.
    std::shared_ptr<SupportProgressData> GetFirstEquippedSupportForCharacter() const;
    void SelectedSupportDetails();
    void SelectedSupportEquip();
    void SelectedSupportLocked();
    void PlaySupportEquipFX();
    // The comic of an active equip flow, 0 when none or when the player no longer has it.
    static int64_t GetSupportToEquipToCharacterComicInstanceId();
    bool EnablePersonalHeroSelection() const;
    void AddPersonalHero(const std::string& recruitmentGroup);
    void RemovePersonalHero(const std::string& recruitmentGroup);

    // --- Developer commands, in developer builds only ---

#if TSR_DEVELOPER
    void LevelUpChampion();
    void UnlockAllCharacters();
    void SetCharacterToMaxChampionLevelMinusOne();
    void SetCharacterToMaxChampionLevel();
    void AscendCharacter();
    void GiveAscendedCovers();
    void AddAscendedCoversToNextLevelMinusOne();
    void CheatUpgradeAbilitySlot(int uAbilitySlot);
    void CheatAddLevel();
    void ComicInfoMaxAbilitiesAndLevels();
    void CheatAddMaxLevel();
    void BankingCoversBankOneCover();
    void BankingCoversSetBankedCoversToMax();
    void BankingCoversUnbankCovers();
#endif

    // --- State that the view and tests read ---

    bool enteredStateWithinSupportEquipFlow = false;
    bool characterIsShowingAbilitySets = false;

    int GetJumpLevel() const { return jumpLevel; }
    int64_t GetOrixToJumpLevel() const { return orixToJumpLevel; }
    int GetWaitingForConfirmationForAbilitySlot() const { return waitingForConfirmationForAbilitySlot; }
    bool IsWaitingOnCurrencyPurchaseForAbilitySlot() const { return waitingOnCurrencyPurchaseForAbilitySlot; }
    bool IsWaitingForChampionUnlock() const { return waitForConfirmationForChampionUnlock; }
    bool IsWaitingOnCurrencyPurchaseForChampionUnlock() const { return waitingOnCurrencyPurchaseForChampionUnlock; }
    bool IsWaitingForConfirmationForJump() const { return waitForConfirmationForJump; }
    bool IsWaitingForConfirmationForBankCover() const { return waitForConfirmationForBankCover; }
    int GetChampionRewardsParadeIndex() const { return championRewardsParadeIndex; }

protected:
    void OnCreate() override;
    void OnDisable() override;

    std::shared_ptr<Comic> comic;
    std::shared_ptr<ComicCharacter> charComic;
    std::string characterIdentifier;
    const CharacterBaseData* characterBaseData = nullptr;
    std::shared_ptr<CharacterProgressData> characterProgressData;
    std::string currentMission;
    std::vector<int> characterCurrentAbilitySetIndex;
    std::vector<int> characterMaxAbilitySetIndex;

    int characterEffectiveLevel = 0;
    int64_t characterXPToNextEffectiveLevel = 0;
    int characterHealthCurrent = 0;
    int characterHealthMax = 0;
    bool characterCanBoost = false;
    bool hasAbilityLevelsToBoost = false;
    int maxAvailableEffectiveLevel = 0;
    int jumpLevel = 0;
    int64_t orixToJumpLevel = 0;
    CharacterBoostXPAnalyticsData characterBoostXPAnalyticsData;

    bool waitForFinishBoost = false;
    DateTime waitToBoostXPUntil;

    int championUnlockCost = 0;
    bool championUnlockUseOrix = false;
    bool championUnlockUseHeroPoints = false;
    bool championUnlockUseCommandPoints = false;
    int championRewardsParadeIndex = 0;

    bool waitForConfirmationForJump = false;
    bool waitForConfirmationForChampionUnlock = false;
    bool waitForConfirmationForBankCover = false;
    bool waitForTryUpgradeWithBankedCoversConfirmation = false;
    bool waitingOnCurrencyPurchaseForChampionUnlock = false;
    bool waitingOnCurrencyPurchaseForAbilitySlot = false;
    int waitingForConfirmationForAbilitySlot = kNoSlot;
    // Whether the confirmation that the ability slot waits for is a free champion upgrade, which costs nothing.
    bool waitingForConfirmationForAbilitySlotIsFree = false;
    std::shared_ptr<PendingReward> pendingCoverToBank;
    // The cover that the respec popup's answer spends: the cache may change while the popup is open.
    std::shared_ptr<PendingReward> pendingRespecCover;
    int pendingAbilitySlotToUpgradeWithBankedCover = kNoSlot;
    bool acknowledgeShardCount = false;
    bool showingAbilityLevelAnim = false;

private:
    TSR_REFLECTED(UICharacterInfo);

    // Asks once a showing to leave a screen that has nothing to show: a later refresh of the same showing, such as the
    // load's own turn to the summary page, asks nothing more.
    void SendBack();
    bool sentBack = false;

    void UpdateConfirmationsAndPurchases();
    void OnChampionPurchaseResult();
    void OnAbilityPurchaseResult();
    void OnRespecReturn();
    void RaiseFromRespec(const UIAbilityRespecPopupArgs& request);
    void RefreshAbilities(const std::vector<int>& slotsUpgradableWithComics, std::vector<int>& shownLevels);
    // The ability that "Upgrade ability" elsewhere opens: the first that a cover in the rewards cache raises, else the
    // first below its maximum, else the first.
    int AbilityToUpgrade(const std::vector<int>& slotsUpgradableWithComics) const;
    void RefreshChampionInfo();
    void RefreshSupportArea();
    // The hero in the look that it wears: its icon, the two poses and the buttons that show its cover.
    void ShowLook(const HeroLook& look);
    bool MakeDisplayProgressRecord();
    void OpenRespecPopup(int uAbilitySlot, int cpCost, int hpCost, int orixCost, int shardCost, int rewardIndex,
                         bool requireConfirmation);
    bool IsTopWindow() const;
    // The XP level that the ability texts of the shown hero use, in the mission of the team selection.
    int AbilityTextXPLevel() const;
    bool IsAtMaxAbilityLevels() const;
    int CurrentAbilitySet(int uAbilitySlot) const;
    void MarkChangedForCheat();
    // The hero comic of the request, for the developer commands; null when the request names none.
    std::shared_ptr<Comic> RequestedHeroComic(bool requireCharacterComic) const;
    // Whether a remote player's roster record was valid at the last refresh.
    bool remoteRecordValid = false;
};

}  // namespace tsr
