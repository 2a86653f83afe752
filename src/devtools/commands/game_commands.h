#pragma once

#if TSR_DEVELOPER

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/records/server_character_data.h"
#include "core/components/singleton_behaviour.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"
#include "engine/routines/routine.h"
#include "missions/mission_manager.h"

namespace tsr {

enum class AuthConnectType;
enum class ColorType;
enum class ComicPackJackpotCelebrationType;
enum class CurrencyType;
enum class KelmFeature;
enum class StatusType;
enum class TeamType;
enum class Ternary;

// The developer console's catalogue of commands: one scene component whose public operations change the running
// game. Developer builds only; a release build has neither the component nor its commands.
//
// Each family of commands lives in a source file of its own beside this one and registers its operations there with
// TSR_COMMAND (app/commands/debug_command.h), one statement per command, giving its group, its shown name and its
// parameters by name; a parameter with a choice list names its source with `.Choices<&GameCommands::GetX>()`:
//
//     TSR_COMMAND(GameCommands, SetOrix, {DebugCategory::Currency, "Set Orix"}, Param("amount"));
//
// The families add their operations below, each in its own block.
class GameCommands : public SingletonBehaviour<GameCommands> {
public:
    enum class TimeScaleEnum { k0 = -5, k005 = -4, k025 = -3, k05 = -2, k09 = -1, k1 = 0, k2 = 1, k4 = 2 };
    static constexpr TimeScaleEnum MIN = TimeScaleEnum::k0;
    static constexpr TimeScaleEnum MAX = TimeScaleEnum::k4;

    enum class PackJackpotAvailableRarities { Rare, Legendary, Epic };

    // The chapter of the last OpenChapterByID; empty until then, never cleared.
    static inline std::string& ChapterForceID = MissionManager::ChapterForceID;
    // The choices of GiveQuickClaimTokens: "packId (label)"; nothing fills them, so the list stays absent.
    static inline std::optional<std::vector<std::string>> comicTokenNames;

    // Set by ResetUUID; the loading stage clears it each time it starts.
    bool resetCalled = false;
    TimeScaleEnum lastNonZeroTimeScale = TimeScaleEnum::k1;
    // What SendAllAttributionEvent sends; filled when the component is built.
    std::vector<std::string> attributionEvents;

    // Choice lists.
    std::vector<std::string> GetStorePools() const;
    std::vector<std::string> GetStoreBundles() const;
    std::vector<std::string> GetOwnedCharacters() const;
    std::vector<std::string> GetPlayerVaults() const;
    std::vector<std::string> GetCostumes() const;
    std::vector<std::string> GetNonPlayableCharactersList() const;
    std::vector<std::string> GetCharacterList() const;
    std::vector<std::string> GetComics() const;
    std::vector<std::string> GetSupportRecruitmentGroups() const;
    std::vector<std::string> GetComicsPackToken() const;
    std::optional<std::vector<std::string>> GetComicTokenNames() const;
    std::vector<int64_t> GetAllComics() const;
    std::vector<std::string> GetBoosts() const;
    std::vector<std::string> GetPlayableCharacters() const;
    std::vector<std::string> GetSupports() const;
    std::vector<std::string> GetPersonalHeroes() const;

