#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comics/comic_game_state.h"
#include "content/records/auth_types.h"
#include "content/records/battle_type.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/leaderboard_types.h"
#include "content/records/purchase_result.h"
#include "content/records/support_equip_flow_type.h"
#include "content/records/tile_type.h"
#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"
#include "engine/content/asset_reference.h"
#include "engine/time/date_time.h"
#include "heroes/progress/remote_player_data.h"
#include "rewards/reward_claim_context.h"
#include "save/game_constants.h"
#include "save/push_notification_query_context.h"

namespace tsr {

class CharacterProgressData;
class ConfirmationCallback;
class FTUEActiveStepNativeState;
class PendingReward;
class PlayerReward;
class SupportProgressData;
class TeamUpToken;
class TimedQuestGroup;
class UIAbilityRespecPopupArgs;

// What screens, the battle and the managers hand to one another; never saved. A screen writes its values before it
// fires the trigger that opens the next. An optional is a mailbox: empty is not the same as false.
// The fields that the comics read and write are declared in the comics' part of it, ComicGameState.
class GameStateData : public SingletonBehaviour<GameStateData>, public GameConstants, public ComicGameState {
public:
    // Null while the scene has none.
    static GameStateData* GetInstance() { return Inst().Get(); }

    GameStateData();
    ~GameStateData() override;

    // False while no mission is set, even for an empty id.
    bool MatchesGameBoardMission(std::string_view missionID) const;

    // Empty ids are left out.
    void SetDebugPlayerHazardIDs(const std::vector<std::string>& ids);
    void SetDebugEnemyHazardIDs(const std::vector<std::string>& ids);
    std::vector<std::string> GetDebugPlayerHazardIDs() const { return debugPlayerHazardIDs; }
    std::vector<std::string> GetDebugEnemyHazardIDs() const { return debugEnemyHazardIDs; }

    // Sets every flag that tells a screen to refresh the currencies it shows. Each screen clears its own.
    void SetAllCurrencyUpdateValues(bool value);
    // The displayed level of ability slot 0, 1 or 2 (`comicInfoPreviousCharacterAbilityLevel0` ...), noted before an
    // upgrade so that the character screen's next refresh can animate the change; throws for any other slot.
    std::optional<int>& comicInfoPreviousCharacterAbilityLevel(int slot);
    static void IncrementNumericValueInHashTable(SerializableDictionary<CurrencyType, int64_t>& table,
                                                 CurrencyType type, int64_t amount);
    static void EraseValueInHashTable(SerializableDictionary<CurrencyType, int64_t>& table, CurrencyType type);

    const SpriteReference& GetFlagColor(int colorIndex) const;

    void ClearTimers();
    void ResetBoostAndTeamUpInfo();
    void ResetEmailAuthValues();

    // Developer overrides.
    bool forceNextRewardGiftable = false;
    bool forcedRemotePlayerDataAdminState = false;
    bool forcedRemotePlayerDataAdminStateRemote = false;
    bool debugPopulateAllianceRewards = false;
    bool forceNextAuthConnectChoosePlayer = false;
    bool tryViewMissionChildLeaderboard = false;
    bool UIMessagePopup_ShowDebugMessage = false;
    std::string nextForcedGiftableReward;
    std::string forcedBonusComic;
    std::string testBattle_ShowPIPForPVPMissionWithName;
    float debugFixedValueForAbilityActivationRandomRoll = 0;
    float debugFixedChanceForSpecialTileDrop = 0;
    float comicExpirationOverrideInMinutes = 0;
    std::array<std::string, 3> supportOverridesForBattleRecruitGroups;
    std::array<int, 3> supportOverridesForBattleLevels = {};
    std::array<int, 3> supportOverridesForBattleRanks = {};

