/*
 * Describes how a step of an event's rewards is serialized and words the target that the player
 * has to reach. The reward type picks the text and also decides what the thresholds mean: a score,
 * a round, a count or a rank. Numbers go into the text plain, formatted by the
 * LocalizationManager, or as a row of stars.
 */
#include "rewards/reward_spec.h"

#include <algorithm>
#include <climits>

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "rewards/player_reward.h"

namespace tsr {

TSR_TYPE(RewardSpec) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    TSR_FIELD(description);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(threshold);
    TSR_FIELD(threshold2).Key("threshold_2");
    TSR_FIELD(target);
    TSR_FIELD(rewardIDs).Key("rewards");
    TSR_FIELD(dynamicRewardAmounts).Key("dynamic_reward_amounts");
    TSR_FIELD(additionalReward).Key("additional_reward");
    TSR_FIELD(previewDescription).Key("preview_description");
    TSR_FIELD(progressionReward).Key("is_progression_reward");
    // The member and its key differ in name here. PlayerReward stores its own type under the same
    // key and with the same converter.
    TSR_FIELD(rewardType).Key("type").With(RewardTypeConverter());
    TSR_FIELD(tier);
    TSR_FIELD(singlePlayerScoreTargetRound).Key("single_player_score_target_round");
    TSR_FIELD(displayFlags).Key("display_flags");
}

namespace {

// Segment counts come from the server: more stars than this are not drawn.
constexpr int kMaxStarsShown = 100;

// A count of 3 gives three sprite tags, a negative one gives an empty text, and 250 is cut to 100
// so that a wild number cannot build a huge string.
std::string Stars(int count) {
    std::string stars;
    for (int i = 0; i < std::clamp(count, 0, kMaxStarsShown); ++i) {
        stars += "<sprite name=\"RarityStars\">";
    }
    return stars;
}

std::string Number(int value) {
    return std::to_string(value);
}

std::string Formatted(int value) {
    return LocalizationManager::FormatNumber(value);
}

}  // namespace

bool RewardSpec::IsFinalReward() const {
    return rewardType == PlayerRewardType::FinalRank || rewardType == PlayerRewardType::FinalScoreTarget ||
           rewardType == PlayerRewardType::FinalAllianceRank;
}

// Only the placement texts at the end use iPrevThreshold; for the other types its value does not
// matter.
std::string RewardSpec::GetTargetText(int iPrevThreshold) const {
    using L = LocalizationManager;
    switch (rewardType) {
        case PlayerRewardType::ProgressScore:
            return L::LocalizeAndReplace("EventRewards_ProgressScore", "${Target}", Number(threshold));
        case PlayerRewardType::ProgressScoreTarget:
            // With this flag the step borrows the wording of ProgressScore but still shows target,
            // not threshold. Without it, threshold is the round in which the target has to be met.
            if (std::ranges::find(displayFlags, PlayerReward::DisplayScoreTargetAsRaid) != displayFlags.end()) {
                return L::LocalizeAndReplace("EventRewards_ProgressScore", "${Target}", Number(target));
            }
            return L::LocalizeAndReplace("EventRewards_ProgressScoreTarget", "${Target}", Formatted(target), "${Round}",
                                         Formatted(threshold));
        case PlayerRewardType::SinglePlayerScoreTarget:
            // The round is counted from 0 in the data and from 1 for the player: a stored 0 is
            // shown as 1.
            return L::LocalizeAndReplace("EventRewards_SinglePlayerScoreTarget", "${Round}",
                                         Number(singlePlayerScoreTargetRound + 1));
        case PlayerRewardType::ProgressWins:
            return L::LocalizeAndReplace("EventRewards_ProgressWins", "${Target}", Number(threshold));
        case PlayerRewardType::ProgressWinsOrScore:
            return L::LocalizeAndReplace("EventRewards_ProgressWinsOrScore", "${Target}", Formatted(threshold),
                                         "${Target2}", Formatted(threshold2));
        case PlayerRewardType::FinalAttackStaminaUsed:
            return L::LocalizeAndReplace("EventRewards_AttackStaminaUsed", "${Target}", Number(threshold));
        case PlayerRewardType::FinalDefenseStaminaUsed:
            return L::LocalizeAndReplace("EventRewards_DefenseStaminaUsed", "${Target}", Number(threshold));
        case PlayerRewardType::FinalControlledSegments:
            // A second threshold that is not above the first means a single count. With 3 and 0
            // the text shows three stars; with 2 and 4 it shows a range from two to four.
            if (threshold2 <= threshold) {
                return L::LocalizeAndReplace("EventRewards_SegmentControl_Single", "${Target}", Stars(threshold));
            }
            return L::LocalizeAndReplace("EventRewards_SegmentControl_Range", "${Target}", Stars(threshold),
                                         "${Target2}", Stars(threshold2));
        case PlayerRewardType::FinalRank:
        case PlayerRewardType::FinalScoreTarget:
        case PlayerRewardType::FinalAllianceRank:
        case PlayerRewardType::AllianceVsAllianceResult: {
            // A step begins one rank after the step before it ended. After 10, a threshold of 25
            // reads as 11 to 25, and a threshold of 11 as the single rank 11. The previous
            // threshold must be below INT_MAX, or the sum overflows.
            const int start = iPrevThreshold + 1;
            if (start == threshold) {
                return L::LocalizeAndReplace("EventRewards_Placement_SingleRank", "${Target}", Number(start));
            }
            // INT_MAX stands for no lower limit, so only the starting rank is shown and not the
            // huge number.
            if (threshold == INT_MAX) {
                return L::LocalizeAndReplace("EventRewards_Placement_OpenEndedRank", "${Target}", Formatted(start));
            }
            return L::LocalizeAndReplace("EventRewards_Placement_MultiRank", "${Target}", Formatted(start),
                                         "${Target2}", Formatted(threshold));
        }
        // Generic has no target to state and gives an empty text, as does any type added to the
        // enum without a case here.
        default: return {};
    }
}

}  // namespace tsr
