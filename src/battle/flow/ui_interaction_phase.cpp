/*
 * Lists the enumerators of UIInteractionPhase for the reflection macro.
 */
#include "battle/flow/ui_interaction_phase.h"

#include "engine/reflect/enum.h"

namespace tsr {

// Names stand in the order of the enum's declaration. Values run one behind the places counted
// from zero, since Null is -1: None is at place 1 and has value 0.
TSR_ENUM(UIInteractionPhase, Null, None, PreTeamSwap, TeamSwap, PostTeamSwap, PreAbilityUse, AbilityUse, PostAbilityUse,
         SecondaryAbilityUse, PostSecondaryAbilityUse, AbilityTileModify, PostAbilityTileModify, TileSwap, PostTileSwap,
         PreCharacterSwapAlly, CharacterSwapAlly, PostCharacterSwapAlly, PreCharacterSwapEnemy, CharacterSwapEnemy,
         PostCharacterSwapEnemy, TileModify, PostTileModify, TeamUpdateAlly, TeamUpdateEnemy, CharacterUpdate,
         PostCharacterUpdate, Shapeshifting, AttackEffectByAlly, PostAttackEffectByAlly, TileSettle, PostTileSettle,
         DownedNotification, WaveBeginNotification, WaveCompleteNotification, PreEndOfBattle, EndOfBattle);

}  // namespace tsr
