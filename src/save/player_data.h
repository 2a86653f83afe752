#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
#include "engine/base/bytes.h"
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

class CharacterProgressData;
class ComicProgressData;
class PVPBattleResultRequest;
class PendingRequest;
class PendingReward;
class PlayerMissionData;
class PlayerPurchaseData;
class PlayerReward;
class SaveGame;
class SupportProgressData;
class TeamUpToken;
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
    void CheckForAchievements();
    // Asks the screens for a sign-in prompt.
    void SetShouldTryLoginToAuthUICondition(AuthConnectType type, bool shouldTry);
    void DebugResetPlayerID();
    void DebugResetSaveGame();

    // --- Saving and change detection ---

    // Saves on the device now, and to the server after that many seconds; -1 is the usual delay.
    bool OwnsCostume(std::string_view costumeId) const;
    void RemoveTeamUp(const std::shared_ptr<TeamUpToken>& token);
    void SaveToSaveGame(float secondsUntilCloudSave = -1, bool bForce = false);

    int saveCounter = 0;

    // Not saved.
    bool isLoaded = false;
    bool isLoading = false;
    bool isSaving = false;
    bool lastLocalSaveSuccessful = false;
    std::weak_ptr<PlayerData> queuedLocalSave;  // To be saved once the running save ends.
    float secondsUntilNextCloudSave = 0;        // The cloud delay of that save; -1 for none.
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

    int GetDisplayLevelsAwardedForChampionLevel(int rarity) const {
        return std::max(1, displayLevelsAwardedForChampionLevelsByRarity[rarity]);
    }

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
    OrderedMap<int64_t, std::string> instanceIdCache;
    bool isCheater = false;

    // --- Feature unlocks, pending requests and player power ---

    bool IsFeatureUnlocked(KelmFeature feature) const;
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

    struct CurrencyGrantParameters {
        EarnedFromData earnedFrom;
        bool bought = false;
        bool bypassAnalytics = false;
        bool ignoreWalletCap = false;
    };

    int64_t GetCurrency(CurrencyType type) const { return currencies[type]; }
    bool CanAffordCurrencies(const SerializableDictionary<CurrencyType, int64_t>& cost) const;
    void GrantCurrencies(const SerializableDictionary<CurrencyType, int64_t>& amounts,
                         const CurrencyGrantParameters& param);
    bool SpendCurrencies(const SerializableDictionary<CurrencyType, int64_t>& cost,
                         const CurrencySpendParameters& param);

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

    OrixCanisterInfo activeOrixCanister;
    int extraOrixCanisterPurchases = 0;
    OrixMultiplierInfo activeOrixMultiplier;
    std::vector<std::string> pendingOrixMultipliers;

    // --- Shards ---

    struct ShardSpendParameters {
        SpentOnData spentOn;
        int uAbilityLevelBefore = 0;
        int uCoverLevelBefore = 0;
    };

    int GetShards(ShardType shardType, std::string_view identifier);
    void AddShards(ShardType shardType, std::string_view identifier, int count, const CurrencyGrantParameters& param,
                   ShardOrigin origin);
    bool SpendShards(ShardType shardType, std::string_view identifier, int count, const ShardSpendParameters& param);

    void InitShardsTables();
    // Adds the tables of characters, supports and costumes where they are missing.
    void RepairShardsTables();

    SerializableDictionary<ShardType, SerializableDictionary<std::string, int>> shardsTables;
    SerializableDictionary<ShardType, SerializableDictionary<std::string, int>> shardsAcknowledgedCounts;

    // --- Health packs and Ruckus points ---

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

    SerializableDictionary<std::string, int64_t> comicPackTokens;
    SerializableDictionary<std::string, ComicPackPityCounter> comicPackPityCounters;
    SerializableDictionary<std::string, DateTime> discountedComicPackPurchaseTimeTable;
    std::vector<std::string> pendingBundleRewards;  // Comic ids that wait to be shown.

    // --- VIP mode and the monetizer bonus ---

    bool IsVip() const;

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
    std::vector<std::shared_ptr<CharacterProgressData>> GetAllCharacterProgressData() const;

    std::shared_ptr<CharacterProgressData> GetCharacterProgressData(int64_t instanceId) const;
    void NotifyRecruitedCharacter(std::string_view recruitmentGroup, bool fromShards, std::string_view abilityComicID);
    void ResetHasMaxedCharacterCache();
    bool GetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet) const;
    void SetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet);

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

    std::vector<std::shared_ptr<SupportProgressData>> GetAllSupportProgressData() const;
    std::shared_ptr<SupportProgressData> GetSupportProgressData(std::string_view recruitGroup) const;
    void RegisterSupportAsEquippedToCharacter(std::string_view recruitGroup, int64_t characterInstanceID);
    void RegisterSupportAsUnequippedFromCharacter(std::string_view recruitGroup, int64_t characterInstanceID);
    bool IsCharacterAtMaxEquippedSupports(int64_t characterInstanceID) const;
    bool IsPersonalHero(std::string_view group) const;
    void AddPersonalHero(std::string_view group);
    void RemovePersonalHero(std::string_view group);
    std::vector<std::shared_ptr<SupportProgressData>> GetSupportProgressDatasEquippedToCharacter(
        int64_t comicInstanceID) const;
    std::string GetSupportRGEquippedToCharacter(int64_t comicInstanceID) const;
    std::shared_ptr<SupportProgressData> GetSupportProgressDataEquippedToCharacter(int64_t comicInstanceID) const;
    void GetSelectedPersonalHeroesForRarities(const std::vector<int>& rarities, std::vector<std::string>& heroes) const;
    void GetSelectedSupportFavorite(std::vector<std::string>& supports) const;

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

    void AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom, bool showAwardNotification);

    std::vector<std::shared_ptr<PendingReward>> pendingRewards;  // The rewards cache.
    std::vector<std::shared_ptr<PlayerReward>> pendingEventRewards;
    std::vector<EarnedProgressionReward> recentProgressionRewards;
    bool hasReceivedFirstRewardsCacheItem = false;
    bool awardedComicFailedNotificationPending = false;

    // --- Daily, pick, gift and playing-with rewards ---

    // These reach every gift of that giver.
    void AddPendingGift(const std::string& giverSocialId, const std::string& comicId, const std::string& giverGuid,
                        const std::string& giverPlayerName, const std::string& allianceName,
                        const std::string& allianceGuid, AllianceRole allianceRole);
    void UpdateGiftListGiverName(const std::string& giverSocialId, const std::string& name);
    void OnFailedToGetGiftListGiverName(const std::string& giverSocialId);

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

    // --- Missions, chapters and events ---
    void IncrementBattleCount();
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
    bool ShouldEnemyAPBarSwitch() const;

    int GetSequenceCompletionCount(std::string_view sequenceId) const;
    void IncrementSequenceCompletionCount(std::string_view sequenceId);
    void ResetSequenceCompletionCount(std::string_view sequenceId);
    void SetSequenceCompletionCount(std::string_view sequenceId, int count);
    bool IsOldFTUEFinished() const;
    void DisableSavingForFTUE();
    void EnableSavingForFTUE();
    void SetNewPlayerEventComplete();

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
};

}  // namespace tsr
