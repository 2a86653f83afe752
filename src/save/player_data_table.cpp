/*
 * Describes how a player's record is stored: which fields it has, the key that each is given, and
 * the converter for values whose plain form will not do. Reading and writing a save go by this one
 * table, as does the hash that decides whether a save is needed, from which NotHashed takes a
 * field out. Several keys differ from their field's name, and some match the name of a different
 * field, so a key must not be tidied to fit. A new field needs an entry here to be kept between
 * sessions.
 */
#include "save/player_data.h"

#include "assets/asset_preloader.h"
#include "comics/comic_progress_data.h"
#include "content/records/player_purchase_data.h"
#include "content/records/team_up_token.h"
#include "core/json/converters.h"
#include "core/json/record_converters.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_mission_data.h"
#include "heroes/progress/support_progress_data.h"
#include "rewards/pending_reward.h"
#include "rewards/player_reward.h"
#include "save/file/save_game.h"

namespace tsr {
namespace {

// The largest record that a load reads.
const bool kPlayerDataPrewarmedAfterLoading = [] {
    // Runs during static initialization; the constant is there to carry the call.
    AssetPreloader::PrewarmAfterLoading(kTypeGetter<PlayerData>);
    return true;
}();

}  // namespace

// Stored saves rely on every key, however it is spelled.
TSR_TYPE(PlayerData) {
    // Each save raises the counter, so if it were hashed, the save just made would itself look
    // like a change at the next check.
    TSR_FIELD(saveCounter).Key("SaveCounter").NotHashed();
    TSR_FIELD(saveLineage).Key("SaveLineage");
    // The line that this one began from, and the counter it began at. BeginSaveLineage sets both
    // along with the line itself, and the three belong together.
    TSR_FIELD(saveLineageFrom).Key("SaveLineageFrom");
    TSR_FIELD(saveLineageFromCounter).Key("SaveLineageFromCounter");
    // Lines before that one, with their counters, up to kEarlierSaveLineages of them.
    TSR_FIELD(saveLineageEarlier).Key("SaveLineageEarlier");

    TSR_FIELD(convertedComicsToUpdatedTrainingFlow).Key("ConvertedComicsToUpdatedTrainingFlow");
    TSR_FIELD(convertedAbilityDataToUseReducedAbilityScale).Key("ConvertedAbilityDataToUseReducedAbilityScale");
    TSR_FIELD(completedComicSlotPurchaseVersionCheck).Key("CompletedComicSlotPurchaseVersionCheck");
    TSR_FIELD(useLegacyComicSlotPurchaseOptions).Key("UseLegacyComicSlotPurchaseOptions");
    TSR_FIELD(checkedNewPlayerForR61).Key("CheckedNewPlayerForR61");
    // Stored under a key that speaks of something else, because "PostR61" belongs to postR96
    // below. Swapping the keys to fit the names would hand each flag the other's value from
    // existing saves.
    TSR_FIELD(postR61).Key("SendAccumulatedR61AnalyticsData");
    TSR_FIELD(checkedNewPlayerForR96).Key("CheckedNewPlayerForR96");
    // This is the key that looks as if it were postR61's. From postR107 on, name and key agree.
    TSR_FIELD(postR96).Key("PostR61");
    TSR_FIELD(checkedNewPlayerForR107).Key("CheckedNewPlayerForR107");
    TSR_FIELD(postR107).Key("PostR107");
    TSR_FIELD(numPatchedBadCharacterEffectiveLevelsFixedR345).Key("NumPatchedBadCharacterEffectiveLevelsFixedR345");
    TSR_FIELD(patchRemoveDuplicateVariablesVersion).Key("PatchRemoveDuplicateVariablesVersion");
    TSR_FIELD(hasInitializedEventParticipationInfoReportedFlags)
        .Key("HasInitializedEventParticipationInfoReportedFlags");
    TSR_FIELD(hasPlayedWithPackBonusShardsEnabled).Key("HasPlayedWithPackBonusShardsEnabled");
    // The key lacks the "VersionTags" of the field.
    TSR_FIELD(appliedRetroactiveChampionLevelRewardVersionTags).Key("AppliedRetroactiveChampionLevelRewards");
    TSR_FIELD(displayLevelsAwardedForChampionLevelsByRarity).Key("DisplayLevelsAwardedForChampionLevelsByRarity");
    TSR_FIELD(featureUnlocksHaveBeenMigrated).Key("FeatureUnlocksHaveBeenMigrated");

    // The key says player, but the value identifies the device. The player is identified by
    // publicGUID, which is also what copies of a save are compared by.
    TSR_FIELD(deviceID).Key("PlayerID");
    TSR_FIELD(playerName).Key("PlayerName");
    TSR_FIELD(publicGUID).Key("PublicGUID");
    TSR_FIELD(nextInstanceID).Key("NextInstanceID");
    TSR_FIELD(lastSessionID).Key("LastSessionID");
    TSR_FIELD(buildVersionMajor).Key("BuildVersionMajor");
    TSR_FIELD(sessionCount).Key("SessionCount");
    // AccountPlayTime adds to this with each accepted request to save, so hashing it would make
    // each request count as a change. It reaches the file along with other changes, or when the
    // forced time has passed.
    TSR_FIELD(totalPlayTimeSeconds).Key("TotalPlayTimeSeconds").NotHashed();
    // Times with this converter are stored as milliseconds since the start of 1970: one second
    // past it is 1000.
    TSR_FIELD(dayZeroTime).Key("DayZeroTime").With(UnixMillisecondsConverter());
    TSR_FIELD(lastStartTime).Key("LastStartTime").With(UnixMillisecondsConverter());
    // Close to the key "LastDaySignedInSinceFirstSignIn" further down, which belongs to the daily
    // rewards. The leading "Analytics" is what keeps the two apart.
    TSR_FIELD(daysSinceDayZeroAtLastSignIn).Key("AnalyticsLastDaySignedInSinceFirstSignIn");
    TSR_FIELD(totalUniqueDaysSignedIn).Key("TotalUniqueDaysSignedIn");
    TSR_FIELD(analyticsSessionIndex).Key("AnalyticsSessionIndex");
    TSR_FIELD(analyticsEventFiredBitMask).Key("AnalyticsEventFiredBitMask");
    TSR_FIELD(momentumAnalytics).Key("MomentumAnalytics");
    TSR_FIELD(enableNewFTUEOverride).Key("EnableNewFTUEOverride").With(EnumConverter());
    // Given no key, so the field's own name is what identifies it: to rename the field, add a key
    // with the old name.
    TSR_FIELD(instanceID);

    // Dict applies the converter to the dictionary's keys, here enum values, and leaves the values
    // to their own types.
    TSR_FIELD(featureUnlocks).Key("FeatureUnlocks").With(Dict(EnumConverter()));
    // The requests are classes of the game client, which registers the types of their tables.
    // An entry that cannot be read is logged and left out, so that the rest of the save still loads.
    TSR_REGISTERED_FIELD(pendingRequests).Key("PendingRequests").With(SkippingRefPointerConverter());
    // Treated like the requests above: a result that cannot be read costs the player that entry
    // and not the whole save.
    TSR_REGISTERED_FIELD(pendingPVPResults).Key("PendingPVPResults").With(SkippingRefPointerConverter());
    // Filled by PrepareForWriting just before a write, from the team in the game state, so a value
    // set elsewhere does not last. Empty when no slot holds a comic.
    TSR_FIELD(currentTeamCharComicInstanceIDs).Key("CurrentTeamCharComicInstanceIDs");
    TSR_FIELD(playerPower).Key("PlayerPower");

    // The currency tables are keyed by currency and share one converter for those keys; a new
    // table of this kind needs it too, to be written the same way.
    TSR_FIELD(currencies).Key("Currencies").With(Dict(CurrencyNameConverter()));
    TSR_FIELD(currenciesEarned).Key("CurrenciesEarned").With(Dict(CurrencyNameConverter()));
    TSR_FIELD(currenciesBought).Key("CurrenciesBought").With(Dict(CurrencyNameConverter()));
    TSR_FIELD(currenciesLifetimeEarned).Key("CurrenciesLifetimeEarned").With(Dict(CurrencyNameConverter()));
    // Neither the key nor its word order follows the field's name.
    TSR_FIELD(OrixCurrencyTracking).Key("RecentOrixCurrencySources").With(Dict(EnumConverter()));
    TSR_FIELD(orixGained).Key("OrixGained");
    TSR_FIELD(currentOrixGainedSource).Key("CurrentOrixGainedSource");
    TSR_FIELD(orixGainedTotalAllSources).Key("OrixGainedTotalAllSources");
    TSR_FIELD(orixSpent).Key("OrixSpent");
    TSR_FIELD(currentOrixSpentSource).Key("CurrentOrixSpentSource");
    TSR_FIELD(orixSpentTotalAllSources).Key("OrixSpentTotalAllSources");
    TSR_FIELD(unusedOrixPurchase).Key("UnusedOrixPurchase");
    // The time goes with the unused amount above it, and the same pairing repeats for the next
    // three currencies.
    TSR_FIELD(lastOrixPurchaseTime).Key("LastOrixPurchaseTime").With(UnixMillisecondsConverter());
    TSR_FIELD(unusedHeroPointsPurchase).Key("UnusedHeroPointsPurchase");
    TSR_FIELD(lastHeroPointsPurchaseTime).Key("LastHeroPointsPurchaseTime").With(UnixMillisecondsConverter());
    TSR_FIELD(unusedCommandPointsPurchase).Key("UnusedCommandPointsPurchase");
    TSR_FIELD(lastCommandPointsPurchaseTime).Key("LastCommandPointsPurchaseTime").With(UnixMillisecondsConverter());
    TSR_FIELD(unusedSupportPointsPurchase).Key("UnusedSupportPointsPurchase");
    TSR_FIELD(lastSupportPointsPurchaseTime).Key("LastSupportPointsPurchaseTime").With(UnixMillisecondsConverter());

    TSR_FIELD(activeOrixCanister).Key("ActiveOrixCanister");
    TSR_FIELD(orixCanisterRecords).Key("OrixCanisterRecords");
    TSR_FIELD(extraOrixCanisterPurchases).Key("ExtraOrixCanisterPurchases");
    TSR_FIELD(activeOrixMultiplier).Key("ActiveOrixMultiplier");
    TSR_FIELD(pendingOrixMultipliers).Key("PendingOrixMultipliers");

    // Keyed by shard type, with a table for each. A save may lack a type, and RepairShardsTables
    // then adds it empty without touching the others.
    TSR_FIELD(shardsTables).Key("Shards").With(Dict(EnumConverter()));
    // Must hold the same types as the shards above; the same repair sees to both.
    TSR_FIELD(shardsAcknowledgedCounts).Key("AcknowledgedShardCounts").With(Dict(EnumConverter()));

    TSR_FIELD(ruckusPoints).Key("RuckusPoints");
    // The key ends in "Count", the field does not.
    TSR_FIELD(spentRuckusPointsOnMetaAbility).Key("SpentRuckusPointsOnMetaAbilityCount");
    TSR_FIELD(lastDayWonWithRuckus).Key("LastDayWonWithRuckus");
    TSR_FIELD(healthPacks).Key("HealthPacks");

    TSR_FIELD(everSpentMoney).Key("EverSpentMoney");
    TSR_FIELD(realMoneySpentReset).Key("RealMoneySpentReset");
    TSR_FIELD(realMoneySpent).Key("RealMoneySpent");
    TSR_FIELD(totalSpendUSDCents).Key("TotalSpendUSDCents");
    TSR_FIELD(totalSpendUSDCentsUnverified).Key("TotalSpendUSDCentsUnverified");
    TSR_FIELD(lastRealMoneySpentTime).Key("LastRealMoneySpentTime").With(UnixMillisecondsConverter());
    TSR_FIELD(hasSeenCurrencyPurchase).Key("HasSeenCurrencyPurchase");
    TSR_FIELD(comicPackPurchaseCount).Key("ComicPackPurchaseCount");
    TSR_FIELD(healthPackPurchaseCount).Key("HealthPackPurchaseCount");
    TSR_FIELD(boostPackPurchaseCount).Key("BoostPackPurchaseCount");
    TSR_FIELD(comicSlotPurchaseCount).Key("ComicSlotPurchaseCount");
    TSR_FIELD(currencyPurchaseCount).Key("CurrencyPurchaseCount");
    TSR_FIELD(abilityPurchaseCount).Key("AbilityPurchaseCount");
    // Bundles whose window has ended are not dropped at once: PruneExpiredPurchasedBundles keeps
    // the newest ones, so that a clock set wrong for a while does not make a bundle look unbought.
    TSR_FIELD(purchasedBundles).Key("PurchasedBundles");
    // Order ids with the time of each. Without Dict the converter works on the values, which are
    // times here, and not on the keys.
    TSR_FIELD(completedIAPTable).Key("CompletedIAPTable").With(UnixMillisecondsConverter());
    // The newest order time that pruning has dropped. It has to be saved with the table, as
    // nothing else in it tells that older orders were once completed.
    TSR_FIELD(completedIAPsPrunedTo).Key("CompletedIAPsPrunedTo").With(UnixMillisecondsConverter());
    // This table and the next use the order ids of completedIAPTable, and lose an entry when that
    // table does.
    TSR_FIELD(completedIAPPurchases).Key("CompletedIAPPurchases");
    TSR_FIELD(grantedOrders).Key("GrantedOrders");
    // The suffix is part of the key. Without it, the table would not be found in existing saves.
    TSR_FIELD(playerPurchaseDataByPlatform).Key("PlayerPurchaseDataByPlatform_2");
    TSR_FIELD(ownedDLC).Key("OwnedDLC");

    TSR_FIELD(storeBundleData).Key("StoreBundleData");
    TSR_FIELD(storeBundleBucketPurchaseTimestamps)
        .Key("StoreBundleBucketPurchaseTimestamps")
        .With(UnixMillisecondsConverter());
    TSR_FIELD(storePoolRefreshTimes).Key("StorePoolRefreshTimes").With(UnixMillisecondsConverter());
    TSR_FIELD(storePoolDrawData).Key("StorePoolDrawData");
    // Field and key word it differently: other turns, and draws of other turns.
    TSR_FIELD(storePoolOtherTurns).Key("StorePoolDrawsOfOtherTurns");
    TSR_FIELD(currentTargetedDailyBundle).Key("CurrentTargetedDailyBundle");
    TSR_FIELD(laterTargetedDailyBundle).Key("LaterTargetedDailyBundle");
    TSR_FIELD(lastTimeConsideredTargetedBundleEligibility)
        .Key("LastTimeConsideredTargetedBundleEligibility")
        .With(UnixMillisecondsConverter());
    // The key names comic sets, though the field's name is general.
    TSR_FIELD(randomSeeds).Key("ComicSetRandomSeeds");
    TSR_FIELD(vaultInstances).Key("VaultInstances");
    TSR_FIELD(otherVaultWindows).Key("OtherVaultWindows");

    TSR_FIELD(comicPackTokens).Key("ComicPackTokens");
    // Saved with the tokens so that the counters carry on over sessions instead of starting again.
    TSR_FIELD(comicPackPityCounters).Key("ComicPackPityCounters");
    TSR_FIELD(discountedComicPackPurchaseTimeTable)
        .Key("DiscountedComicPackPurchaseTimeTable")
        .With(UnixMillisecondsConverter());
    TSR_FIELD(discountedComicPackDays).Key("DiscountedComicPackDays");
    TSR_FIELD(pendingBundleRewards).Key("PendingBundleRewards");

    TSR_FIELD(pendingVIP).Key("PendingVIP");
    TSR_FIELD(claimedVIPComic).Key("ClaimedVIPComic");
    // The default is -1 because 0 is a count in its own right: no rewards left.
    TSR_FIELD(vipModeRewardsLeft).Key("VipModeRewardsLeft").Default(-1);
    TSR_FIELD(lastVipRewardClaimAge).Key("LastVipRewardClaimAge");
    // The key adds "Claimed", as does the one for dailyRewardDays.
    TSR_FIELD(vipRewardDays).Key("VipRewardDaysClaimed");
    TSR_FIELD(lastVipRewardIndex).Key("LastVipRewardIndex");
    TSR_FIELD(wasVIPLastUpdate).Key("WasVIPLastUpdate");
    TSR_FIELD(vipPurchaseCount).Key("VIPPurchaseCount");
    TSR_FIELD(vipStreakRewardExpirationTime).Key("VIPStreakRewardExpirationTime").With(UnixMillisecondsConverter());
    TSR_FIELD(initiatedVIPPurchaseWhileStreakRewardOfferActive).Key("InitiatedVIPPurchaseWhileStreakRewardOfferActive");
    TSR_FIELD(expectedVipRewards).Key("ExpectedVipRewards");
    TSR_FIELD(vipDontShowUpsellTime).Key("VipDontShowUpsellTime").With(UnixMillisecondsConverter());
    // This field and the two after it are stored under "RewardedVideo" keys. Mind the first two:
    // claims here, today's views in the next.
    TSR_FIELD(monetizerBonusRewardCount).Key("RewardedVideoClaimCount");
    TSR_FIELD(monetizerBonusCountToday).Key("RewardedVideoViewCountToday");
    TSR_FIELD(monetizerBonusDay).Key("RewardedVideoViewDay");
    TSR_FIELD(rewardedVideoTrackingInfo).Key("RewardedVideoTrackingInfo");

    TSR_FIELD(redeemedCodeRewards).Key("RedeemedCodeRewards");

    TSR_FIELD(characterData).Key("CharacterData");
    TSR_FIELD(comicProgressData).Key("ComicProgressData").With(GenericTypeConverter());
    TSR_FIELD(recruitedCharacters).Key("RecruitedCharacters");
    // The key drops "Character", and the next one drops "ByCharacterAndSlot" for "BySlot".
    TSR_FIELD(preferredCharacterComics).Key("PreferredComics");
    TSR_FIELD(startingAbilitySetsByCharacterAndSlot).Key("StartingAbilitySetsBySlot");
    TSR_FIELD(playerXPState).Key("PlayerXPState");
    TSR_FIELD(savedTeams).Key("SavedTeams");
    TSR_FIELD(currentComicSlots).Key("CurrentComicSlots");
    TSR_FIELD(comicSlotTokensUsed).Key("ComicSlotTokensUsed");

    TSR_FIELD(supportProgressData).Key("SupportProgressData");
    TSR_FIELD(ownedCostumeIdentifiers).Key("OwnedCostumeIdentifiers");
    TSR_FIELD(personalHeroes).Key("PersonalHeroes");
    TSR_FIELD(seenPersonalHeroesTutorial).Key("SeenPersonalHeroesTutorial");
    TSR_FIELD(seenNoFavoriteHeroesWarning).Key("SeenNoFavoriteHeroesWarning");
    TSR_FIELD(lastScheduledCoverExpiryTime).Key("LastScheduledCoverExpiryTime").With(UnixMillisecondsConverter());
    // Covers sold automatically are stored as expired ones. The three fields from here on follow
    // that wording in their keys, the reason included.
    TSR_FIELD(autoSoldCoverAwardsCount).Key("ExpiredCoverAwardsCount");
    TSR_FIELD(autoSoldCoverAwardsCurrencies).Key("ExpiredCoverAwardsCurrencies").With(Dict(CurrencyNameConverter()));
    TSR_FIELD(autoSellCoverReason).Key("ExpiredCoverReason").With(EnumConverter());
    // Keyed by currency like the tables further up, hence the same converter.
    TSR_FIELD(missedRewardsToTell).Key("MissedRewardsToTell").With(Dict(CurrencyNameConverter()));
    TSR_FIELD(missedCostumesToTell).Key("MissedCostumesToTell");

    TSR_FIELD(teamUpTokens).Key("TeamUpTokens");
    TSR_FIELD(teamUpUses).Key("TeamUpUses");
    TSR_FIELD(receivedStartingTeamUps).Key("ReceivedStartingTeamUps");
    TSR_FIELD(previouslyEquippedTeamUps).Key("PreviouslyEquippedTeamUps");
    TSR_FIELD(lastSeenTeamUpRequestTimestamp).Key("LastSeenTeamUpRequestTimestamp").With(UnixMillisecondsConverter());
    TSR_FIELD(availableBoostQuantities).Key("AvailableBoostQuantities");
    // Three numbered boosts, each with a stack size of the same number below: slot 1 is described
    // by the two fields that carry a 1, and they must be changed together.
    TSR_FIELD(previouslyEquippedBoost0).Key("PreviouslyEquippedBoost0");
    TSR_FIELD(previouslyEquippedBoost1).Key("PreviouslyEquippedBoost1");
    TSR_FIELD(previouslyEquippedBoost2).Key("PreviouslyEquippedBoost2");
    TSR_FIELD(previouslyEquippedBoost0StackSize).Key("PreviouslyEquippedBoost0StackSize");
    TSR_FIELD(previouslyEquippedBoost1StackSize).Key("PreviouslyEquippedBoost1StackSize");
    TSR_FIELD(previouslyEquippedBoost2StackSize).Key("PreviouslyEquippedBoost2StackSize");

    // Once a load has finished, InternalFinishedLoading has these checked for broken entries, so
    // what was read is not yet what the game works with.
    TSR_FIELD(pendingRewards).Key("PendingRewards");
    TSR_FIELD(expiredSales).Key("ExpiredSales");
    TSR_FIELD(pendingEventRewards).Key("PendingEventRewards");
    // The key says earned, the field recent.
    TSR_FIELD(recentProgressionRewards).Key("EarnedRewardsList");
    TSR_FIELD(hasReceivedFirstRewardsCacheItem).Key("HasReceivedFirstRewardsCacheItem");
    TSR_FIELD(awardedComicFailedNotificationPending).Key("AwardedComicFailedNotificationPending");

    TSR_FIELD(pendingPickRewards).Key("PendingPickRewards");
    TSR_FIELD(pendingDailyRewards).Key("PendingDailyRewards");
    TSR_FIELD(pendingGifts).Key("PendingGifts");
    TSR_FIELD(lastFriendGiftDisplayTime).Key("LastFriendGiftDisplayTime");
    // An entry whose category no longer exists is removed by PrunePlayingWithData, here and in the
    // table of days below.
    TSR_FIELD(pendingPlayingWithRewards).Key("PendingPlayingWithRewards");
    TSR_FIELD(lastAwardedDayForPlayingWithTable).Key("LastAwardedDayForPlayingWith");
    // The key speaks of signing in, but the field holds the day of the last daily reward. The
    // default is -1, since day 0 is a real day, on which a reward can be received.
    TSR_FIELD(lastDayReceivedDailyRewardSinceFirstSignIn).Key("LastDaySignedInSinceFirstSignIn").Default(-1);
    TSR_FIELD(dailyRewardDays).Key("DailyRewardDaysClaimed");
    // The key leaves out that a day counts through a battle.
    TSR_FIELD(totalUniqueDaysPlayedABattle).Key("TotalUniqueDaysPlayed");
    // The key's "Recieved" is how saves have it. The key after this one is spelled correctly, so
    // the two cannot be brought into line.
    TSR_FIELD(lastDaysPlayedPlayerReceivedMilestoneReward).Key("LastDaysPlayedPlayerRecievedMilestoneReward");
    TSR_FIELD(lastDaysPlayedPlayerReceivedChoiceReward).Key("LastDaysPlayedPlayerReceivedChoiceReward");
    TSR_FIELD(lastDailyRewardRecieved).Key("LastDailyRewardRecieved");

    TSR_FIELD(activeSeasonPass).Key("ActiveSeasonPass");
    TSR_FIELD(seasonPassRecords).Key("SeasonPassRecords");

    // Also the source of GetProgress, which counts the missions with a completed context: what is
    // pruned here no longer counts when two copies are compared.
    TSR_FIELD(missionData).Key("MissionData");
    // Entries carry their own expiry, and Compact removes them some time after it.
    TSR_FIELD(missionWins).Key("MissionWins");
    TSR_FIELD(battleCount).Key("BattleCount");
    TSR_FIELD(chapterName).Key("ChapterName");
    TSR_FIELD(arc).Key("Arc");
    TSR_FIELD(unlockedChapters).Key("UnlockedChapters");
    TSR_FIELD(chapterRatings).Key("ChapterRatings");
    TSR_FIELD(chapterSkipCountTable).Key("ChapterSkipCountTable");
    // Keys begin with a chapter's identifier or context, by which Compact tells whether the
    // chapter still exists.
    TSR_FIELD(mapScrollPositions).Key("MapScrollPositions").With(VectorConverter());
    TSR_FIELD(arcScrollPositions).Key("ArcScrollPositions").With(VectorConverter());
    TSR_FIELD(lastSelectedChapterByChapterListId).Key("LastSelectedChapterByChapterListId");
    TSR_FIELD(openedChapterOne).Key("OpenedChapterOne");
    // Records of maps viewed, under a key that speaks of intro messages. They are pruned like
    // purchased bundles, with the newest ended ones kept.
    TSR_FIELD(mapViewedRecords).Key("ShownIntroMessageRecords");
    TSR_FIELD(eventParticipationInfo).Key("EventParticipationInfo");
    TSR_FIELD(accumulatedEventInfo).Key("AccumulatedEventInfo");
    // "Highlighed" is the stored spelling and has to stay.
    TSR_FIELD(eventsNotHighlightedByMainMenu).Key("EventsNotHighlighedByMainMenu");
    TSR_FIELD(newPlayerEventComplete).Key("NewPlayerEventComplete");
    TSR_FIELD(newPlayerEventGuid).Key("NewPlayerEventGuid");
    TSR_FIELD(paidTournamentsEnteredList).Key("PaidTournamentsEnteredList");
    // Stored with "AvA" where the field has "AVA", as is the activity log after it.
    TSR_FIELD(activeAVABattleId).Key("ActiveAvABattleId");
    TSR_FIELD(latestAVAActivityLog).Key("LatestAvAActivityLog").With(UnixMillisecondsConverter());

    TSR_FIELD(permanentQuests).Key("QuestSystemPermanentQuests");
    TSR_FIELD(dailyQuests).Key("QuestSystemDailyQuests");
    TSR_FIELD(eventQuests).Key("QuestSystemEventQuests");
    // What is remembered of daily quests beyond the quests themselves. Despite the key, this has
    // nothing to do with permanentQuests. Pruning a daily quest removes its entry here too.
    TSR_FIELD(dailyQuestRecords).Key("QuestSystemDailyQuestPermanentData");
    TSR_FIELD(dailyQuestNextReset).Key("QuestSystemDailyQuestNextReset").With(UnixMillisecondsConverter());
    TSR_FIELD(dailyQuestsOfOtherDays).Key("QuestSystemDailyQuestsOfOtherDays");
    // Alone among the neighbouring quest tables, this one has no "QuestSystem" before its key.
    TSR_FIELD(seenTimedQuestGroups).Key("SeenTimedQuestGroups");
    TSR_FIELD(savedTimedQuestGroups).Key("QuestSystemSavedTimedQuestGroups");
    TSR_FIELD(persistedCounts).Key("QuestSystemPersistedCounts");
    // The keys already counted for a persisted count. PrunePersistedCount removes them with the
    // count, or a new count of that name would start with the old ones.
    TSR_FIELD(persistedCountUniqueKeys).Key("QuestSystemPersistedCountUniqueKeys");

    TSR_FIELD(claimedCampaigns).Key("ClaimedCampaigns");
    TSR_FIELD(pendingCampaigns).Key("PendingCampaigns");
    TSR_FIELD(lastSeenChatData).Key("LastSeenChatData");
    TSR_FIELD(untoldRefusals).Key("UntoldRefusals");
    // The "_Updated" belongs to the key.
    TSR_FIELD(dismissedServerMessages).Key("DismissedServerMessages_Updated").With(UnixMillisecondsConverter());
    TSR_FIELD(hasSeenIntroMovie).Key("HasSeenIntroMovie");
    TSR_FIELD(shouldShowMetamapPinPopup).Key("ShouldShowMetamapPinPopup");
    TSR_FIELD(showedMetagameMapPinPopup).Key("ShowedMetagameMapPinPopup");
    // Fields of the older tutorial carry "old" in their names but not in their keys, from here to
    // the support tutorial's progress.
    TSR_FIELD(oldFTUEChapterSelectUnlocked).Key("ChapterSelectUnlocked");
    TSR_FIELD(oldFTUEBoostDropsEnabled).Key("BoostDropsEnabled");
    TSR_FIELD(oldFTUETeamUpDropsEnabled).Key("TeamUpDropsEnabled");
    TSR_FIELD(oldFTUEPostMatchLostTipsEnabled).Key("PostMatchLostTipsEnabled");
    TSR_FIELD(isOldFTUEFinished).Key("IsFTUEFinished");
    TSR_FIELD(oldFTUEProgress).Key("FTUEProgress");
    TSR_FIELD(oldSupportTutorialProgress).Key("SupportTutorialProgress");
    // Without a key, like instanceID: the field's spelling, capitals included, is what the save
    // depends on.
    TSR_FIELD(FTUESequenceCompletionCounts);
    TSR_FIELD(shouldShowBattleEndSPBoostTutorial).Key("ShouldShowBattleEndSPBoostTutorial");
    TSR_FIELD(shouldShowBattleEndSPTeamUpTutorial).Key("ShouldShowBattleEndSPTeamUpTutorial");
    TSR_FIELD(showedTeamScoreTutorial).Key("ShowedTeamScoreTutorial");
    TSR_FIELD(shouldShowTeamScoreTutorial).Key("ShouldShowTeamScoreTutorial");
    TSR_FIELD(shouldShowAbilityUseTutorial).Key("ShouldShowAbilityUseTutorial");
    TSR_FIELD(numTimesShownHealTutorial).Key("NumTimesShownHealTutorial");
    TSR_FIELD(hasSeenCommandPointsTutorial).Key("HasSeenCommandPointsTutorial");
    TSR_FIELD(showAPBar).Key("ShowAPBar");
    TSR_FIELD(tutorialAnalyticsTrackingData).Key("TutorialAnalyticsTrackingData");
    TSR_FIELD(helpPopupTracking).Key("HelpPopupTracking");
    // Reading these changes nothing yet; they take effect when InternalFinishedLoading applies
    // them.
    TSR_FIELD(options).Key("Options");
    TSR_FIELD(facebookConnectPromptCooldownUntil)
        .Key("FacebookConnectPromptCooldownUntil")
        .With(UnixMillisecondsConverter());
    TSR_FIELD(facebookConnectDisabled).Key("FacebookConnectDisabled");
    // Keyed by an enum, so the converter sits inside Dict; a bare EnumConverter, as on
    // notificationState, is for a single value.
    TSR_FIELD(autoAuthorizeExclusions).Key("AutoAuthorizeExclusions").With(Dict(EnumConverter()));
    TSR_FIELD(canShowRateMeAlert).Key("CanShowRateMeAlert");
    TSR_FIELD(dontShowRateMeAlertBeforeTime).Key("DontShowRateMeAlertBeforeTime").With(UnixMillisecondsConverter());
    TSR_FIELD(lastRatedVersion).Key("LastRatedVersion");
    TSR_FIELD(lastRatedCL).Key("LastRatedCL");
    TSR_FIELD(retentionNotificationsReceived).Key("RetentionNotificationsReceived");
    TSR_FIELD(nextRetentionNotificationFireDate).Key("NextRetentionNotificationFireDate");
    // The key adds "Retention", which the field's name leaves out.
    TSR_FIELD(notificationState).Key("RetentionNotificationState").With(EnumConverter());
    TSR_FIELD(shouldRegisterForRemoteNotifications).Key("ShouldRegisterForRemoteNotifications");
    TSR_FIELD(clientPushNotificationStatus).Key("ClientPushNotificationStatus");
    TSR_FIELD(clientPushNotificationStatusInitialized).Key("ClientPushNotificationStatusInitialized");
}

}  // namespace tsr
