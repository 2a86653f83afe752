#pragma once

#include <string>
#include <vector>

#include "alliance/alliance_role.h"
#include "content/records/server_character_data.h"
#include "engine/time/date_time.h"

namespace tsr {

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

// A shield that the player has bought.
struct PVPShield {
    DateTime ExpiresAt() const { return expiresAt.ToUniversalTime(); }
    DateTime CanceledAt() const { return canceledAt.ToUniversalTime(); }
    DateTime CooldownUntil() const { return cooldownUntil.ToUniversalTime(); }

    std::string offerGuid;
    std::string leaderboardGuid;
    DateTime expiresAt;
    DateTime canceledAt;  // Zero unless it was broken.
    DateTime cooldownUntil;
};

}  // namespace tsr
