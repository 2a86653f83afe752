#pragma once

#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"
#include "core/ids/hstring.h"

namespace tsr {

// Whose comparator is being asked.
struct ComparatorOwnerInfo {
    int owningTeam = 0;
    int owningChar = 0;
    int owningCharAbsoluteIndex = 0;
    bool ownerIsTeamUp = false;
    bool ownerIsHazard = false;
    bool ownerIsSupport = false;
    Ability* ability = nullptr;
};

// Decides whether a board event sets off a passive ability, how often, and which effect set it then runs.
class GameBoardEventComparator {
public:
    virtual ~GameBoardEventComparator() = default;

    virtual bool PolymorphicCopyFrom(const GameBoardEventComparator& other);
    bool Matches(GameModeGameBoard* board, const GameBoardEventPtr& event, int& numMatches, int& numTriggers,
                 const ComparatorOwnerInfo& ownerInfo) const;
    bool DoesComparatorPassRollForChance(GameModeGameBoard* board, const ComparatorOwnerInfo& ownerInfo) const;
    // May pick at random.
    HString CalculateEffectSetName() const;

    GameBoardEventType type = GameBoardEventType::None;
    std::vector<StatusType> ignoreStatuses;  // It fires even under these.
};

}  // namespace tsr
