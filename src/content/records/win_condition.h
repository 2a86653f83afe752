#pragma once

#include <string>

#include "core/ids/hstring.h"

namespace tsr {

class GameModeGameBoard;
class HazardCharacter;
class Mission;

// What wins a puzzle-mode mission. The abilities of a hazard on the enemy's side keep track of it. Its texts read those
// abilities, and are written with the battle's board.
class WinCondition {
public:
    void CopyFrom(const WinCondition& other) { *this = other; }

    const std::string& GetHazardBehaviorContainerID() const { return behaviorContainerID.ToString(); }
    bool IsPlayerDefeatedIfEnemiesDowned() const { return playerDefeatedIfEnemiesDowned; }
    bool ShouldApplyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned() const {
        return applyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned;
    }

    std::string GetLocalizedTitle(const Mission* mission, int abilityCoverLevelScaled) const;
    std::string GetLocalizedBoardTitle(HazardCharacter* hazard, GameModeGameBoard* board) const;
    std::string GetLocalizedProgress(HazardCharacter* hazard, GameModeGameBoard* board) const;
    // The text with the numbers of the hazard's first ability: the live ones, or else those it will have in the
    // mission.
    static std::string GetLocalizedTextHelper(const std::string& token, const std::string& baseDataID,
                                              HazardCharacter* hazard, GameModeGameBoard* board, const Mission* mission,
                                              int abilityCoverLevelScaled);

    HString behaviorContainerID;  // The hazard's definition.
    HString titleToken;
    HString titleBoardToken;
    HString progressToken;
    bool playerDefeatedIfEnemiesDowned = true;
    bool applyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned = true;
};

}  // namespace tsr
