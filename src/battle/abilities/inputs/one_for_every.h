#pragma once

#include <memory>
#include "battle/abilities/fwd.h"
#include "content/records/color_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// What is counted.
enum class OneForEveryType {
    None,
    ActionPoint,
    PreviousTile,
    Tile,
    MatchedTile,  // The tiles that the event carries.
    EnemyActionPoint,
    InputTile,
    TargetedTile,  // The tiles that this activation has changed.
    Character,
    CharacterRecord,  // Those who have left the battle too.
    EventMatch,
    TileColors,
    TileSubtypeStrength,
    CharacterSharedCategories,
    CharacterUniqueCategories,
    CharacterSharedVisibleCategories,
    CharacterUniqueVisibleCategories,
    CharacterWholeTeamVisibleCategories,
    Count,
};

// An amount that is counted in the battle: one for every tile, AP or character of some kind. The count is capped,
// divided, scaled, negated, offset and bounded, in that order, by those named values that the ability has.
class AbilityEffectInputUtilityOneForEvery {
public:
    int GetCount(Ability* ability, Character* owner, GameModeGameBoard* board, const GameBoardEventPtr& event) const;
    OneForEveryType GetType() const { return type; }
    void CopyFrom(const AbilityEffectInputUtilityOneForEvery& other) { *this = other; }

    OneForEveryType type = OneForEveryType::ActionPoint;
    ColorType typeColor = ColorType::None;  // Without `colorInfo`.
    std::shared_ptr<ColorInfo> colorInfo;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileFilter;
    std::shared_ptr<AbilityEffectInputTileList> tileInput;  // Without `tileFilter`.
    std::shared_ptr<AbilityUtilityCharacterFilter> charFilter;
    std::shared_ptr<AbilityUtilityCharacterFilter> targetCharFilter;  // Whose categories are examined.
    HString everyNValueName;
    bool dividingByEveryNRoundsUp = false;  // From half a step on.
    bool multiplyingByBombTicks = false;    // A tile counts as the turns left on it.
    bool negateValue = false;
    HString plusConstantValueName;
    HString minusConstantValueName;
    HString maxCountName;
    HString maxResultName;
    HString multiplierValueName;
    HString minResultName;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> maxResultOneForEvery;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> minResultOneForEvery;
    bool filterInput = false;
};

}  // namespace tsr