    // Store and purchase dialogs.
    bool currencyPurchaseRefreshCurrency = false;
    bool currencyPurchaseOneItemWaitingForPurchaseResult = false;
    bool completedShardShopPurchase = false;
    std::shared_ptr<PlayerReward> activePendingRewardSummary;
    std::shared_ptr<ConfirmationCallback> mCurrencyPurchaseJustInTimeConfirmationDelegate;
    std::string currencyPurchaseJustInTimePurchasedFrom;
    std::string analyticsPurchasedFrom;
    std::string cannotPurchaseItemsLocalizedTitle;
    std::string cannotPurchaseItemsLocalizedErrorMessage;
    std::string abilityActivationErrorMessageTitleText;
    std::string abilityActivationErrorMessageBodyText;

    // Team and upgrade screens.
    std::string teamSelectPreviousSelection;
    std::optional<int64_t> upgradeManagementPreviousSelection;
    bool comicManagementPlayComicSlotPurchasedEffect = false;

    // Options and account linking.
    std::optional<bool> UIOptionsPushNotificationStatusDirty;
    AuthFlowEntryType authConnectEntryType = AuthFlowEntryType::Unknown;
    std::optional<AuthConnectType> authConnectType;
    bool authConnectLoginConfirmation = false;
    bool authTransactionAcceptRemoteSave = false;
    bool authTransactionUpdateExistingAuth = false;
    std::optional<AuthConnectStatus> authConnectStatus;
    std::optional<RemotePlayerData> authRemotePlayerData;
    std::string authRemotePlayerGuid;
    std::string authEmailToVerify;
    std::string authCognitoSessionId;
    std::string awsCognitoAuthId;
    AuthConnectType authConnectRemoteAuth = AuthConnectType::None;
    int authTransactionTokenRefreshAttempts = 0;

    // Ability purchase, lost-match tips, gifts.
    int64_t powerPurchaseComicInstanceID = 0;
    int powerPurchaseAbilitySlot = 0;
    bool powerPurchaseUpdateCurrency = false;
    bool friendSelectionWaitingOnFriendsList = false;
    std::string postMatchLostMission;
    std::string friendSelectionGiftComicID;

    // Tutorial display switches.
    bool FTUERefreshButtons = false;
    bool FTUERefreshScrolling = false;
    bool FTUESortUnrestrictedUnequippedSupportToFront = false;
    bool FTUEStartRosterWithThreeStarFilter = false;

    // Board set-up.
    bool gameBoardAutoPlayEnabled = false;
    std::string gameBoardMusicLastMusicPlayed;
    std::vector<HString> gameBoardTileSetup;
    std::vector<TileType> gameBoardTileDropList;

    // Alliance and remote-player dialogs.
    bool prizeNotifyForceRefreshOnAllianceUpdate = false;
    bool UIAllianceViewForceUpdateCurrency = false;
    std::string UIAllianceViewDisplayAllianceGuid;
    std::string UIAllianceViewErrorTitle;
    std::string UIAllianceViewErrorBody;
    std::string UIRemotePlayerDataErrorTitle;
    std::string UIRemotePlayerDataErrorBody;
    std::string UIRemotePlayerDataSucceededTitle;
    std::string UIRemotePlayerDataSucceededBody;

    // Mission bonus, ability respec and confirmation popup.
    int skipOrixMissionBonus = 0;
    std::shared_ptr<UIAbilityRespecPopupArgs> UIAbilityRespecArgs;
    std::optional<ConfirmationType> confirmationPopupType;
    std::string confirmationPopupStringSubstitution;
    std::string confirmationPopupStringSubstitution2;
    // The numbers that a request puts in the same two places instead of a text.
    std::optional<int64_t> confirmationPopupNumberSubstitution;
    std::optional<int64_t> confirmationPopupNumberSubstitution2;
    std::optional<bool> confirmationPopupConfirmed;
    std::shared_ptr<ConfirmationCallback> confirmationPopupConfirmationDelegate;
    // The end of what the popup confirms, by the server's time on the device's calendar: there it closes unconfirmed.
    std::optional<DateTime> confirmationPopupEndsAt;

    // Mission and alliance-war target.
    int domain = -1;
    int front = -1;
    int objective = -1;

