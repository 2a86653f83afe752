/*
 * Constructors that copy the numbers of a record into the fields of an event. Each class hands the
 * record to its base first, so the shared fields are filled from the root of the hierarchy
 * downwards and each level adds its own. The root classes also attach the record to the event,
 * which is what lets the list getters reach it.
 */
#include "battle/board/events/game_board_events.h"

#include "engine/base/checked.h"

namespace tsr {

using Type = GameBoardEventType;

// Fields are initialized in the order of their declaration, so team comes first and its Deref is
// the first use of facts. The plain arrows after it, here and in the derived classes, rely on that
// order.
GameBoardCharacterEvent::GameBoardCharacterEvent(Type type, const GameBoardEventParametersPtr& facts)
    : GameBoardEvent(type),
      team(Deref(facts).team),
      character(facts->character),
      charAbsoluteIndex(facts->charAbsoluteIndex),
      isTeamUp(facts->isTeamUp) {
    // Shares the record and does not copy it, so later changes to its lists show through the
    // getters.
    SetParams(facts);
}

GameBoardAttackEvent::GameBoardAttackEvent(Type type, const GameBoardEventParametersPtr& facts)
    : GameBoardCharacterEvent(type, facts),
      attackingTeam(facts->attackingTeam),
      attackingChar(facts->attackingChar),
      attackingIsTeamUp(facts->attackingIsTeamUp),
      attackingIsHazard(facts->attackingIsHazard) {}

GameBoardHealthEvent::GameBoardHealthEvent(Type type, const GameBoardEventParametersPtr& facts)
    : GameBoardAttackEvent(type, facts),
      isTargeted(facts->isTargeted),
      isAOE(facts->isAOE),
      percentOfMaxHealth(facts->percentOfMaxHealth),
      targetHealth(facts->targetHealth) {}

// The type given here is the immediate one, also when MakeEvent is building the delayed twin.
GameBoardEventMatch::GameBoardEventMatch(const GameBoardEventParametersPtr& facts)
    : GameBoardCharacterEvent(Type::Match, facts), color(facts->color), matchSize(facts->matchSize) {}

GameBoardEventAbilityFired::GameBoardEventAbilityFired(const GameBoardEventParametersPtr& facts)
    : GameBoardCharacterEvent(Type::AbilityFired, facts),
      color(facts->color),
      effectSet(facts->effectSet),
      enemyAbilityFire(facts->enemyAbilityFire),
      isHazard(facts->isHazard) {}

GameBoardEventAboutToBeDamaged::GameBoardEventAboutToBeDamaged(const GameBoardEventParametersPtr& facts)
    : GameBoardHealthEvent(Type::AboutToBeDamaged, facts),
      pendingDamage(facts->pendingDamageAmount),
      preOwnerEffectsPendingDamage(facts->preOwnerEffectsPendingDamageAmount) {}

GameBoardEventDamaged::GameBoardEventDamaged(const GameBoardEventParametersPtr& facts)
    : GameBoardHealthEvent(Type::Damaged, facts), damage(facts->damageAmount) {}

GameBoardEventAboutToBeHealed::GameBoardEventAboutToBeHealed(const GameBoardEventParametersPtr& facts)
    : GameBoardHealthEvent(Type::AboutToBeHealed, facts), pendingHeal(facts->pendingHealAmount) {}

GameBoardEventHealed::GameBoardEventHealed(const GameBoardEventParametersPtr& facts)
    : GameBoardHealthEvent(Type::Healed, facts), heal(facts->healAmount) {}

GameBoardEventStatusChanged::GameBoardEventStatusChanged(const GameBoardEventParametersPtr& facts)
    : GameBoardAttackEvent(Type::StatusChanged, facts),
      previousStatus(facts->previousStatus),
      newStatus(facts->newStatus) {}

// Starts from GameBoardEvent and not from the character event, so it needs its own Deref and its
// own SetParams.
GameBoardTilesEvent::GameBoardTilesEvent(Type type, const GameBoardEventParametersPtr& facts)
    : GameBoardEvent(type), charAbsoluteIndex(Deref(facts).charAbsoluteIndex) {
    SetParams(facts);
}

// Copies the locations, so tiles stays as it was even if the record's list changes later.
GameBoardEventTileDrop::GameBoardEventTileDrop(const GameBoardEventParametersPtr& facts)
    : GameBoardEvent(Type::TileDrop), tiles(Deref(facts).tileLocs), blocksTileModifyUI(facts->blocksTileModifyUI) {
    SetParams(facts);
}

}  // namespace tsr
