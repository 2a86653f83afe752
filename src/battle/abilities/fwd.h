#pragma once

#include <vector>

#include "battle/board/fwd.h"
#include "core/values/ref_pointer.h"

// The names that the abilities' headers only point to.
namespace tsr {

class AbilityBaseData;
class AbilityCondition;
class AbilityConditionCostModifier;
class AbilityEffect;
class AbilityEffectInputCharacter;
class AbilityEffectInputTileList;
class AbilityEffectInputUtilityOneForEvery;
class AbilityUtilityCharacterFilter;
class AbilityUtilityTileTypeFilter;
class FxFactory;
class GameBoardEventComparator;
class PlayerInputData;
struct AbilityEffectSet;
struct ActivationContext;
struct ActivationResult;
struct BombTileModData;
struct SpecialTileModData;
struct StatusTileModData;
struct TargetTileModData;
struct TrapTileModData;
enum class GameBoardEventType;
enum class HealthTargetContext;
enum class StatusType;
enum class StoredVariableType;
enum class TileSubType;
enum class UIInteractionPhase;

using AbilityConditionList = std::vector<RefPointer<AbilityCondition>>;
using AbilityEffectList = std::vector<RefPointer<AbilityEffect>>;
// The problems that a dry run has met, in the order found.
using ActivationResults = std::vector<ActivationResult>;

}  // namespace tsr
