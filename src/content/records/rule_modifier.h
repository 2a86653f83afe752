#pragma once

#include <string>
#include <vector>

namespace tsr {

class GameModeGameBoard;
class HazardCharacter;
class Mission;
enum class TileType;

// A change to the rules of a puzzle-mode mission. A hazard's ability carries it out. Its texts read that ability, and
// are written with the battle's board.
class RuleModifier {
public:
    void CopyFrom(const RuleModifier& other) { *this = other; }
    const std::string& GetHazardBehaviorContainerID() const { return behaviorContainerID; }
    const std::vector<TileType>& GetRestrictedTiles() const { return restrictedTiles; }
    std::string GetLocalizedDescription(const Mission* mission, int abilityCoverLevel) const;
    std::string GetLocalizedBoardDescription(HazardCharacter* hazard, GameModeGameBoard* board) const;

    std::string behaviorContainerID;  // The hazard's definition.
    std::string descriptionToken;
    std::string descriptionBoardToken;
    std::vector<TileType> restrictedTiles;
};

}  // namespace tsr