    // Board size and result.
    int gameBoardRows = 8;
    int gameBoardCols = 8;
    bool gameBoardMissionWon = false;
    bool gameBoardWaveWon = false;

    // Loaned characters.
    std::string gameBoardLoanedCharacterIdentifier0;
    std::string gameBoardLoanedCharacterIdentifier1;
    std::string gameBoardLoanedCharacterIdentifier2;
    int gameBoardLoanedCharacterLevel0 = 0;
    int gameBoardLoanedCharacterLevel1 = 0;
    int gameBoardLoanedCharacterLevel2 = 0;
    std::vector<int> gameBoardLoanedCharacterEffectiveLevelOverrides;
    std::vector<int> gameBoardLoanedCharacter0AbilityLevels;
    std::vector<int> gameBoardLoanedCharacter1AbilityLevels;
    std::vector<int> gameBoardLoanedCharacter2AbilityLevels;
    std::vector<int> gameBoardLoanedCharacter0AbilityStartingSetIndexes;
    std::vector<int> gameBoardLoanedCharacter1AbilityStartingSetIndexes;
    std::vector<int> gameBoardLoanedCharacter2AbilityStartingSetIndexes;
    int64_t gameBoardLoanedOriginComicId0 = 0;
    int64_t gameBoardLoanedOriginComicId1 = 0;
    int64_t gameBoardLoanedOriginComicId2 = 0;

    // Player team, boosts.
    int64_t gameBoardPlayerCharacterComic0 = 0;
    int64_t gameBoardPlayerCharacterComic1 = 0;
    int64_t gameBoardPlayerCharacterComic2 = 0;
    std::string gameBoardPlayerBoost0;
    std::string gameBoardPlayerBoost1;
    std::string gameBoardPlayerBoost2;
    int gameBoardPlayerBoost0StackSize = 0;
    int gameBoardPlayerBoost1StackSize = 0;
    int gameBoardPlayerBoost2StackSize = 0;

    // Enemy team overrides (developer).
    std::string gameBoardEnemyCharacter0;
    std::string gameBoardEnemyCharacter1;
    std::string gameBoardEnemyCharacter2;
    std::string gameBoardEnemyCharacterCostume0;
    std::string gameBoardEnemyCharacterCostume1;
    std::string gameBoardEnemyCharacterCostume2;
    std::vector<int> gameBoardEnemyCharacter0AbilityLevels;
    std::vector<int> gameBoardEnemyCharacter1AbilityLevels;
    std::vector<int> gameBoardEnemyCharacter2AbilityLevels;
    int gameBoardEnemyCharacter0XPLevel = 0;
    int gameBoardEnemyCharacter1XPLevel = 0;
    int gameBoardEnemyCharacter2XPLevel = 0;

    // Hazard overrides (developer).
    std::vector<std::string> debugPlayerHazardIDs;
    std::vector<std::string> debugEnemyHazardIDs;

    // Team-ups and battle result.
    std::shared_ptr<TeamUpToken> gameBoardPlayerTeamUp0;
    std::shared_ptr<TeamUpToken> gameBoardPlayerTeamUp1;
    std::shared_ptr<TeamUpToken> gameBoardPlayerTeamUp2;
    BattleResult gameBoardBattleResult = BattleResult::Unknown;

    // Battle rule switches.
    bool gameBoardRecoverHealthAtMatchStart = false;
    bool gameBoardKeepLastCharacterAlive = false;
    bool gameBoardKeepEnemyLastCharacterAlive = false;
    bool gameBoardKeepAllCharactersAlive = false;
    bool gameBoardKeepEnemyAllCharactersAlive = false;
    bool gameBoardMissionCanShowPostMatchLostTip = false;
    bool gameBoardAdvanceExtraTurn = false;
    bool gameBoardSuppressHint = false;

    // VIP and pending rewards.
    bool vipJustPurchased = false;
    bool battleEndSPDisplayVIPPurchase = false;
    bool vipPurchaseUpdateCurrency = false;