    // Declared for the console, with no effect.
    void AutoHotLoad() {}
    void LogGraphicsMemorySize() {}
    void WinBattle() {}
    void LoseBattle() {}
    void EnemyPermanentHeal(int /*uAmount*/) {}
    void EnemyTakePermanentDamage(int /*uDamage*/) {}
    void PlayerPermanentHeal(int /*uDamage*/) {}
    void PlayerTakePermanentDamage(int /*uDamage*/) {}
    void GrantMaxAPToTeam(TeamType /*team*/) {}
    void SetTeamAPAllColors(int /*amount*/, TeamType /*team*/) {}
    void SetTeamAp(TeamType /*team*/, ColorType /*color*/, int /*amount*/) {}
    void SetCharacterStatus(TeamType /*team*/, int /*characterIndex*/, StatusType /*statusType*/, int /*turns*/) {}
    void EnemyHeal(int /*amount*/, Ternary /*useTempHealth*/) {}
    void PlayerHeal(int /*amount*/, Ternary /*useTempHealth*/) {}
    void PlayerTakeDamage(int /*amount*/, bool /*modifyMaxHealth*/) {}
    void EnemyTakeDamage(int /*amount*/, bool /*modifyMaxHealth*/) {}
    void DemigodMode() {}
    void EnemyDemigodMode() {}
    void DemigodModeAllCharacters() {}
    void EnemyDemigodModeAllCharacters() {}
    void ShuffleBoard() {}
    void SetRandomRollForAbilityActivationToFixedValue(float /*value*/) {}
    void ResetRandomRollForAbilityActivation() {}
    void SetChanceToDropForSpecialTileDrops(float /*value*/) {}
    void ResetChanceToDropForSpecialTileDrops() {}
    void PrintUIInteractions() {}
    void LogCharacterVariables(int /*team*/, int /*character*/) {}
    void LogGlobalVariables() {}
    void ResetBattle() {}
    void AddRandomDamagedAVADefendersLocal() {}
    void AddRandomAVADefendersOnServer() {}
    void OutputMissingAssets() {}

    // Currency.
    void AddCurrency(CurrencyType type, int amount);
    void SetCurrency(CurrencyType type, int amount);
    void SetOrix(int amount);
    void SetHeroPoints(int amount);
    void SetCommandPoints(int amount);
    void SetSeasonPassXP(int amount);
    void SetRuckusPoints(int ruckusPoints);
    void JumpLevelPurchased();
    void ActivateOrixCanister();

    // Player progress.
    void AwardXPForPlayer(int amount);
    void SetPlayerLevel(int level);
    void ClearFirstTimePlayerXPEvents();
    void MaxBankCoverForCharacter(std::string id);
    void TotalPlayTimeReset();
    void TotalPlayTimeAddSeconds(int seconds);
    void AddDaysToPlayerFirsDay(int day);
    void SetPlayerAgeHours(int hours);
    void ResetShield();
    void RateMeRemindNow();
    void RateMeCanShow();
    void ResetHints();
    void ResetRetroactiveChampionRewards();
    void ResetRetroactiveChampionRewardsShardRebalance();
    void LeaveEvent();
    void RecallAllPatrolChars();

    // Daily, retention and other rewards.
    void MakeDailyRewardAvailable();
    void AwardNextDailyReward();
    void SetDaysPlayed(int days);
    void AddDailyReward(int day, std::string comicId);
    void ShowBonusRewardPopup();
    void MakeDailyRuckusPointsAvailable();
    void AwardDailyRuckusPoints();
    void GiveDailyReward(std::string id);
    void EnqueueGroupedReward();
    void ResetRetentionRewards();
    void QueueNextRetentionReward();
    void LocalNotification(int secondsInFuture);
    void ResetPendingPlayingWithRewards();
    void ResetPlayingWithTimes();
    void ForceNextRewardGiftable();
    void SetNextForcedGiftableReward(std::string comicIdentifier);

    // Favourite heroes.
    void PersonalHeroesAdd(std::string character);
    void PersonalHeroesRemove(std::string character);
    void PersonalHeroesClear();
    void PersonalHeroesPrint();
    void PersonalHeroesPrintNotEligible();
    void PersonalHeroesResetTutorial();
    void PersonalHeroesResetNoFavoriteHeroes();
    void PersonalHeroesForceNextBonus(std::string character);

    // Comics and characters.
    void GiveComic(std::string sComicIdentifier, int count);
    void GiveComicFreeEntry(std::string sComicIdentifier);
    void GiveCharacter(std::string sComicIdentifier);
    void UnlockOneOfEachCharacter();
    void ShowCharacterUnlock(std::string characterId);
    void ResetComic();
    void SetNumComicSlots(int uNumSlots);
    void ResetComicSlots();
    void AddFakeServerReward();

