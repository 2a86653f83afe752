#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/last_seen_chat_data.h"
#include "battle/characters/progress/player_xp_state.h"
#include "battle/characters/progress/saved_teams.h"
#include "content/boosts/game_boost.h"
#include "content/records/realtime_recovered_value.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/time/momentum.h"
#include "core/values/ternary.h"
#include "engine/base/build.h"
#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "missions/event_records.h"
#include "missions/pvp_remote_battle_result.h"
#include "rewards/reward_records.h"
#include "save/auth_types.h"
#include "save/currency_type.h"
#include "save/options.h"
#include "save/shard_type.h"
#include "services/analytics/earned_from.h"
#include "services/analytics/economy_records.h"
#include "services/notification_preferences.h"
#include "store/orix_records.h"
#include "store/store_records.h"
#include "triggers/kelm_feature.h"
#include "triggers/quest_records.h"
#include "triggers/tutorial_records.h"

namespace tsr {

class AVABattle;
class Leaderboard;
class Character;
class CharacterProgressData;
class CharacterProgressDataView;
class Comic;
class ComicCharacter;
class ComicProgressData;
class ComicProgressDataCharacter;
class Mission;
class PVPBattleResultRequest;
class PendingRequest;
class PendingReward;
class PlayerMissionData;
class PlayerPurchaseData;
class PlayerReward;
class SaveGame;
class SupportProgressData;
class SupportProgressDataView;
class TeamUpToken;
struct ChoiceRewardData;
struct SaveGameConfiguration;
enum class QuestType;
enum class SaveLoadResult;
enum class AuthConnectType;

// Everything that the player owns and has done. The loader owns the record in use and replaces it at every load, so
// ask PlayerDataLoader each time, and let callbacks hold a weak pointer. Each theme below has its own source file.
class PlayerData : public std::enable_shared_from_this<PlayerData> {
public:
    // The blank record that a save is read into.
    PlayerData();
    // A new player's record, whatever the flag says.
    explicit PlayerData(bool initialize);
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Gives a new player's values to a record that has no device id yet; any other record stays as it is.
    void Initialize();
    // Forgets the choices that are kept on the device rather than in the record.
    void ClearLocalData();
    void OnSessionStarted();
    // Asks the screens for a sign-in prompt.
    void SetShouldTryLoginToAuthUICondition(AuthConnectType type, bool shouldTry);
    void DebugResetPlayerID();

    // --- Saving and change detection ---

    static constexpr int GetSaveGameMaxSize() { return 0x80000; }  // Only the size warning heeds it.
    static constexpr std::string_view GetPlayerDataSaveIdentifier() { return "slot_0"; }
    static SaveGameConfiguration GetConfiguration();
    // Hands the result to the dialog of a failed load or save, and opens it.
    static void ShowSaveLoadError(SaveLoadResult result, bool isLoad);

    // Saves on the device in the next frame, and to the server after that many seconds; -1 is the usual delay. Requests
    // merge. An unchanged record is only written when forced, or once in a while.
    void SaveToSaveGame(float secondsUntilCloudSave = -1, bool bForce = false);
    // Also records the new hash.
    bool HasSaveDataChanged();
    // Once a frame: starts the save that waits, or counts down to the upload.
    void Tick();
    // For a record that is about to lose its frames, at a soft reboot or at quitting: no request is left unwritten.
    void StartQueuedSave();
    void FinishSavingAtQuit();
    bool CanSaveToCloud();
    bool IsSystemSavingEnabled();
    void EnableSavingForFTUE() { savingDisabledByFTUE = false; }
    void DisableSavingForFTUE() { savingDisabledByFTUE = true; }
    bool IsSavingDisabledByFTUE() const { return savingDisabledByFTUE; }
    void SetOldFTUESaveGameEnabled() { oldFTUESaveGameEnabled = true; }
    bool IsSaving() const { return isSaving; }
    bool IsLoaded() const { return isLoaded; }
    // Whether the loader is at work.
    static bool IsLoading();
    int GetSaveCounter() const { return saveCounter; }
    // Adds to the counter.
    void SetSaveCounter(int newValue) { saveCounter += newValue; }
    SaveGame& PrepareSaveGame();
    // The file is read into a new record, which the callback takes from the engine.
    void InternalLoadFromSaveGame(Delegate<void(SaveGame&, SaveLoadResult, int64_t, int64_t)> callback);
    void InternalFinishedLoading();
    // Stores a new player's record in place of this one, which stays as it is.
    void DebugResetSaveGame();

    int saveCounter = 0;

    // Not saved.
    bool isLoaded = false;
    bool isLoading = false;
    bool isSaving = false;
    bool lastLocalSaveSuccessful = false;
    bool queuedLocalSave = false;  // Starts in the next frame in which no save runs.
    bool queuedLocalSaveIsForced = false;
    float secondsUntilNextCloudSave = -1;       // The cloud delay of that save; -1 for none.
    int64_t nextForcedSaveHashUpdateTime = -1;  // Unix seconds until which an unchanged hash skips a save.
    int previousSaveHash = 0;
    Bytes queuedCloudSaveJson;  // The newest local save, compressed, until it is uploaded.
    int64_t queuedCloudSaveCounter = 0;
    float secondsUntilCloudSave = 0;
    bool savingDisabledByFTUE = false;
    bool oldFTUESaveGameEnabled = false;
    bool trackedSaveSpaceWarning = false;
    std::shared_ptr<SaveGame> saveGame;  // Made on first use.

    // --- Fix-ups and migrations at load ---

    // Brings a record of any age up to date with the game and its content. It must be the selected one.
    void InternalPrepareLoadedData();
    void CheckForBrokenPendingRewards();
    void MigrateFrom2014FTUETo2021FTUE();
    // Forgets chapters, missions and events that are long over.
    void Compact();
    void CorrectEarnedAndBoughtCurrency(CurrencyType type);
    void PruneExpiredPurchasedBundles();
    void PruneMapViewedRecords();
    void PrunePlayingWithData();
    // These three answer whether anything went.
    bool PruneCompletedIAPs(int daysToKeep);
    bool PrunePersistedCount(std::string_view key);
    bool PruneQuestData(QuestType type, std::string_view questId);
    void CheckAndApplyRetroactiveChampionRewards();
    void ResetRetroactiveChampionRewards();
    void ResetRetroactiveChampionRewards(const std::vector<std::string>& versionTags);
    void CheckAndApplyChangeToDisplayLevelsAwardedForChampionLevel();
    int GetDisplayLevelsAwardedForChampionLevel(int rarity) const {
        return std::max(1, displayLevelsAwardedForChampionLevelsByRarity[rarity]);
    }
    void UnequipCostumesWhichShouldNotBeEquipped();
    void UnequipSupportsWhichShouldNotBeEquipped();
    void PatchBadCharacterEffectiveLevelsFromR345();
    void PatchRemoveDuplicateVariables();
    void CleanDuplicateRecruitedCharacters();
    void CheckForAchievements();

