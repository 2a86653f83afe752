/*
 * Ties the members of ActivityResult to the keys they have in the server's JSON reply, and asks
 * the asset preloader to prewarm that type. Both are done by declarations at namespace scope, so
 * code that reads a reply calls nothing here. The header holds the members and the first values
 * that stand for "not sent"; a member added there needs a line here too before a reply can fill
 * it.
 */
#include "net/replies/activity_result.h"

#include "assets/asset_preloader.h"
#include "content/records/quest_records.h"
#include "core/json/record_converters.h"
#include "engine/reflect/describe.h"
#include "rewards/player_reward.h"
#include "save/leaderboard.h"

namespace tsr {
namespace {

// The largest reply that the client reads.
const bool kActivityResultPrewarmedAfterLoading = [] {
    // Runs as part of initialising the constant, so it needs no caller; the returned true serves
    // only to give the constant a value.
    AssetPreloader::PrewarmAfterLoading(kTypeGetter<ActivityResult>);
    return true;
}();

}  // namespace

TSR_TYPE(ActivityResult) {
    TSR_FIELD(versionRequestData).Key("required_versions");
    TSR_FIELD(currentTimeStamp).Key("time");
    // The flag has a key apart from its list's, so a reply can say that there are no messages now,
    // which an empty list alone could not tell from a reply that leaves them out. Visibility
    // flags, currency sales, team-up requests and timed quest groups are paired in the same way.
    TSR_FIELD(hasServerMessages).Key("has_server_messages");
    TSR_FIELD(serverMessages).Key("server_messages");
    TSR_FIELD(playerRewards).Key("player_rewards");
    TSR_FIELD(matches).Key("remote_matches");
    TSR_FIELD(battles);
    TSR_FIELD(activeLeaderboards).Key("active_leaderboards");
    TSR_FIELD(activeLeaderboardGuids).Key("active_leaderboard_guids");
    TSR_FIELD(chapterContexts).Key("chapter_contexts");
    TSR_FIELD(missionCompletionPoints).Key("mission_points");
    TSR_FIELD(receivedFacebookGifts).Key("facebook_gifts");
    TSR_FIELD(hasVisibilityFlags).Key("has_visible_flags");
    TSR_FIELD(visibleFlags).Key("visible_flags");
    TSR_FIELD(hasCurrencySales).Key("has_currency_sales");
    TSR_FIELD(currencySales).Key("currency_sales");
    TSR_FIELD(comicPackOffers).Key("comic_offers");
    TSR_FIELD(playerName).Key("player_name");
    TSR_FIELD(playerGuid).Key("player_guid");
    TSR_FIELD(pvpLeague).Key("pvp_league");
    TSR_FIELD(pveLeague).Key("pve_league");
    TSR_FIELD(chatAuthKey).Key("chat_auth_key");
    // The key and the member's name share nothing, so a search for one does not find the other.
    // IsCheaterSet and IsCheater read this number.
    TSR_FIELD(ID).Key("in_group_a");
    TSR_FIELD(savedSaveCounter).Key("saved_save_counter");
    TSR_FIELD(savedPurchaseIds).Key("saved_purchases");
    TSR_FIELD(hasTeamUpRequests).Key("has_team_up_requests");
    TSR_FIELD(teamUpRequests).Key("team_up_requests");
    // Each gift's team-up is written by the member who gave it: one that cannot be read costs no other.
    TSR_FIELD(teamUpGifts).Key("team_up_gifts").With(SkippingListConverter());
    TSR_FIELD(shields).Key("active_shields");
    TSR_FIELD(missionCooldowns).Key("mission_cooldowns");
    // Has the same element type as the list above: exchanging the two keys would still compile and
    // would misfile the entries.
    TSR_FIELD(updatedMissionCooldowns).Key("updated_cooldowns");
    TSR_FIELD(totalScores).Key("total_scores");
    TSR_FIELD(hasTimedQuestGroups).Key("has_timed_quest_groups");
    TSR_FIELD(timedQuestGroups).Key("timed_quest_groups");
    TSR_FIELD(forceRestart).Key("force_restart");
    TSR_FIELD(remoteLogin).Key("remote_login");
    TSR_FIELD(changedLeaderboardGuid).Key("changed_leaderboard_guid");
    TSR_FIELD(alliance);
    TSR_FIELD(hasAlliance).Key("has_alliance");
    TSR_FIELD(allianceAlerts).Key("alliance_alerts");
    TSR_FIELD(inventory);
    TSR_FIELD(characterReleaseOffsetHours).Key("character_release_offset_hours");
    TSR_FIELD(totalSpendUSDCents).Key("total_spend");
    TSR_FIELD(totalSpendUSDCentsUnverified).Key("total_spend_unverified");
    TSR_FIELD(lastMicrotransactionAt).Key("last_mtxn_at");
    TSR_FIELD(hasEnteredFtueEvent).Key("has_ftue_event");
    TSR_FIELD(ftueEventGuid).Key("ftue_event");
}

}  // namespace tsr
