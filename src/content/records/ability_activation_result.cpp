/*
 * Lists the outcomes of an ability attempt for the reflection layer, which works with them by
 * name. The list follows the header's order, so an outcome added there needs its entry here as
 * well.
 */
#include "content/records/ability_activation_result.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(AbilityActivationResult, None, Success, InvalidAbility, CantActivate, ConditionsNotMet, NeedsInput, NoEffect,
         NotEnoughAP, NoAPChangeForAllyTeam, NoAPChangeForEnemyTeam, NoAPChangeForEitherTeam, NotEnoughValidTiles,
         NotEnoughValidCharacters, NotEnoughValidEffectsSets, NotEnoughValidPatternInputChoices,
         NotEnoughValidAbilities, NotEnoughValidTargets, CannotDamage, CannotHeal, StatusChangeNotAllowed,
         StatusChangeNoValidTargets, StatusChangeImmuneCharacter, AbilityEffectPrevented);

}  // namespace tsr
