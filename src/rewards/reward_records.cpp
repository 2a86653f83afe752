/*
 * Describes how the small reward records are serialized, tying each listed field to the key it is
 * stored under. Field names may change freely as long as the keys stay, since the keys are what
 * stored data is matched by.
 */
#include "rewards/reward_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "rewards/pending_reward.h"

namespace tsr {

TSR_ENUM(AutoSellCoverReason, None, Expired, RewardsCacheFull);

// With three choices, comicID holds the first, choiceComicIDs the other two and
// choiceComicDisplayNames all three, so the name at index 1 belongs to the ID at index 0.
TSR_TYPE(DailyReward) {
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(day).Key("Day");
    TSR_FIELD(isChoice).Key("IsChoice");
    TSR_FIELD(choiceComicIDs).Key("ChoiceComicIDs");
    TSR_FIELD(choiceComicDisplayNames).Key("ChoiceComicDisplayNames");
}

TSR_TYPE(PendingPlayingWithReward) {
    TSR_FIELD(awardedForPlayingWithInstanceID).Key("PlayedWithInstanceID");
    TSR_FIELD(category).Key("Category");
    TSR_FIELD(rewardsList).Key("RewardsList");
}

// The member failedToGetUserInfo is not listed, so it is not part of the stored gift.
TSR_TYPE(PendingGift) {
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(giverFacebookID).Key("GiverFacebookID");
    TSR_FIELD(giverName).Key("GiverPlayerName");
    TSR_FIELD(giverGUID).Key("GiverGUID");
    TSR_FIELD(giverPlayerName).Key("PlayerXPTotal");
    TSR_FIELD(gifterAllianceName).Key("GifterAllianceName");
    TSR_FIELD(gifterAllianceGuid).Key("GifterAllianceGuid");
    TSR_FIELD(gifterAllianceRole).Key("GifterAllianceRole").With(EnumConverter());
}

TSR_TYPE(EarnedProgressionReward) {
    TSR_FIELD(rewardSpecGuid).Key("RewardSpecGuid");
    TSR_FIELD(leaderboardGuid).Key("LeaderboardGuid");
    // Stored as a count of milliseconds since the Unix epoch, not as a date text.
    TSR_FIELD(leaderboardEndTime).Key("LeaderboardEndTime").With(UnixMillisecondsConverter());
}

TSR_TYPE(RewardedVideoTrackingInfo) {
    TSR_FIELD(rewardsCollectedPaying).Key("RewardsCollectedPaying");
}

TSR_TYPE(SeasonPassInfo) {
    TSR_FIELD(seasonPassID).Key("SeasonPassID");
    TSR_FIELD(tiersUnlocked).Key("TiersUnlocked");
    TSR_FIELD(tiersClaimed).Key("TiersClaimed");
    TSR_FIELD(currentOverflowTier).Key("CurrentOverflowTier");
    TSR_FIELD(totalOverflowTiersUnlocked).Key("TotalOverflowTiersUnlocked");
    // Free and premium rewards are keyed by tier, whereas overflow rewards are a plain list
    // without tiers.
    TSR_FIELD(unclaimedFreeRewards).Key("UnclaimedFreeRewards");
    TSR_FIELD(unclaimedPremiumRewards).Key("UnclaimedPremiumRewards");
    TSR_FIELD(unclaimedOverflowRewards).Key("UnclaimedOverflowRewards");
    TSR_FIELD(premiumUnlocked).Key("PremiumUnlocked");
    TSR_FIELD(expirationDate).Key("ExpirationDate").With(UnixMillisecondsConverter());
    TSR_FIELD(seasonPoints).Key("SeasonPoints");
}

// Both parts are needed to undo a sale: the reward to put back, and the amount of each currency to
// take away.
TSR_TYPE(ExpiredSale) {
    TSR_FIELD(reward).Key("Reward");
    TSR_FIELD(proceeds).Key("Proceeds");
}

}  // namespace tsr
