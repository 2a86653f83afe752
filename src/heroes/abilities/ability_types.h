#pragma once

namespace tsr {

// How an ability fires.
enum class ActivationType { Activated, OnGameBoardEvent, DynamicCostActivated };

// How an ability charges.
enum class AbilityChargeType { TilesMatched, TilesThreshold, TilesOnBoard, Turn };

// How the conditions of a triggering event combine. RequireNone asks none of them.
enum class ConditionRequirementType { RequireAll, RequireOne, RequireNone };

// The inputs that an ability gathers before it fires, in the order in which it does so.
enum class TileListInputType { None, Select, Bomb, RandomEven, Random };
enum class CharacterChoiceInputType { None, AllyCharacter, EnemyCharacter, AnyCharacter };
enum class EffectSetChoiceInputType { None, EffectSetChoice };
enum class PatternInputType { None, Pattern };
enum class ToggleInputType { None, Ruckus };

}  // namespace tsr
