#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alliance/alliance_role.h"

namespace tsr {

class CharacterProgressData;
class SupportProgressData;

// A battle against another player's team, saved with the mission that carries it.
class PVPBattle {
public:
    void SetAsComplete(bool won, int losses, bool retreated, bool heroic, int teamHealthBefore, int teamHealthAfter,
                       const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                       const std::vector<std::shared_ptr<SupportProgressData>>& supports);

    std::string battleID;
    std::string leaderboardGuid;
    std::string opponentName;
    std::string opponentGuid;
    int rating = 0;  // The opponent's.
    int playerPreCompleteRating = 0;
    bool retaliation = false;  // The opponent attacked first.
    bool complete = false;
    std::vector<std::shared_ptr<CharacterProgressData>> enemyCharData;
    std::vector<std::shared_ptr<SupportProgressData>> enemySupportData;  // One for each character; may be null.
    std::string opponentAllianceName;
    std::string opponentAllianceGuid;
    AllianceRole opponentAllianceRole = AllianceRole::Applicant;
    std::string chapter;
    std::string chapterListIdentifier;
};

}  // namespace tsr