    // Battle end.
    std::string battleEndSPCompletedMission;
    int battleEndSPPlayerXPGained = 0;  // By the battle whose results show.
    std::string battleEndSPBoostAwarded0;
    std::string battleEndSPBoostAwarded1;
    std::string battleEndSPBoostAwarded2;
    std::shared_ptr<TeamUpToken> battleEndSPTeamUpAwardedToken;
    bool battleEndSPTeamUpsFull = false;
    bool battleEndSPWasFirstTimeCompletion = false;
    bool battleEndSPFastForwardRewardAnim = false;
    int battleEndSPBattlesCompleted = 0;
    int battleEndSPHordeWavesCompleted = 0;
    int battleEndSPDifficultyAdjustWinCountBefore = 0;

    // Comic and character information screens.
    std::string characterCustomizeCharacter;
    std::string comicInfoTeamUpPlayerDataGiverName;
    std::string comicInfoTeamUpPlayerDataGiverGuid;
    std::string comicInfoAbilityWarningName;
    std::string comicInfoAbilityWarningTitle;
    std::string characterInfoCharacterPendingRecruitId;
    std::string characterInfoCharacterToConfirmRecruit;
    std::string UIComicInfoPreviewComicId;
    std::optional<PendingComicConsumption> comicFinishPendingConsumption;
    std::optional<int64_t> characterInfoNewlyRecruitedCharacterId;
    std::optional<int64_t> championRewardListComicInstanceID;
    std::optional<int> comicInfoCharacterLevel;
    std::optional<int> comicInfoCharacterEffectiveLevel;
    std::optional<int> comicInfoLoanedCharacterAbilityLevel0;
    std::optional<int> comicInfoLoanedCharacterAbilityLevel1;
    std::optional<int> comicInfoLoanedCharacterAbilityLevel2;
    std::optional<int> comicInfoPreviousCharacterAbilityLevel0;
    std::optional<int> comicInfoPreviousCharacterAbilityLevel1;
    std::optional<int> comicInfoPreviousCharacterAbilityLevel2;
    std::optional<int> comicInfoPlayUpgradeAbilityEffect;
    std::optional<int> characterInfoCharacterPendingRecruitStartingAbilityIndex;
    std::optional<int> characterInfoAbilityIndexToConfirmRecruit;
    std::optional<int> bankingCoversMoreInfoBankedRequiredToUpgrade;
    std::optional<int> bankingCoversMoreInfoMaxBanked;
    bool comicInfoCharacterChampionStatus = false;
    bool comicInfoLoanedCharacterFromMission = false;
    bool comicInfoOpenToBoostButton = false;
    bool comicInfoOpenToBoostButtonWithLeftRight = false;
    bool comicInfoOpenToAbilitiesPage = false;
    bool comicInfoOpenToDetailCover = false;
    bool comicInfoRefreshSkipSave = false;
    bool comicInfoRefreshPlayerCurrency = false;
    bool comicInfoHideUnlockedNotification = false;
    bool comicInfoAddChampionLevelAfterLoad = false;
    bool comicInfoEnablePersonalHeroes = false;
    bool comicInfoSupportStateClosed = false;
    bool characterInfoTreatAsUnownedCharacter = false;
    bool characterInfoConfirmRecruitConfirmed = false;
    bool characterInfoActive = false;
    bool UIComicInfoShouldOfferMonetizerBonus = false;
    bool showMonetizerBonusNextComicInfo = false;
    bool characterInfoFromRoster = false;
    bool characterInfoIsUnownedCharacter = false;
    bool characterInfoStatsPopupEnabled = false;
    std::optional<bool> comicInfoActive;

    // Comic and support management.
    int64_t comicManagementBoostCharacterComicInstanceID = 0;
    int64_t comicManagementUpgradeAbilityCharacterComicInstanceID = 0;
    int comicManagementUpgradeAbilitySlot = 0;
    bool comicManagementRefreshPlayerCurrency = false;
    bool comicManagementRefresh = false;
    bool supportManagementModifiedSupportList = false;
    bool supportManagementRefreshPlayerCurrency = false;

