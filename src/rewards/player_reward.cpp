/*
 * Describes how a PlayerReward is serialized, sorts it into kinds and names its origin for
 * analytics. A kind is read from one of two places: the range that the type falls in, or a
 * reserved word held in leaderboardGuid. The grouping test combines both, and GetEarnedFromData
 * tries the type first and the reserved words after it.
 */
#include "rewards/player_reward.h"

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/earned_from_data.h"
#include "engine/reflect/describe.h"
#include "engine/text/guid.h"
#include "rewards/reward_spec.h"

namespace tsr {

// The fields rewardCounts, currencyRewards, allianceMemberState and characterName are not listed,
// so a reward read back through this description does not get them from it.
TSR_TYPE(PlayerReward) {
    TSR_FIELD(guid);
    TSR_FIELD(name);
    TSR_FIELD(description);
    TSR_FIELD(rewardIDs).Key("rewards");
    TSR_FIELD(progressionReward).Key("is_progression_reward");
    TSR_FIELD(type).With(RewardTypeConverter());
    TSR_FIELD(isChoiceReward).Key("is_choice_reward");
    TSR_FIELD(displayNames);
    TSR_FIELD(tier);
    TSR_FIELD(displayFlags).Key("display_flags");
    TSR_FIELD(rewardSpecGuid).Key("reward_spec_guid");
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(leaderboardName).Key("leaderboard_name");
    TSR_FIELD(leaderboardInternalName).Key("leaderboard_internal_name");
    TSR_FIELD(leaderboardType).Key("leaderboard_type");
    TSR_FIELD(threshold);
    TSR_FIELD(threshold2).Key("threshold_2");
    // The keys change here from snake case to capitalised words. They are part of the stored
    // format, so making them uniform would cut off data written under the present ones.
    TSR_FIELD(dayAwarded).Key("DayAwarded");
    TSR_FIELD(gifterGuid).Key("GifterGuid");
    TSR_FIELD(gifterName).Key("GifterName");
    TSR_FIELD(gifterPlayerName).Key("GifterPlayerName");
    TSR_FIELD(gifterAllianceName).Key("GifterAllianceName");
    TSR_FIELD(gifterAllianceGuid).Key("GifterAllianceGuid");
    TSR_FIELD(gifterAllianceRole).Key("GifterAllianceRole").With(EnumConverter());
    TSR_FIELD(singlePlayerScoreTargetRound).Key("single_player_score_target_round");
    TSR_FIELD(deprecatedRewardSpec).Key("reward_spec");
    TSR_FIELD(seal);
}

// The type stays Generic, so neither range test below takes a summary for an event or alliance
// reward; the reserved leaderboardGuid alone marks it. Inside the initializers the names mean the
// parameters, which are moved from.
PlayerReward::PlayerReward(std::string name, std::vector<std::string> rewardIDs, std::vector<int> rewardCounts,
                           std::vector<int> currencyRewards)
    : guid(Guid().ToString()),
      name(std::move(name)),
      rewardIDs(std::move(rewardIDs)),
      rewardCounts(std::move(rewardCounts)),
      currencyRewards(std::move(currencyRewards)),
      leaderboardGuid(RewardSummaryGuid) {}

// The guid stays the same, so the copy compares equal to its source and hashes alike: a set keyed
// by reward holds one of them, not both. The two shared pointers still point to the same objects.
PlayerReward PlayerReward::Copy() const {
    PlayerReward copy = *this;
    copy.rewardCounts.clear();
    copy.currencyRewards.clear();
    return copy;
}

// Relies on the order of the enum: the values 1 to 8 lie in this range, among them the final ranks
// and the single-player target. Generic, at 0, stays outside. A new event type must be inserted
// between these two ends.
bool PlayerReward::IsAnEventReward() const {
    return type >= PlayerRewardType::ProgressScore && type <= PlayerRewardType::ProgressWinsOrScore;
}

// Takes the values 9 to 12, which follow directly on the event range, so no type belongs to both.
bool PlayerReward::IsAnAvAReward() const {
    return type >= PlayerRewardType::FinalAttackStaminaUsed && type <= PlayerRewardType::AllianceVsAllianceResult;
}

// Event rewards are grouped only while the setting allows it; the other kinds listed here are
// grouped regardless of it.
bool PlayerReward::IsGroupedReward() const {
    return IsFriendGift() || (IsAnEventReward() && GameSettingsManager::settings().EnableClaimAllForEventRewards()) ||
           IsAnAvAReward() || IsARetroactiveChampionReward() || IsASeasonPassReward();
}

const std::string& PlayerReward::GetLeaderboardNameForAnalytics() const {
    return leaderboardInternalName.empty() ? leaderboardGuid : leaderboardInternalName;
}

// The type decides before leaderboardGuid is looked at, because the table further down knows
// reserved words only and an event's own leaderboard would not be found there.
EarnedFromData PlayerReward::GetEarnedFromData() const {
    if (IsAnEventReward()) {
        return {EarnedFrom::EventReward, GetLeaderboardNameForAnalytics(), tier, type, progressionReward, name};
    }
    if (IsAnAvAReward()) {
        return {EarnedFrom::AllianceVsAlliance, EnumName(type), tier, type, progressionReward, name};
    }
    // Takes the first of the three that is filled in. With all of them empty the details are empty
    // too.
    const std::string& gifter = !gifterGuid.empty() ? gifterGuid : !gifterName.empty() ? gifterName : gifterPlayerName;
    // Calling front() on an empty list would be undefined, hence the empty text for a reward
    // without IDs.
    const std::string firstID = rewardIDs.empty() ? "" : rewardIDs.front();
    // Built anew on each call, since the details come from this reward. The reserved words all
    // differ, so the order of the rows has no effect.
    const struct {
        const char* leaderboardGuid;
        EarnedFrom origin;
        std::string details;
    } origins[] = {
        {GiftLeaderboardGuid, EarnedFrom::FacebookGift, gifter},
        {DailyRewardLeaderboardGuid, EarnedFrom::DailyReward, std::to_string(dayAwarded)},
        {PickRewardLeaderboardGuid, EarnedFrom::PickReward, firstID},
        {BundleRewardLeaderboardGuid, EarnedFrom::BundleReward, firstID},
        {MaxSupportShardConversionRewardGuid, EarnedFrom::MaxSupportShardConversion, firstID},
        {LocalNotificationLeaderboardGuid, EarnedFrom::Retention, ""},
        {VIPStreakRewardGuid, EarnedFrom::VipReward, guid},
        {ClaimedServerRewardGuid, EarnedFrom::Promotion, ""},
        {RetroactiveChampionRewardGuid, EarnedFrom::RetroactiveChampionReward, characterName},
        {MonetizerBonusRewardGuid, EarnedFrom::RewardedVideo, guid},
        {DeepLinkCampaignRewardGuid, EarnedFrom::DeepLinkCampaign, leaderboardName},
    };
    for (const auto& entry : origins) {
        if (leaderboardGuid == entry.leaderboardGuid) {
            return EarnedFromData(entry.origin, entry.details);
        }
    }
    // Season pass rewards, redeemable codes and summaries have no row above, so they end here as
    // well unless their type was matched first.
    return EarnedFromData(EarnedFrom::UnknownServerGift);
}

std::string PlayerReward::LogInfo() const {
    std::string text = "Name: '" + name + "'| Guid: '" + guid + "' | LeaderboardGuid: '" + leaderboardGuid + "'| IDs:";
    for (const std::string& id : rewardIDs) {
        text += " '" + id + "'";
    }
    return text;
}

}  // namespace tsr
