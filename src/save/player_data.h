#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comics/economy_records.h"
#include "content/boosts/game_boost.h"
#include "content/records/auth_types.h"
#include "content/records/claimed_days.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from.h"
#include "content/records/event_records.h"
#include "content/records/kelm_feature.h"
#include "content/records/last_seen_chat_data.h"
#include "content/records/notification_preferences.h"
#include "content/records/options.h"
#include "content/records/orix_records.h"
#include "content/records/player_purchase_data.h"
#include "content/records/pvp_remote_battle_result.h"
#include "content/records/quest_records.h"
#include "content/records/realtime_recovered_value.h"
#include "content/records/shard_type.h"
#include "content/records/store_records.h"
#include "content/records/tutorial_records.h"
#include "content/records/untold_refusal.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/random/pseudo_random.h"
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
#include "heroes/progress/player_xp_state.h"
#include "heroes/progress/saved_teams.h"
#include "rewards/reward_records.h"
#include "save/player_server.h"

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
class Chapter;
class ComicPack;
class GenericAnalyticsSource;
class PseudoRandom;
class PurchaseContext;
class StoreBundleVisibilityContext;
class SeasonPassBaseData;
struct BoughtComicPack;
struct Currency;
struct LeaderboardTier;
struct PurchaseableComic;
struct PVPShield;
struct ServerMessage;
enum class EPurchaseResult;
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
    // How far the player has come, to tell two copies of a save apart.
    struct Progress {
        int missionsCompleted = 0;
        int xpTotal = 0;
        // Every save adds the time played since the one before: a copy with less was saved earlier in play, whatever
        // it holds (a purchase leaves the first two as they were).
        double playSeconds = 0;

        bool IsNone() const { return missionsCompleted == 0 && xpTotal == 0; }
        // At least as far in all three.
        bool Reaches(const Progress& other) const {
            return missionsCompleted >= other.missionsCompleted && xpTotal >= other.xpTotal &&
                   playSeconds >= other.playSeconds;
        }
    };
    Progress GetProgress() const;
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
    // The file and the server keep the save counter in 32 bits. At its limit it counts no further, and the server
    // still takes a save of the same count, so that a copy held there at the limit never locks the player out.
    static constexpr int kSaveCounterLimit = std::numeric_limits<int>::max();
    int GetSaveCounter() const { return saveCounter; }
    // Adds to the counter, up to its limit.
    void SetSaveCounter(int newValue);
    SaveGame& PrepareSaveGame();
    // The file is read into a new record, which the callback takes from the engine.
    void InternalLoadFromSaveGame(Delegate<void(SaveGame&, SaveLoadResult, int64_t, int64_t)> callback);
    void InternalFinishedLoading();
    // Stores a new player's record in place of this one, which stays as it is.
    void DebugResetSaveGame();
    // After a reset of the saves that a reboot follows, this record is the player of before: it queues and uploads
    // nothing more, so that the new save stays in place for the reboot's load. The reset's own save still goes.
    void StopSavingForReboot();
    // The record's line of saves, as the server tells by it whether an upload goes on from its copy.
    SaveLineage GetSaveLineage() const { return {saveLineage, saveLineageFrom, saveLineageFromCounter}; }
    // Starts a new line of saves from the server's copy of that line and counter (none, -1): a device that takes a
    // copy, or keeps its record over one, goes on from it, and another device of the account that goes on from the
    // same copy makes a line of its own. The lines that the record's game came through before it go to
    // `saveLineageEarlier`.
    void BeginSaveLineage(std::string from, int fromCounter);
    // The most lines that `saveLineageEarlier` keeps.
    static constexpr int kEarlierSaveLineages = 16;

    int saveCounter = 0;
    std::string saveLineage;
    std::string saveLineageFrom;
    int saveLineageFromCounter = -1;
    // The lines of saves that the record's game went on in before `saveLineageFrom`, the latest first, each with the
    // counter at which the next line left it: a copy of the server's that comes down from a line that a device's
    // older record is in, at or past that record's counter, holds all that the record did.
    SerializableDictionary<std::string, int> saveLineageEarlier;

    // Not saved.
    bool isLoaded = false;
    bool isLoading = false;
    bool isSaving = false;
    bool lastLocalSaveSuccessful = false;
    bool queuedLocalSave = false;  // Starts in the next frame in which no save runs.
    bool queuedLocalSaveIsForced = false;
    bool savingStopped = false;                 // See StopSavingForReboot.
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
    // The server time up to which a load forgets the transactions granted: an order of before can no longer be told
    // granted or not.
    static DateTime CompletedIAPsPrunedUpTo(int daysToKeep);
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
    // Made once for each id and kept for the whole process; main thread only.
    static const std::string& InstanceIDToHString(int64_t id);
    static int64_t InstanceHStringToID(std::string_view text);
    DateTime GetDayZeroTime() const { return dayZeroTime; }
    DateTime NextCalculateAgeChangeAt() const;
    DateTime AnalyticsGetCreatedTime() const;
    int GetTotalUniqueDaysSignedIn() const { return totalUniqueDaysSignedIn; }
    double GetTotalPlayTimeSeconds() const;  // The running session included.
    void CheckAndCorrectTotalPlayTimeSeconds();
    void UpdateBuildVersion();
    void SetupMomentumAnalytics();
    int64_t GetNextInstanceID() const { return nextInstanceID; }
    void SetNextInstanceID(int64_t id) { nextInstanceID = id; }
    void SetPlayerName(std::string_view name) { SetName(name); }
    // Adds the roster's figures to an analytics event.
    void ExportRosterAnalyticsData(GenericAnalyticsSource& record) const;
    void ExportAnalyticsData(SerializableDictionary<std::string, std::string>& /*table*/) const {}
    void ExportPrunedAnalyticsData(SerializableDictionary<std::string, std::string>& /*table*/) const {}
    void ResetTotalPlayTime() { totalPlayTimeSeconds = 0; }
    void AddSecondsToTotalPlayTime(int seconds) { totalPlayTimeSeconds += seconds; }
#if TSR_DEVELOPER
    void CheatSetDayZeroTime(DateTime time) { dayZeroTime = time; }