    // The rewards cache.
    void FillRewardsCache(int uCount, std::string sComicID, bool canExpire);
    void FillRewardsCacheFreeEntry(int count, std::string comicID, bool canExpire);
    void ResetRewardsCache();
    void ResetRewardsCacheExpirationMinutes();
    void TestExpiringCoverNotification(std::string comicID);

    // Shards.
    void ResetAllShards();
    void ResetShardAcknowledgement(std::string characterId);
    void AddShards(std::string id, int amount);
    void SetCharacterShards(std::string characterId, int amount);
    void SetCostumeShards(std::string costumeId, int amount);
    void SetSupportShards(std::string supportId, int amount);

    // Costumes.
    void RestCostumes();
    void UnlockCostume(std::string id);
    void UnlockAllCostumes();
    void ShowCostumeUnlock(std::string costumeId);

    // Comic pack tokens, jackpots and pity.
    void GiveComicPackToken(std::string comicID, int count);
    void GiveComicPackFreeEntry(std::string comicPack, int count);
    void GiveQuickClaimTokens(int count, std::string comicTokenPackName);
    void ResetPackTokens();
    void ForcePackJackpot(PackJackpotAvailableRarities characterRarity, int jackpotCount,
                          ComicPackJackpotCelebrationType celebrationType);
    void ForcePackSupportJackpot(int jackpotCount, ComicPackJackpotCelebrationType celebrationType);
    void ClearForcedPackJackpot();
    void SetPityCounterForPack(std::string comicPackID, int count);
    void SetPityTargetForPack(std::string comicPackID, int target);

    // Supports.
    void ClearSupportEquips();
    void SupportGiveAllUnownedComics(bool includeHidden);
    void SupportSetAllToMaxRank();
    void SupportSetAllToMaxLevel();
    void SupportLevelUp(std::string recruitGroup);
    void SupportRankUp(std::string recruitGroup);
    void SupportSetLevel(std::string recruitGroup, int level);
    void SupportSetRank(std::string recruitGroup, int rank);
    void SupportDeleteAll();
    void SupportEnableSupportsInPvP();
    void SupportDisableSupportsInPvP();
    void SupportEquipToCharacterByInstanceId(std::string recruitGroup, int64_t characterInstanceId);
    void SupportEquipToCharacterByCharacterId(std::string recruitGroup, std::string characterId);
    void SupportEquipUnownedToCharacterByInstanceId(std::string recruitGroup, int64_t characterInstanceId);
    void SupportEquipUnownedToCharacterByCharacterId(std::string recruitGroup, std::string characterId);
    void SupportUnequip(std::string recruitGroup);

    // Boosts.
    void ClearBoostCounts();
    void UnlockAllBoosts();
    void EquipBoost(std::string boostId, int slot, int stackSize);
    void SetBoostAmount(std::string boostId, int amount);

    // Team-ups.
    void FillTeamUps();
    void GiveTeamUpToken(std::string character, int abilitySlot, int charDisplayLevel, int abilityLevel);
    void AddEnemyTeamUp(std::string character, int abilitySlot, int charDisplayLevel, int abilityLevel);
    void ClearEnemyTeamUps();

    // Store bundles' visibility and timing.
    void ToggleStoreBundleForcedVisible(std::string bundleIdentifier);
    void SetStoreBundleForcedVisibility(std::string bundleIdentifier, Ternary value);
    void SetAllStoreBundlesForcedVisibility(Ternary value);
    void ClearStoreBundleForcedVisibility();
    void ResetPresentationBucketCooldowns();
    void SetStoreBundleLastPurchased(std::string storeBundleId, int daysAgo, int hoursAgo);
    void SetStoreBundleLastSeen(std::string storeBundleId, int daysAgo, int hoursAgo);
    void SetStoreBundleFirstSeen(std::string storeBundleId, int daysAgo, int hoursAgo);
    void SetStoreBundlePresentationEnabled(std::string storeBundleId, bool presentationEnabled, int daysAgo,
                                           int hoursAgo);
    void SetStoreBundleLastPresentationEnabled(std::string storeBundleId, int daysAgo, int hoursAgo);
    void ResetPlayerPurchaseData();
    void ResetPlayerPurchaseDataForBundle(std::string storeBundleId);
    void ResetDailyBundles();
    void ResetRandomSeeds();
    void AddBundleOffer(std::string id);

