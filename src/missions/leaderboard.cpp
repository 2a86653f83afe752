/*
 * Describes how the leaderboard records map to JSON, one block for each type, with Leaderboard as
 * the record that gathers the event's figures. A Key is given where the JSON name differs from the
 * member's name. Members without one have only their own name to go by, so renaming such a member
 * touches the data format too. Moments in time go through the Unix milliseconds converter, while
 * durations stay plain numbers.
 */
#include "missions/leaderboard.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "rewards/reward_spec.h"

namespace tsr {

// One row holds the player's own standing and score beside those of the alliance, under separate
// keys. The menu's data for ended events copies all four from a single row.
TSR_TYPE(LeaderboardPlayer) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(standing);
    TSR_FIELD(score);
    TSR_FIELD(wins);
    TSR_FIELD(shielded);
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceRole).Key("alliance_role").With(EnumConverter());
    TSR_FIELD(allianceStanding).Key("alliance_standing");
    TSR_FIELD(allianceScore).Key("alliance_score");
}

// Either amount above zero is enough for the main menu to check for a paid entry: hero_points 0
// with orix 5 counts as an ante.
TSR_TYPE(AnteInfo) {
    TSR_FIELD(heroPointAnte).Key("hero_points");
    TSR_FIELD(orixAnte).Key("orix");
    TSR_FIELD(titleOverride).Key("title_override");
    TSR_FIELD(descriptionOverride).Key("description_override");
    TSR_FIELD(displayFrame).Key("display_frame");
}

// Both ends are absolute moments and not lengths, so both need the converter: 60000 is one minute
// after the start of 1970, UTC.
TSR_TYPE(LeaderboardCountdown) {
    TSR_FIELD(startsAt).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endsAt).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(fmt);
}

// Duration and cooldown are counts of hours, so they take no time converter: a duration_hours of
// 24 is one day.
TSR_TYPE(LeaderboardShieldOfferInfo) {
    TSR_FIELD(durationInHours).Key("duration_hours");
    TSR_FIELD(costHeroPoints).Key("cost_hp");
    TSR_FIELD(costOrix).Key("cost_orix");
    TSR_FIELD(cooldownInHours).Key("cooldown_hours");
    TSR_FIELD(name);
    TSR_FIELD(description);
    TSR_FIELD(shieldDisplayFrame).Key("display_frame");
    TSR_FIELD(guid);
}

// The order of these choices in their list matters, because the main menu takes the event's start
// from the first one.
TSR_TYPE(LeaderboardOffsetChoice) {
    TSR_FIELD(guid);
    TSR_FIELD(offsetMinutes).Key("offset_minutes");
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(disappearTime).Key("disappears_at").With(UnixMillisecondsConverter());
}

TSR_TYPE(SinglePlayerScoreTarget) {
    TSR_FIELD(target);
    TSR_FIELD(visibilityTag).Key("vis_flag");
}

TSR_TYPE(ScoreBasedVisibilityTagThreshold) {
    TSR_FIELD(thresholdMax).Key("max_score");
    TSR_FIELD(thresholdMin).Key("min_score");
    TSR_FIELD(visibilityTag).Key("vis_flag");
}

// The value under "character" is matched against a hero's recruitment group, and that search stops
// at the first match, so a second entry for the same group has no effect there.
TSR_TYPE(LeaderboardCharacterBuffInfo) {
    TSR_FIELD(characterRecruitmentGroup).Key("character");
    TSR_FIELD(effectiveLevelDeltaAdd).Key("level_buff_add");
    TSR_FIELD(effectiveLevelDeltaMult).Key("level_buff_mult");
    TSR_FIELD(buffDisplayFrame).Key("buff_display_frame");
    TSR_FIELD(categoryName).Key("category_name");
    TSR_FIELD(categoryFormat).Key("category_format");
}