    bool convertedComicsToUpdatedTrainingFlow = false;
    bool convertedAbilityDataToUseReducedAbilityScale = false;
    bool completedComicSlotPurchaseVersionCheck = false;
    bool useLegacyComicSlotPurchaseOptions = false;
    bool checkedNewPlayerForR61 = false;
    bool postR61 = false;
    bool checkedNewPlayerForR96 = false;
    bool postR96 = false;  // Stored saves keep it under "PostR61".
    bool checkedNewPlayerForR107 = false;
    bool postR107 = false;
    int numPatchedBadCharacterEffectiveLevelsFixedR345 = 0;
    int patchRemoveDuplicateVariablesVersion = 0;
    bool hasInitializedEventParticipationInfoReportedFlags = false;
    bool hasPlayedWithPackBonusShardsEnabled = false;
    OrderedSet<std::string> appliedRetroactiveChampionLevelRewardVersionTags;
    SerializableDictionary<int, int> displayLevelsAwardedForChampionLevelsByRarity;
    bool featureUnlocksHaveBeenMigrated = false;

    // --- Identity, sessions and play time ---

    void InternalSetPlayerID();
    const std::string& GetID() const { return deviceID; }
    const std::string& GetName() const { return playerName; }
    void SetName(std::string_view name);
    const std::string& GetPublicGUID() const { return publicGUID; }
    void SetPublicGUID(std::string_view guid);
    const std::string& GetLastSessionId() const { return lastSessionID; }
    void SetIsCheater(bool cheater) { isCheater = cheater; }
    int64_t MakeInstanceID();
    static std::string InstanceIDToHString(int64_t id);
    static int64_t InstanceHStringToID(std::string_view text);
    DateTime GetDayZeroTime() const { return dayZeroTime; }
    DateTime NextCalculateAgeChangeAt() const;
    DateTime AnalyticsGetCreatedTime() const;
    int GetTotalUniqueDaysSignedIn() const { return totalUniqueDaysSignedIn; }
    double GetTotalPlayTimeSeconds() const;  // The running session included.
    void CheckAndCorrectTotalPlayTimeSeconds();
    void UpdateBuildVersion();
    void SetupMomentumAnalytics();

    void InitDayZeroTime();
    int CalculateAge() const;

    static constexpr char kInstanceIDPrefix[] = "id";
    static constexpr int64_t kInvalidInstanceID = 0;
    static constexpr int64_t kMinValidInstanceID = 1;
    static constexpr char kPlayerNameReplaceKey[] = "${PlayerName}";
    static constexpr int64_t kEventHeroPointsSpent = 1;
    static constexpr int64_t kEventGetComicPackCharacter = 2;
    static constexpr int64_t kEventOpenedStore = 4;
    static constexpr int64_t kEventViewedStoryTab = 8;
    static constexpr int64_t kEventViewedVersusTab = 16;
    static constexpr int64_t kEventOrixSpentLevelUp = 32;
    static constexpr int64_t kEventAbilityUpgrade = 64;
    static constexpr int64_t kEventOpenedRoster = 128;
    static constexpr int64_t kEventOpenedRosterCache = 256;

    std::string deviceID;
    std::string playerName;
    std::string publicGUID;
    int64_t nextInstanceID = 0;  // 0 is never an id.
    std::string lastSessionID;
    int buildVersionMajor = 0;
    int sessionCount = 0;
    double totalPlayTimeSeconds = 0;
    DateTime dayZeroTime;
    DateTime lastStartTime;
    int daysSinceDayZeroAtLastSignIn = 0;
    int totalUniqueDaysSignedIn = 0;
    int analyticsSessionIndex = 0;
    int64_t analyticsEventFiredBitMask = 0;  // Of the kEvent bits.
    Momentum momentumAnalytics;
    Ternary enableNewFTUEOverride = Ternary::TernaryFalse;
    int64_t instanceID = 0;

    // Not saved.
    DateTime lastSessionUpdateTime;
    bool isCheater = false;

    // --- Feature unlocks, pending requests and player power ---

    int64_t GetTotalComicPackTokenCount() const;
    bool IsFeatureUnlocked(KelmFeature feature) const;
    void UnlockFeature(KelmFeature feature);
    void LockFeature(KelmFeature feature) { featureUnlocks.Overwrite(feature, false); }
    void ResetFeatureUnlocks();
    void AddRequiredRequest(std::shared_ptr<PendingRequest> request);
    void MarkRequestCompleted(const std::string& id);
    std::shared_ptr<PendingRequest> GetRequestById(const std::string& id) const { return pendingRequests[id]; }
    bool HasPendingRequests() const { return pendingRequests.Count() > 0; }
    const auto& GetRequestsToResend() const { return pendingRequests; }
    void CalculatePlayerPower();
    void QueuePlayerPowerCalculation();

    SerializableDictionary<KelmFeature, bool> featureUnlocks;
    SerializableDictionary<std::string, std::shared_ptr<PendingRequest>> pendingRequests;  // By request id.
    SerializableDictionary<std::string, std::shared_ptr<PVPBattleResultRequest>>
        pendingPVPResults;                                 // Of older saves; emptied at load.
    std::vector<int64_t> currentTeamCharComicInstanceIDs;  // Three ids or none; 0 is an empty slot.
    int playerPower = 0;

    // Not saved.
    RoutineHandle calculatePowerHandle;

    // --- Currencies ---

    using CurrencyAmounts = SerializableDictionary<CurrencyType, int64_t>;

    struct CurrencyGrantParameters {
        EarnedFromData earnedFrom;
        bool bought = false;
        bool bypassAnalytics = false;
        bool ignoreWalletCap = false;
    };

    int64_t GetCurrency(CurrencyType type) const { return currencies[type]; }
    int64_t GetCurrencyEarned(CurrencyType type) const { return currenciesEarned[type]; }
    int64_t GetCurrencyBought(CurrencyType type) const { return currenciesBought[type]; }
    int64_t GetCurrencyLifetimeEarned(CurrencyType type) const { return currenciesLifetimeEarned[type]; }
    const CurrencyAmounts& GetCurrencies() const { return currencies; }
    bool CanAfford(CurrencyType type, int64_t amount) const { return GetCurrency(type) >= amount; }
    bool CanAffordNextComicSlot() const;
    void GrantCurrency(CurrencyType type, int64_t amount, const CurrencyGrantParameters& param);
    void GrantCurrency(CurrencyType type, int64_t amount, bool bought, const AwardedComicEvent& event);
    bool SpendCurrency(CurrencyType type, int64_t amount, const CurrencySpendParameters& param);
    void AnalyticsRecordLastCurrencySpent(CurrencyType type, const CurrencySpendParameters& param);
    void TrackOrixGained(int64_t amount, EarnedFrom source, int64_t timestamp);
    int64_t GetEarliestPendingOrixEventTimestamp() const;
    void RecordOrixSpentToPlayerSave(int64_t amount, std::string_view spentOn);
    void RecordOrixReimbursementToPlayerSave(int amount, std::string_view spentOn) {
        RecordOrixSpentToPlayerSave(-amount, spentOn);
    }
    bool CanAffordCurrencies(const CurrencyAmounts& cost) const;
    void GrantCurrencies(const CurrencyAmounts& amounts, const CurrencyGrantParameters& param);
    bool SpendCurrencies(const CurrencyAmounts& cost, const CurrencySpendParameters& param);