    // Store pools.
    void ClearAllStorePoolDrawData();
    void ClearDrawDataForStorePool(std::string poolId);
    void SetLastPoolRefreshTime(std::string poolId, int hoursAgo);
    void SetStorePoolDrawComic(std::string poolId, std::string bundleId, std::string comicId);

    // Grants, purchases and tokens.
    void GrantStoreBundle(std::string storeBundleId);
    void GrantStoreBundleFreeEntry(std::string storeBundleId);
    void PurchaseStoreBundle(std::string storeBundleId);
    void ResumePurchase(std::string itemId);
    void SetHasIAPInfo(bool hasIAPInfo);
    void RefreshIAPProducts();
    void GiveComicPackTokens(int count, int packIndex, bool expired);
    void GiveVaultTokens(int count, int packIndex, bool expired);
    void ResetVault(std::string identifier);
    void ResetTimeSinceLastPurchase();
    void SetDaysSinceLastPurchase(int days);
    // The store item of a bundle; empty when there is no such bundle.
    std::string DeprecatedGetItemId(const std::string& storeBundleId) const;

    // The saves around the next purchase.
    void InterruptNextPurchase();
    void InterruptNextPurchaseCancel();
    void PretendNextPurchaseSaveFailed();
    void PretendNextFinalizeSaveFailed();
    void PretendNextPurchaseSaveHadRemoteLogin();
    void PretendNextFinalizeSaveHadRemoteLogin();

    // VIP.
    void VipPopup();
    void VipPurchase();
    void VipCompletePurchase();
    void VipReset();
    void VipClearUpsellInterval();
    void VipGrantPendingStatus();
    void VipExpireStreakBonus();
    void VipExtendStreakBonus(int days);
    void VipSetRewardsDay(int day);

    // Versus battles made on the device, and the character testing manager's test battles.
    OrderedSet<std::string> GetTestBattles() const;
    void InjectPVPBattle(std::string name, std::string char1, std::string char2, std::string char3, int xpLevel,
                         int effLevel, int abilLvl1, int abilLvl2, int abilLvl3, bool champ, bool retaliation);
    void InjectRandomPVPBattle();
    void InjectRandomPVPBattleWithSupports();
    void TestBattleConfig(std::string testBattleConfigName);
    void TestBattleCharacter(std::string character);
    void TestBattleNPC(std::string npc);
    void TestBattle(const std::string& name);
    // Nothing when a character id names no character. The support lists run beside the ids.
    void InjectPVPBattleInternal(const std::string& name, const std::vector<HString>& characterIds, int xpLevel,
                                 int effLevel, int abilLvl1, int abilLvl2, int abilLvl3, bool champ, bool retaliation,
                                 const std::vector<std::string>& supportRGs, const std::vector<int>& supportRanks,
                                 const std::vector<int>& supportLevels);
    // Queues the battle for the leaderboard of the player's chapter, when that is a running versus event.
    void InjectPVPBattleInternalWithServerStyleData(const std::string& name,
                                                    std::vector<ServerCharacterData> characters, bool retaliation);
    void InjectRandomPVPBattleInternal(bool useSupports);

    // Accounts and sign-in.
    void GSI();
    void GSIRefreshToken();
    void GSISignOut();
    void GSIAuth(bool acceptRemote);
    void GSIDeAuth();
    void AppleSignIn();
    void AppleSignOut();
    void AppleAuth(bool acceptRemote, bool bypassServer);
    void AppleDeAuth();
    void FacebookAuth(bool acceptRemote, bool bypassServer);
    void FacebookDeAuth();
    void TriggerAuthPopup();
    void LoginIOS();
    void ShowChoosePlayerPrompt(int numComics);
    void AuthSetAutoExclude(bool exclude, AuthConnectType authMethod);
    void ResetGDPR();
    void RequestTrackingAuthorization();

