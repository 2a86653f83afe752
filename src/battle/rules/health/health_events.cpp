/*
 * Finds whom a health change concerns and turns the change into the facts, or the unheard event,
 * that the rest of the battle reacts to. FindTarget is the common step: the description, the check
 * for it and the test for the opposing front all go through it, so a change whose target is gone
 * yields neither facts nor an event. The last function hands a change to the battle's owner
 * effects and spends those that took part.
 */
#include "battle/rules/health/health_events.h"

#include "battle/board/events/game_board_event.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/block_pool.h"

namespace tsr {

Character* FindTarget(const GameModeGameBoard& battle, const HealthChange& change) {
    return change.IsTargetCharacterValid() ? battle.GetAbsoluteCharacter(change.targetCharAbsoluteIndex) : nullptr;
}

bool IsHealthChangeDescribable(const GameModeGameBoard& battle, const HealthChange& change) {
    return change.IsSourceCharacterValid() && battle.GetAbsoluteCharacter(change.sourceCharAbsoluteIndex) &&
           FindTarget(battle, change);
}

void RaiseUnheardHealthEvent(GameModeGameBoard& battle, GameBoardEventType type, const HealthChange& change) {
    if (IsHealthChangeDescribable(battle, change)) {
        battle.ActivateEventAbilities(type, nullptr, -1, -1, false);
    }
}

GameBoardEventParametersPtr DescribeHealthChange(const GameModeGameBoard& battle, const HealthChange& change) {
    const Character* source = battle.GetAbsoluteCharacter(change.sourceCharAbsoluteIndex);
    const Character* target = FindTarget(battle, change);
    if (!change.IsSourceCharacterValid() || !source || !target) {
        return nullptr;
    }
    auto facts = GameBoardEventParameters::Make();
    // The unprefixed facts tell of the one whose health changes, the attacking ones of the source.
    facts->team = target->GetTeamIndex();
    facts->character = target->GetCharIndex();
    facts->charAbsoluteIndex = target->GetAbsoluteIndex();
    facts->isTeamUp = target->IsTeamUpCharacter();
    facts->attackingTeam = source->GetTeamIndex();
    facts->attackingChar = source->GetCharIndex();
    facts->attackingIsTeamUp = source->IsTeamUpCharacter();
    facts->attackingIsHazard = source->IsHazardCharacter();
    facts->healthChangeContexts = change.changeContexts;
    return facts;
}

bool IsAimedAtOpposingFront(const GameModeGameBoard& battle, const HealthChange& change) {
    const Character* target = FindTarget(battle, change);
    const int opponents = battle.GetTargetTeamIndex();
    return target && !change.IsAOEChange() && target->GetTeamIndex() == opponents &&
           target->GetCharIndex() == battle.GetActiveCharIndex(opponents);
}

float ShareOfMaxHealth(const HealthChange& change, const Character& target) {
    // Both numbers become floats first, since whole numbers would turn 250 of 1000 into 0 instead
    // of 0.25.
    return static_cast<float>(change.GetFinalChangeAmount()) / static_cast<float>(target.GetHealthMax());
}

void ApplyAndSpendOwnerEffects(GameModeGameBoard& battle, HealthChange& change, const GameBoardEventPtr& event,
                               const GameBoardTileModificationGroup* group) {
    // The list comes back with the effects that took part, so one that was in play but did not
    // apply keeps its use. When an effect removes the change entirely, it is the only one spent.
    if (OwnerEffectList used; battle.ModifyHealthChangeByOwnerEffects(event, change, used, group)) {
        battle.DecrementOwnerEffects(used);
    }
}

}  // namespace tsr