    static constexpr char kEventCurrencyChanged[] = "CurrencyChanged";
    static constexpr int kNumOrixGainedSources = 25;
    static constexpr int kNumOrixSpentSources = 10;

    SerializableDictionary<CurrencyType, int64_t> currencies;
    SerializableDictionary<CurrencyType, int64_t> currenciesEarned;
    SerializableDictionary<CurrencyType, int64_t> currenciesBought;
    SerializableDictionary<CurrencyType, int64_t> currenciesLifetimeEarned;
    SerializableDictionary<EarnedFrom, CurrencyTracker> OrixCurrencyTracking;
    SerializableDictionary<std::string, int> orixGained;
    int currentOrixGainedSource = 0;
    int orixGainedTotalAllSources = 0;
    SerializableDictionary<std::string, int64_t> orixSpent;
    int currentOrixSpentSource = 0;
    int64_t orixSpentTotalAllSources = 0;
    bool unusedOrixPurchase = false;
    DateTime lastOrixPurchaseTime;
    bool unusedHeroPointsPurchase = false;
    DateTime lastHeroPointsPurchaseTime;
    bool unusedCommandPointsPurchase = false;
    DateTime lastCommandPointsPurchaseTime;
    bool unusedSupportPointsPurchase = false;
    DateTime lastSupportPointsPurchaseTime;

    // --- Orix multipliers and canisters ---

    int64_t ApplyOrixMultipliers(int64_t amount, int& bonus);  // Answers their sum.
    void OnClaimOrixMultiplierItemComic(const std::string& id);
    void HandleOrixCanisterIncome(int64_t income);
    void OnClaimOrixCanisterItemComic();
    void CheckActiveCanister();
    void OpenOrixCanister();
    const OrixMultiplierInfo& GetActiveOrixMultiplier() const { return activeOrixMultiplier; }
    const OrixCanisterInfo& GetActiveOrixCanister() const { return activeOrixCanister; }

    OrixCanisterInfo activeOrixCanister;
    int extraOrixCanisterPurchases = 0;
    OrixMultiplierInfo activeOrixMultiplier;
    std::vector<std::string> pendingOrixMultipliers;

    // --- Shards ---

    struct ShardSpendParameters {
        SpentOnData spentOn;
        int uAbilityLevelBefore = 0;
        int uCoverLevelBefore = 0;
        bool bCharacterChampioned = false;
    };

    int GetShards(ShardType shardType, std::string_view identifier);
    void AcknowledgeShardCount(ShardType shardType, std::string_view identifier);
    void ResetShardAcknowledgedCount(ShardType shardType, std::string_view identifier);
    int GetAcknowledgedShardCount(ShardType shardType, std::string_view identifier) const;
    bool HasAcknowledgedShardCount(ShardType shardType, std::string_view identifier);
    void AddShards(ShardType shardType, std::string_view identifier, int count, const CurrencyGrantParameters& param,
                   ShardOrigin origin);
    bool SpendShards(ShardType shardType, std::string_view identifier, int count, const ShardSpendParameters& param);

    void InitShardsTables();
    // Adds the tables of characters, supports and costumes where they are missing.
    void RepairShardsTables();

    SerializableDictionary<ShardType, SerializableDictionary<std::string, int>> shardsTables;
    SerializableDictionary<ShardType, SerializableDictionary<std::string, int>> shardsAcknowledgedCounts;

    // --- Health packs and Ruckus points ---

    int GetNumHealthPacks() const { return healthPacks.GetValueAtCurrentWorldTime(); }
    int GetMaxHealthPacks() const { return healthPacks.GetMaxValue(); }
    float GetSecondsUntilFullHealthPacks() const { return healthPacks.GetSecondsUntilFullRecovery(); }
    int64_t GetSecondsToNextResupply() const { return healthPacks.GetSecondsUntilNextIncrease(); }
    DateTime GetFullHealthPacksRecoveryTime() const;
    void AddHealthPacks(int count, bool allowOverflow);
    bool ConsumeHealthPack(CharacterProgressData& character);
    int64_t GetRuckusPoints() const { return ruckusPoints; }
    void GrantRuckusPoints(int64_t amount);
    bool SpendRuckusPoints(int64_t amount);
    void CheckForDailyRuckusPoints(std::string_view costumeId);
    int64_t GetPendingRuckusPointAwardDisplay(std::string& costumeId) const;
    void ResetPendingRuckusPointAwardDisplay();

    int64_t ruckusPoints = 0;
    int spentRuckusPointsOnMetaAbility = 0;
    int lastDayWonWithRuckus = 0;
    RealtimeRecoveredValue healthPacks;

    // Not saved.
    float healthPackResupplySeconds = 0;
    int pendingRuckusPointAwardDisplay = 0;
    std::string pendingRuckusPointAwardDisplayCostumeID;

    // --- Real-money purchases ---

    static constexpr char kGenericErrorTitleLocToken[] = "Purchase_GenericCannotGetItems_Title";
    static constexpr char kGenericErrorMessageLocToken[] = "Purchase_GenericCannotGetItems";
    static constexpr char kMaxCharacterShardsErrorTitleLocToken[] = "CharacterShards_CannotPurchaseAtMaxShards_Title";
    static constexpr char kMaxCharacterShardsErrorLocToken[] = "CharacterShards_CannotPurchaseAtMaxShards";
    static constexpr char kNearMaxCharacterShardsErrorTitleLocToken[] =
        "CharacterShards_CannotPurchaseNearMaxShards_Title";
    static constexpr char kNearMaxCharacterShardsErrorLocToken[] = "CharacterShards_CannotPurchaseNearMaxShards";
    static constexpr char kShardsPurchaseErrorHeroReplaceVariable[] = "${HeroName}";

