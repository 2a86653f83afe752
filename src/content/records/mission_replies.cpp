/*
 * Maps records about missions, chapters and leaderboards to the snake_case keys of their
 * serialized form. Each TSR_TYPE block names the members of one struct from the header, and Key
 * gives the outside name where it differs from the member's, so a member can be renamed here
 * without changing the data.
 */
#include "content/records/mission_replies.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(MissionCooldown) {
    TSR_FIELD(mission);
    TSR_FIELD(expiresAt).Key("expires_at");
}

TSR_TYPE(CompleteMissionScore) {
    TSR_FIELD(missionID).Key("mission_identifier");
    TSR_FIELD(pointValue).Key("point_value");
    TSR_FIELD(scoreAfterMission).Key("score_after_mission");
    TSR_FIELD(parentScoreAfterMission).Key("parent_score_after_mission");
    TSR_FIELD(maxPossibleScore).Key("max_possible_points");
    TSR_FIELD(diminishingReturnsMinutes).Key("diminishing_returns_minutes");
    TSR_FIELD(winCount).Key("win_count");
    TSR_FIELD(winCountSeal).Key("win_count_seal");
    // This time passes through a converter for milliseconds since the Unix epoch, so 90000 stands
    // for 90 seconds after it; the other times in these records name no converter.
    TSR_FIELD(scoreFullAt).Key("no_dim_return_time").With(UnixMillisecondsConverter());
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(parentLeaderboardGuid).Key("parent_leaderboard_guid");
    TSR_FIELD(winsInEvent).Key("wins_in_event");
    TSR_FIELD(winsInParentEvent).Key("wins_in_parent_event");
    TSR_FIELD(won);
    TSR_FIELD(leaderboardEntrantsGuid).Key("leaderboard_entrants_guid");
}

TSR_TYPE(MissionCompletionScoreData) {
    // If this is left unfilled, its missionID stays empty and IsInitialized then depends on
    // missionPoints alone.
    TSR_FIELD(justCompletedMissionPoints).Key("completed_mission");
    TSR_FIELD(missionPoints).Key("scores_list");
}

TSR_TYPE(ChapterContext) {
    TSR_FIELD(chapterIdentifier).Key("chapter");
    TSR_FIELD(context);
    TSR_FIELD(startsAt).Key("starts_at");
    TSR_FIELD(endsAt).Key("ends_at");
}

TSR_TYPE(LeaderboardTotalScore) {
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    // The three numbers start at -1 in the header, which keeps a real 0 distinct from a value
    // never filled in.
    TSR_FIELD(totalScore).Key("score_total");
    TSR_FIELD(targetScore).Key("score_target");
    TSR_FIELD(targetScoreRound).Key("score_target_round");
}

TSR_TYPE(LeaderboardTier) {
    TSR_FIELD(tier).Key("tier_index");
    TSR_FIELD(levelRequirement).Key("level_requirement");
    TSR_FIELD(maxAllowedLevel).Key("max_allowed_level");
    TSR_FIELD(featuredReward).Key("featured_reward");
    TSR_FIELD(levelReqOverride).Key("level_requirement_message");
    TSR_FIELD(rewardDetail).Key("description");
    TSR_FIELD(levelDescription).Key("level_description");
}

}  // namespace tsr
