/*
 * Holds one battle report as plain data with no logic of its own; until it is filled, texts are
 * empty, numbers are 0 and the opponent's role is Applicant.
 */
#pragma once

#include <string>

#include "content/records/alliance_role.h"

namespace tsr {

// A report of another player's attack on this one.
struct PVPRemoteBattleResult {
    std::string battleID;
    std::string opponentName;
    std::string leaderboardGuid;
    std::string leaderboardName;
    std::string leaderboardType;
    std::string opponentGuid;
    int opponentRating = 0;
    int opponentLosses = 0;
    // Told from the attacker's side: true means that this player's defence lost.
    bool opponentWon = false;
    int playerRatingChange = 0;
    bool shielded = false;
    std::string opponentAllianceName;
    std::string opponentAllianceGuid;
    AllianceRole opponentAllianceRole = AllianceRole::Applicant;
};

}  // namespace tsr
