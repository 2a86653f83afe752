#pragma once

#include <memory>
#include <string>
#include <vector>

#include <functional>
#include "content/records/alliance_role.h"
#include "content/records/player_reward_type.h"

namespace tsr {

class AllianceMember;
class RewardSpec;
struct EarnedFromData;

// A reward offered to the player, by the server or by the game itself.
class PlayerReward {
public:
    // Rewards that belong to no event have one of these for their `leaderboardGuid`.
    static constexpr char ClaimedServerRewardGuid[] = "LocalServerReward";
    static constexpr char GiftLeaderboardGuid[] = "FriendGift";
    static constexpr char DailyRewardLeaderboardGuid[] = "DailyReward";
    static constexpr char VIPStreakRewardGuid[] = "VIPStreakReward";
    static constexpr char LocalNotificationLeaderboardGuid[] = "Local";
    static constexpr char MaxSupportShardConversionRewardGuid[] = "MaxSupportShardConversion";
    static constexpr char RetroactiveChampionRewardGuid[] = "RetroactiveChampionReward";
    static constexpr char PickRewardLeaderboardGuid[] = "PickReward";
    static constexpr char BundleRewardLeaderboardGuid[] = "BundleReward";
    static constexpr char MonetizerBonusRewardGuid[] = "RewardedVideo";
    static constexpr char DeepLinkCampaignRewardGuid[] = "DeepLinkCampaign";
    static constexpr char RedeemableCode[] = "RedeemableCode";
    static constexpr char SeasonPassRewardGuid[] = "SeasonPassReward";
    static constexpr char RewardSummaryGuid[] = "RewardSummary";

    // One of the `displayFlags`.
    static constexpr char DisplayScoreTargetAsRaid[] = "display_score_target_as_raid";

    PlayerReward() = default;
    // A summary, made on the device, of what has been granted.
    PlayerReward(std::string name, std::vector<std::string> rewardIDs, std::vector<int> rewardCounts,
                 std::vector<int> currencyRewards);
    // Another reward like this one, without its counts and currency amounts.
    PlayerReward Copy() const;

    bool operator==(const PlayerReward& other) const { return guid == other.guid; }

    bool IsAllianceReward() const { return type == PlayerRewardType::FinalAllianceRank; }
    bool IsAnEventReward() const;
    bool IsAnAvAReward() const;
    bool IsChoiceReward() const { return isChoiceReward; }
    bool IsFriendGift() const { return leaderboardGuid == GiftLeaderboardGuid; }
    bool IsARetroactiveChampionReward() const { return leaderboardGuid == RetroactiveChampionRewardGuid; }
    bool IsASeasonPassReward() const { return leaderboardGuid == SeasonPassRewardGuid; }
    bool IsBundleReward() const { return leaderboardGuid == BundleRewardLeaderboardGuid; }
    bool IsPendingRewardSummary() const { return leaderboardGuid == RewardSummaryGuid; }
    // Whether it is claimed together with others of its kind.
    bool IsGroupedReward() const;

    const std::string& GetLeaderboardNameForAnalytics() const;
    EarnedFromData GetEarnedFromData() const;
    std::string LogInfo() const;

    std::string guid;
    std::string name;
    std::string description;
    std::vector<std::string> rewardIDs;
    std::vector<int> rewardCounts;
    std::vector<int> currencyRewards;  // By CurrencyType.
    bool progressionReward = false;
    PlayerRewardType type = PlayerRewardType::Generic;
    bool isChoiceReward = false;
    std::vector<std::string> displayNames;
    int tier = 0;
    std::vector<std::string> displayFlags;
    std::string rewardSpecGuid;
    std::string leaderboardGuid;
    std::string leaderboardName;
    std::string leaderboardInternalName;
    std::string leaderboardType;
    int threshold = 0;
    int threshold2 = 0;
    int dayAwarded = 0;
    std::shared_ptr<AllianceMember> allianceMemberState;
    std::string gifterGuid;
    std::string gifterName;
    std::string gifterPlayerName;
    std::string gifterAllianceName;
    std::string gifterAllianceGuid;
    AllianceRole gifterAllianceRole = AllianceRole::Applicant;
    std::string characterName;
    int singlePlayerScoreTargetRound = 0;
    std::shared_ptr<RewardSpec> deprecatedRewardSpec;
    // The server's proof that it granted the reward to the player, kept in the save: a server that has lost the player
    // takes back only such a reward from it.
    std::string seal;
};

}  // namespace tsr

template <>
struct std::hash<tsr::PlayerReward> {
    size_t operator()(const tsr::PlayerReward& reward) const noexcept { return std::hash<std::string>()(reward.guid); }
};
