#pragma once

#include <string>
#include <vector>
#include "battle/abilities/team_char_index.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"
#include "core/ids/hstring.h"
#include "heroes/status_type.h"

namespace tsr {

// Whose comparator is being asked.
struct ComparatorOwnerInfo {
    int owningTeam = 0;
    int owningChar = 0;  // For a support, the slot of the character that it is equipped to.
    int owningCharAbsoluteIndex = 0;
    bool ownerIsTeamUp = false;
    bool ownerIsHazard = false;
    bool ownerIsSupport = false;
    Ability* ability = nullptr;
};

// Decides whether a board event sets off a passive ability, how often, and which effect set it then runs. Content
// gives the event's name as its "Type", which also picks the subclass with that event's filters.
class GameBoardEventComparator {
public:
    static constexpr std::string_view kAliasPrefix = "GameBoardEventComparator_";

    virtual ~GameBoardEventComparator() = default;
    // False, with nothing copied, for a comparator of another event.
    virtual bool PolymorphicCopyFrom(const GameBoardEventComparator& other);

    // Adds to `numMatches`, and sets `numTriggers`.
    bool Matches(GameModeGameBoard* board, const GameBoardEventPtr& event, int& numMatches, int& numTriggers,
                 const ComparatorOwnerInfo& ownerInfo) const;
    bool DoesComparatorPassRollForChance(GameModeGameBoard* board, const ComparatorOwnerInfo& ownerInfo) const;
    // May pick at random.
    HString CalculateEffectSetName() const;
    static bool IsAbilityOwnerEquippedToEventCharacter(const ComparatorOwnerInfo& ownerInfo,
                                                       const TeamCharIndex& targetInfo);

    GameBoardEventType GetType() const { return type; }
    bool UseRandomEffectSet() const { return useRandomEffectSet; }
    const std::vector<StatusType>& GetIgnoreStatuses() const { return ignoreStatuses; }
    const std::string& originalEffectSet() const { return effectSet.ToString(); }
    // The event's name, with or without the prefix.
    void SetTypeName(const std::string& name);

    GameBoardEventType type = GameBoardEventType::None;
    HString effectSet;
    bool useRandomEffectSet = false;
    std::vector<HString> randomEffectSets;
    std::vector<StatusType> ignoreStatuses;  // It fires even under these.
    HString chanceNamedValue;                // From 0 to 1. Without one it always fires.

protected:
    struct Query;

    virtual bool InternalMatches(const Query&) const { return true; }
};

}  // namespace tsr