    bool everSpentMoney = false;
    bool realMoneySpentReset = false;
    float realMoneySpent = 0;
    int64_t totalSpendUSDCents = 0;  // -1 while unknown.
    int64_t totalSpendUSDCentsUnverified = 0;
    DateTime lastRealMoneySpentTime;
    bool hasSeenCurrencyPurchase = false;
    int comicPackPurchaseCount = 0;
    int healthPackPurchaseCount = 0;
    int boostPackPurchaseCount = 0;
    int comicSlotPurchaseCount = 0;
    int currencyPurchaseCount = 0;
    int abilityPurchaseCount = 0;
    OrderedSet<PurchasedBundle> purchasedBundles;
    SerializableDictionary<std::string, DateTime> completedIAPTable;  // By transaction id.
    SerializableDictionary<std::string,
                           SerializableDictionary<std::string, std::vector<std::shared_ptr<PlayerPurchaseData>>>>
        playerPurchaseDataByPlatform;
    std::vector<std::string> ownedDLC;

    // Not saved.
    std::string currentActivePurchaseBundleId;
    DateTime lastMicrotransactionAt;

    // --- The store, pools, vaults and seeded draws ---

    bool CanSeedOffers() const;
    void TrySeedOffers();

    static constexpr char kVaultRandomGeneratorLookupPrefix[] = "__VAULT__{0}";
    static constexpr char kStorePoolRandomGeneratorLookupPrefix[] = "__POOL__{0}";
    static constexpr int kRandomGeneratorDefaultExpirationPeriodInDays = 30;

    SerializableDictionary<std::string, StoreBundlePlayerData> storeBundleData;
    SerializableDictionary<std::string, DateTime> storeBundleBucketPurchaseTimestamps;
    SerializableDictionary<std::string, DateTime> storePoolRefreshTimes;
    SerializableDictionary<std::string, SerializableDictionary<std::string, std::vector<std::string>>>
        storePoolDrawData;
    TargetedDailyBundleRecord currentTargetedDailyBundle;
    DateTime lastTimeConsideredTargetedBundleEligibility;
    SerializableDictionary<std::string, TimedPseudoRandom> randomSeeds;
    SerializableDictionary<std::string, VaultInstance> vaultInstances;  // By offer id.

    // --- Comic pack tokens, pity counters and bonus draws ---

    static constexpr int kPityCounterExpirationPeriodInDays = 30;

    void AddComicPackToken(std::string_view packId, int count);
    void AddPickComicPack(std::string_view comicId, int count);
    void AddBundleComicPack(std::string_view comicId, int count);

    SerializableDictionary<std::string, int64_t> comicPackTokens;
    SerializableDictionary<std::string, ComicPackPityCounter> comicPackPityCounters;
    SerializableDictionary<std::string, DateTime> discountedComicPackPurchaseTimeTable;
    std::vector<std::string> pendingBundleRewards;  // Comic ids that wait to be shown.

    // --- VIP mode and the monetizer bonus ---

    bool IsVip() const;
    void OnClaimedVIPComic();
    void OnGetMonetizerBonus(std::string_view rewardTable, int count);

    bool pendingVIP = false;
    bool claimedVIPComic = false;
    int vipModeRewardsLeft = -1;
    int lastVipRewardClaimAge = 0;
    int lastVipRewardIndex = 0;
    bool wasVIPLastUpdate = false;
    int vipPurchaseCount = 0;
    DateTime vipStreakRewardExpirationTime;
    bool initiatedVIPPurchaseWhileStreakRewardOfferActive = false;
    std::vector<std::string> expectedVipRewards;
    DateTime vipDontShowUpsellTime;
    int monetizerBonusRewardCount = 0;
    int monetizerBonusCountToday = 0;
    int monetizerBonusDay = 0;
    RewardedVideoTrackingInfo rewardedVideoTrackingInfo;

    // --- Redeemable codes and shield purchases ---

    std::vector<std::string> redeemedCodeRewards;

    // Not saved.
    SerializableDictionary<std::string, ShieldEventInfo> activePVPShieldTable;  // By leaderboard guid.

    // --- Characters and comics ---

    using Characters = std::vector<std::shared_ptr<CharacterProgressData>>;

    static constexpr char kNoComic[] = "NoComic";

    // The comic manager adds and removes these records as it makes and removes comics. An unknown id gives null.
    std::shared_ptr<ComicProgressData> GetComicProgressData(int64_t instanceID) const;
    void AddComicProgressData(int64_t instanceID, std::shared_ptr<ComicProgressData> progress);
    void RemoveComicProgressData(int64_t instanceID);
    std::vector<int64_t> GetAllComics() const;
    std::vector<std::shared_ptr<ComicProgressDataCharacter>> GetComicProgressDataChars() const;
    Characters GetAllCharacterProgressData() const;
    std::shared_ptr<CharacterProgressData> GetCharacterProgressData(int64_t instanceId) const;
    static std::optional<CharacterProgressDataView> GetCharacterProgressDataView(int64_t comicInstanceId);
    // Of a character that nobody here owns.
    static std::shared_ptr<CharacterProgressData> CreateCharacterProgressData(std::string_view identifier,
                                                                              int effectiveLevel, bool isChampion,
                                                                              bool allowUnderAndOverLeveling);
    static CharacterProgressDataView CreateCharacterProgressDataView(std::string_view identifier, int effectiveLevel,
                                                                     bool isChampion, bool allowUnderAndOverLeveling);

    bool HasEverRecruitedCharacter(std::string_view recruitmentGroup) const;
    bool OwnsCharacter(std::string_view recruitmentGroup) const;
    void NotifyRecruitedCharacter(std::string_view recruitmentGroup, bool fromShards, std::string_view abilityComicID);
    // Ascended, or at the last champion level.
    bool HasMaxedCharacter(std::string_view recruitmentGroup, bool useCache);
    void ResetHasMaxedCharacterCache() { hasMaxedCharacterCached.Clear(); }
    bool HasPendingRewardToRecruit() const;
    bool HasCharacterRecruitGroupInPendingRewards(std::string_view recruitmentGroup) const;

    // Moves it to the end of the list.
    void AddPreferredCharacterComic(int64_t comicID);
    const std::vector<int64_t>& GetPreferredCharacterComics() const { return preferredCharacterComics; }
    const std::vector<int64_t>& GetComicInstancesInCurrentTeam() const { return currentTeamCharComicInstanceIDs; }
    SavedTeamsData& GetSavedTeams() { return savedTeams; }
    int GetCurrentNumberOfComicSlots() const { return currentComicSlots; }
    void SetCurrentNumberOfComicSlots(int slots) { currentComicSlots = slots; }
    int GetComicSlotTokensUsed() const { return comicSlotTokensUsed; }
    void SetComicSlotTokensUsed(int used) { comicSlotTokensUsed = used; }
    void AddComicSlotTokensUsed(int additional) { comicSlotTokensUsed += additional; }

    // Both append, and answer whether the list holds anything. "Descending" and "top" begin with the LOWEST level:
    // the levels of team-ups are balanced on that.
    bool GetSortedNCharactersByEffectiveLevel(int count, Characters& list, bool bDescending) const;
    bool GetTopNCharactersByEffectiveLevel(int count, Characters& list) const;