    // Friend gifts from made-up senders.
    void QueueFriendGift(std::string comicId);
    void QueueFriendGiftFreeEntry(std::string comicId);
    void QueueItemGifts();
    void QueueFacebookUserFriendGiftByID(std::string facebookID, std::string comicId);
    void QueueFakeFacebookFriendGift(int numOfComics, std::string comicId, std::string friendName,
                                     std::string facebookID);

    // Saves, the device identity and soft reboots.
    void ResetPlayerSaveData();
    void SavePlayerDataToSaveGame();
    void ResetUUID();
    void SaveCounterIncrement();
    void SoftRebootGame();
    void SoftReboot();

    // Screens and navigation.
    std::vector<std::string> GetAllChapterNames() const;
    std::vector<std::string> GetAllChapterIDs() const;
    void FireUITrigger(std::string triggerName);
    void OpenChapterByID(std::string chapterID);
    void OpenChapterByEnteredID(std::string chapterID);
    void OpenChapterByName(std::string chapterName);
    void OpenChapterByEnteredName(std::string chapterName);
    void SwitchToQuestManagement();
    void OpenAvADomainMap();
    void AddMorale();
    void ForceMetagameMapIntroMessage();
    void ViewSubchapterLeaderboard();
    void RecommendUpdate();
    void RequireUpdate();
    void RemoveVersionText();
    void AllowButtonClicks();
    void ClearDismissedServerMessages();

    // Popups and unlock screens with test content.
    void ShowTestPopup(std::string title, std::string subtitle, std::string message);
    void TestYouGotCurrencyPopup();
    void PlayingWithRewardsTest();
    void TriggerSupportUnlock(std::string supportID);
    void TriggerTierWithOffsetSelectionPopup();

    // The tutorial and feature unlocks.
    void CompleteFTUESequence(std::string sequenceId);
    void ForceStartFTUESequence(std::string sequenceId);
    void ForceExitCurrentSequence();
    void SetFTUESequenceCompletionCount(std::string sequenceId, int count);
    void ResetFTUESequenceProgress(std::string sequenceId);
    void ResetAllFTUESequenceProgress();
    void SkipToNewPlayerEvent();
    void SkipFullFTUE();
    void ResetFtueEvent();
    void PrintCurrentFTUESequence();
    void LockFeature(KelmFeature feature);
    void UnlockFeature(KelmFeature feature);
    void ResetFeatureUnlocks();
    void ResetFeatureUnlockMigrationFlag();

    // How localised texts show.
    void ToggleDontUseFallbackLanguage();
    void ToggleOnlyShowLocTokens();

    // Game time.
    static float ToScale(TimeScaleEnum timeScale);
    void TimeScale(TimeScaleEnum timeScale);
    void TogglePause();
    void StepDownTimeScale();
    void StepUpTimeScale();
    void PrintLoadedAssetTextures();

    // Quality, memory and caches.
    void SetHighQuality();
    void SetMediumQuality();
    void SetLowQuality();
    void ToggleRectMasks(bool maskEnabled);
    void UnloadUnusedAssets();
    void ForceCleanMemory();
    void ForceGC();
    void ClearCache();
    void CountObjects();

    // The log.
    void SetLogFilterToLog();
    void SetLogFilterToWarning();
    void SetLogFilterToError();
    void SetLogFilterToException();
    void SetLogFilterToAssert();
    void DisableLogging();

    // Screenshots, the network and device services.
    void TakeScreenshot(bool dedup, int targetHeight);
    // In the persistent data folder's "Screenshots", which it makes.
    static std::filesystem::path GetScreenshotPath(bool useIncrementalNaming);
    Routine CaptureScreenshot(std::filesystem::path path, int targetHeight);
    void TestNetwork();
    void SendAttributionEvent();
    void SendAllAttributionEvent();
    void PrintAddId();
    void ShowNotificationToken();
    void ForceCrash();

private:
    void OnCreate() override;
    // Clears resetCalled once the loading stage has started again.
    void Update() override;
};

}  // namespace tsr

#endif