    // Chapter map.
    bool metagameMapInMetagameMap = false;
    bool metagameMapVisitedComicManagement = false;
    bool metagameMapForceRefreshShieldDisplay = false;
    bool metagameMapForceRefreshRecruitButton = false;
    bool forceShowMetagameMapIntroMessage = false;
    bool metagameMapCheckForRateMe = false;
    bool metagameMapHelpPopupShowOptionsButton = false;
    bool metagameMapPinWarningShown = false;
    bool metaGameMapPinPlacementEnabled = false;
    std::string metagameMapGoToChapter;
    std::string metagameMapIntroTitle;
    std::string metagameMapIntroBody;
    std::string metagameMapMissionCompleteFXName;
    std::string metagameMapMissionCompleteFXChapter;
    std::string metagameMapMissionCompleteEntranceClipName;
    std::string metagameMapMissionCompleteEntranceClipChapter;
    std::string metagameMapPinWarningToken;
    std::string metagameMapPinWarningFrame;
    std::string metagameMapCompleteMissionSelectionID;
    std::optional<bool> metagameMapWillShowIntro;
    std::optional<bool> metagameMapCheckForMissedComics;

    // Team select.
    bool teamSelectCharacterModified = false;
    std::string teamSelectCurrentMissionContext;
    std::string teamSelectCurrentMission;
    std::string teamSelectDuplicateCharGroup;
    std::string teamSelectRequiredCharIdentifier;
    std::string teamUpsPopupDuplicateTeamUpCharGroup;
    // The end of the run that the team selection was opened in, and its mission: the selection loaded again when the
    // alliance screen that its team-ups popup opened goes back keeps that run, not the one running by then.
    std::optional<DateTime> teamSelectRunEnd;
    std::string teamSelectRunMission;

    // Leaderboards.
    bool leaderboardsMainShowRules = false;
    bool leaderboardsListIgnorePlayerChapter = false;
    LeaderboardListState leaderboardsListState = LeaderboardListState::Player;
    std::string leaderboardsListLeaderboardGuid;
    std::string leaderboardsMainLeaderboardGuid;
    std::string leaderboardGuidRankPaused;
    std::string leaderboardsAvADomainName;

    // Comic store and box draws.
    std::string boxGachaLockedDescription;
    SpriteReference boxGachaImagePath;

    // Load and save errors, dialogs, system messages.
    bool loadSaveErrorIsLoad = false;
    bool dialogIsShowingPostBattleDialog = false;
    std::string loadSaveErrorBodyLocKey;
    // After a failed load, what the player has now (the file kept aside, a new player); shown after the reason.
    std::string loadSaveErrorOutcomeLocKey;
    std::string systemMessageTitleLocKey;
    std::string systemMessageBodyLocKey;
    int64_t loadSaveErrorBytesNeeded = 0;

    // Rewards cache and message popups.
    std::optional<bool> UIMessagePopupDisplayingMessage;
    std::optional<bool> UIRewardsCacheConfirmContinueWithSell;
    std::optional<bool> UIRewardsCacheComicSlotPurchaseCompleteRecruit;
    bool playerDataDisplayMovedComicsToCacheMessage = false;
    bool UIRewardsCacheForceRefresh = false;
    bool UIRewardsCacheTeamUpsOnly = false;
    std::string UIRewardsCacheConfirmComicName;
    std::string UIRewardsCacheConfirmComicSubtitle;
    std::string UIRewardsCachePendingSellComicID;
    std::string UIRewardsCacheTooManyComicsComicCharacterID;
    std::string UIRewardsCacheConfirmComicSlotPurchaseCharacterID;
    std::shared_ptr<PendingReward> UIRewardsCachePendingSellReward;
    std::shared_ptr<PendingReward> comicInfoBankPendingRewardAfterLoad;
    std::optional<int64_t> rewardsCacheMaxBankedCoversComicInstanceId;