    void RecallAllPatrolChars();
    bool GetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet) const;
    void SetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet);

    // Answers the id that it came to, or kNoComic. `comic` is null when there was no room for it.
    std::string AwardComic(std::string_view comicId, std::shared_ptr<Comic>& comic);
    // What does not fit the roster goes to the rewards cache.
    void TryAwardMissionComic(std::string_view comicId, std::string_view missionId);
    // Without `progress` the character keeps the new comic's own.
    bool SilentlyAwardCharacterComic(std::string_view characterId, std::shared_ptr<CharacterProgressData> progress,
                                     int64_t& comicInstanceID);
    bool GetAwardedComicFailedNotificationPending() const { return awardedComicFailedNotificationPending; }
    void NotifyDislayedAwardedComicFailed() { awardedComicFailedNotificationPending = false; }
    bool HasLevelUpsForComic(const ComicCharacter* comic, bool bTestResources) const;

    // The older tutorial opens these buttons one mission at a time.
    bool CanUseComicInfoNavigationButtons() const;
    bool CanUseComicInfoRaiseXPButtons() const;
    bool CanUseComicInfoJumpXPButtons() const;
    bool CanUseUpgradeManagementRaiseXPButton() const;

    SerializableDictionary<std::string, std::shared_ptr<CharacterProgressData>> characterData;
    SerializableDictionary<std::string, std::shared_ptr<ComicProgressData>>
        comicProgressData;  // By the text of the instance id.
    std::vector<std::string> recruitedCharacters;
    std::vector<int64_t> preferredCharacterComics;
    SerializableDictionary<std::string, SerializableDictionary<int, int>> startingAbilitySetsByCharacterAndSlot;
    PlayerXPState playerXPState;
    SavedTeamsData savedTeams;
    int currentComicSlots = 0;
    int comicSlotTokensUsed = 0;

    // Not saved.
    SerializableDictionary<std::string, bool> hasMaxedCharacterCached;  // By recruitment group.

    // --- Supports, costumes, covers and favourite heroes ---

    // False when a support of that group is held already.
    bool AddSupportProgressData(HString supportId);
    bool AddSupportProgressData(std::string_view id) { return AddSupportProgressData(HString::Create(id)); }
    void RemoveSupportProgressData(std::string_view recruitGroup);
    std::shared_ptr<SupportProgressData> GetSupportProgressData(std::string_view recruitGroup) const;
    std::vector<std::shared_ptr<SupportProgressData>> GetAllSupportProgressData() const;
    bool HasAnySupports() const { return !supportProgressData.IsEmpty(); }
    static SupportProgressDataView GetSupportProgressDataView(std::string_view supportId);
    static SupportProgressDataView CreateUnownedSupportProgressDataView(std::string_view supportId);
    static std::shared_ptr<SupportProgressData> CreateSupportProgressData(std::string_view identifier, int rank,
                                                                          int level);

    void RegisterSupportAsEquippedToCharacter(std::string_view recruitGroup, int64_t characterInstanceID);
    void RegisterSupportAsUnequippedFromCharacter(std::string_view recruitGroup, int64_t characterInstanceID);
    const std::vector<std::string>& GetSupportRGsEquippedToCharacter(int64_t comicInstanceID) const;
    bool HasSupportEquippedToCharacter(int64_t comicInstanceID) const;
    bool IsCharacterAtMaxEquippedSupports(int64_t characterInstanceID) const;
    std::vector<std::shared_ptr<SupportProgressData>> GetSupportProgressDatasEquippedToCharacter(
        int64_t comicInstanceID) const;
    // Of the first support; empty for none.
    std::string GetSupportRGEquippedToCharacter(int64_t comicInstanceID) const;
    std::shared_ptr<SupportProgressData> GetSupportProgressDataEquippedToCharacter(int64_t comicInstanceID) const;
    std::string GetSupportIDEquippedToCharacter(int64_t comicInstanceID) const;
    std::string GetSupportIDEquippedToCharacter(std::string_view comicInstanceID) const;

    bool OldFTUEAreSupportsUnlocked();
    bool GetOldSupportTutorialFinished();
    void SetOldSupportTutorialStarted() { OldSupportTutorial().supportTutorialStarted = true; }
    void SetOldSupportTutorialFinished() { OldSupportTutorial().supportTutorialFinished = true; }
    void OldSupportTutorialGiveFirstBatchOfSupports();
    void OldSupportTutorialGiveSecondBatchOfSupports();

    bool IsPersonalHero(std::string_view group) const { return personalHeroes.Contains(group); }
    void AddPersonalHero(std::string_view group) { personalHeroes.Add(group); }
    void RemovePersonalHero(std::string_view group) { personalHeroes.Remove(group); }
    const OrderedSet<std::string>& GetPersonalHeroes() const { return personalHeroes; }
    bool GetSeenPersonalHeroesTutorial() const { return seenPersonalHeroesTutorial; }
    void SetSeenPersonalHeroesTutorial(bool seen) { seenPersonalHeroesTutorial = seen; }
    bool GetSeenNoFavoriteHeroesWarning() const { return seenNoFavoriteHeroesWarning; }
    void SetSeenNoFavoriteHeroesWarning(bool seen) { seenNoFavoriteHeroesWarning = seen; }
    // The first replaces what the list holds; the second appends.
    void GetSelectedPersonalHeroesForRarities(const std::vector<int>& rarities, std::vector<std::string>& heroes) const;
    void GetSelectedSupportFavorite(std::vector<std::string>& supports) const;
    void CheckMaxRankSupportFavorites();

    bool OwnsCostume(HString costumeId) const;
    bool OwnsCostume(std::string_view costumeId) const { return OwnsCostume(HString::Create(costumeId)); }
    // False for one that is unknown, or owned already.
    bool UnlockCostume(std::string_view costumeId);
    const std::vector<HString>& GetOwnedCostumes() const { return ownedCostumeIdentifiers; }
    // The empty id takes the costume off.
    bool EquipCostumeToCharacter(HString costumeId, int64_t characterComicInstanceID);
    void TrackAnalyticsForGettingCostume(std::string_view costumeId, bool bDuplicate,
                                         const EarnedFromData& earnedFrom) const;

    // Moves a cover from the rewards cache into the hero's bank.
    bool BankCover(int64_t characterComicInstanceID, std::shared_ptr<PendingReward> reward);
    bool CanSwapCover(std::string_view characterId);
    int GetNumPendingCovers(std::string_view comicId) const;
    // Buys other covers for those of a maxed hero that wait in the cache. Answers how many.
    int SwapPendingCovers(std::string_view sourceComicId, std::string_view destComicId, int swapAmount);

    SerializableDictionary<std::string, std::shared_ptr<SupportProgressData>>
        supportProgressData;  // By recruitment group.
    std::vector<HString> ownedCostumeIdentifiers;
    OrderedSet<std::string> personalHeroes;  // Recruitment groups.
    bool seenPersonalHeroesTutorial = false;
    bool seenNoFavoriteHeroesWarning = false;
    DateTime lastScheduledCoverExpiryTime = DateTime::MaxValue();
    int autoSoldCoverAwardsCount = 0;
    SerializableDictionary<CurrencyType, int64_t> autoSoldCoverAwardsCurrencies;
    AutoSellCoverReason autoSellCoverReason = AutoSellCoverReason::None;

    // Not saved.
    SerializableDictionary<int64_t, std::vector<std::string>>
        characterEquippedSupports;  // By comic instance id; rebuilt at load.

    // --- Team-ups and boosts ---

    const std::vector<std::shared_ptr<TeamUpToken>>& GetTeamUpInventory() const { return teamUpTokens; }
    void ClearTeamUps() { teamUpTokens.clear(); }
    // False for a token that is not valid, and at the hard cap. Whoever awards one minds the soft cap.
    bool AddTeamUp(std::shared_ptr<TeamUpToken> token);
    // Both levels are as the player sees them.
    bool AddTeamUp(std::string_view characterId, int abilitySlot, int characterDisplayLevel, int abilityLevel);
    bool AddTeamUps(int count, std::string_view characterId, int abilitySlot, int characterDisplayLevel,
                    int abilityLevel, std::string_view rewardLeaderboardName = {});
    void RemoveTeamUp(std::shared_ptr<TeamUpToken> token);
    bool HaveSpaceForMoreTeamUps() const;
    bool HaveSpaceForMoreTeamUpsHardCapped() const;
    int GetTeamUpUseCount() const { return teamUpUses; }
    void SetTeamUpUseCount(int count) { teamUpUses = count; }
    void AddPreviouslyEquippedTeamUp(int slot, std::shared_ptr<TeamUpToken> token);
    void RemovePreviouslyEquippedTeamUp(std::shared_ptr<TeamUpToken> token);
    const auto& GetPreviouslyEquippedTeamUps() const { return previouslyEquippedTeamUps; }
    void ClearPreviouslyEquippedTeamUps() { previouslyEquippedTeamUps = {}; }
    void VerifyPreviouslyEquippedTeamUps();
    DateTime GetLastTeamUpRequestSeenTimestamp() const { return lastSeenTeamUpRequestTimestamp; }
    // False when there was nothing new.
    bool MarkCurrentTeamUpRequestsAsSeen();
    // The chance of a team-up from one of these characters after a battle.
    void AwardTeamUps(const std::vector<Character*>& characters);
    int GetScaledUpTeamUpLevel(int effectiveLevel, int minEffectiveLevel, int maxEffectiveLevel) const;

    int GetBoostCount(std::string_view id) const { return availableBoostQuantities[id]; }
    bool HasSeenBoost(std::string_view id) const { return availableBoostQuantities.ContainsKey(id); }
    bool HasSeenAnyBoost() const { return !availableBoostQuantities.IsEmpty(); }
    // Never more than a slot holds.
    void SetBoostCount(std::string_view id, int count);
    void AddBoosts(std::string_view id, int add) { SetBoostCount(id, GetBoostCount(id) + add); }
    bool UseBoost(const GameBoost::EquippedBoost& boost);
    void OnEquipBoost(int slot, const GameBoost::EquippedBoost& boost);
    // One for each slot.
    void OnEquipBoosts(std::span<const GameBoost::EquippedBoost> boosts, bool bRemoveFromInventory);
    const auto& GetPreviouslyEquippedBoosts() const { return previouslyEquippedBoosts; }
    // True when any dropped.
    bool AwardBoosts(const Mission& mission);
    float GetEquippedBoostsTotalEventPointsModifier() const;
    void SetOldFTUETeamUpDropsEnabled(bool enabled = true) { oldFTUETeamUpDropsEnabled = enabled; }
    void SetOldFTUEBoostDropsEnabled(bool enabled = true) { oldFTUEBoostDropsEnabled = enabled; }
    bool ShouldShowBattleEndSPTeamUpTutorial() const { return shouldShowBattleEndSPTeamUpTutorial; }
    void SetShouldShowBattleEndSPTeamUpTutorial(bool show) { shouldShowBattleEndSPTeamUpTutorial = show; }
    bool ShouldShowBattleEndSPBoostTutorial() const { return shouldShowBattleEndSPBoostTutorial; }
    void SetShouldShowBattleEndSPBoostTutorial(bool show) { shouldShowBattleEndSPBoostTutorial = show; }

    std::vector<std::shared_ptr<TeamUpToken>> teamUpTokens;
    int teamUpUses = 0;
    bool receivedStartingTeamUps = false;
    std::array<std::shared_ptr<TeamUpToken>, 3> previouslyEquippedTeamUps;
    DateTime lastSeenTeamUpRequestTimestamp;
    SerializableDictionary<std::string, int> availableBoostQuantities;
    std::string previouslyEquippedBoost0;
    std::string previouslyEquippedBoost1;
    std::string previouslyEquippedBoost2;
    int previouslyEquippedBoost0StackSize = 0;
    int previouslyEquippedBoost1StackSize = 0;
    int previouslyEquippedBoost2StackSize = 0;

    // Not saved.
    std::array<GameBoost::EquippedBoost, 3> previouslyEquippedBoosts;  // Rebuilt at load.

    // --- Pending rewards and the rewards cache ---

    using PendingRewards = std::vector<std::shared_ptr<PendingReward>>;

    // A support goes straight to the roster, and a team-up is dropped.
    void AddPendingReward(std::shared_ptr<PendingReward> reward);
    void AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom, bool showAwardNotification);
    void AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom, DateTime expiration,
                          bool showAwardNotification);
    // False when it was not in the cache.
    bool OnClaimedPendingReward(std::shared_ptr<PendingReward> reward);
    const PendingRewards& GetAllPendingRewards() const { return pendingRewards; }
    int GetAllPendingRewardsCount() const { return static_cast<int>(pendingRewards.size()); }

    void DeleteExpiredRewards();
    void CheckForRewardsCacheCapAndSellToLimit();
    void CheckAndAutoSellRewards();
    // With a reason, the sale joins the summary that the player is shown later.
    void SellMultipleRewards(PendingRewards rewards, AutoSellCoverReason reason);
    void SellFilteredRewards(PendingRewards rewards);
    void SellPendingReward(std::shared_ptr<PendingReward> reward);
    AutoSellCoverReason GetAutoSellCoverReason() const { return autoSellCoverReason; }
    void SetAutoSellCoverReason(AutoSellCoverReason reason) { autoSellCoverReason = reason; }
    int GetAutoSoldCoverAwardsCount() const { return autoSoldCoverAwardsCount; }
    void SetAutoSoldCoverAwardsCount(int count) { autoSoldCoverAwardsCount = count; }
    // Once, in the next frame, however often it is asked.
    void TryScheduleExpiringPendingRewardNotifications();

    bool HasReceivedFirstRewardsCacheItem() const { return hasReceivedFirstRewardsCacheItem; }
    void SetHasReceivedFirstRewardsCacheItem(bool received) { hasReceivedFirstRewardsCacheItem = received; }
    void SetEarnedProgressionReward(EarnedProgressionReward reward);
    const std::vector<EarnedProgressionReward>& GetRecentProgressionRewards() const { return recentProgressionRewards; }
    void FilterExpiredProgressionRewards();
    bool HasReceivedEventPlacementReward(std::string_view leaderboardGuid) const;
    void ReceivedEventPlacementReward(std::string_view leaderboardGuid);
    const std::vector<std::shared_ptr<PlayerReward>>& GetPendingEventRewards() const { return pendingEventRewards; }
    void SetPendingEventRewards(std::vector<std::shared_ptr<PlayerReward>> list) {
        pendingEventRewards = std::move(list);
    }
    bool HasPendingDeeplinkRewards() const { return !pendingCampaigns.empty(); }

    std::vector<std::shared_ptr<PendingReward>> pendingRewards;  // The rewards cache.
    std::vector<std::shared_ptr<PlayerReward>> pendingEventRewards;
    std::vector<EarnedProgressionReward> recentProgressionRewards;
    bool hasReceivedFirstRewardsCacheItem = false;
    bool awardedComicFailedNotificationPending = false;

    // Not saved.
    RoutineHandle expiringCoversCalculationHandle;

    // --- Daily, pick, gift and playing-with rewards ---

    // At the end of a battle: queues the day's reward, once a day.
    void CheckForDailyRewards();
    void AddPendingDailyReward(std::string_view comicId, int day);
    void AddPendingChoiceReward(const std::vector<ChoiceRewardData>& choices, int day);
    bool HaveReceivedTodaysDailyReward() const;
    DateTime GetLastDailyRewardPreviousDayStartTime() const;
    void NotifyDailyRewardClaimed(std::string_view comicId) { lastDailyRewardRecieved = comicId; }
    const std::string& GetLastDailyReward() const { return lastDailyRewardRecieved; }

    void AddPendingPickReward(std::string_view comicId) { pendingPickRewards.emplace_back(comicId); }
    const std::vector<std::string>& GetPendingPickRewards() const { return pendingPickRewards; }

    void AddPendingGift(const std::string& giverSocialId, const std::string& comicId, const std::string& giverGuid,
                        const std::string& giverPlayerName, const std::string& allianceName,
                        const std::string& allianceGuid, AllianceRole allianceRole);
    // These two reach every gift of that giver.
    void UpdateGiftListGiverName(const std::string& giverSocialId, const std::string& name);
    void OnFailedToGetGiftListGiverName(const std::string& giverSocialId);
    const std::vector<PendingGift>& GetPendingGifts() const { return pendingGifts; }
    int64_t GetLastFriendGiftDisplayTime() const { return lastFriendGiftDisplayTime; }
    void SetLastFriendGiftDisplayTime(int64_t time) { lastFriendGiftDisplayTime = time; }

    // Each hands its queue to the events manager, which shows the popups. A gift first waits for its giver's name.
    void TryShowQueuedDailyRewards();
    void TryShowQueuedPickRewards();
    void TryQueuePendingGiftRewards();

    void CheckForPlayingWithRewards(const ComicCharacter& comic, DateTime currentTime);
    int GetLastAwardedDayForPlayingWith(std::string_view category) const;
    void SetLastAwardedDayForPlayingWith(std::string_view category, int day);
    const auto& GetPendingPlayingWithRewards() const { return pendingPlayingWithRewards; }
    void ResetPendingPlayingWithRewards() { pendingPlayingWithRewards.clear(); }

    std::vector<std::string> pendingPickRewards;
    std::vector<DailyReward> pendingDailyRewards;
    std::vector<PendingGift> pendingGifts;
    int64_t lastFriendGiftDisplayTime = 0;
    std::vector<PendingPlayingWithReward> pendingPlayingWithRewards;
    SerializableDictionary<std::string, int> lastAwardedDayForPlayingWithTable;
    int lastDayReceivedDailyRewardSinceFirstSignIn = -1;
    int totalUniqueDaysPlayedABattle = 0;
    int lastDaysPlayedPlayerReceivedMilestoneReward = 0;
    int lastDaysPlayedPlayerReceivedChoiceReward = 0;
    std::string lastDailyRewardRecieved;

    // --- The season pass ---

    SeasonPassInfo activeSeasonPass;

    // --- Account builders for developers ---