#endif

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
    void ResetFeatureUnlockMigrationFlag() { featureUnlocksHaveBeenMigrated = false; }
    // Defined with the game client's requests, which the record only declares; the second form takes a versus result
    // of an older save.
    void AddRequiredRequest(std::shared_ptr<PendingRequest> request);
    void AddRequiredRequest(std::shared_ptr<PVPBattleResultRequest> request);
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
    bool CanAfford(const Currency& currency) const;
    // The balance of the currencies that a purchase can hold; 0 for any other value.
    int64_t GetCurrencyAmount(CurrencyType type) const;
    bool CanUseComicInfoCurrencyBoostAbilityButtons() const;
    const CurrencyAmounts& GetAutoSoldCoverAwardsCurrencies() const { return autoSoldCoverAwardsCurrencies; }
    void SetAutoSoldCoverAwardsCurrencies(CurrencyAmounts amounts) {
        autoSoldCoverAwardsCurrencies = std::move(amounts);
    }
    // What a start paid for the currencies left on their cards by an earlier session, until the player is told.
    CurrencyAmounts& MissedRewardsToTell() { return missedRewardsToTell; }
    std::vector<std::string>& MissedCostumesToTell() { return missedCostumesToTell; }
    // Pays out one reward of the season pass, with `claimSXP` pass points for claiming it.
    void GrantReward(bool isFreeReward, int tier, const std::string& guid, const std::string& reward, int claimSXP);
    bool SpendCurrency(const Currency& currency, const CurrencySpendParameters& param);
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

    // The canister of the month last played; the other months' records are kept aside, one for each canister.
    OrixCanisterInfo activeOrixCanister;
    std::vector<OrixCanisterInfo> orixCanisterRecords;
    int extraOrixCanisterPurchases = 0;
    OrixMultiplierInfo activeOrixMultiplier;
    std::vector<std::string> pendingOrixMultipliers;

    // --- Shards ---

    struct ShardSpendParameters {
        SpentOnData spentOn;
        int uAbilityLevelBefore = 0;
        int uCoverLevelBefore = 0;
        int uNumBankedBeforeSpending = 0;
        int uCharacterLevelBefore = 0;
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
    // No spend of shards is offered on the roster.
    bool CanSpendShardsOnAnyCharacter() const { return false; }
#if TSR_DEVELOPER
    void SetShards(ShardType shardType, std::string_view identifier, int amount);
    void ResetAllShards();
#endif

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
    int GetSpentRuckusPointsOnMetaAbilityCount() const { return spentRuckusPointsOnMetaAbility; }
    void SetSpentRuckusPointsOnMetaAbilityCount(int count) { spentRuckusPointsOnMetaAbility = count; }
#if TSR_DEVELOPER
    void DebugConsumeHealthPack() { healthPacks.ModifyValue(-1, false); }
    void DebugMakeDailyRuckusPointsAvailable() { lastDayWonWithRuckus = -1; }
    void DebugAwardDailyRuckusPoints() {
        DebugMakeDailyRuckusPointsAvailable();
        CheckForDailyRuckusPoints({});
    }
#endif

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

    // Gives what a purchase holds; `bIsIAP` is off for bundles bought with game currency. Does not save.
    void GrantPurchase(const PurchaseContext& context, bool bIsIAP);
    void SpentRealMoney(float amount, const PurchaseContext& context);
    // False, with the texts to show, when a comic of the items is unknown or would take shards past their maximum.
    bool CanGetItems(const std::vector<Currency>& currencies, const std::vector<PurchaseableComic>& comics,
                     std::string& title, std::string& message);
    std::shared_ptr<PlayerPurchaseData> AddPendingPurchase(const std::string& platformId, const std::string& itemId,
                                                           const PurchaseContext& context);
    std::shared_ptr<PlayerPurchaseData> FindPendingPurchase(const std::string& platformId, const std::string& itemId,
                                                            EPurchaseResult newResult) const;
    // True when the transaction is new. `purchase` names the store's purchase (its product and time), where the
    // receipt tells them: an id granted before for another purchase, as a store that lost its orders may give again,
    // is new too. With no purchase named, a known id is never new.
    bool RecordPurchaseSuccess(const std::string& transactionId, const std::string& purchase = {});
    // Purchase records are kept whatever their age.
    void InternalPrunePendingPurchases() {}
    void MarkEverSpentMoney() { everSpentMoney = true; }
    bool GetEverSpentMoney() const { return everSpentMoney; }
    TimeSpan TimeSinceLastPurchase() const;
    bool HasUnusedHeroPointsPurchase() const { return unusedHeroPointsPurchase; }
    bool HasSeenCurrencyPurchase() const { return hasSeenCurrencyPurchase; }
    void SetHasSeenCurrencyPurchase(bool seen) { hasSeenCurrencyPurchase = seen; }
    bool IsBundlePurchased(const std::string& bundleId, DateTime endTime) const {
        return purchasedBundles.Contains(PurchasedBundle{bundleId, endTime});
    }
    void MarkBundlePurchased(const std::string& bundleId, DateTime endTime) {
        purchasedBundles.Add(PurchasedBundle{bundleId, endTime});
    }
    void ResetPurchasedBundles() { purchasedBundles.Clear(); }
    void SetCurrentActivePurchase(std::string_view bundleId) { currentActivePurchaseBundleId = bundleId; }
    const std::string& GetCurrentActivePurchase() const { return currentActivePurchaseBundleId; }
    void UpdateTotalSpendUSDCents(int64_t cents) { totalSpendUSDCents = cents; }
    void UpdateTotalSpendUSDCentsUnverified(int64_t cents) { totalSpendUSDCentsUnverified = cents; }
    void SetLastMicrotransactionAt(DateTime time) { lastMicrotransactionAt = time; }
    int GetCurrencyPurchaseCount() const { return currencyPurchaseCount; }
    void SetCurrencyPurchaseCount(int count) { currencyPurchaseCount = count; }
    int GetComicPackPurchaseCount() const { return comicPackPurchaseCount; }
    void SetComicPackPurchaseCount(int count) { comicPackPurchaseCount = count; }
    int GetHealthPackPurchaseCount() const { return healthPackPurchaseCount; }
    void SetHealthPackPurchaseCount(int count) { healthPackPurchaseCount = count; }
    int GetBoostPackPurchaseCount() const { return boostPackPurchaseCount; }
    void SetBoostPackPurchaseCount(int count) { boostPackPurchaseCount = count; }
    int GetComicSlotPurchaseCount() const { return comicSlotPurchaseCount; }
    void SetComicSlotPurchaseCount(int count) { comicSlotPurchaseCount = count; }
    int GetAbilityPurchaseCount() const { return abilityPurchaseCount; }
    void SetAbilityPurchaseCount(int count) { abilityPurchaseCount = count; }
    bool UseLegacyComicSlotPurchaseOptions() const { return useLegacyComicSlotPurchaseOptions; }
    void SetUseLegacyComicSlotPurchaseOptions(bool legacy) { useLegacyComicSlotPurchaseOptions = legacy; }
#if TSR_DEVELOPER
    void CheatResetTimeSinceLastPurchase();
    void CheatSetDaysSinceLastPurchase(int days);
#endif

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
    // The newest order that the table's pruning forgot: a clock moved back after it does not bring back what was
    // forgotten, so an order granted by then is never granted again.
    DateTime completedIAPsPrunedTo;
    // The purchase that each transaction id of that table granted, where its receipt named one.
    SerializableDictionary<std::string, std::string> completedIAPPurchases;
    // The purchase that each transaction id of that table granted on this record, as it was granted: the server keeps
    // it for the account, so that it is granted into whatever copy of the account is played.
    SerializableDictionary<std::string, std::shared_ptr<PlayerPurchaseData>> grantedOrders;
    // Not saved: the orders that the server keeps for the account, in its answer to this record's load, which the
    // store grants into the record where it has not granted them.
    std::vector<AccountOrder> ordersOfAccount;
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

    // Streams of draws, one for each offer, vault, pool or comic set; they are never reseeded.
    bool SeedById(const std::string& id, DateTime expiresAt);
    // A run started with a fixed seed seeds each new stream from it and the stream's id rather than from the clock,
    // so that a scripted run draws the same packs and vaults every time.
    static inline std::optional<uint64_t> fixedStreamSeed;
    PseudoRandomSeed GenerateInitialSeedForPlayerAndId(std::string_view id) const;
    PseudoRandom& GetRandomGeneratorById(const std::string& id);
    bool SeedVault(std::string_view vaultId, DateTime expiresAt);
    bool SeedComicSet(std::string_view comicSetId, DateTime expiresAt);
    bool SeedStorePool(std::string_view poolId);
    uint32_t RollForStorePool(std::string_view poolId, uint32_t bound);
    float RollForVault(std::string_view vaultId);
    float RollForComicSet(std::string_view comicSetId);

    std::vector<std::string> GetAllPoolDraws(std::string_view poolId) const;
    bool TryGetPoolDrawData(std::string_view poolId, std::string_view bundleId, std::vector<std::string>& draws) const;
    void SavePoolDraws(std::string_view poolId, std::string_view bundleId, std::vector<std::string> draws);
    void ClearDrawDataForPool(std::string_view poolId);
    void ClearAllPoolDrawData() { storePoolDrawData.Clear(); }
    void SetLastPoolRefresh(std::string_view poolId, DateTime time) { storePoolRefreshTimes.Overwrite(poolId, time); }
    // Turns the pool to the turn of its timer that `now` stands in: its draws are set aside under the turn of their
    // refresh, and those kept for a turn that `isRunningTurn` accepts are taken up, else it starts afresh at `now`. Of
    // the turns that `now` has left, the newest few stay.
    void TurnStorePool(std::string_view poolId, DateTime now, const std::function<bool(DateTime)>& isRunningTurn);
    DateTime GetLastPoolRefresh(std::string_view poolId) const;
    std::vector<std::string> GetStorePools() const;

    // False, with an empty state, for one that is missing or expired.
    bool GetVaultInstance(std::string_view vaultId, VaultInstance& vault) const;
    void SetVaultInstance(const VaultInstance& vault);
    void PruneVaultWindows();
    bool EraseVaultInstance(std::string_view vaultId) { return vaultInstances.Remove(vaultId); }
    const auto& GetVaultInstances() const { return vaultInstances; }

    void ReportStoreBundleShown(std::string_view bundleId);
    void ReportStoreBundlePurchased(std::string_view bundleId, std::string_view bucket);
    bool TryGetStoreBundlePlayerData(std::string_view bundleId, StoreBundlePlayerData& data) const;
    bool IsStoreBundlePresentationEnabled(std::string_view bundleId) const;
    bool GetLastPurchaseTimeForPresentationBucket(std::string_view bucket, DateTime& time) const;
    void UpdateAndPopulatePresentationBucketEnabledBundles(StoreBundleVisibilityContext& context);
    // 0 is no bound.
    bool PlayerDaysRangeAppliesToPlayer(int minimum, int maximum) const;
    void SetTargetedDailyBundleRecord(std::string_view chosenComicId, DateTime startTime, DateTime endTime, int delay);
    TargetedDailyBundleRecord GetTargetedDailyBundleRecord() const { return currentTargetedDailyBundle; }
    // The record kept for the window [start, end), the one on offer or one that a clock ahead made for a later window
    // and that waits for it (it is then the one on offer); false when neither is that window's.
    bool TakeTargetedDailyBundleRecordFor(DateTime startTime, DateTime endTime, TargetedDailyBundleRecord& record);
    void SetLastTimeConsideredTargetedBundleEligibility(DateTime time) {
        lastTimeConsideredTargetedBundleEligibility = time;
    }
    DateTime GetLastTimeConsideredTargetedBundleEligibility() const {
        return lastTimeConsideredTargetedBundleEligibility;
    }
#if TSR_DEVELOPER
    void ResetRandomSeeds() { randomSeeds.Clear(); }
    void SetStorePoolDrawComic(std::string_view poolId, std::string_view bundleId, std::string_view comicId);
    void ResetStoreBundleData();
    void ResetStoreBundlePresentationBucketCooldowns() { storeBundleBucketPurchaseTimestamps.Clear(); }
    void ResetStoreBundleDataForId(std::string_view bundleId) { storeBundleData.Remove(bundleId); }
    void SetStoreBundleFirstSeen(std::string_view bundleId, int daysAgo, int hoursAgo);
    void SetStoreBundleLastSeen(std::string_view bundleId, int daysAgo, int hoursAgo);
    void SetStoreBundleLastPurchased(std::string_view bundleId, int daysAgo, int hoursAgo);
    void SetStoreBundleLastPresentationEnabled(std::string_view bundleId, int daysAgo, int hoursAgo);
    void SetStoreBundlePresentationEnabled(std::string_view bundleId, bool enabled, int daysAgo, int hoursAgo);
#endif

    static constexpr char kVaultRandomGeneratorLookupPrefix[] = "__VAULT__{0}";
    static constexpr char kStorePoolRandomGeneratorLookupPrefix[] = "__POOL__{0}";
    static constexpr int kRandomGeneratorDefaultExpirationPeriodInDays = 30;

    SerializableDictionary<std::string, StoreBundlePlayerData> storeBundleData;
    SerializableDictionary<std::string, DateTime> storeBundleBucketPurchaseTimestamps;
    SerializableDictionary<std::string, DateTime> storePoolRefreshTimes;
    SerializableDictionary<std::string, SerializableDictionary<std::string, std::vector<std::string>>>
        storePoolDrawData;
    SerializableDictionary<std::string, std::vector<StorePoolTurn>> storePoolOtherTurns;
    TargetedDailyBundleRecord currentTargetedDailyBundle;
    // A record made by a clock ahead for a window that has not begun, kept aside while an earlier window has its own.
    TargetedDailyBundleRecord laterTargetedDailyBundle;
    DateTime lastTimeConsideredTargetedBundleEligibility;
    SerializableDictionary<std::string, TimedPseudoRandom> randomSeeds;
    // Each window of a vault offer has its own box: the one last played by offer id, the others' kept aside.
    SerializableDictionary<std::string, VaultInstance> vaultInstances;  // By offer id.
    std::vector<VaultInstance> otherVaultWindows;

    // --- Comic pack tokens, pity counters and bonus draws ---

    static constexpr int kPityCounterExpirationPeriodInDays = 30;

    void AddComicPackToken(std::string_view packId, int count);
    void AddPickComicPack(std::string_view comicId, int count);
    void AddBundleComicPack(std::string_view comicId, int count);
    int64_t GetComicPackTokenCount(std::string_view tokenId) const { return comicPackTokens[tokenId]; }
    const auto& GetComicPackTokenTable() const { return comicPackTokens; }
    bool SpendComicPackToken(std::string_view tokenId);
    void OnPurchaseDiscountedComicPack(std::string_view packId);
    DateTime GetLastDiscountedComicPackPurchaseTime(std::string_view packId) const;
    bool TookComicPackDiscountOnDayOf(std::string_view packId, DateTime time) const;
    int GetPityCounterForComicPack(std::string_view packId) const { return comicPackPityCounters[packId].counter; }
    int GetPityTargetForComicPack(std::string_view packId) const { return comicPackPityCounters[packId].target; }
    // Starts the count afresh; a target of 0 ends the pity state.
    void SetPityTargetForComicPack(std::string_view packId, int target);
    void SetPityCounterForComicPack(std::string_view packId, int count);
    void IncrementPityCounterForComicPack(std::string_view packId);
    void AddPendingBundleReward(std::string_view comicId) { pendingBundleRewards.emplace_back(comicId); }
    void TryShowQueuedBundleRewards();
    // The favourite-hero bonus of a pack that has drawn its comics.
    void ApplyPackBonus(const ComicPack& pack, BoughtComicPack& bought);
#if TSR_DEVELOPER
    void DebugClearComicPackTokens() { comicPackTokens.Clear(); }
#endif

    SerializableDictionary<std::string, int64_t> comicPackTokens;
    SerializableDictionary<std::string, ComicPackPityCounter> comicPackPityCounters;
    SerializableDictionary<std::string, DateTime> discountedComicPackPurchaseTimeTable;
    SerializableDictionary<std::string, std::vector<int>> discountedComicPackDays;  // By pack, the newest first.
    std::vector<std::string> pendingBundleRewards;                                  // Comic ids that wait to be shown.

    // --- VIP mode and the monetizer bonus ---

    bool IsVip() const;
    void OnClaimedVIPComic();
    void OnGetMonetizerBonus(std::string_view rewardTable, int count);
    bool HasBeenVip() const { return lastVipRewardIndex >= 0; }
    bool HasPendingVipReward() const;
    bool HasPendingVipResubscribeMessage() const;
    void SawVipResubscribeMessage();
    int GetCurrentVipDay() const;
    bool GetVipRewardIndex(int& index) const;
    std::string GetNextVipReward() const;
    bool ClaimVipReward();
    // True when the mode's first rewards were queued.
    bool BeginVipMode(bool awardStreakReward);
    // Applies the VIP state to the roster's recovery times. True when the record changed.
    bool UpdateSavedVIPStatus();
    bool TryShowVipUpsell();
    void ResetVipMode();
    void GetLastVipIndexAndRemaining(int& lastIndex, int& rewardsLeft) const {
        lastIndex = lastVipRewardIndex;
        rewardsLeft = vipModeRewardsLeft;
    }
    const std::vector<std::string>& GetExpectedVipRewards() const { return expectedVipRewards; }
    bool GetClaimedVIPComic() const { return claimedVIPComic; }
    bool IsPendingVIP() const { return pendingVIP; }
    void GrantPendingVIP() { pendingVIP = true; }
    bool ClaimPendingVIP() { return std::exchange(pendingVIP, false); }
    DateTime GetVIPStreakRewardExpirationTime() const { return vipStreakRewardExpirationTime; }
    void SetVIPStreakRewardExpirationTime(DateTime time) { vipStreakRewardExpirationTime = time; }
    bool GetInitiatedVIPPurchaseWhileStreakRewardOfferActive() const {
        return initiatedVIPPurchaseWhileStreakRewardOfferActive;
    }
    void SetInitiatedVIPPurchaseWhileStreakRewardOfferActive(bool active) {
        initiatedVIPPurchaseWhileStreakRewardOfferActive = active;
    }

    bool MonetizerBonusOffersEnabled() const;
    bool MonetizerBonusActive() const;
    bool ShouldGiveMonetizerBonus();
    void QueueMonetizerBonusRewards(std::string_view rewardTable, const std::vector<std::string>& rewards);
#if TSR_DEVELOPER
    void CheatResetVipMode() { ResetVipMode(); }
    void CheatSetVipModeDay(int day);
    void CheatResetVipUpsellInterval();
#endif

    bool pendingVIP = false;
    bool claimedVIPComic = false;
    int vipModeRewardsLeft = -1;
    int lastVipRewardClaimAge = 0;  // The day of the last claim made.
    ClaimedDays vipRewardDays;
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

    bool HasClaimedRedeemableCode(std::string_view codeId) const;
    // Records the code as redeemed when it may be claimed.
    bool CanClaimRedeemableCode(std::string_view codeId);
    bool ClaimRedeemableCode(std::string_view codeId);
    // A shield and its offer's cooldown end with their event at the latest: the next run of an event is another.
    void OnPurchaseShield(const std::string& leaderboardGuid, DateTime eventEndTime, const std::string& shieldOfferGuid,
                          DateTime expirationTime, DateTime cooldownAfterTime);
    void ReinitializeShieldPurchases(const std::vector<PVPShield>& shields);
    void ClearShieldPurchases() { activePVPShieldTable.Clear(); }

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
    SerializableDictionary<CurrencyType, int64_t> missedRewardsToTell;
    std::vector<std::string> missedCostumesToTell;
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
    void UndoExpiredSalesBeforeTheirEnd();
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
    std::vector<ExpiredSale> expiredSales;                       // Covers that it sold as expired.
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
    // The player has taken the day's reward. One offered on a day gone by (its window held over the day's turn) is
    // the claim of the day that it is taken in, as the window then tells, rather than of the day gone.
    void NotifyDailyRewardClaimed(std::string_view comicId);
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
    int lastDayReceivedDailyRewardSinceFirstSignIn = -1;  // The day of the last reward handed out.
    ClaimedDays dailyRewardDays;
    int totalUniqueDaysPlayedABattle = 0;
    int lastDaysPlayedPlayerReceivedMilestoneReward = 0;
    int lastDaysPlayedPlayerReceivedChoiceReward = 0;
    std::string lastDailyRewardRecieved;

    // --- The season pass ---

    SeasonPassInfo& GetActiveSeasonPass() { return activeSeasonPass; }
    void CheckActiveSeasonPass();
    void ProcessSeasonXP(const SeasonPassBaseData& pass);
    // Both answer the pass points that the claims give.
    int ClaimPendingSeasonPassReward(bool isFreeReward, int tier);
    int ClaimAllPendingSeasonPassRewards();
    void UnlockPremiumSeasonPass();
    void ResetActiveSeasonPassInfo();
    void SetSeasonPassRecordAside(DateTime now);
    void KeepSeasonPassRecord(DateTime now);
    void TakeUpSeasonPassRecord(const std::string& seasonPassID);

    // The record of the season last played; the other seasons' records are kept aside, one for each season.
    SeasonPassInfo activeSeasonPass;
    std::vector<SeasonPassInfo> seasonPassRecords;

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
    void DebugMakeDailyRewardAvailable() {
        lastDayReceivedDailyRewardSinceFirstSignIn = -1;
        dailyRewardDays.Forget(CalculateAge());
    }
    void DebugAwardNextDailyReward();
    void DebugSetDaysPlayed(int days);
    void DebugAwardDailyReward(int day, std::string comicId);
    void DebugSetLastScheduledCoverExpiryTime(DateTime time) { lastScheduledCoverExpiryTime = time; }
    void DebugShowBonusRewardPopup();
#endif

    // --- Missions, chapters and events ---

    // Null while the record is not loaded.
    std::shared_ptr<PlayerMissionData> LookupMissionData(HString missionId) const;
    std::shared_ptr<PlayerMissionData> LookupMissionData(std::string_view missionId) const;
    std::shared_ptr<PlayerMissionData> AcquireMissionData(HString missionId);
    std::shared_ptr<PlayerMissionData> AcquireMissionData(std::string_view missionId);
    std::shared_ptr<PlayerMissionData> GetMissionData(std::string_view missionId) const;
    void RemoveMissionData(std::string_view missionId);
    bool HasMissionDataAndCompletedMission(std::string_view missionId) const;
    void IncrementBattleCount() { ++battleCount; }
    int GetBattleCount() const { return battleCount; }
    int GetTotalUniqueDaysPlayedABattle() const { return totalUniqueDaysPlayedABattle; }
    // Once for each record: hands out the starting team-ups.
    void OnMissionManagerReadFromProgressComplete();

    // An expired count reads as zero.
    MissionWinLossCount GetMissionWinLossCount(std::string_view missionId) const;
    int GetMissionWins(std::string_view missionId) const;
    void SetMissionWins(std::string_view missionId, int wins, DateTime expiry);
    // The count that the server answered, with its seal.
    void SetServersMissionWins(std::string_view missionId, int wins, std::string seal, DateTime expiry);
    void IncrementMissionLosses(std::string_view missionId, DateTime eventEnd);
    void SetMissionWinLossCountAtEventReplay(std::string_view missionId, int wins, int losses, DateTime expiry);

    void AddUnlockedChapter(std::string_view chapterName);
    // Each unlock is seen once.
    bool UnlockedNewChapter() { return std::exchange(unlockedNewChapter, false); }
    void SetChapterName(std::string_view name);
    const std::string& GetChapterName() const { return chapterName; }
    void SetCurrentArc(int number) { arc = number; }
    int GetCurrentArc() const { return arc; }
    Vec2 GetArcScrollPos(int arcNumber) const;
    void SetChapterMapScrollPos(std::string_view chapterContext, float x, float y);
    std::optional<Vec2> GetChapterMapScrollPos(std::string_view chapterContext) const;
    void SkippedMissionInChapterContext(std::string_view chapterContext) {
        ++chapterSkipCountTable.GetOrAdd(chapterContext);
    }
    int GetChapterContextSkipCount(std::string_view chapterContext) const;
    void ClearChapterContextMissionSkips(std::string_view chapterContext);
    void SetLastSelectedChapterForListIdentifier(std::string_view chapterId, std::string_view listId) {
        lastSelectedChapterByChapterListId.Overwrite(listId, std::string(chapterId));
    }
    void RemoveLastSelectedChapterForListIdentifier(std::string_view listId) {
        lastSelectedChapterByChapterListId.Remove(listId);
    }
    std::optional<std::string> GetLastSelectedChapter(std::string_view listId) const;
    void MarkMapViewed(const MapViewedRecord& record) { mapViewedRecords.Add(record); }
    bool HasMapBeenViewed(const MapViewedRecord& record) const;
    bool HasMapBeenViewed(std::string_view leaderboardId, DateTime endTime) const;
    int GetPveChapterRating(std::string_view chapterId);

    void CreatePerEventMetricsForLeaderboard(const Leaderboard& leaderboard);
    void CompletedMissionInEvent(const Leaderboard& event, bool won);
    void IncrementLeaderboardEventReplayIndex(std::string_view leaderboardGuid);
    int GetLeaderboardEventReplayIndex(std::string_view leaderboardGuid) const;
    void MarkEventReported(std::string_view leaderboardGuid);
    void OnReportEventEnd(const Leaderboard& leaderboard);
    // Ask the server for the final results of events that ended.
    void CheckForNewlyExpiredEvents();
    void TryRequestExpiredEvents();

    std::string GetLBGuidForAccumulatedEventInfo(std::string_view leaderboardGuid) const;
    void CreateAccumulatedEventInfo(std::string_view leaderboardGuid, DateTime joinTime, DateTime endTime, int league,
                                    bool isAllianceWar, std::string_view enemyAlliance,
                                    std::string_view blessingAffiliation, std::string_view blessingType);
    AccumulatedEventInfo* GetAccumulatedEventInfo(std::string_view leaderboardGuid);
    void ClearAccumulatedEventInfo(std::string_view leaderboardGuid) { accumulatedEventInfo.Remove(leaderboardGuid); }
    void AccumulatedEventInfoIncrementBattles(std::string_view eventId, bool won, bool retreated, float minutes);
    void AccumulatedEventInfoIncrementPvpAttacks(std::string_view leaderboardGuid, bool localPlayerWon);
    void AccumulatedEventInfoIncrementHpSpent(const std::string& leaderboardGuid, int heroPoints);
    void CheckForExpiredAvAEvents();

    const std::string& GetNewPlayerEventGuid() const { return newPlayerEventGuid; }
    bool IsNewPlayerEventComplete() const { return newPlayerEventComplete; }
    bool IsInNewPlayerEvent() const { return !newPlayerEventComplete && !newPlayerEventGuid.empty(); }
    void SetNewPlayerEventGuid(std::string_view guid);
    void OnJoinedNewPlayerEvent(std::string_view guid);
    void SetNewPlayerEventComplete();
    void DeleteNewPlayerEventMissionProgress();
    // A developer command; the server client asks for it in developer builds only.
    void CheatOnResetNewPlayerEvent();

    void OnChoseEventTier(int chosenIndex, const std::vector<LeaderboardTier>& tiers);
    int GetPreferredTierSelection(const std::vector<LeaderboardTier>& tiers) const;
    bool HasEnteredPaidTournament(std::string_view guid) const;
    void EnterPaidTournament(std::string_view guid);
    void HideMainMenuEventHighlight(std::string_view guid) {
        if (!guid.empty()) {
            eventsNotHighlightedByMainMenu.Add(std::string(guid));
        }
    }
    bool HasFiredEvent(int flag) const { return (analyticsEventFiredBitMask & static_cast<int64_t>(flag)) != 0; }
    void SetFiredEvent(int flag) { analyticsEventFiredBitMask |= static_cast<int64_t>(flag); }
    void ClearEventsFired() { analyticsEventFiredBitMask = 0; }

    const std::string& GetActiveAVABattleId() const { return activeAVABattleId; }
    void SetAvABattle(const std::shared_ptr<AVABattle>& battle);
    void ClearAvABattle(const std::shared_ptr<AVABattle>& battle);
    void ClearAvABattle(std::string_view battleId);
    void ClearAvABattle();
    void SetLatestAvALogSeenDate(DateTime time);
    void OnReportNewDLC(const std::vector<std::string>& itemIds);
    void ProcessNewDLC() {}

    void SetShouldOpenToMetagameMapUICondition(bool shouldOpen);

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

    using QuestTable = SerializableDictionary<std::string, std::shared_ptr<QuestStatus>>;
    using UniqueKeyTable = SerializableDictionary<int, SerializableDictionary<std::string, bool>>;

    // Null for a value that is not a quest type.
    QuestTable* GetQuestTableForType(QuestType type);
    std::shared_ptr<QuestStatus> InitAndReturnQuestProgress(QuestType type, const std::string& questId,
                                                            bool savesProgress);
    std::shared_ptr<QuestStatus> GetQuestProgress(QuestType type, const std::string& questId);
    // These answer whether the quest had a status.
    bool UpdateQuestProgress(QuestType type, const std::string& questId, int progress, bool complete);
    bool MarkQuestTimedQuestGroupGuid(QuestType type, const std::string& questId, std::string_view groupGuid);
    bool UpdateQuestProgressUniqueKeys(QuestType type, const std::string& questId, UniqueKeyTable uniqueKeys);
    bool MarkQuestClaimed(QuestType type, const std::string& questId);
    std::optional<QuestPermanentRecord> GetQuestPermanentRecord(QuestType type, const std::string& questId);
    DateTime GetNextDailyQuestResetTime() const { return dailyQuestNextReset; }
    void ResetDailyQuests(DateTime nextReset);
    // Sets the day's quests aside under their day, and takes up as the running day's those kept for the day that
    // `now` stands in, if there are any (answers whether), else none: the running day's renewal, that ends at
    // `nextReset`, begins them afresh. Of the days that `now` has left, the newest few stay.
    bool TakeUpDailyQuestsOfTheDay(DateTime now, DateTime nextReset);
    void ResetEventQuests() { eventQuests.Clear(); }
    void ResetPermanentQuests() { permanentQuests.Clear(); }

    void SetTimedQuestGroupSeen(std::string_view groupId, bool seen);
    bool IsTimedQuestGroupSeen(std::string_view groupId) const;
    SerializableDictionary<std::string, bool> GetKnownTimedQuestGroups() const;
    void SaveTimedQuestGroup(std::shared_ptr<TimedQuestGroup> group);
    std::shared_ptr<TimedQuestGroup> GetSavedTimedQuestGroup(std::string_view guid) const;
    const auto& GetSavedTimedQuestGroups() const { return savedTimedQuestGroups; }
    void PruneSavedTimedQuestGroup(std::string_view guid) { savedTimedQuestGroups.Remove(guid); }

    int GetPersistedCount(std::string_view counterId) const { return persistedCounts[counterId]; }
    bool IsPersistedCountInitialized(std::string_view counterId) const {
        return persistedCounts.ContainsKey(counterId);
    }
    void SetInitialPersistedCount(std::string_view counterId, int count);
    void IncrementPersistedCount(std::string_view counterId, int increment);
    const auto& GetAllPersistedCountsInSave() const { return persistedCounts; }
    // A copy of the stored table, or an empty one: the caller fills it and hands it back.
    UniqueKeyTable GetPersistedCountUniqueKeyTable(std::string_view counterId) const;
    void UpdatePersistedCountUniqueKeyTable(std::string_view counterId, UniqueKeyTable table);

    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> permanentQuests;
    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> dailyQuests;
    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> eventQuests;
    SerializableDictionary<std::string, QuestPermanentRecord> dailyQuestRecords;
    DateTime dailyQuestNextReset;
    std::vector<DailyQuestsOfDay> dailyQuestsOfOtherDays;
    std::vector<std::string> seenTimedQuestGroups;
    SerializableDictionary<std::string, std::shared_ptr<TimedQuestGroup>> savedTimedQuestGroups;
    SerializableDictionary<std::string, int> persistedCounts;
    SerializableDictionary<std::string, UniqueKeyTable> persistedCountUniqueKeys;

    // --- Tutorial flags, options and prompts ---

    // The older tutorial.
    std::shared_ptr<OldFTUEProgressSaveData> GetOldFTUEProgress() const { return oldFTUEProgress; }
    void SetOldFTUEProgress(std::shared_ptr<OldFTUEProgressSaveData> progress) {
        oldFTUEProgress = std::move(progress);
    }
    void SetOldFTUEFinished(bool finished);
    bool IsOldFTUEFinished() const;
    bool OldFTUEIsQuestTypeUnlocked(QuestType type) const;
    bool OldFTUEIsSavedTeamsUnlocked() const;
    bool OldFTUEIsVipUnlocked() const;
    Ternary GetNewFTUEEnableOverride() const { return enableNewFTUEOverride; }
    void SetOldFTUEChapterSelectUnlocked(bool unlocked) { oldFTUEChapterSelectUnlocked = unlocked; }
    void SetOldFTUEPostMatchLostTipsEnabled(bool enabled) { oldFTUEPostMatchLostTipsEnabled = enabled; }

    bool ShouldShowTeamScoreTutorial() const;
    bool ShowedTeamScoreTutorial() const;
    bool ShouldShowMetamapPinPopup() const;
    bool ShowedMetagameMapPinPopup() const;
    bool OpenedChapterOne() const;
    bool HasSeenIntroMovie() const;
    int GetNumTimesShownHealTutorial() const;
    bool GetHasSeenCommandPointsTutorial() const { return hasSeenCommandPointsTutorial; }
    bool ShouldShowAbilityUseTutorial() const { return shouldShowAbilityUseTutorial; }
    void SetShouldShowTeamScoreTutorial(bool show) { shouldShowTeamScoreTutorial = show; }
    void SetShowedTeamScoreTutorial(bool showed) { showedTeamScoreTutorial = showed; }
    void SetNumTimesShownHealTutorial(int times) { numTimesShownHealTutorial = times; }
    void SetHasSeenCommandPointsTutorial(bool seen) { hasSeenCommandPointsTutorial = seen; }
    void SetShouldShowAbilityUseTutorial(bool show) { shouldShowAbilityUseTutorial = show; }
    void SetShouldShowMetamapPinPopup(bool show) { shouldShowMetamapPinPopup = show; }
    void SetShowedMetagameMapPinPopup(bool showed) { showedMetagameMapPinPopup = showed; }
    void SetOpenedChapterOne(bool opened) { openedChapterOne = opened; }
    void SetHasSeenIntroMovie(bool seen) { hasSeenIntroMovie = seen; }
    // When the player skips the tutorials.
    void SetTutorialsCompleted();

    int GetSequenceCompletionCount(std::string_view sequenceId) const;
    void IncrementSequenceCompletionCount(std::string_view sequenceId);
    void ResetSequenceCompletionCount(std::string_view sequenceId);
    void SetSequenceCompletionCount(std::string_view sequenceId, int count);
    void ResetAllSequenceCompletionCounts() { FTUESequenceCompletionCounts.Clear(); }

    const TutorialAnalyticsTrackingData& GetTutorialAnalyticsTrackingData() const {
        return tutorialAnalyticsTrackingData;
    }
    void SetTutorialAnalyticsTrackingData(const TutorialAnalyticsTrackingData& data) {
        tutorialAnalyticsTrackingData = data;
    }
    HelpPopupTracking& GetHelpPopupTracking() { return helpPopupTracking; }
    void ResetHelpPopupTracking() { helpPopupTracking = {}; }

    const Options& GetOptions() const { return options; }
    void SetOptions(const Options& newOptions);
    bool ShouldEnemyAPBarSwitch() const;
    void SetEnemyAPBarSwitch(bool on) { options.enemyAPBarSwitch = on ? Ternary::TernaryTrue : Ternary::TernaryFalse; }
    bool UseNewTileMovement() const;
    bool ShouldDisableCharacterEffects() const { return !options.characterEffects; }
    bool ShouldAutoFireAbilities() const { return options.autoFireAbilities; }
    void SetAutoFireAbilities(bool value) { options.autoFireAbilities = value; }
    bool ShouldPlayEffectsOncePerMatch() const { return options.effectsOncePerMatch; }
    void SetEffectsOncePerMatch(bool value) { options.effectsOncePerMatch = value; }
    void SetShowAPBar(bool show) { showAPBar = show; }
    bool IsAPBarShowing() const { return showAPBar; }
    bool GetShowAPBar() const { return showAPBar; }

    bool GetCanShowRateMeAlert() const { return canShowRateMeAlert; }
    void SetCanShowRateMeAlert(bool can) { canShowRateMeAlert = can; }
    DateTime GetDontShowRateMeAlertBeforeTime() const { return dontShowRateMeAlertBeforeTime; }
    void SetDontShowRateMeAlertBeforeTime(DateTime time) { dontShowRateMeAlertBeforeTime = time; }
    int GetLastRatedVersion() const { return lastRatedVersion; }
    void SetLastRatedVersion(int version) { lastRatedVersion = version; }
    int GetLastRatedCL() const { return lastRatedCL; }
    void SetLastRatedCL(int changelist) { lastRatedCL = changelist; }

    bool CanPromptAuthConnect() const;
    void SetPromptedAuthConnect();
    void SetDontPromptFacebookConnect();
    void SetFacebookConnectDisabled(bool disabled) { facebookConnectDisabled = disabled; }
    // An entry, once written, keeps its value.
    void SetAutoAuthorizeExclusion(AuthConnectType type, bool exclude);
    void TriggerAuthLoginPrompt();
    bool TryShowSigninMigrationPopup() { return false; }
    void RecordAuthMigrationDontShowTime();

    std::string GetEmailLogin() const;
    bool HasEmailLogin() const { return !GetEmailLogin().empty(); }
    bool HasEmailLogin(std::string& email) const {
        email = GetEmailLogin();
        return !email.empty();
    }
    void SetEmailLogin(std::string_view email) { SetPlayerEmailLogin(publicGUID, email); }
    static void SetPlayerEmailLogin(std::string_view publicGuid, std::string_view email);

    const auto& GetDismissedServerMessages() const { return dismissedServerMessages; }
    void AddDismissedServerMessage(const std::string& id, DateTime endTime) {
        dismissedServerMessages.Overwrite(id, endTime);
    }
    void ClearDismissedServerMessages() { dismissedServerMessages.Clear(); }
    void UpdateDismissedServerMessageExpirations(const std::vector<ServerMessage>& messages);
    bool TryShowServerMessage();

    PlayerRetentionNotificationState GetRetentionNotificationState() const { return notificationState; }
    bool TransitionToNotificationState(PlayerRetentionNotificationState newState);
    static bool VerifyNotificationStateTransition(PlayerRetentionNotificationState newState,
                                                  PlayerRetentionNotificationState oldState);
    int64_t GetNextRetentionNotificationFireDate() const { return nextRetentionNotificationFireDate; }
    void SetNextRetentionNotificationFireDate(int64_t unixSeconds) { nextRetentionNotificationFireDate = unixSeconds; }
    int GetRetentionNotificationsReceived() const { return retentionNotificationsReceived; }
    void SetRetentionNotificationsReceived(int count) { retentionNotificationsReceived = count; }
    void IncrementRetentionNotificationsReceived() { ++retentionNotificationsReceived; }
#if TSR_DEVELOPER
    void CheatSetNotificationState(PlayerRetentionNotificationState state) { notificationState = state; }
#endif

    bool GetClientPushNotificationStatus() const { return clientPushNotificationStatus; }
    bool GetClientPushNotificationStatusInitialized() const { return clientPushNotificationStatusInitialized; }
    void SetClientPushNotificationStatus(bool bEnable, bool bSendRemoteMessage, bool shouldForcePromptIfValid);
    void SetShouldRegisterForRemoteNotifications(bool forcePrompt);
    void RegisterForRemoteNotifications(bool forcePrompt);
    void TryDisplayPushNotificationRequest(std::string_view context);
    void ApplyDeviceToken(std::string_view token);

    void SetChatAuthKey(std::string_view key) { chatAuthKey = key; }
    const LastSeenChatData& GetLastSeenChatData() const { return lastSeenChatData; }
    void SetLastSeenChatData(std::string_view playerGuid, int64_t timestamp);

    // Spends refused after their wait, oldest first, kept until the player has been told of them. Keeping one saves.
    const std::vector<UntoldRefusal>& GetUntoldRefusals() const { return untoldRefusals; }
    void KeepUntoldRefusal(UntoldRefusal refusal);
    // The oldest has been told: it goes, and the record is saved.
    void DropToldRefusal();

    static void RecordAnalyticsCampaign(std::string_view campaign);
    const OrderedSet<std::string>& GetPendingCampaigns() const { return pendingCampaigns; }
    const OrderedSet<std::string>& GetClaimedCampaigns() const { return claimedCampaigns; }
    void ClaimCampaign(std::string_view campaign);
    static std::string_view GetPendingCampaignsUpdatedGameEventId() { return kPendingCampaignsUpdated; }

    std::string GetFirstPendingNotification(bool clear);
    void GetPendingAwardsWithNotification(std::vector<std::shared_ptr<PendingReward>>& rewards) const;

    const PlayerXPState& GetPlayerXPState() const { return playerXPState; }
    int GetPlayerLevel() const;

    static constexpr char kPendingCampaignsUpdated[] = "PendingCampaignsUpdated";

    static constexpr char kNeedsAuthLogin[] = "AuthLogin";
    static constexpr char kEmailLoginKeyPrefix[] = "EmailLogin_";

    OrderedSet<std::string> claimedCampaigns;
    OrderedSet<std::string> pendingCampaigns;
    LastSeenChatData lastSeenChatData;
    std::vector<UntoldRefusal> untoldRefusals;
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
    void QueuePVPBattleResult(PVPRemoteBattleResult result) { pvpRemoteBattleResults.push_back(std::move(result)); }
    void UpdateQueuedPVPBattleResultLeaderboardNames();
    bool TryShowQueuedPVPBattleResults();
    // The results of the event of the first one, the latest first.
    std::vector<PVPRemoteBattleResult> GetAndRemovePVPBattleResultsForOneEvent();
    DateTime GetShieldExpirationTime(std::string_view leaderboardGuid) const;
    DateTime GetShieldOfferCooldownOverTime(std::string_view leaderboardGuid, std::string_view shieldOfferGuid) const;
    void CancelShield(std::string_view leaderboardGuid);
    void CheckForExpiredShields();
    void TryScheduleShieldLocalNotification();
    // `boostsModifier`, when given, stands for the event-points modifier of the battle's boosts: a forecast made
    // before the battle is set up counts the boosts that it will take.
    int GetPVPRatingChange(bool attackersChange, int attackerRating, int defenderRating, bool attackerWon,
                           int attackerLosses, bool heroic, int eloFlip, int kValue,
                           std::optional<float> boostsModifier = std::nullopt) const;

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
    void BringOrixMultiplierBackToTheClock();
    void NotifyOrixMultiplied(int bonus);
    void NotifyOrixMultiplierExpired();
    void OnOrixCanisterExpired();
    void FollowRunningCanister();
    void SetCanisterRecordAside();
};

}  // namespace tsr