    // Shields and leaderboard joining.
    std::string UIShieldPurchaseLeaderboardGuid;
    std::string UIJoinLeaderboardLeaderboardGuid;
    std::string UIJoinLeaderboardChapterName;
    std::string onShieldPurchaseFXName;
    std::string onShieldPurchaseSoundName;
    bool UIJoinLeaderboardJoined = false;
    bool UIShieldPurchaseForceUpdateCurrency = false;
    bool UIShieldPurchaseForceInfoMode = false;
    bool UIConfirmBreakShieldConfirm = false;
    bool UIPVPBattleResultsResetShieldDisplay = false;
    std::optional<bool> UIConfirmBreakShieldFailed;
    std::optional<PVPShieldPurchaseResult> pvpShieldPurchaseResult;

    // Remote player view.
    bool prizeNotifyShowingDailyReward = false;
    bool playerHasACharacterOfSufficientRankToUnlockSupports = false;
    std::string UIRemotePlayerDataPlayerGUID;
    std::string UIRemotePlayerDataPlayerName;
    // The server's last answer about the player asked for was that there is no such player.
    bool UIRemotePlayerDataNoSuchPlayer = false;
    RemotePlayerData remotePlayerData;
    std::shared_ptr<SupportProgressData> remoteSupportProgressData;
    std::shared_ptr<CharacterProgressData> remoteCharacterProgressData;

    // Generic dialogs, alliance scores, chat, pre-battle rating.
    std::string genericTextDialogueTitle;
    std::string genericTextDialogueBody;
    std::string UIAllianceMemberScoresAllianceGuid;
    std::string UIAllianceMemberScoresAllianceName;
    bool metagameMapPendingChatMessage = false;
    int preBattlePVPRating = 0;
    int preBattlePredictedPVPRatingChangeWin = 0;
    int preBattlePredictedPVPRatingChangeLoss = 0;
    std::optional<int> preBattleScoreRound;

    // Unlock notifications and drop tables.
    std::vector<std::string> UIUnlockNotificationIds;
    bool UIDropTableIsPick = false;
    bool UIDropTableIsBundle = false;
    std::string UIDropTableOfferId;
    std::string UIDropTableOfferPackId;
    std::string UIDropTablePackId;
    std::string UIDropTablePackLocalizedSubtitle;

    // Alliance, purchases, team-up donation and recall, event tier popup, sign-in, phases.
    bool UILeaderboardAllianceChanged = false;
    bool comicSlotPurchaseUpdateCurrency = false;
    bool bAllianceViewPendingRequestTeamUps = false;
    bool teamUpDonateCharOnTeam = false;
    bool teamUpDonateCharDowned = false;
    bool teamUpRecallRefreshPlayerCurrency = false;
    bool shouldPromptAuthLogin = false;
    bool nameRegistrationDone = false;
    bool passiveAPGainPhase = false;
    bool secondaryAbilityPhase = false;
    bool showCommandPointsTutorial = false;
    std::string IAPErrorTitleKey;
    std::string IAPErrorBodyKey;
    std::string eventOffsetSelectPopupChapter;
    std::string vaultOfferID;
    EPurchaseResult IAPErrorLastPurchaseResult = EPurchaseResult::ResultSuccess;
    int teamUpDonateDonateCount = 0;
    int eventOffsetSelectPopupTier = 0;
    std::optional<int64_t> teamUpRecallComicInstanceID;

    // Supports and currency popup.
    bool supportUnlockFastForwarding = false;
    bool supportInfoUnownedSupport = false;
    bool supportInfoShowAtMaxRank = false;
    bool supportInfoShowAtMaxLevelForRank = false;
    bool supportInfoUpdateCurrency = false;
    bool supportInfoFromCharacterInfo = false;
    bool supportInfoRemoteSupport = false;
    SerializableDictionary<CurrencyType, int64_t> youGotCurrencyPopupAwardedCurrencies;
    std::string youGotCurrencyPopupLocalizedTitle;
    std::string youGotCurrencyPopupLocalizedSubtitle;
    // The text of the popup's button, when it is not "Claim"; the popup takes it as it opens.
    std::string youGotCurrencyPopupButtonKey;
    std::string supportInfoSupportId;
    int supportInfoRemoteSupportRank = 0;
    int supportInfoRemoteSupportLevel = 0;