#if TSR_DEVELOPER
    void UnlockAllCharacters();
    // One of each recruitment group, with every ability at its first level.
    void UnlockOneOfEachCharacter();
    void CheatCreateBetaAccountState(int num1Stars, int num2Stars, int num3Stars, int num4Stars, int num5Stars,
                                     int num6Stars, int numSupports);
    void UnlockAllCostumes();
    void ResetComics();
    void DeleteAllSupportProgressData();
    void ResetCostumes();
    void DebugFixMajorUpgradeLevels();
    void DebugResetPlayingWithTimes() { lastAwardedDayForPlayingWithTable.Clear(); }
    void DebugMakeDailyRewardAvailable() { lastDayReceivedDailyRewardSinceFirstSignIn = -1; }
    void DebugAwardNextDailyReward();
    void DebugSetDaysPlayed(int days);
    void DebugAwardDailyReward(int day, std::string comicId);
    void DebugSetLastScheduledCoverExpiryTime(DateTime time) { lastScheduledCoverExpiryTime = time; }
    void DebugShowBonusRewardPopup();
#endif

    // --- Missions, chapters and events ---
    void CompletedMissionInEvent(const Leaderboard& event, bool won);
    void AccumulatedEventInfoIncrementBattles(std::string_view eventId, bool won, bool retreated, float minutes);
    int GetPveChapterRating(std::string_view chapterId) const;
    void IncrementMissionLosses(std::string_view missionId, DateTime eventEnd);
    void ClearAvABattle(const std::shared_ptr<AVABattle>& battle);
    void AccumulatedEventInfoIncrementHpSpent(const std::string& leaderboardGuid, int heroPoints);

    void IncrementBattleCount();
    void SetShouldOpenToMetagameMapUICondition(bool shouldOpen);
    void SetChapterName(std::string_view name);
    void ProcessNewDLC();
    std::shared_ptr<PlayerMissionData> AcquireMissionData(HString missionId);
    int GetChapterContextSkipCount(std::string_view chapterContext) const;
    void ClearChapterContextMissionSkips(std::string_view chapterContext);

    bool ShouldMainMenuHighlightEvent(const std::string& leaderboardGuid) const {
        return !leaderboardGuid.empty() && !eventsNotHighlightedByMainMenu.Contains(leaderboardGuid);
    }

    static constexpr char kOpenToMetagameMap[] = "SplashToMetagameMap";

    SerializableDictionary<HString, std::shared_ptr<PlayerMissionData>> missionData;
    SerializableDictionary<std::string, MissionWinLossCount> missionWins;  // By mission id.
    int battleCount = 0;
    std::string chapterName;  // The one that was open at the last save.
    int arc = 0;
    std::vector<std::string> unlockedChapters;
    SerializableDictionary<std::string, ChapterRating> chapterRatings;
    SerializableDictionary<std::string, int> chapterSkipCountTable;
    SerializableDictionary<std::string, Vec2> mapScrollPositions;
    std::vector<Vec2> arcScrollPositions;
    SerializableDictionary<std::string, std::string> lastSelectedChapterByChapterListId;
    bool openedChapterOne = false;
    OrderedSet<MapViewedRecord> mapViewedRecords;
    SerializableDictionary<std::string, PerEventMetrics> eventParticipationInfo;  // By leaderboard guid.
    SerializableDictionary<std::string, AccumulatedEventInfo> accumulatedEventInfo;
    OrderedSet<std::string> eventsNotHighlightedByMainMenu;
    bool newPlayerEventComplete = false;
    std::string newPlayerEventGuid;
    std::vector<std::string> paidTournamentsEnteredList;
    std::string activeAVABattleId;
    DateTime latestAVAActivityLog;

    // Not saved.
    bool unlockedNewChapter = false;
    OrderedSet<std::string> requestedExpiredLeaderboards;
    int preferredTier = 0;  // -1 for no preference.

    // --- Quests and persisted counts ---

    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> permanentQuests;
    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> dailyQuests;
    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> eventQuests;
    SerializableDictionary<std::string, QuestPermanentRecord> dailyQuestRecords;
    DateTime dailyQuestNextReset;
    std::vector<std::string> seenTimedQuestGroups;
    SerializableDictionary<std::string, std::shared_ptr<TimedQuestGroup>> savedTimedQuestGroups;
    SerializableDictionary<std::string, int> persistedCounts;
    SerializableDictionary<std::string, SerializableDictionary<int, SerializableDictionary<std::string, bool>>>
        persistedCountUniqueKeys;

    // --- Tutorial flags, options and prompts ---
    bool ShouldAutoFireAbilities() const { return options.autoFireAbilities; }
    void SetAutoFireAbilities(bool value) { options.autoFireAbilities = value; }
    bool ShouldEnemyAPBarSwitch() const;

    int GetSequenceCompletionCount(std::string_view sequenceId) const;
    void IncrementSequenceCompletionCount(std::string_view sequenceId);
    void ResetSequenceCompletionCount(std::string_view sequenceId);
    void SetSequenceCompletionCount(std::string_view sequenceId, int count);
    bool IsOldFTUEFinished() const;
    void SetNewPlayerEventComplete();
    void SetClientPushNotificationStatus(bool bEnable, bool bSendRemoteMessage, bool shouldForcePromptIfValid);

    static constexpr char kNeedsAuthLogin[] = "AuthLogin";
    static constexpr char kEmailLoginKeyPrefix[] = "EmailLogin_";

    OrderedSet<std::string> claimedCampaigns;
    OrderedSet<std::string> pendingCampaigns;
    LastSeenChatData lastSeenChatData;
    SerializableDictionary<std::string, DateTime> dismissedServerMessages;
    bool hasSeenIntroMovie = false;
    bool shouldShowMetamapPinPopup = false;
    bool showedMetagameMapPinPopup = false;
    bool oldFTUEChapterSelectUnlocked = false;
    bool oldFTUEBoostDropsEnabled = false;
    bool oldFTUETeamUpDropsEnabled = false;
    bool oldFTUEPostMatchLostTipsEnabled = false;
    bool isOldFTUEFinished = false;
    std::shared_ptr<OldFTUEProgressSaveData> oldFTUEProgress;
    std::shared_ptr<SupportTutorialProgress> oldSupportTutorialProgress;
    SerializableDictionary<std::string, int> FTUESequenceCompletionCounts;
    bool shouldShowBattleEndSPBoostTutorial = false;
    bool shouldShowBattleEndSPTeamUpTutorial = false;
    bool showedTeamScoreTutorial = false;
    bool shouldShowTeamScoreTutorial = false;
    bool shouldShowAbilityUseTutorial = false;
    int numTimesShownHealTutorial = 0;
    bool hasSeenCommandPointsTutorial = false;
    bool showAPBar = false;
    TutorialAnalyticsTrackingData tutorialAnalyticsTrackingData;
    HelpPopupTracking helpPopupTracking;
    Options options;
    DateTime facebookConnectPromptCooldownUntil;
    bool facebookConnectDisabled = false;
    SerializableDictionary<AuthConnectType, bool> autoAuthorizeExclusions;
    bool canShowRateMeAlert = false;
    DateTime dontShowRateMeAlertBeforeTime;
    int lastRatedVersion = 0;
    int lastRatedCL = 0;
    int retentionNotificationsReceived = 0;
    int64_t nextRetentionNotificationFireDate = 0;
    PlayerRetentionNotificationState notificationState = PlayerRetentionNotificationState::BeforeRetentionMission;
    bool shouldRegisterForRemoteNotifications = false;
    bool clientPushNotificationStatus = false;
    bool clientPushNotificationStatusInitialized = false;

    // Not saved.
    bool hasPendingDisplayPushSystemMessage = false;
    std::string chatAuthKey;
    DateTime authMigrationDontShowTime;

    // --- Results of versus battles, and shields ---
    void CancelShield(std::string_view leaderboardGuid);
    int GetPVPRatingChange(bool attackersChange, int attackerRating, int defenderRating, bool attackerWon,
                           int attackerLosses, bool heroic, int eloFlip, int kValue) const;

    // Not saved.
    std::vector<PVPRemoteBattleResult> pvpRemoteBattleResults;  // In the order received.

private:
    void GiveStartingBalances();

    void PrepareForWriting();
    void InternalOnSaveGameCompressedData(const Bytes& compressedData, int64_t counter, float cloudDelay);
    void InternalOnSavedSaveGame(SaveGame& engine, SaveLoadResult result, int64_t errorData, int64_t elapsedTicks);
    void TickCloudSave();
    SupportTutorialProgress& OldSupportTutorial();
    int64_t AddToWallet(CurrencyType type, int64_t amount, const CurrencyGrantParameters& param, int64_t now);
    void TakeFromWallet(CurrencyType type, int64_t amount);
    void ReportGain(CurrencyType type, int64_t amount, const EarnedFromData& earnedFrom, int64_t now);
    bool ActivateOrixMultiplier(const std::string& id);
    void NotifyOrixMultiplierExpired();
    void OnOrixCanisterExpired();
};

}  // namespace tsr
