/*
 * Lists the enumerators of the two event enums for the engine's TSR_ENUM macro. The lists repeat
 * the enums in the header by name and in the same order, so a value added, renamed or moved there
 * has to be changed here as well.
 */
#include "battle/board/events/game_board_event_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

// Null is -1, so a place in this list, counted from zero, is one more than the value: TileSwapped
// stands at 2 and its value is 1.
TSR_ENUM(GameBoardEventType, Null, None, TileSwapped, TileSwappedDelayed, TurnStarted, TurnStartedDelayed,
         TurnAboutToEnd, TurnAboutToEndDelayed, EnemyTurnStarted, EnemyTurnStartedDelayed, EnemyTurnAboutToEnd,
         EnemyTurnAboutToEndDelayed, AllCharactersLoaded, AllCharactersLoadedDelayed, BattleStarted,
         BattleStartedDelayed, FriendlyWaveStarted, FriendlyWaveStartedDelayed, EnemyWaveStarted,
         EnemyWaveStartedDelayed, ActionAllowed, ActionAllowedDelayed, EnemyActionAllowed, EnemyActionAllowedDelayed,
         Match, MatchDelayed, AbilityTriggered, AbilityTriggeredDelayed, AbilityFired, AbilityFiredDelayed,
         AboutToBeDamaged, AboutToBeDamagedDelayed, Damaged, DamagedDelayed, AboutToBeHealed, AboutToBeHealedDelayed,
         Healed, HealedDelayed, AboutToBeDowned, AboutToBeDownedDelayed, Downed, DownedDelayed, FollowUp,
         FollowUpDelayed, HealthChangedOverTime, HealthChangedOverTimeDelayed, StatusChanged, StatusChangedDelayed,
         RandomFire, RandomFireDelayed, TilesConverted, TilesConvertedDelayed, TileDrop, TileDropDelayed,
         TilesDestroyed, TilesDestroyedDelayed, CheckEndGame, CheckEndGameDelayed, Dummy, Count);
// This enum starts at zero, so place and value agree: NumTiles is 7 in both.
TSR_ENUM(GameBoardEventParamType, None, CharAbsoluteIndex, DamageAmount, DamageAmountNoMaxClamp, PendingDamageAmount,
         PreOwnerEffectsPendingDamageAmount, HealAmount, NumTiles, NumTilesPostConvert, AttackingCharAbsoluteIndex,
         MatchTargetCharAbsoluteIndex, NumTilesStrength, NumTilesStrengthPostConvert, MatchColor, AbilityColor);

}  // namespace tsr
