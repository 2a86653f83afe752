/*
 * Registers the names of the ability enums for reflection; each list has to repeat its enum in the
 * header, value for value, so a new value must be added in both places.
 */
#include "heroes/abilities/ability_types.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(ActivationType, Activated, OnGameBoardEvent, DynamicCostActivated);
TSR_ENUM(AbilityChargeType, TilesMatched, TilesThreshold, TilesOnBoard, Turn);
TSR_ENUM(ConditionRequirementType, RequireAll, RequireOne, RequireNone);
TSR_ENUM(TileListInputType, None, Select, Bomb, RandomEven, Random);
TSR_ENUM(CharacterChoiceInputType, None, AllyCharacter, EnemyCharacter, AnyCharacter);
TSR_ENUM(EffectSetChoiceInputType, None, EffectSetChoice);
TSR_ENUM(PatternInputType, None, Pattern);
TSR_ENUM(ToggleInputType, None, Ruckus);

}  // namespace tsr
