/*
 * Fills in, merges and evaluates a record of one change to a character's health. Source and target
 * are kept as indices and flags, not pointers, so the ability behind the change is looked up again
 * when one of its effect sets is run. The final amount is worked out from the stored parts and
 * limits on each request, so merging only has to combine those.
 */
#include "battle/board/health/health_change.h"

#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"

namespace tsr {

HealthChangePtr HealthChange::Clone() const {
    auto clone = std::make_shared<HealthChange>(*this);
    clone->history = history;
    return clone;
}

// Null leaves the source as it was, rather than clearing it.
void HealthChange::SetSourceCharacter(const Character* character) {
    if (character) {
        sourceTeam = character->GetTeamIndex();
        sourceIsTeamUp = character->IsTeamUpCharacter();
        sourceIsHazard = character->IsHazardCharacter();
        sourceCharAbsoluteIndex = character->GetAbsoluteIndex();
    }
}

void HealthChange::SetTargetCharacter(const Character* character) {
    if (character) {
        targetTeam = character->GetTeamIndex();
        targetIsTeamUp = character->IsTeamUpCharacter();
        targetCharAbsoluteIndex = character->GetAbsoluteIndex();
    }
}

void HealthChange::SetInitialTargetCharacter(const Character* character) {
    if (character) {
        initialTargetTeam = character->GetTeamIndex();
        initialTargetIsTeamUp = character->IsTeamUpCharacter();
        initialTargetCharAbsoluteIndex = character->GetAbsoluteIndex();
    }
}

void HealthChange::SetSourceAbility(const Ability* ability) {
    if (ability) {
        sourceAbilitySlotIndex = ability->GetOwnerAbilitySlotIndex();
        sourceAbilitySetIndex = ability->GetAbilitySetIndex();
    }
}

// Only teams 0 and 1 are swapped, so a source on team 0 becomes team 1; any other index stays. The
// target is untouched.
void HealthChange::ConvertToOpposingTeamIfSelf() {
    if (sourceTeam == targetTeam || isSelf) {
        isSelf = false;
        if (sourceTeam == 0 || sourceTeam == 1) {
            sourceTeam = 1 - sourceTeam;
        }
    }
}

// Self wins over area of effect, as a merged record can have both flags.
HealthTargetContext HealthChange::GetTargetContext() const {
    if (isSelf) {
        return HealthTargetContext::Self;
    }
    return isAOE ? HealthTargetContext::AreaOfEffect : HealthTargetContext::Single;
}

// With base 10, extra 5, reduction 20 and minimum 1, the sum of -5 is raised to 1.
int HealthChange::GetFinalChangeAmountNoMaxClamp() const {
    return std::max(baseChangeAmount + extraChangeAmount - changeReductionAmount, minChangeAmount);
}

// The maximum is applied last, so it wins over the minimum. A minHealthValue of 1 or more lowers
// the cap: with maximum 30 and minHealthValue 1, an amount of 50 gives 29.
int HealthChange::GetFinalChangeAmount() const {
    const int amount = std::min(GetFinalChangeAmountNoMaxClamp(), maxChangeAmount);
    return minHealthValue >= 1 ? std::min(amount, std::max(0, maxChangeAmount - minHealthValue)) : amount;
}

// On false nothing was changed. Sources are not compared: the merged record keeps its own.
bool HealthChange::MergeHealthChange(const HealthChange& other) {
    if (type != other.type || targetCharAbsoluteIndex != other.targetCharAbsoluteIndex ||
        history.lineage != other.history.lineage) {
        return false;
    }
    isAOE |= other.isAOE;
    isSelf |= other.isSelf;
    isRandomTarget |= other.isRandomTarget;
    isFullReduction |= other.isFullReduction;
    useTemporaryHealth |= other.useTemporaryHealth;
    baseChangeAmount += other.baseChangeAmount;
    // The narrower limits of the two hold for the summed amount.
    minChangeAmount = std::max(minChangeAmount, other.minChangeAmount);
    maxChangeAmount = std::min(maxChangeAmount, other.maxChangeAmount);
    ListExtension::AddUniqueRange(forceApplyToStatuses, other.forceApplyToStatuses);
    return true;
}

void HealthChange::SetIgnorableOwnerEffects(const std::vector<TileCharacterEffectType>& types) {
    ignorableOwnerEffects = EnumSet<TileCharacterEffectType>::Of(types);
    // A new lineage keeps this record from merging with those of the earlier one, since the merge
    // does not compare the ignorable effects.
    history.lineage = ++History::lastLineage;
}

void HealthChange::RunEffectSet(GameModeGameBoard* board, const std::string& name) const {
    if (sourceAbilitySlotIndex == -1 || name.empty()) {
        return;
    }
    // The damage may have set off something that took its source off the field.
    Character* owner = Deref(board).GetAbsoluteCharacter(sourceCharAbsoluteIndex);
    if (Ability* ability =
            owner ? owner->GetAbilityBySlotAndSet(sourceAbilitySlotIndex, sourceAbilitySetIndex) : nullptr) {
        const GameBoardEventPtr event = GameBoardEvent::MakeEvent(GameBoardEventType::None);
        ability->RunAbilityEffects(ability->GetEffectList(HString::Create(name)), board, owner, owner, event, false);
    }
}

}  // namespace tsr
