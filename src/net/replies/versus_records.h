#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/records/alliance_role.h"
#include "content/records/pvp_shield.h"
#include "content/records/server_character_data.h"
#include "engine/time/date_time.h"

namespace tsr {

class PlayerReward;

// An opponent that the server offers.
struct PVPBattleServer {
    std::string battleId;
    std::string leaderboardGuid;
    int rating = 0;  // Negative when the entry cannot be used.
    std::string playerName;
    std::string playerGuid;
    std::vector<ServerCharacterData> enemyCharData;
    bool isRetaliation = false;
    std::string opponentAllianceName;
    std::string opponentAllianceGuid;
    AllianceRole opponentAllianceRole = AllianceRole::Applicant;
};

// Another player's attack on this one.
struct RemoteMatch {
    std::string battleId;
    std::string leaderboardGuid;
    std::string leaderboardName;
    std::string leaderboardType;
    std::string attackerName;
    std::string attackerGuid;
    bool attackerWon = false;
    bool shielded = false;
    int attackerLosses = 0;
    int attackerRating = 0;
    int attackerRatingDelta = 0;
    int defenderRating = 0;
    int defenderRatingDelta = 0;
    std::string attackerAllianceName;
    std::string attackerAllianceGuid;
    AllianceRole attackerAllianceRole = AllianceRole::Applicant;
};

// The reply to asking for opponents.
struct PVPBattleListResult {
    std::vector<PVPBattleServer> battles;
    std::string closedLeaderboardGuid;
};

// An opponent as the versus missions take it.
struct PVPReceiveInfo {
    std::string battleID;
    std::string leaderboardGuid;
    std::string opponentName;
    std::string opponentGuid;
    int opponentRating = 0;
    bool retaliation = false;
    std::vector<ServerCharacterData> enemyCharData;
    std::string opponentAllianceName;
    std::string opponentAllianceGuid;
    AllianceRole opponentAllianceRole = AllianceRole::Applicant;
};

// How one battle against another player ended, to be told to the server.
struct PVPBattleResult {
    std::string battleID;
    std::string opponentGuid;
    int opponentRating = 0;
    int losses = 0;
    bool won = false;
    std::string leaderboardGuid;
    int clientTag = 0;
    bool retreat = false;
    bool heroic = false;
    int teamHealthBefore = 0;
    int teamHealthAfter = 0;
    std::vector<ServerCharacterData> teamData;
    int difficultyAdjustRating = 0;
    // The boosts equipped for the battle, each with its stack size: the server counts those that lift a won rating.
    std::vector<std::pair<std::string, int>> boosts;
};

// The server's answer to a battle's result.
struct MatchSummary {
    std::string leaderboardGuid;
    uint32_t attackerRating = 0;
    uint32_t parentEventAttackerRating = 0;
    uint32_t defenderRating = 0;
    int attackerRatingDelta = 0;
    int defenderRatingDelta = 0;
    uint32_t attackerWins = 0;
    uint32_t defenderWins = 0;
    uint32_t parentEventAttackerWins = 0;
    bool attackerWon = false;
    std::vector<std::shared_ptr<PlayerReward>> playerRewards;
};

// The reply to buying a shield.
struct ShieldOnCooldownResult {
    bool onCooldown = false;
};

}  // namespace tsr
