#pragma once

#include <vector>

#include "core/values/ref_pointer.h"

// The names that the records of an ability's definition only point to. Most are the battle's: its effects, conditions
// and inputs, the comparators of its board's events, and the fighter and board that its operations read.
namespace tsr {

class AbilityBaseData;
class AbilityCondition;
class AbilityConditionCostModifier;
class AbilityEffect;
class AbilityEffectInputCharacter;
class AbilityEffectInputUtilityOneForEvery;
class AbilityUtilityCharacterFilter;
class AbilityUtilityTileTypeFilter;
class Character;
class ColorInfo;
class GameBoardEventComparator;
class GameBoardTile;
class GameModeGameBoard;
struct ActivationContext;
enum class GameBoardEventType;
enum class StatusType;
enum class StoredVariableType;
enum class TileSubType;

using AbilityConditionList = std::vector<RefPointer<AbilityCondition>>;
using AbilityEffectList = std::vector<RefPointer<AbilityEffect>>;

}  // namespace tsr