    // Currency records.
    SerializableDictionary<CurrencyType, int64_t> currenciesSpentSinceLastRecord;
    SerializableDictionary<CurrencyType, int64_t> currenciesBoughtSinceLastRecord;
    SerializableDictionary<CurrencyType, int64_t> currenciesEarnedSinceLastRecord;
    bool perkInfoUpdateCurrency = false;

    // Timers.
    double matchStartTimeInGameSeconds = 0;
    int64_t loadDuration = 0;
    int64_t preDialogueDuration = 0;

    // Store offers and popups.
    bool spentMoneyForRecruitCharacter = false;
    bool forceDisplayVIPPopup = false;
    bool UIOptionsOpen = false;
    bool missionPIPOpen = false;
    bool minimizedPickPopup = false;
    std::string metagameMapSelectedMissionOnReEntry;
    std::string currentDailyBundleOfferId;
    std::string currentDailyBundleIAPOfferId;
    std::string quickClaimOfferId;
    std::optional<int> jumpLevelDialogOrixNeededOverride;
    int quickClaimNumTokens = 0;
    std::optional<bool> quickClaimConfirmed;

    // Support equip flow and duplicate costumes.
    std::string supportEquipFlowUnownedCharacterName;
    std::optional<int64_t> supportEquipFlowCharacterComicInstanceId;
    std::optional<SupportEquipFlowType> supportEquipFlowType;
    bool playSupportEquipFXInComicInfo = false;
    bool playSupportEquipFXInSupportInfo = false;

    // Tutorial state, colour flags and timed quest groups.
    std::optional<int> noFavoriteHeroesRarity;
    std::optional<bool> hasActiveFTUESequence;
    std::shared_ptr<FTUEActiveStepNativeState> ftueActiveStepNativeState;
    std::vector<SpriteReference> flags;  // One picture for each tile colour; set in the template.
    std::optional<std::vector<std::shared_ptr<TimedQuestGroup>>> timedQuestGroups;  // None before the first list.

    // Alliance view, team-up donation and reward claim contexts.
    bool allianceViewChatTeamUpRequestsDirty = false;
    bool allianceViewPendingRequestTeamUps = false;
    SerializableDictionary<CurrencyType, int64_t> currencyPurchaseOneItemCurrencyNeeded;
    std::string teamUpDonatePlayerName;
    std::string teamUpDonatePlayerGuid;
    std::shared_ptr<ConfirmationCallback> currencyPurchaseJustInTimeConfirmationDelegate;
    RewardClaimContext UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::Recruit;
    std::optional<int> ComicFinishPendingConsumption;
    std::optional<RewardClaimContext> UIRewardsCacheConfirmPrimaryButtonClaimContext;
    SerializableDictionary<CurrencyType, int64_t> confirmationPopupCost;

    // Ascension.
    bool ascensionSelectSacrifice = false;
    bool ascensionConfirmAscension = false;
    bool ascensionPlayRefreshVFX = false;
    bool ascensionComicManagementSacrificeMode = false;
    bool ascensionComicManagementReturnMode = false;
    std::optional<int64_t> ascensionAscensionSacrificeComicInstanceID;

    // Roster and battle options.
    bool enableAutoFireAbilities = false;
    bool pendingShowOptions = false;

    // Internal notices.
    std::optional<PushNotificationQueryContext> pushNotificationTextType;
    bool pendingShowCanisterOpen = false;
    bool hasActiveOrixMultiplier = false;
    int multiplierNotifAmount = 0;
    std::string teamUpDonateCharLocName;

    // Cover swap and comic management scroller.
    bool coverSwapSelectionMode = false;
    bool coverSwapUpdateDestCover = false;
    bool comicManagementResetScroller = true;
    std::string coverSwapSourceComic;
    std::string coverSwapDestComic;
    int coverSwapTappedCover = 0;
    int coverSwapSliderAmount = 0;

protected:
    void OnCreate() override;
};

}  // namespace tsr