TSR_TYPE(Leaderboard) {
    TSR_FIELD(nameLocalized).Key("name");
    TSR_FIELD(internalName).Key("internal_name");
    TSR_FIELD(guid);
    TSR_FIELD(parentGuid).Key("parent_guid");
    TSR_FIELD(chapter);
    TSR_FIELD(header);
    TSR_FIELD(subheader);
    TSR_FIELD(description);
    TSR_FIELD(type);
    TSR_FIELD(priority);
    TSR_FIELD(totalPlayers).Key("total_players");
    TSR_FIELD(totalAlliances).Key("total_alliances");
    TSR_FIELD(instanceType).Key("instance_type");
    TSR_FIELD(tier);
    TSR_FIELD(tiers);
    TSR_FIELD(allianceRewards).Key("alliance_rewards");
    TSR_FIELD(rewards);
    // A value of -1 sends the main menu to total_players instead, or to 0 for events that use
    // entrants. Other negative values show as 0.
    TSR_FIELD(entrants);
    TSR_FIELD(isPvp).Key("is_pvp");
    TSR_FIELD(isSeason).Key("is_season");
    TSR_FIELD(eloFlip).Key("elo_flip");
    TSR_FIELD(scoreKValue).Key("elo_k_value");
    TSR_FIELD(isTimerEvent).Key("is_timer_event");
    TSR_FIELD(missionPoints).Key("mission_points");
    TSR_FIELD(totalScore).Key("score_total");
    TSR_FIELD(targetScore).Key("score_target");
    TSR_FIELD(targetScoreRound).Key("score_target_round");
    TSR_FIELD(countdowns);
    TSR_FIELD(allowedCharacterCategories).Key("allowed_character_categories");
    TSR_FIELD(minLevel).Key("min_level");
    TSR_FIELD(maxLevel).Key("max_level");
    TSR_FIELD(chapterIntroTitle).Key("chapter_intro_title");
    TSR_FIELD(chapterIntroBody).Key("chapter_intro_body");
    // A time that holds the minimum date counts as not set in the main menu, which then falls back
    // on other sources.
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(previewAfterTime).Key("preview_after").With(UnixMillisecondsConverter());
    TSR_FIELD(disappearTime).Key("disappears_at").With(UnixMillisecondsConverter());
    // While the event has offsets, the main menu shows this as its end in place of ends_at.
    TSR_FIELD(allOffsetsOverTime).Key("all_offsets_over_at").With(UnixMillisecondsConverter());
    TSR_FIELD(offsetDeltaMinutes).Key("offset_delta_minutes");
    TSR_FIELD(anteInfo).Key("ante");
    TSR_FIELD(showPlayerScores).Key("show_players");
    TSR_FIELD(showAllianceScores).Key("show_alliances");
    TSR_FIELD(pveEloGenCounter).Key("pve_elo_gen_counter");
    TSR_FIELD(applyCategoryRestrictionsToTeamUps).Key("apply_categories_to_teamups");
    TSR_FIELD(allianceAlertTarget).Key("alliance_alert_target");
    TSR_FIELD(playerXPAwardType).Key("player_xp_type").With(EnumConverter());
    TSR_FIELD(defensiveTeamMinRating).Key("defensive_team_min_rating");
    TSR_FIELD(useWinProgression).Key("use_win_progression");
    TSR_FIELD(usesWinOrMixedProgression).Key("uses_win_or_mixed_progression");
    TSR_FIELD(requireSupports).Key("require_supports");
    TSR_FIELD(isFtueEvent).Key("is_ftue_event");
    TSR_FIELD(characterBuffs).Key("character_buffs");
    TSR_FIELD(shieldOffers).Key("shield_offers");
    TSR_FIELD(scoreBasedVisibilityTagThresholdList).Key("vis_flag_score_thresholds");
    TSR_FIELD(singlePlayerScoreTargetList).Key("single_player_score_targets");
    TSR_FIELD(leaderboardOffsets).Key("offsets");
    TSR_FIELD(player);
}

}  // namespace tsr
