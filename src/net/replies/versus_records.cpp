/*
 * Maps the versus replies, from the list of opponents to the summary of a finished battle, onto
 * the server's JSON keys. The descriptions hold no logic: a member is tied to its key by name, so
 * members can be renamed freely as long as the Key text stays. PVPBattleListResult nests
 * PVPBattleServer entries, which are read by their own description.
 */
#include "net/replies/versus_records.h"

#include "engine/reflect/describe.h"
#include "rewards/player_reward.h"

namespace tsr {

TSR_TYPE(PVPBattleServer) {
    TSR_FIELD(battleId).Key("battle_id");
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(rating);
    // The opponent's name and guid have the short keys "name" and "guid" here, whereas RemoteMatch
    // spells out whose they are.
    TSR_FIELD(playerName).Key("name");
    TSR_FIELD(playerGuid).Key("guid");
    TSR_FIELD(enemyCharData).Key("enemy_data");
    TSR_FIELD(isRetaliation).Key("is_retaliation");
    TSR_FIELD(opponentAllianceName).Key("opponent_alliance_name");
    TSR_FIELD(opponentAllianceGuid).Key("opponent_alliance_guid");
    // The role is an enum, so it needs a converter; without word lists, no table of differing wire
    // names is kept here.
    TSR_FIELD(opponentAllianceRole).Key("opponent_alliance_role").With(EnumConverter());
}

TSR_TYPE(RemoteMatch) {
    TSR_FIELD(battleId).Key("battle_id");
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(leaderboardName).Key("leaderboard_name");
    TSR_FIELD(leaderboardType).Key("leaderboard_type");
    TSR_FIELD(attackerName).Key("attacker_name");
    TSR_FIELD(attackerGuid).Key("attacker_guid");
    TSR_FIELD(attackerWon).Key("attacker_won");
    TSR_FIELD(shielded).Key("is_shielded");
    TSR_FIELD(attackerLosses).Key("attacker_losses");
    TSR_FIELD(attackerRating).Key("attacker_rating");
    TSR_FIELD(attackerRatingDelta).Key("attacker_rating_delta");
    TSR_FIELD(defenderRating).Key("defender_rating");
    TSR_FIELD(defenderRatingDelta).Key("defender_rating_delta");
    TSR_FIELD(attackerAllianceName).Key("attacker_alliance_name");
    TSR_FIELD(attackerAllianceGuid).Key("attacker_alliance_guid");
    TSR_FIELD(attackerAllianceRole).Key("attacker_alliance_role").With(EnumConverter());
}

TSR_TYPE(PVPBattleListResult) {
    TSR_FIELD(battles);
    TSR_FIELD(closedLeaderboardGuid).Key("closed_leaderboard_guid");
}

TSR_TYPE(MatchSummary) {
    // The key is "leaderboard" in this reply, not "leaderboard_guid" as in the other records.
    TSR_FIELD(leaderboardGuid).Key("leaderboard");
    TSR_FIELD(attackerRating).Key("attacker_rating");
    TSR_FIELD(parentEventAttackerRating).Key("parent_evt_attacker_rating");
    TSR_FIELD(defenderRating).Key("defender_rating");
    // The deltas are signed because a rating can fall, while the ratings and win counts beside
    // them are unsigned.
    TSR_FIELD(attackerRatingDelta).Key("attacker_rating_delta");
    TSR_FIELD(defenderRatingDelta).Key("defender_rating_delta");
    TSR_FIELD(attackerWins).Key("attacker_wins");
    TSR_FIELD(defenderWins).Key("defender_wins");
    TSR_FIELD(parentEventAttackerWins).Key("parent_evt_attacker_wins");
    TSR_FIELD(attackerWon).Key("attacker_won");
    // The header only forward-declares PlayerReward. Its full definition is included above for
    // this description, which has to deal with the pointed-to rewards.
    TSR_FIELD(playerRewards).Key("rewards");
}

TSR_TYPE(ShieldOnCooldownResult) {
    TSR_FIELD(onCooldown).Key("on_cooldown");
}

}  // namespace tsr
