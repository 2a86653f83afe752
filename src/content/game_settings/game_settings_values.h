/*
 * Holds the tuning numbers, lists and text tokens that the rest of the game reads, with a starting
 * value for most plain fields. GameSettingsManager::settings() gives access to them through
 * GameSettingsData, and its notification and cover swap rules read the matching groups here. Some
 * fields work only together: parallel lists share an index, paired limits must keep their order,
 * and dictionaries are looked up by rarity, currency or name. Units vary between neighbours, from
 * microseconds to days, so the suffix of a name matters.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/game_settings/game_settings_records.h"
#include "content/records/alliance_upgrade_level_info.h"
#include "content/records/currency_type.h"
#include "content/records/purchaseable_items.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

// A forward declaration is enough for this class because the lists below hold it by shared
// pointer. The enum classes that follow have int as their fixed underlying type, so they can be
// stored by value without their enumerators. Their definitions must keep that type.
class TeamUpToken;
enum class AbilityActivationResult;
enum class AuthConnectType;
enum class BattleType;
enum class EarnedFrom;
enum class PlayerRewardType;
enum class SupportRosterContext;
enum class SupportRosterSortWeight;
enum class TileSubType;
enum class TileSubTypeDisplay;
enum class TileType;

// The game's tuning values, as `data/settings/game.json` stores them. GameSettingsData adds the queries.
struct GameSettingsValues {
    // Shared by the notification defaults below and by GameSettingsManager::GetNotificationAction,
    // which falls back to it for an id without texts. Changing it changes both.
    static constexpr const char* kGenericAction = "LocalNotification_GenericAction";

    // Editor theme
    std::string currentTheme;
    std::vector<std::string> themes;

    // Roster, saving, team-ups and alliances
    int defaultComicSlots = 0;
    float waitBeforeCloudSaveSeconds = 20;
    float waitBeforeCloudSaveInGameboardSeconds = 80;
    // An average of 6500 seconds is 1 hour, 48 minutes and 20 seconds a day. Over ten days the
    // limit comes to 65000 seconds.
    int invalidTotalPlayTimeAverageSecondsPerDay = 6500;  // Above this, the saved play time is corrected.
    bool updateInvalidTotalPlayTimeBasedOnDays = false;
    int maxExperiencePerComic = 500;
    // Keyed by rarity. The manager's query returns a bool and passes the count back through a
    // reference, so callers have two results to look at.
    SerializableDictionary<int, int> bankedCoversRequiredForUpgradeByRarity;
    SerializableDictionary<int, int> maxBankedCoversByRarity;
    float teamUpRandomFillInDisplayDelaySec = 0.75f;
    FilePath teamUpTileFilePath;
    float teamUpRandomDropRate = 0;
    // Keep it at or below teamUpHardCap. The defaults of 20 and 25 leave five places between the
    // two caps.
    int teamUpCap = 20;  // The soft cap.
    float defaultPatrolTime = 10;
    int allianceSearchStringMinLength = 1;
    int allianceCreationCostOrix = 10;
    std::vector<AllianceUpgradeLevelInfo> allianceUpgrades;
    bool boostDropsEnabled = false;
    // Null until set. GameSettingsManager::GetSavedTeamsSettings lends out the raw pointer, so
    // this member must outlive its use. SavedTeamsSettings::MaxNumTeams needs it set, whereas the
    // input validator has a fallback for null. Copying the settings shares the record and does not
    // duplicate it.
    std::shared_ptr<SavedTeamsSettings> savedTeamsSettings;
    bool skipFTUEInWidescreen = false;
    bool skipFTUEMissionsOnlyInWidescreen = false;
    bool skipTutorialsOnlyInWidescreen = false;

    // Health packs
    int healthPackHardCurrencyCost = 0;
    int multiHealthPackHardCurrencyCost = 0;
    int healthPackResupplySeconds = 0;
    int maxHealthPacks = 0;
    int startingHealthPacks = 0;
    int multiHealthPackAmount = 0;

    // Starting currency
    int startingOrix = 0;
    int startingHeroPoints = 0;
    int startingRuckusPoints = 0;

    // Ruckus points
    float dailyRuckusPointRewardMin = 0;
    float dailyRuckusPointRewardMax = 0;
    // The largest int stands for no practical cap until the data sets one. Adding to it overflows,
    // so compare before adding.
    int ruckusPointsMax = std::numeric_limits<int>::max();
    // Starting at the largest int makes an unset cost out of reach, where zero would make it free.
    int ruckusMetaCost = std::numeric_limits<int>::max();

    // Testing, level-up boost and roster slots
    int maxEffectiveLevelForTesting = 1;
    float defaultDelayAfterOverlayEffect = 0;
    std::vector<std::string> orixSpentSkipCategories;
    int xpBoostSpendOrixMinRate = 0;
    int xpBoostSpendOrixMaxRate = 0;
    float xpBoostSpendOrixRateRampTime = 0;
    float xpBoostOrixtoXPConversionRate = 0;
    int xpBoostLevelToMakeConstantRate = 0;
    float xpBoostConstantRateTime = 0;
    std::vector<ComicSlotPurchaseInfo> singleComicSlotPurchases;  // The legacy steps.
    std::vector<ComicSlotPurchaseInfo> multiComicSlotPurchases;   // Tiers, priced by the slot.

    // Match damage and special tiles
    float matchDamageBase = 0;
    float matchDamageStrengthMultiplier = 0;
    float matchDamageMatch4Multiplier = 0;
    float matchDamageMatch5Base = 0;
    float matchDamageMatch5Multiplier = 0;
    float matchDamageCascadeMultiplier = 0;
    float matchDamageCritBase = 0;
    float matchDamageCritPrecisionMultiplier = 0;
    float defaultDamagePerBladeTile = 0;
    float defaultDamageReducedPerShieldTile = 0;
    float defaultDamagePerDamageOverTimeTile = 0;
    float defaultStrengthPerMinionTile = 10;
    float defaultDamagePercentagePerMinionTile = 0.1f;
    float defaultDamagePerMinionTile = 1;
    float defaultDamageDecayPerMinionTile = 3;
    float defaultPercentMultiplierForChargedTile = 1;
    float defaultExtraAPForChargedTile = 1;

    // AP caps
    float teamActionPointPoolCapWhite = 0;
    float teamActionPointPoolCapBlue = 0;
    float teamActionPointPoolCapRed = 0;
    float teamActionPointPoolCapGreen = 0;
    float teamActionPointPoolCapPurple = 0;
    float teamActionPointPoolCapBlack = 0;
    float teamActionPointPoolCapAuxiliary = 0;

    // Timers, tutorials and comics
    float localNotificationTeamRecoveredMinTimeMinutes = 0;
    float localNotificationPlayWithMeWaitTimeDays = -1;  // Superseded.
    float boostActivationUIDelayTime = 0;
    float hoursBetweenFriendGiftDisplay = 0;
    float chanceForFacebookShareOffer = 0;
    // Ten minutes.
    int clientServerTimeDiscrepencyToleranceSec = 600;
    int dayStartOffsetInHoursFromFirstSignIn = 0;
    int localNotificationDailyReward1stMessageDayOffset = 1;  // Superseded.
    int localNotificationDailyReward2ndMessageDayOffset = 1;  // Superseded.
    int localNotificationDailyReward3rdMessageDayOffset = 1;  // Superseded.
    // 24 times 60 times 60.
    int secInDay = 86400;
    int numTimesShowHealTutorial = 3;
    float retreatHealthReduction = 0;
    int totalAbilityLevelToCompleteTutorialsAt = 0;
    bool alwaysDisplayDiscardGiftingOption = false;
    int requireInstalledFriendRequestCount = 0;
    // Much longer than the ordinary default of 7 days in the next field.
    float updatedAbilityTrainFlowConversionComicExpirationDays = 100;
    float defaultComicExpirationDays = 7;
    bool shouldSellExpiredCovers = false;
    bool debugServerMessagesDisabled = false;

    // Mission visibility score terms
    float missionVisibleScoreIsPVP = 0;
    float missionVisibleScoreIsPlayable = 0;
    float missionVisibleScoreMakeAvailableFirst = 0;
    float missionVisibleScoreIsVisible = 0;
    float missionVisibleScoreIsNotCompleted = 0;
    float missionVisibleScoreIsNotLastCompleted = 0;
    float missionVisibleScoreIsRepeatable = 0;

    // Social, battle display, shields, events and player-versus-player
    int requireSellConfirmationRarityThreshold = 0;
    float facebookFriendsListRefreshMinutes = -1;
    float pcTileInfoPopupCloseDelay = 2;
    float tileHighlightDelay = 5;
    bool enableAds = false;
    float pveRatingKValue = 50;
    bool scheduleShieldLocalNotifications = false;
    SerializableDictionary<std::string, std::string> shieldTypeToFXNameTable;
    SerializableDictionary<std::string, std::string> shieldTypeToSoundNameTable;
    std::string defaultShieldFXKey;
    std::string defaultShieldSoundKey;
    bool buyInTournamentCheckHasLeaderboardEntry = true;
    bool buyInTournamentDisplayIntroMessageBeforeBuyIn = false;
    int maxDaysBetweenProgressBarStartToCurrentDay = 3;
    // Jitter spreads the refreshes of many clients, so that they do not reach the server together.
    // The default is 15 percent of the 300 second interval below.
    int serverRefreshIntervalJitterSeconds = 45;
    int serverRefreshIntervalSeconds = 300;
    int clientBackgroundTimeInvalidationAdditionalSeconds = 0;
    std::vector<int> pvpSkipOrixCostProgression;  // By number of skips.
    int pvpMissionsToRequestOnUpdate = 5;
    int minPVPMissionsInQueue = 1;
    int maxRetaliationBattlesInQueue = 10;
    int maxAttackBattlesInQueue = 10;
    // Milliseconds, unlike the delay in seconds below. A 32-bit count would run out after about
    // 24.8 days, hence the wider type. Zero means no cooldown.
    int64_t pvpMatchmakingCooldownMilliseconds = 0;
    // Fifteen minutes.
    int pvpMatchmakingInitialRefreshDelaySeconds = 900;
    // A factor, so 1 would leave a score as it is.
    float pvpHeroicScoreMultiplier = 1.2f;

    // Textures, remote players and survival battles
    int defaultComicInfoPoseTextureWidth = 0;
    int defaultComicInfoPoseTextureHeight = 0;
    int defaultCharacterUnlockPoseTextureWidth = 512;
    int defaultCharacterUnlockPoseTextureHeight = 512;
    int defaultSupportWidgetPortraitTextureWidth = 0;
    int defaultSupportWidgetPortraitTextureHeight = 0;
    FilePath supportEquippedWidgetNoCharacterFilePath;
    int requestRemotePlayerDataRateLimitSeconds = 0;
    float highestEverPVERatingWeight = 0;
    bool enableAlliancesButton = false;
    float hordeModeWaveMessageDuration = 0;
    float hordeModeWaveRewardMessageDuration = 0;
    float longestReasonableFrameTimeInSeconds = 10;

    // Alliances, names, chat and purchases
    std::string allianceRestrictedCharacterSet;  // The allowed characters, as a pattern's class.
    int allianceMaxNameLength = 0;
    int allianceMinNameLength = 0;
    int perPlayerAllianceDailyRewardBonus = 25;
    bool hideSkipForUnplayableMatches = true;
    bool enablePrivateAlliances = false;
    bool enableAllianceMemberScoreboard = false;
    std::string playerNameRestrictedCharacterSet;
    int playerMaxNameLength = 14;
    std::string chatRestrictedCharacterSet;
    int chatMaxMessageLength = 0;
    int chatPerChannelMaxMessageCount = 100;
    int allianceSearchRateLimitSeconds = 0;
    int allianceChangeTypeRateLimitSeconds = 0;
    int allianceChangePurchaseTypeRateLimitSeconds = 0;
    int allianceRefreshRateLimitSeconds = 0;
    bool enableInitialRandomAllianceSearch = false;
    bool usePredictedPVPBattleResults = true;
    std::string recomendedHPPackID;
    std::string recomendedOrixPackID;
    int battleEndSPExpiredEventBufferSeconds = 0;
    // A subscribe call is a long poll that the server holds open until a message arrives or time
    // runs out. It therefore needs far longer than publish and history, which answer at once.
    // Cutting it to their 15 seconds would cause constant reconnects on quiet channels.
    int pubnubSubscribeTimeout = 310;
    int pubnubPublishTimeout = 15;
    int pubnubHistoryTimeout = 15;

    // Board lists, team-ups and prompts
    bool useTempHealth = false;
    // GameSettingsManager returns the lists of these three dictionaries by reference. Removing or
    // replacing an entry while a caller still holds its list would leave that reference stale.
    SerializableDictionary<std::string, std::vector<TileType>> sharedTileTypeLists;
    SerializableDictionary<std::string, std::vector<TileSubType>> sharedTileSubTypeLists;
    SerializableDictionary<std::string, std::vector<TileSubTypeDisplay>> sharedSubTypeDisplaysLists;
    int rewardsCacheAmountToLoadOnDemand = 10;
    int numRosterCharsForAvgEffectiveTeamUpLevel = 4;
    // The upper of the two team-up caps; see teamUpCap for the lower one.
    int teamUpHardCap = 25;
    int teamUpMaxEnemyTeamUpAbilities = 3;
    bool showEnemyTeamUpOnMetagameMap = false;
    bool shouldAllBoostsBeUnlocked = true;
    std::string teamUpVeteranMission;
    std::vector<std::shared_ptr<TeamUpToken>> startingTeamUps;
    std::vector<std::shared_ptr<TeamUpToken>> veteranStartingTeamUps;
    std::string teamUpStoreOfferID;
    int maxTeamUpDonationsPerRequest = 5;
    int maxCharactersOnPatrolCount = 3;
    int defaultTeamUpPatrolRecallCost = 100;
    bool showCountdownOwnerHighlight = false;
    // One hour of play.
    int timePlayedInSecAfterWhichToShowRateMeMessage = 3600;
    int rateMeRemindLaterSeconds = 1814400;  // 21 days.
    float defaultHealPercentagePerHordeWave = 0;
    bool shouldAlwaysAwardHordeWaveRewards = false;
    bool blockForScoreAndDelta = true;
    int blockForScoreTimeoutSeconds = 0;
    int eventDataExpirationTimeInSec = 2700000;  // 31.25 days.
    int limitPreferredComics = 0;
    int saveFileSizeThreshold = 0;
    bool gameBoardCacheUINotificationsPlayerTeam = false;
    bool gameBoardCacheUINotificationsEnemyTeam = true;
    bool requireShapeshifterFlag = false;
    bool alwaysUseOptimalMatchHint = false;
    int facebookLoginPromptMinCharacterLevel = 2;
    int facebookLoginPromptAfterUSDSpentMin = 0;
    // Ten days.
    int facebookLoginPromptCooldownHours = 240;

    // Store, currencies and odds
    bool enableComicStoreDropTable = true;
    int disableComicStoreDropTableAfterDayZeroTime = 0;
    FilePath orixIconFilePath;
    FilePath heroPointsIconFilePath;
    FilePath healthPackIconFilePath;
    FilePath defaultVaultIconFilePath;
    // This and the four dictionaries after it share the currency as key but are filled separately.
    // A new currency needs its own entry in those that apply to it.
    SerializableDictionary<CurrencyType, FilePath> currencyIcons;
    SerializableDictionary<CurrencyType, HString> currencyIconsNames;
    SerializableDictionary<CurrencyType, int> currencyWalletCaps;
    SerializableDictionary<CurrencyType, Currency> currencyCosts;  // The price of one unit.
    // Counted in units, so at a unit price of 3 a minimum of 10 makes the smallest purchase cost
    // 30.
    SerializableDictionary<CurrencyType, int> currencyMinPurchaseAmount;
    // An even chance, on a scale from 0 to 1.
    float alternateRewardChance = 0.5f;
    // Seven days.
    int vaultOfferDefaultDurationHours = 168;
    int currencyPackPopupLimit = 0;
    bool shouldWaitForSaveToShowComicDraw = false;
    bool shouldWaitForServerSaveToResetVault = false;
    bool enableClaimAllForEventRewards = false;
    // The sequence of the entries is itself the setting, so sorting or merging this list changes
    // its meaning.
    std::vector<PlayerRewardType> rewardTypeDisplayOrder;
    bool displayAggregateComicPackOdds = false;
    bool comicStoreDropTableShowOdds = true;
    bool comicStoreDropTableShowOddsAsPercentage = true;
    bool comicStoreDropTableShowPersonalHeroesHeaderForLowLevelPlayers = true;

    // Enemy ability levels by star rating
    int levelToMinAbilities1Star = 1;
    int levelToMinAbilities2Star = 15;
    int levelToMinAbilities3Star = 40;
    int levelToMinAbilities4Star = 70;
    int levelToMinAbilities5Star = 255;
    int levelToMinAbilities6Star = 500;
    // The upper ends of the spans above. Changing one alone stretches or shortens the climb for
    // that rating, so look at both ends together.
    int levelToMaxAbilities1Star = 40;
    int levelToMaxAbilities2Star = 75;
    int levelToMaxAbilities3Star = 145;
    int levelToMaxAbilities4Star = 240;
    int levelToMaxAbilities5Star = 420;
    int levelToMaxAbilities6Star = 700;

    // VIP, leaderboards, analytics and purchases
    std::string vipIapId = "vip_1";
    int vipModeLength = 28;  // In days.
    // An upper bound on retries, so that a board which keeps failing to shuffle cannot hold the
    // game in an endless loop.
    int maxShuffleRetryCount = 200;
    bool autoSelectEventWithOneTierUnlocked = false;
    int leaderboardEntriesPerPage = 10;
    int allianceOnlyLeaderboardEntriesPerPage = 10;
    int comicRarityAnalyticsFeaturedMin = 3;
    int comicRarityAnalyticsFeaturedMax = 5;
    std::vector<EarnedFrom> characterSourcesToSendToAnalytics;
    std::vector<BattleType> battleStartTypesToSendToAnalytics;
    bool holdDownLevelButtonForMultipleLevelUps = true;
    // 200 milliseconds allow five levels a second. The support counterpart, at 350, allows just
    // under three.
    int xpBoostDelayBetweenLevelsMs = 200;
    std::string facebookInviteFriendsUrl;
    int numSaveRetriesBeforeFailingOnIAP = 0;
    std::vector<std::string> gameBoardExitStatesThatClearLoanedCharacters;
    bool showDailyBundles = false;
    bool showTargetedDailyBundle = false;
    int momentumAnalyticsTrackingCutoffInSeconds = 0;
    // Microseconds, while the cutoff above is in seconds: multiply that by 1000000 before
    // comparing. A 32-bit count of microseconds would overflow after about 35 minutes.
    int64_t momentumAnalyticsTimeBucketGranularityInMicroseconds = 0;
    SerializableDictionary<AuthConnectType, int> authTokenRefreshAttempts;
    bool fireOnClaimEventRewardAnalytic = false;
    int minimumActiveAbilityAPCost = 3;
    // Position carries the priority, so keep the order when editing.
    std::vector<AbilityActivationResult> defaultAbilityActivationProblemPriorities;

    // Board size, sign-in, banking and supports
    int gameBoardRows = 8;
    int gameBoardCols = 8;
    // As a minimum, 4 leaves a plain match of three without the row or column clear.
    int minMatchSizeForRowColumnClear = 4;
    bool initiallyShouldSwitchEnemyAPBar = true;
    bool appleSignInEnabled = false;
    // A minimum, so rarity 2 itself qualifies.
    int minRarityValueForCharactersThatCanBankCovers = 2;
    SerializableDictionary<int, int> numPossibleChampionLevelsByRarity;
    bool supportsEnabledInPvP = false;
    bool supportsEnabledInAvA = false;
    int supportLevelUpHoldDelayBetweenLevelsMs = 350;
    FilePath costumeUnlockIconFilePath;
    FilePath defaultMapDialogueBackgroundFilePath;
    FilePath defaultPerkIconFilePath;
    SerializableDictionary<std::string, FilePath> perkIconFilePaths;
    std::string defaultGiftableComicIdentifier;
    bool supportPreviewShowAtMaxRank = false;
    bool supportPreviewShowAtMaxLevelForRank = false;
    bool supportRosterShowUnownedAtMax = false;
    std::string supportRosterSupportTutorialRecruitGroup;
    // Two lookups lead to a weight: first the context, then the sort criterion. The same criterion
    // can thus weigh differently from one context to another.
    SerializableDictionary<SupportRosterContext, SerializableDictionary<SupportRosterSortWeight, int>>
        supportRosterSortWeights;

    // Help pages, cascades, store records and seeding
    int leaderboardRewardNumEntriesPerLine = 4;
    std::string supportHelpURL;
    std::string damageHelpURL;
    std::string supportHelpURLPC;
    std::string damageHelpURLPC;
    std::string allianceVsAllianceHelpURL;
    std::string orixCanisterHelpURL;  // The help article on Orix multipliers and canisters.
    bool limitSettleCascadesInPvP = false;
    bool limitSettleCascadesInPvE = false;
    std::vector<int> enemyCascadeSettleLimits;
    std::vector<int> friendyCascadeSettleLimits;
    float percentSaveSpaceToLog = 0;
    int rewardsCacheMaxSize = 0;
    bool honorEventSupportsRequirement = true;
    bool costumeBreakdownYouGotEnabled = false;
    bool costumeUnlockNotificationEnabled = false;
    bool storeVariableEvaluationDuringWillHaveAnEffect = false;
    int daysToKeepCompletedIAPs = 30;
    // Twice as long as completed purchases are kept.
    int daysToKeepPendingPurchaseData = 60;
    // The limit applies to one item on one platform, so the total number of saved purchases can be
    // much higher.
    int maxSavedPendingPurchasesPerItemPerPlatform = 25;
    // Whole hours only, so zones with a half hour offset cannot be expressed. Zero is UTC, and
    // zones to the west are negative.
    int utcOffsetHours = 0;  // The zone of the daily store timers.
    bool deterministicSeedingEnabled = true;
    // Two days.
    int deterministicSeedPeriodInHours = 48;
    int eventEndMaxSendDelayHours = 24;

    // Board display
    float enemyTurnTileDarkenFactor = 0.5f;
    float secEnemyTurnDarkenTransition = 0.2f;
    // The suffixes of the fields below tell which screen shape they serve: 9over16 is upright and
    // 16over9 is wide. Tune both shapes, since a change to one leaves the other alone.
    float horizontalTileAreaScale = 0.96f;
    float verticalTileAreaOffsetFromBottom9over16 = 0.042f;
    float horizontalTileAreaOffsetFromRight16over9 = 0.319f;
    float verticalTileAreaOffsetFromBottom16over9 = 0.238f;
    float verticalTileAreaScale16over9 = 0.655f;
    bool newTileMovementActive = false;
    int startWithNewTileMovementPlaytimeSec = 0;
    // Held by value, so it is present without a null check, unlike savedTeamsSettings. Its numbers
    // start at zero, which means no gravity until they are set.
    TileFallingMotionSettings tileFallingMotionSettings;

    // Local notifications
    std::vector<std::string> dailyNotificationMessages;  // Superseded.
    std::string dailyNotificationAction;                 // Superseded.
    std::string localNotificationDailyRewardAction = kGenericAction;
    std::vector<std::string> localNotificationDailyRewardMessages = {"LocalNotification_DailyReward_Message"};
    std::vector<std::string> playWithMeMessages;  // Superseded.
    std::string playWithMeAction;                 // Superseded.
    // Runs in parallel with localNotificationPlayWithMeActions and
    // localNotificationPlayWithMeMessageDayOffsets, eight entries in each by default. TextsOf
    // takes message and action from the same index, so insert or remove in all three lists at
    // once.
    std::vector<std::string> localNotificationPlayWithMeMessages = {
        "LocalNotification_PlayWithMeDay01_Message", "LocalNotification_PlayWithMeDay02_Message",
        "LocalNotification_PlayWithMeDay03_Message", "LocalNotification_PlayWithMeDay04_Message",
        "LocalNotification_PlayWithMeDay05_Message", "LocalNotification_PlayWithMeDay07_Message",
        "LocalNotification_PlayWithMeDay14_Message", "LocalNotification_PlayWithMeDay21_Message",
    };
    // Only entry 5, the seventh day, has an action of its own. The generic entries must stay as
    // placeholders, or that action would slide to another day.
    std::vector<std::string> localNotificationPlayWithMeActions = {
        kGenericAction, kGenericAction, kGenericAction,
        kGenericAction, kGenericAction, "LocalNotification_PlayWithMeDay07_Action",
        kGenericAction, kGenericAction};
    int LocalNotificationAvAHoursBeforePhaseEndToSendReminder = 1;
    // The braces fill action first and message second, and this holds for the notifications below
    // too.
    NotificationMessage LocalNotificationAvAMoraleFull = {kGenericAction, "LocalNotification_AvAMoraleFull"};
    NotificationMessage LocalNotificationAvANextMoraleForPhase = {kGenericAction,
                                                                  "LocalNotification_AvANextMoraleForPhase"};
    NotificationMessage LocalNotificationAvAOptInEnding = {kGenericAction, "LocalNotification_AvAOptInEnding"};
    NotificationMessage LocalNotificationAvAInitialMobilizationBegun = {
        kGenericAction, "LocalNotification_AvAInitialMobilizationBegun"};
    NotificationMessage LocalNotificationAvAMobilizationBegun = {kGenericAction,
                                                                 "LocalNotification_AvAMobilizationBegun"};
    NotificationMessage LocalNotificationAvAEngagementBegun = {kGenericAction, "LocalNotification_AvAEngagementBegun"};
    NotificationMessage LocalNotificationAvAEngagementEndingSoon = {kGenericAction,
                                                                    "LocalNotification_AvAEngagementEndingSoon"};
    NotificationMessage LocalNotificationAvAFinalEngagementEnded = {kGenericAction,
                                                                    "LocalNotification_AvAFinalEngagementEnded"};
    // Entry 5 is day 7 and entry 7 is day 21, so from the sixth entry on the index no longer
    // follows the day. Use the index for the texts and the value for the date.
    std::vector<int> localNotificationPlayWithMeMessageDayOffsets = {1, 2, 3, 4, 5, 7, 14, 21};
    std::vector<std::string> retentionMessages;
    std::vector<std::string> retentionActions;
    // This and the five strings after it start empty. TextsOf still returns them as a pair, so
    // GetNotificationMessage then gives an empty text without logging an error.
    std::string shieldExpiredMessage;
    std::string shieldExpiredAction;
    std::string teamRecoveredMessage;
    std::string teamRecoveredAction;
    std::string pendingRewardsExpiringMessage;
    std::string pendingRewardsExpiringAction;
    int pendingRewardsExpiringInNotificationTimeHours = 12;
    // Keep this above the 12 hours of the previous field. With 18 hours left, a notice due 12
    // hours before the end still lies 6 hours ahead; with fewer than 12 left, its moment would
    // have passed.
    int pendingRewardsExpiringMinHoursRemainingBeforeScheduling = 18;
    std::string localNotificationFtueRetentionClaimDailyRewardsMessage =
        "LocalNotification_Ftue_ClaimDailyRewards_Message";
    std::string localNotificationFtueRetentionClaimDailyRewardsAction = kGenericAction;
    std::string localNotificationFtueRetentionMessage = "LocalNotification_Ftue_Message";
    std::string localNotificationFtueRetentionAction = kGenericAction;
    int localNotificationFtueRetentionFireTimeHours = 1;
    int localNotificationHealthPacksRecoveredMinTimeMinutes = 3;
    std::string localNotificationHealthPacksRecoveredMessage = "LocalNotification_HealthPacksRecovered_Message";
    std::string localNotificationHealthPacksRecoveredAction = "LocalNotification_HealthPacksRecovered_Action";

    // Menus and popups
    bool chapterSelectUIRefresh2022 = false;
    // Several entries can fit one count: 7 free slots exceed thresholds of both 0 and 5. A
    // threshold of 0 does not fit a count of 0, because the comparison is greater than.
    std::vector<FreeSlotsTextColor> freeSlotsTextColors;
    std::vector<RecruitButtonCharacterSpec> recruitButtonCharacters;
    int dismissFacebookMigrationIntervalDays = 7;
    bool showFacebookMigrationPopup = true;
    bool enableSeasonPass = true;

    // Cover swap
    SerializableDictionary<int, int> coverSwapRarityToHPCosts;  // In hero points.
    // Holds single comic ids, whereas coverSwapComicSetFromBlacklist holds the names of sets. An
    // id put into the wrong list would be looked up as the wrong kind of thing.
    std::vector<std::string> coverSwapFromBlacklist;
    std::vector<std::string> coverSwapToBlacklist;
    std::vector<std::string> coverSwapComicSetFromBlacklist;
    // One limit for all the sets named above, inclusive. At 0 it spares only entries of negative
    // weight; raised to 5, it also frees a comic of weight 4.
    float coverSwapComicSetFromWeightThreshold = 0;
    std::vector<std::string> coverSwapComicSetToBlacklist;
    // Does for swaps to a comic what the limit above does for swaps from one, and can be set
    // independently.
    float coverSwapComicSetToWeightThreshold = 0;
    // Searched from the front until one fits, so put the narrower, higher threshold before the
    // wider one for the same set. These entries bring their own thresholds and ignore the two
    // limits above.
    std::vector<CoverSwapComicSetData> coverSwapComicSetToAdjustments;
    // Counted from the moment the hero becomes visible. A value of 0 still keeps the swap closed
    // until just after that moment.
    int coverSwapBlockDaysAfterRelease = 30;
    // Membership waives the waiting days and nothing else, so a banned comic stays banned. The
    // weight of the entry plays no part.
    std::vector<std::string> coverSwapReleaseExceptionComicSets;

    // Analytics, player power, alliance war, downloads and repairs
    int orixAnalyticsEventPeriodSeconds = 600;
    int iapOfferInterstitialCooldownTimeInSeconds = 60;
    int playerPowerTopCharactersCount = 25;
    int playerPowerTopSupportsCount = 10;
    int characterPowerPerEffectiveLevel = 1;
    // On these scales one step of rarity weighs as much as 100 effective levels or 10 ability
    // levels. Added up, level 200, rarity 4 and 13 ability levels give 200 + 400 + 130 = 730.
    int characterPowerPerRarity = 100;
    int characterPowerPerAbilityLevel = 10;
    int supportPowerPerEffectiveLevel = 1;
    // One rank counts as much as 100 effective levels of a support.
    int supportPowerPerRank = 100;
    int avaMinAllianceMemberRequirement = 10;
    // From 100 on, a price is the one before it times 1.5, raised to a multiple of 50 where
    // needed: 1350 gives 2025, listed as 2050. There are 36 steps. At this rate eight more would
    // fit a 32-bit int and the ninth would overflow.
    std::vector<int> avaResolvePurchaseCostsInHP = {
        50,      75,      100,     150,      250,      400,      600,      900,      1350,
        2050,    3100,    4650,    7000,     10500,    15750,    23650,    35500,    53250,
        79900,   119850,  179800,  269700,   404550,   606850,   910300,   1365450,  2048200,
        3072300, 4608450, 6912700, 10369050, 15553600, 23330400, 34995600, 52493400, 78740100};
    bool avaCanPurchaseResolve = true;
    int downloadFailedPopupAmount = 5;
    float downloadFailedNotificationDisplayDuration = 5;
    int waitTimeUntilDownloadFailedIgnoredGetsReset = 600;  // In seconds.
    SerializableDictionary<std::string, int> minAgePerRegionForAgeVerification;
    // The suffixed forms are separate strings, so an exact match on Brannoch does not cover
    // Brannoch_AbilityRed. A new character needs an entry for each form to be checked.
    std::vector<std::string> R345ChampionLevelCharacterIdsToCheck = {"Brannoch",
                                                                     "Isaura",
                                                                     "Quillon",
                                                                     "Brannoch_AbilityRed",
                                                                     "Brannoch_AbilityGreen",
                                                                     "Isaura_AbilityBlue",
                                                                     "Isaura_AbilityPurple"};
    int currentPatchRemoveDuplicateVariablesVersion = 1;
    // One minute.
    int64_t forceSaveIgnoreHashSeconds = 60;
    bool registerPushNotificationIdentifier = true;
    int maxNotificationNewPlayerNumDaysSignedIn = 5;
};

}  // namespace tsr
