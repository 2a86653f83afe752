/*
 * Gives the game read access to its tuning values. The class adds no per-instance data: the fields
 * are inherited, and the inline getters hand one back as stored, unwrapped or converted, without a
 * range check. Lookups that need a key or an argument are defined out of line. Among the methods
 * declared here CopyFrom is the sole non-const one, so the getters can be called in any order.
 * Getters that return a reference to a field point into the settings object, so the reference must
 * not outlive it, and it shows new contents once that field is reassigned.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_records.h"
#include "content/game_settings/game_settings_values.h"
#include "content/records/ability_activation_result.h"
#include "content/records/alliance_upgrade_level_info.h"
#include "content/records/auth_types.h"
#include "content/records/currency_type.h"
#include "content/records/player_reward_type.h"
#include "content/records/support_roster_types.h"
#include "content/records/team_up_token.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/text/input_field_utils.h"
#include "engine/base/math.h"

namespace tsr {

// The global tuning asset. Reach it as `GameSettingsManager::settings()`. A key that a table lacks gives zero.
class GameSettingsData : public GameSettingsValues, public IDynamicContent {
public:
    // A compile-time limit, not a tuned field, so loading or copying settings can't change it. The
    // getters for the retention lists don't trim to it; code that walks those lists has to apply
    // it.
    static constexpr int kMaxRetentionNotifications = 3;

    // Keeps its own chat character set and the superseded notification fields.
    void CopyFrom(const GameSettingsData& other);
    // The view refers to a string literal, which has static storage, so it stays valid even after
    // the settings object is gone. Each instance reports the same id.
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    // Results come back through `outList`, as the method is const and returns nothing. An absent
    // `overrideLabel` is a different input from one that holds an empty HString, so pass
    // `std::nullopt` when there is no label.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Battle
    int GetTeamActionPointPoolCapWhite() const { return TruncateToInt(teamActionPointPoolCapWhite); }
    // Each colour has its own field, so raising one cap leaves the others alone. The conversion
    // runs on every call and gives an int, so a fractional part in the tuned value never reaches
    // the caller.
    int GetTeamActionPointPoolCapBlue() const { return TruncateToInt(teamActionPointPoolCapBlue); }
    int GetTeamActionPointPoolCapRed() const { return TruncateToInt(teamActionPointPoolCapRed); }
    int GetTeamActionPointPoolCapGreen() const { return TruncateToInt(teamActionPointPoolCapGreen); }
    int GetTeamActionPointPoolCapPurple() const { return TruncateToInt(teamActionPointPoolCapPurple); }
    int GetTeamActionPointPoolCapBlack() const { return TruncateToInt(teamActionPointPoolCapBlack); }
    int GetTeamActionPointPoolCapAuxiliary() const { return TruncateToInt(teamActionPointPoolCapAuxiliary); }
    // The player's team is 0, the enemy's 1.
    std::array<std::vector<int>, 2> cascadeSettleLimits() const;
    // Returns a vector by value, so the caller may change it freely, but a call can allocate:
    // fetch it once rather than inside a loop. The battle mode is not an argument; the switches
    // for it are ShouldLimitSettleCascadesInPvP and ShouldLimitSettleCascadesInPvE.
    std::vector<int> GetCascadeSettleLimits(int team) const;
    // Returns a copy, so a motion already under way keeps the values it started with even if the
    // settings are replaced.
    TileFallingMotionSettings GetTileFallingMotionSettings() const { return tileFallingMotionSettings; }
    int GetLevelToMinAbilities(int starRating) const;
    int GetLevelToMaxAbilities(int starRating) const;
    // The const covers the list, not the tokens: the pointers lead to mutable TeamUpToken objects,
    // and copying the vector copies pointers only. Changing a token through one of them changes it
    // for every holder, so clone a token before altering it for one player.
    const std::vector<std::shared_ptr<TeamUpToken>>& GetStartingTeamUps() const;
    int GetPVPSkipOrixBonus(int skipCount) const;
    // The result is a reference, so an unknown type can't be signalled with a null. Bind it to a
    // const reference to avoid copying the string. The same holds for the sound lookup below.
    const std::string& GetFXNameForShieldType(std::string_view type) const;
    const std::string& GetSoundNameForShieldType(std::string_view type) const;

    // Roster
    int GetMaxComicSlots() const;
    // All zero when no further slot is on offer.
    ComicSlotPurchaseInfo GetComicSlotPurchaseInfoForNextSlot(int slot, bool useLegacyPurchasing,
                                                              int rosterTokensUsed) const;
    // An index into `freeSlotsTextColors`; -1 when that is empty.
    int GetHTMLTextColorIndexNumComicCovers(int comics, int maxComics) const;
    int GetNumPossibleChampionLevels(int rarity) const;
    // The answer comes in two parts: the bool tells whether the lookup succeeded, and `covers`
    // carries the number. Test the bool first, and initialise `covers` before the call, since the
    // signature promises nothing about it when the result is false.
    bool GetBankedCoversRequiredToUpgrade(int rarity, int& covers) const;
    // Same calling pattern as GetBankedCoversRequiredToUpgrade, but for the upper limit. The two
    // are separate lookups, so a true result from one says nothing about the other for the same
    // rarity.
    bool GetMaxBankedCoversByRarity(int rarity, int& covers) const;
    // The weight depends on both enums, so a new context needs values for the weights it uses, and
    // a new weight needs values in the contexts that use it.
    int GetSupportRosterSortWeight(SupportRosterContext context, SupportRosterSortWeight weight) const;

    // Currencies, rewards and sign-in
    // What buying these amounts costs, by paying currency.
    SerializableDictionary<CurrencyType, int64_t> GetCurrencyCost(
        const SerializableDictionary<CurrencyType, int64_t>& target) const;
    int GetCurrencyMinPurchaseAmount(CurrencyType currency) const;
    // The cap is an int, while GetCurrencyCost works in int64_t, so compare balances in 64 bits. A
    // balance of 3,000,000,000 squeezed into a 32-bit int would become -1,294,967,296 and pass as
    // below the cap. If the currency has no entry, the zero rule of the class applies, and
    // clamping to that result would clamp to nothing.
    int GetWalletCapForCurrency(CurrencyType currency) const;
    // Lower comes first; a type that is not listed comes last.
    int GetRewardTypeDisplayPriority(PlayerRewardType rewardType) const;
    int GetAuthTokenRefreshAttempts(AuthConnectType authType) const;

    // Pictures
    void GetCurrencyIconNames(CurrencyType currency, HString& name) const;
    // Like GetCurrencyIconNames, this writes through its reference argument and returns no success
    // flag. Pass a freshly constructed object, so that a value left from an earlier currency can't
    // be mistaken for this one's icon.
    void GetCurrencyIcon(CurrencyType currency, FilePath& filePath) const;
    // The icon is picked by id at run time, unlike the getters below, which each read one fixed
    // field. As the result is a reference, a missing icon can't show up as null.
    const SpriteReference& GetPerkIconPath(std::string_view iconId) const;
    // The field is a wrapper, and Get() yields the sprite reference inside it, so callers don't
    // depend on the wrapper type. The three getters that follow do the same.
    const SpriteReference& GetTeamUpTileFilePath() const { return teamUpTileFilePath.Get(); }
    const SpriteReference& GetCostumeUnlockIconFilePath() const { return costumeUnlockIconFilePath.Get(); }
    const SpriteReference& GetSupportEquippedWidgetNoCharacterFilePath() const {
        return supportEquippedWidgetNoCharacterFilePath.Get();
    }
    const SpriteReference& GetDefaultMapDialogueBackgroundPath() const {
        return defaultMapDialogueBackgroundFilePath.Get();
    }

    // Text fields. An empty character set gives no validator.
    InputValidator MakeChatInputCharValidator() const;
    // Builds a validator on each call, so keep the result while a text field is open rather than
    // asking again per keystroke. Make sure it holds a validator before calling it. Length limits
    // are separate values, read through getters such as GetPlayerMaxNameLength.
    InputValidator MakePlayerNameInputCharValidator() const;
    // Uses a different setup from the chat and player name validators, so don't swap one for
    // another. The minimum and maximum alliance name lengths have their own getters.
    InputValidator MakeAllianceInputCharValidator() const;

    // Plain values, in the order of their fields
    int GetDefaultNumberOfComicSlots() const { return defaultComicSlots; }
    float GetWaitBeforeCloudSaveInGameboardSeconds() const { return waitBeforeCloudSaveInGameboardSeconds; }
    int GetInvalidTotalPlayTimeAverageSecondsPerDay() const { return invalidTotalPlayTimeAverageSecondsPerDay; }
    bool ShouldUpdateInvalidTotalPlayTimeBasedOnDays() const { return updateInvalidTotalPlayTimeBasedOnDays; }
    float GetTeamUpRandomDropRate() const { return teamUpRandomDropRate; }
    // A separate field from the one behind GetTeamUpHardCap. Nothing in the getters keeps this
    // value at or below the hard cap, so data that changes one should be checked against the
    // other.
    int GetTeamUpCap() const { return teamUpCap; }
    float GetDefaultPatrolTime() const { return defaultPatrolTime; }
    int GetAllianceSearchStringMinLength() const { return allianceSearchStringMinLength; }
    int GetAllianceCreationCostOrix() const { return allianceCreationCostOrix; }
    const std::vector<AllianceUpgradeLevelInfo>& GetAllianceUpgrades() const { return allianceUpgrades; }
    bool GetBoostDropsEnabled() const { return boostDropsEnabled; }
    // The pointer is handed out by const reference, but the object behind it is mutable and
    // shared: a write through it changes the settings for everyone. Copy the shared_ptr to keep
    // the object alive beyond a reload, and allow for a null pointer.
    const std::shared_ptr<SavedTeamsSettings>& GetSavedTeamsSettings() const { return savedTeamsSettings; }
    int GetHealthPackHardCurrencyCost() const { return healthPackHardCurrencyCost; }
    int GetMultiHealthPackHardCurrencyCost() const { return multiHealthPackHardCurrencyCost; }
    // Converted to float, which holds whole seconds exactly up to 16,777,216, about 194 days.
    // Longer periods may be rounded.
    float GetHealthPackResupplySeconds() const { return static_cast<float>(healthPackResupplySeconds); }
    int GetMaxHealthPacks() const { return maxHealthPacks; }
    int GetStartingHealthPacks() const { return startingHealthPacks; }
    int GetMultiHealthPackAmount() const { return multiHealthPackAmount; }
    int GetStartingOrix() const { return startingOrix; }
    int GetStartingHeroPoints() const { return startingHeroPoints; }
    int GetStartingRuckusPoints() const { return startingRuckusPoints; }
    // Returns the bound as stored; no random draw happens here, and nothing puts the minimum and
    // maximum in order. Both bounds are floats while GetRuckusPointsMax is an int, so an amount
    // drawn between them has to be turned into a whole number somewhere.
    float GetDailyRuckusPointRewardMin() const { return dailyRuckusPointRewardMin; }
    float GetDailyRuckusPointRewardMax() const { return dailyRuckusPointRewardMax; }
    int GetRuckusPointsMax() const { return ruckusPointsMax; }
    int GetRuckusMetaCost() const { return ruckusMetaCost; }
    float GetDefaultDelayAfterOverlayEffect() const { return defaultDelayAfterOverlayEffect; }
    float GetXPBoostOrixtoXPConversionRate() const { return xpBoostOrixtoXPConversionRate; }
    // The match damage getters supply the separate terms of a calculation and don't combine them.
    // A change to one term therefore takes effect wherever the caller's formula uses it.
    float GetMatchDamageBase() const { return matchDamageBase; }
    float GetMatchDamageStrengthMultiplier() const { return matchDamageStrengthMultiplier; }
    float GetMatchDamageMatch4Multiplier() const { return matchDamageMatch4Multiplier; }
    // A match of five has its own base as well as a multiplier, whereas a match of four has just a
    // multiplier here. Tuning the general base and the five-tile base are thus two separate edits.
    float GetMatchDamageMatch5Base() const { return matchDamageMatch5Base; }
    float GetMatchDamageMatch5Multiplier() const { return matchDamageMatch5Multiplier; }
    float GetMatchDamageCascadeMultiplier() const { return matchDamageCascadeMultiplier; }
    float GetMatchDamageCritBase() const { return matchDamageCritBase; }
    float GetMatchDamageCritPrecisionMultiplier() const { return matchDamageCritPrecisionMultiplier; }
    float GetDefaultDamagePerBladeTile() const { return defaultDamagePerBladeTile; }
    float GetDefaultDamageReducedPerShieldTile() const { return defaultDamageReducedPerShieldTile; }
    float GetDefaultDamagePerDamageOverTimeTile() const { return defaultDamagePerDamageOverTimeTile; }
    float GetDefaultStrengthPerMinionTile() const { return defaultStrengthPerMinionTile; }
    float GetDefaultDamagePercentagePerMinionTile() const { return defaultDamagePercentagePerMinionTile; }
    float GetDefaultDamagePerMinionTile() const { return defaultDamagePerMinionTile; }
    float GetDefaultDamageDecayPerMinionTile() const { return defaultDamageDecayPerMinionTile; }
    float GetDefaultPercentForChargedTile() const { return defaultPercentMultiplierForChargedTile; }
    float GetDefaultExtraAPForChargedTile() const { return defaultExtraAPForChargedTile; }
    float GetLocalNotificationTeamRecoveredMinTimeMinutes() const {
        return localNotificationTeamRecoveredMinTimeMinutes;
    }
    // Time units differ between neighbouring getters: minutes, days and hours. Convert before
    // comparing; 1.5 days, for example, is 36 hours or 2,160 minutes.
    float GetLocalNotificationPlayWithMeWaitTimeDays() const { return localNotificationPlayWithMeWaitTimeDays; }
    float GetBoostActivationUIDelayTime() const { return boostActivationUIDelayTime; }
    float GetHoursBetweenFriendGiftDisplay() const { return hoursBetweenFriendGiftDisplay; }
    float GetChanceForFacebookShareOffer() const { return chanceForFacebookShareOffer; }
    double GetDayStartOffsetInHoursFromFirstSignIn() const { return dayStartOffsetInHoursFromFirstSignIn; }
    // The three day offsets are independent fields, and nothing forces them to rise from the first
    // message to the third. They are int64_t, so multiplying one by GetSecInDay stays in 64 bits.
    int64_t GetLocalNotificationDailyReward1stMessageDayOffset() const {
        return localNotificationDailyReward1stMessageDayOffset;
    }
    int64_t GetLocalNotificationDailyReward2ndMessageDayOffset() const {
        return localNotificationDailyReward2ndMessageDayOffset;
    }
    int64_t GetLocalNotificationDailyReward3rdMessageDayOffset() const {
        return localNotificationDailyReward3rdMessageDayOffset;
    }
    // The length of a day is itself a setting, so use this getter instead of a literal wherever
    // the other day offsets are turned into seconds. With 86,400 stored, an offset of 3 days gives
    // 259,200 seconds.
    int64_t GetSecInDay() const { return secInDay; }
    int GetNumTimesShowHealTutorial() const { return numTimesShowHealTutorial; }
    float GetRetreatHealthReduction() const { return retreatHealthReduction; }
    bool GetAlwaysDisplayDiscardGiftingOption() const { return alwaysDisplayDiscardGiftingOption; }
    int GetRequireInstalledFriendRequestCount() const { return requireInstalledFriendRequestCount; }
    double GetUpdatedAbilityTrainFlowConversionComicExpirationDays() const {
        return updatedAbilityTrainFlowConversionComicExpirationDays;
    }
    // Days are fractional, so 0.5 means 12 hours. Don't store the result in an int, which would
    // turn half a day into zero. The conversion flow above has its own expiration value, held as a
    // double.
    float GetDefaultComicExpirationDays() const { return defaultComicExpirationDays; }
    bool ShouldSellExpiredCovers() const { return shouldSellExpiredCovers; }
    // Despite the wording, this and the six getters after it return float scores, not yes or no.
    // Used in an `if`, a score converts silently to bool, and any nonzero score, even a negative
    // one, counts as true.
    float MissionVisibleScoreIsPVP() const { return missionVisibleScoreIsPVP; }
    float MissionVisibleScoreIsPlayable() const { return missionVisibleScoreIsPlayable; }
    float MissionVisibleScoreMakeAvailableFirst() const { return missionVisibleScoreMakeAvailableFirst; }
    float MissionVisibleScoreIsVisible() const { return missionVisibleScoreIsVisible; }
    float MissionVisibleScoreIsNotCompleted() const { return missionVisibleScoreIsNotCompleted; }
    float MissionVisibleScoreIsNotLastCompleted() const { return missionVisibleScoreIsNotLastCompleted; }
    float MissionVisibleScoreIsRepeatable() const { return missionVisibleScoreIsRepeatable; }
    // Returns the bare threshold. Whether a cover exactly at this rarity needs confirmation
    // depends on the comparison the caller writes, so keep that comparison the same everywhere.
    int GetRequireSellConfirmationRarityThreshold() const { return requireSellConfirmationRarityThreshold; }
    float GetFacebookFriendsListRefreshMinutes() const { return facebookFriendsListRefreshMinutes; }
    float GetPCTileInfoPopupCloseDelay() const { return pcTileInfoPopupCloseDelay; }
    float GetTileHighlightDelay() const { return tileHighlightDelay; }
    bool GetBuyInTournament_CheckHasLeaderboardEntry() const { return buyInTournamentCheckHasLeaderboardEntry; }
    bool GetBuyInTournament_DisplayIntroMessageBeforeBuyIn() const {
        return buyInTournamentDisplayIntroMessageBeforeBuyIn;
    }
    int GetMaxDaysBetweenProgressBarStartToCurrentDay() const { return maxDaysBetweenProgressBarStartToCurrentDay; }
    // Returns the configured amount of jitter; it neither draws a random value nor adds one to the
    // interval. The caller has to combine it with GetServerRefreshIntervalSeconds.
    float GetServerRefreshIntervalJitterSeconds() const {
        return static_cast<float>(serverRefreshIntervalJitterSeconds);
    }
    double GetServerRefreshIntervalSeconds() const { return serverRefreshIntervalSeconds; }
    // The number requested per update and the queue minimum are independent fields. A request
    // count below the minimum is possible, so one update need not be enough to fill an empty
    // queue.
    int GetPVPMissionsToRequestOnUpdate() const { return pvpMissionsToRequestOnUpdate; }
    int GetMinPVPMissionsInQueue() const { return minPVPMissionsInQueue; }
    int GetMaxRetaliationBattlesInQueue() const { return maxRetaliationBattlesInQueue; }
    int GetMaxAttackBattlesInQueue() const { return maxAttackBattlesInQueue; }
    double GetPVPMatchmakingInitialRefreshDelaySeconds() const { return pvpMatchmakingInitialRefreshDelaySeconds; }
    float GetPVPHeroicScoreMultiplier() const { return pvpHeroicScoreMultiplier; }
    int GetDefaultComicInfoPoseTextureWidth() const { return defaultComicInfoPoseTextureWidth; }
    int GetDefaultComicInfoPoseTextureHeight() const { return defaultComicInfoPoseTextureHeight; }
    int GetDefaultCharacterUnlockPoseTextureWidth() const { return defaultCharacterUnlockPoseTextureWidth; }
    int GetDefaultCharacterUnlockPoseTextureHeight() const { return defaultCharacterUnlockPoseTextureHeight; }
    // Returned as float, unlike the pose texture sizes above. A ratio of two int sizes truncates,
    // so 300 / 400 gives 0, while the same sizes as floats give 0.75.
    float GetDefaultSupportWidgetPortraitTextureWidth() const {
        return static_cast<float>(defaultSupportWidgetPortraitTextureWidth);
    }
    float GetDefaultSupportWidgetPortraitTextureHeight() const {
        return static_cast<float>(defaultSupportWidgetPortraitTextureHeight);
    }
    int GetRequestRemotePlayerDataRateLimitSeconds() const { return requestRemotePlayerDataRateLimitSeconds; }
    float GetHordeModeWaveMessageDuration() const { return hordeModeWaveMessageDuration; }
    float GetHordeModeWaveRewardMessageDuration() const { return hordeModeWaveRewardMessageDuration; }
    // A bare number with no unit of length attached. std::string::size() counts bytes, so a
    // two-byte UTF-8 letter counts as two there; use one way of counting for both the minimum and
    // the maximum.
    int GetAllianceMaxNameLength() const { return allianceMaxNameLength; }
    int GetAllianceMinNameLength() const { return allianceMinNameLength; }
    int GetPerPlayerAllianceDailyRewardBonus() const { return perPlayerAllianceDailyRewardBonus; }
    bool GetHideSkipForUnplayableMatches() const { return hideSkipForUnplayableMatches; }
    bool GetEnablePrivateAlliances() const { return enablePrivateAlliances; }
    bool GetEnableAllianceMemberScoreboard() const { return enableAllianceMemberScoreboard; }
    int GetPlayerMaxNameLength() const { return playerMaxNameLength; }
    int GetChatMaxMessageLength() const { return chatMaxMessageLength; }
    int GetChatPerChannelMaxMessageCount() const { return chatPerChannelMaxMessageCount; }
    double GetAllianceSearchRateLimitSeconds() const { return allianceSearchRateLimitSeconds; }
    double GetAllianceChangeTypeRateLimitSeconds() const { return allianceChangeTypeRateLimitSeconds; }
    double GetAllianceChangePurchaseTypeRateLimitSeconds() const { return allianceChangePurchaseTypeRateLimitSeconds; }
    bool GetEnableInitialRandomAllianceSearch() const { return enableInitialRandomAllianceSearch; }
    double GetBattleEndSPExpiredEventBufferSeconds() const { return battleEndSPExpiredEventBufferSeconds; }
    bool GetUseTempHealth() const { return useTempHealth; }
    int GetNumRosterCharsForAvgEffectiveTeamUpLevel() const { return numRosterCharsForAvgEffectiveTeamUpLevel; }
    int GetTeamUpHardCap() const { return teamUpHardCap; }
    int GetTeamUpMaxNumEnemyTeamUpAbilities() const { return teamUpMaxEnemyTeamUpAbilities; }
    bool ShowEnemyTeamUpOnMetagameMap() const { return showEnemyTeamUpOnMetagameMap; }
    bool ShouldAllBoostsBeUnlocked() const { return shouldAllBoostsBeUnlocked; }
    int GetMaxTeamUpDonationsPerRequest() const { return maxTeamUpDonationsPerRequest; }
    int GetMaxCharactersOnPatrolCount() const { return maxCharactersOnPatrolCount; }
    float GetDefaultTeamUpPatrolRecallCost() const { return static_cast<float>(defaultTeamUpPatrolRecallCost); }
    bool GetShowCountdownOwnerHighlight() const { return showCountdownOwnerHighlight; }
    double TimePlayedInSecAfterWhichToShowRateMeMessage() const { return timePlayedInSecAfterWhichToShowRateMeMessage; }
    // An int, while the playtime threshold just above is a double. Both are in seconds, but one is
    // measured in time played and the other is the wait after a reminder is put off, so don't add
    // them together.
    int RateMeRemindLaterSeconds() const { return rateMeRemindLaterSeconds; }
    bool BlockForScoreAndDelta() const { return blockForScoreAndDelta; }
    int GetBlockForScoreTimeoutSeconds() const { return blockForScoreTimeoutSeconds; }
    // The field behind this is a duration in seconds, which the getter's name doesn't show. It is
    // not a point in time: add it to a start time to get the moment of expiry.
    int GetEventExpirationTime() const { return eventDataExpirationTimeInSec; }
    int GetLimitPreferredComics() const { return limitPreferredComics; }
    int GetSaveFileSizeThreshold() const { return saveFileSizeThreshold; }
    bool GetGameBoardCacheUINotificationsPlayerTeam() const { return gameBoardCacheUINotificationsPlayerTeam; }
    bool GetGameBoardCacheUINotificationsEnemyTeam() const { return gameBoardCacheUINotificationsEnemyTeam; }
    bool GetAlwaysUseOptimalMatchHint() const { return alwaysUseOptimalMatchHint; }
    int GetFacebookLoginPromptMinCharacterLevel() const { return facebookLoginPromptMinCharacterLevel; }
    // Meant for a threshold, not for adding up money, as float can't hold most cent amounts
    // exactly. For example, 0.1 as a float is slightly more than 0.1 as a double, so a total
    // sitting right on the limit may compare as below it.
    float GetFacebookLoginPromptAfterUSDSpentMin() const {
        return static_cast<float>(facebookLoginPromptAfterUSDSpentMin);
    }
    int GetFacebookLoginPromptCooldownHours() const { return facebookLoginPromptCooldownHours; }
    bool EnableComicStoreDropTable() const { return enableComicStoreDropTable; }
    int GetDisableComicStoreDropTableAfterDayZeroTime() const { return disableComicStoreDropTableAfterDayZeroTime; }
    float AlternateRewardChance() const { return alternateRewardChance; }
    double GetVaultOfferDefaultDurationHours() const { return vaultOfferDefaultDurationHours; }
    bool ShouldWaitForSaveToShowComicDraw() const { return shouldWaitForSaveToShowComicDraw; }
    bool ShouldWaitForServerSaveToResetVault() const { return shouldWaitForServerSaveToResetVault; }
    bool EnableClaimAllForEventRewards() const { return enableClaimAllForEventRewards; }
    bool DisplayAggregateComicPackOdds() const { return displayAggregateComicPackOdds; }
    bool ComicStoreDropTableShowOdds() const { return comicStoreDropTableShowOdds; }
    bool ComicStoreDropTableShowOddsAsPercentage() const { return comicStoreDropTableShowOddsAsPercentage; }
    bool ComicStoreDropTableShowPersonalHeroesHeaderForLowLevelPlayers() const {
        return comicStoreDropTableShowPersonalHeroesHeaderForLowLevelPlayers;
    }
    const std::string& GetVipIapId() const { return vipIapId; }
    int GetVipModeLength() const { return vipModeLength; }
    int GetMaxShuffleRetryCount() const { return maxShuffleRetryCount; }
    bool GetAutoSelectEventWithOneTierUnlocked() const { return autoSelectEventWithOneTierUnlocked; }
    int GetLeaderboardEntriesPerPage() const { return leaderboardEntriesPerPage; }
    int GetAllianceOnlyLeaderboardEntriesPerPage() const { return allianceOnlyLeaderboardEntriesPerPage; }
    bool HoldDownLevelButtonForMultipleLevelUps() const { return holdDownLevelButtonForMultipleLevelUps; }
    // In milliseconds, whereas most delays here are in seconds: 250 means 0.25 seconds.
    // GetSupportLevelUpHoldDelayBetweenLevelsMs uses the same unit.
    double XPBoostDelayBetweenLevelsMs() const { return xpBoostDelayBetweenLevelsMs; }
    const std::string& GetFacebookInviteFriendsUrl() const { return facebookInviteFriendsUrl; }
    int GetNumSaveRetriesBeforeFailingOnIAP() const { return numSaveRetriesBeforeFailingOnIAP; }
    // States are listed as strings, so the compiler can't notice when one is renamed. Change the
    // list along with the state, or loaned characters will no longer be cleared on that exit.
    const std::vector<std::string>& GetGameBoardExitStatesThatClearLoanedCharacters() const {
        return gameBoardExitStatesThatClearLoanedCharacters;
    }
    bool ShowTargetedDailyBundle() const { return showTargetedDailyBundle; }
    // This is in seconds, but the bucket size below is in microseconds. Widen to int64_t before
    // multiplying by 1,000,000: with a 32-bit int, 2,147 seconds still fits and 2,148 overflows.
    int GetMomentumAnalyticsTrackingCutoffInSeconds() const { return momentumAnalyticsTrackingCutoffInSeconds; }
    // As a bucket size this is a divisor, so rule out zero before using it. With a size of
    // 5,000,000, an event at 12,500,000 microseconds falls into bucket 2, as integer division
    // drops the remainder.
    int64_t GetMomentumAnalyticsTimeBucketGranularityInMicroseconds() const {
        return momentumAnalyticsTimeBucketGranularityInMicroseconds;
    }
    bool GetFireOnClaimEventRewardAnalytic() const { return fireOnClaimEventRewardAnalytic; }
    int GetMinimumActiveAbilityAPCost() const { return minimumActiveAbilityAPCost; }
    // The entries carry no rank number, so the position in the vector is the one thing that can
    // express priority. Keep the order when adding or removing entries.
    const std::vector<AbilityActivationResult>& GetDefaultAbilityActivationProblemPriorities() const {
        return defaultAbilityActivationProblemPriorities;
    }
    // Rows and columns are set separately, so code must not assume a square board. Swapping the
    // two goes unnoticed at 8 by 8, but at 7 by 8 it reaches past the last row.
    int GetGameBoardRows() const { return gameBoardRows; }
    int GetGameBoardCols() const { return gameBoardCols; }
    int GetMinMatchSizeForRowColumnClear() const { return minMatchSizeForRowColumnClear; }
    bool GetInitiallyShouldSwitchEnemyAPBar() const { return initiallyShouldSwitchEnemyAPBar; }
    bool GetAppleSignInEnabled() const { return appleSignInEnabled; }
    bool GetSupportsEnabledInPvP() const { return supportsEnabledInPvP; }
    bool GetSupportsEnabledInAvA() const { return supportsEnabledInAvA; }
    double GetSupportLevelUpHoldDelayBetweenLevelsMs() const { return supportLevelUpHoldDelayBetweenLevelsMs; }
    const std::string& GetDefaultGiftableComicIdentifier() const { return defaultGiftableComicIdentifier; }
    bool GetSupportPreviewShowAtMaxRank() const { return supportPreviewShowAtMaxRank; }
    bool GetSupportPreviewShowAtMaxLevelForRank() const { return supportPreviewShowAtMaxLevelForRank; }
    bool GetSupportRosterShowUnownedAtMax() const { return supportRosterShowUnownedAtMax; }
    const std::string& GetSupportRosterSupportTutorialRecruitGroup() const {
        return supportRosterSupportTutorialRecruitGroup;
    }
    const std::string& GetSupportHelpURL() const { return supportHelpURL; }
    const std::string& GetDamageHelpURL() const { return damageHelpURL; }
    const std::string& GetAllianceVsAllianceHelpURL() const { return allianceVsAllianceHelpURL; }
    // PvP and PvE have separate switches, and both are returned without regard to the current
    // battle. The caller picks the one that fits the mode, then reads the limits with
    // GetCascadeSettleLimits.
    bool ShouldLimitSettleCascadesInPvP() const { return limitSettleCascadesInPvP; }
    bool ShouldLimitSettleCascadesInPvE() const { return limitSettleCascadesInPvE; }
    float GetPercentSaveSpaceToLog() const { return percentSaveSpaceToLog; }
    int GetRewardsCacheMaxSize() const { return rewardsCacheMaxSize; }
    bool ShouldHonorEventSupportsRequirement() const { return honorEventSupportsRequirement; }
    bool GetCostumeBreakdownYouGotEnabled() const { return costumeBreakdownYouGotEnabled; }
    bool GetCostumeUnlockNotificationEnabled() const { return costumeUnlockNotificationEnabled; }
    bool GetStoreVariableEvaluationDuringWillHaveAnEffect() const {
        return storeVariableEvaluationDuringWillHaveAnEffect;
    }
    int GetDaysToKeepCompletedIAPs() const { return daysToKeepCompletedIAPs; }
    int GetMaxSavedPendingPurchasesPerItemPerPlatform() const { return maxSavedPendingPurchasesPerItemPerPlatform; }
    // Whole hours only, so an offset such as +5:30 can't be expressed.
    int GetUTCOffsetHours() const { return utcOffsetHours; }
    bool GetDeterministicSeedingEnabled() const { return deterministicSeedingEnabled; }
    // Returned whether or not GetDeterministicSeedingEnabled is true, so check that flag too. Code
    // that divides a time by this period must exclude zero first.
    int GetDeterministicSeedPeriodInHours() const { return deterministicSeedPeriodInHours; }
    int GetEventEndMaxSendDelayHours() const { return eventEndMaxSendDelayHours; }
    float GetEnemyTurnTileDarkenFactor() const { return enemyTurnTileDarkenFactor; }
    float GetSecEnemyTurnDarkenTransition() const { return secEnemyTurnDarkenTransition; }
    float GetHorizontalTileAreaScale() const { return horizontalTileAreaScale; }
    // The ratio in the name tells which screen shape the value is for. GetHorizontalTileAreaScale
    // carries no ratio, while the three getters after this one are for 16 over 9; mixing the sets
    // misplaces the tile area.
    float GetVerticalTileAreaOffsetFromBottom9over16() const { return verticalTileAreaOffsetFromBottom9over16; }
    float GetHorizontalTileAreaOffsetFromRight16over9() const { return horizontalTileAreaOffsetFromRight16over9; }
    float GetVerticalTileAreaOffsetFromBottom16over9() const { return verticalTileAreaOffsetFromBottom16over9; }
    float GetVerticalTileAreaScale16over9() const { return verticalTileAreaScale16over9; }
    // Returns the stored switch alone and doesn't look at the player's playtime. The playtime
    // threshold comes from the next getter, and the caller has to combine the two.
    bool NewTileMovementActive() const { return newTileMovementActive; }
    double GetStartWithNewTileMovementPlaytimeSec() const { return startWithNewTileMovementPlaytimeSec; }
    const std::vector<std::string>& GetDailyNotificationMessages() const { return dailyNotificationMessages; }
    const std::string& GetDailyNotificationAction() const { return dailyNotificationAction; }
    const std::string& LocalNotificationDailyRewardAction() const { return localNotificationDailyRewardAction; }
    const std::vector<std::string>& LocalNotificationDailyRewardMessages() const {
        return localNotificationDailyRewardMessages;
    }
    // Reads `playWithMeMessages`, a different field from the one behind
    // LocalNotificationPlayWithMeMessages. Take messages and actions from the same family, or the
    // texts and buttons may not belong together.
    const std::vector<std::string>& GetPlayWithMeNotificationMessages() const { return playWithMeMessages; }
    const std::string& GetPlayWithMeNotificationAction() const { return playWithMeAction; }
    const std::vector<std::string>& LocalNotificationPlayWithMeMessages() const {
        return localNotificationPlayWithMeMessages;
    }
    const std::vector<std::string>& LocalNotificationPlayWithMeActions() const {
        return localNotificationPlayWithMeActions;
    }
    // Messages, actions and day offsets are three separate vectors, and nothing here makes their
    // lengths equal. Code that walks them with one index must stop at the shortest: with 4
    // messages, 4 actions and 3 offsets, the last usable index is 2.
    const std::vector<int>& LocalNotificationPlayWithMeMessageDayOffsets() const {
        return localNotificationPlayWithMeMessageDayOffsets;
    }
    // Returns the full list. When pairing it with GetRetentionActions, bound the index by both
    // sizes and by kMaxRetentionNotifications: 5 messages and 2 actions give 2 pairs, while 5 of
    // each give 3.
    const std::vector<std::string>& GetRetentionMessages() const { return retentionMessages; }
    const std::vector<std::string>& GetRetentionActions() const { return retentionActions; }
    bool ShouldUseChapterSelectUIRefresh2022() const { return chapterSelectUIRefresh2022; }
    const std::vector<RecruitButtonCharacterSpec>& GetRecruitButtonCharacters() const {
        return recruitButtonCharacters;
    }
    int GetDismissFacebookMigrationIntervalDays() const { return dismissFacebookMigrationIntervalDays; }
    // Just the stored switch. The interval from GetDismissFacebookMigrationIntervalDays is not
    // applied here, so a true result doesn't mean enough days have passed since the popup was
    // dismissed.
    bool ShowFacebookMigrationPopup() const { return showFacebookMigrationPopup; }

private:
    // Takes `bought`, not the `slot` of the public GetComicSlotPurchaseInfoForNextSlot, and
    // receives no `rosterTokensUsed`. Whatever depends on the tokens must therefore be settled
    // outside this helper.
    ComicSlotPurchaseInfo InternalGetLegacyComicSlotPurchaseInfoForNextSlot(int bought) const;
    // Has the same signature as the legacy helper, so passing the wrong kind of count to either
    // compiles without a warning. Keep the meaning of `bought` the same in both when changing one.
    ComicSlotPurchaseInfo InternalGetMultiComicSlotPurchaseInfoForNextSlot(int bought) const;
};

}  // namespace tsr
