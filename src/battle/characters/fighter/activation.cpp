/*
 * Decides whether a fighter may use its abilities and fires them, either on request for action
 * points or in answer to a board event. Both routes meet in ActivateAbilityIgnoringAP, which
 * checks status and game end, lets the ability act and tells the board. For events, each slot's
 * comparator first decides whether and how often the ability reacts. A list of firings still in
 * progress, shared by the event methods, stops an ability from setting itself off again through
 * the same type of event. Each firing must therefore be entered before the ability acts and
 * removed once the board has handled the result.
 */
#include <algorithm>
#include "battle/abilities/ability.h"
#include "battle/abilities/ability_effect_set.h"
#include "battle/abilities/activation_records.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "battle/characters/character.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"

namespace tsr {

namespace {

using Code = AbilityActivationResult;

// The ability may be null here, since the event loops build this before they test for a
// comparator.
ComparatorOwnerInfo OwnerInfo(const Character& owner, Ability* ability) {
    return {owner.GetTeamIndex(),
            owner.GetCharIndex(),
            owner.GetAbsoluteIndex(),
            owner.IsTeamUpCharacter(),
            owner.IsHazardCharacter(),
            owner.IsSupportCharacter(),
            ability};
}

// Passes a missing ability on as a missing comparator, so a comparator that is not null also
// proves that the ability exists.
const GameBoardEventComparator* ComparatorFor(const Ability* ability, GameBoardEventType type) {
    return ability ? ability->GetGameBoardEventComparator(type) : nullptr;
}

}  // namespace

// The status normally has to let some ability fire, and a downed character fails that test. An
// event gets past it if one of the character's comparators for its type lists the current status
// as ignored. That opens the gate for the whole character, not for one slot. Nothing passes once
// the game has ended or is about to end.
bool Character::CanActivateAbilities(GameModeGameBoard* board, const GameBoardEvent* event) const {
    const auto firesRegardless = [this](const GameBoardEventComparator* comparator) {
        return ListExtension::Contains(comparator->ignoreStatuses, status);
    };
    if (!CanActivateAbilitiesThroughStatus() &&
        !(event && std::ranges::any_of(GetEventComparators(event->type), firesRegardless))) {
        return false;
    }
    return !Deref(board).gameEnded && !board->WillGameEnd();
}

// A listed status is enough by itself; the other checks run just when the status is not in the
// list.
bool Character::CanActivateAbilities(std::span<const StatusType> allowedStatuses) const {
    return std::ranges::find(allowedStatuses, status) != allowedStatuses.end() || CanActivateAbilities();
}

// One available ability that tolerates the status is enough, so a true result does not say which
// slot may fire; IsAbilityFireableThroughStatus answers that.
bool Character::CanActivateAbilitiesThroughStatus() const {
    return !IsDowned() && HasFireWhileStatusedAbility(status);
}

// The first test is about the character as a whole, so the slot's own tolerance of the status is
// still checked at the end.
bool Character::CanActivateAbility(int slot) const {
    return CanActivateAbilities() && IsAbilityCharged(slot) && IsAbilityFireableThroughStatus(slot);
}

bool Character::CanActivateAbilityFollowUps(std::span<const StatusType> allowedStatuses) const {
    return CanActivateAbilities(allowedStatuses);
}

// Charge equal to the cost is enough: 6 points pay for a cost of 6. An unavailable ability counts
// as not charged.
bool Character::IsAbilityCharged(int slot) const {
    const Ability* ability = AvailableAbility(slot);
    return ability && GetActionPointCharge(ability->GetColorType()) >= ability->GetChargeCost();
}

bool Character::IsAbilityFireableThroughStatus(int slot) const {
    const Ability* ability = AvailableAbility(slot);
    return ability && ability->AllowsFiringWhileStatused(status);
}

// Holds at most one comparator per slot, in slot order, taken from the available ability of the
// chosen set.
std::vector<const GameBoardEventComparator*> Character::GetEventComparators(GameBoardEventType type) const {
    std::vector<const GameBoardEventComparator*> comparators;
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        if (const GameBoardEventComparator* comparator = ComparatorFor(AvailableAbility(slot), type)) {
            comparators.push_back(comparator);
        }
    }
    return comparators;
}

// Checks the points, fires, and pays last, so an activation that fails costs nothing. With 10
// points and a cost of 9 the ability fires and 9 are taken; with 8 it is not tried at all.
ActivationResult Character::ActivateAbility(int slot, const PlayerInputData* input, GameModeGameBoard* board,
                                            const GameBoardEventPtr& event) {
    if (!AvailableAbility(slot)) {
        return Code::InvalidAbility;
    }
    // Firing may change the slot's set or its cost, so the price is taken first.
    const ColorType color = GetAbilityColor(slot);
    const int cost = GetAbilityCost(slot);
    if (GetActionPointCharge(color) < cost) {
        return Code::NotEnoughAP;
    }
    ActivationResult result = ActivateAbilityIgnoringAP(slot, input, board, event);
    if (result.code == Code::Success) {
        AdjustTeamActionPointsCharge(board, Group(), APChangeContext::ActivateAbility, color, 0, -cost);
    }
    return result;
}

// Neither checks nor takes action points, which is how event abilities fire for free. The board is
// told of a success before this returns, and so before ActivateAbility takes the payment.
ActivationResult Character::ActivateAbilityIgnoringAP(int slot, const PlayerInputData* input, GameModeGameBoard* board,
                                                      const GameBoardEventPtr& event) {
    Ability* ability = AvailableAbility(slot);
    if (!ability) {
        return Code::InvalidAbility;
    }
    if (!CanActivateAbilities(board, event.get())) {
        return Code::CantActivate;
    }
    ActivationResult result = ability->TryActivate(input, board, event);
    if (result.code == Code::Success) {
        board->NotifyAbilityActivated(this, slot);
    }
    return result;
}

bool Character::ActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                       bool skipBoardResolve) {
    // Most events concern nobody, so the cheap test comes first.
    if (!HasEventComparators(Deref(event).type) || !CanActivateAbilities(board, event.get())) {
        return false;
    }
    bool hasFired = false;
    // The ability is looked up afresh for each slot, because a firing in an earlier slot can
    // change sets and availability.
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        Ability* ability = AvailableAbility(slot);
        const GameBoardEventComparator* comparator = ComparatorFor(ability, event->type);
        const ComparatorOwnerInfo owner = OwnerInfo(*this, ability);
        int matches = 0;
        int triggers = 0;
        if (!comparator || !ability->HasOwner() || !comparator->Matches(board, event, matches, triggers, owner)) {
            continue;
        }
        // The event object is shared, so the number is set just before this slot's firings and
        // replaced by the next slot that matches.
        event->numMatches = matches;
        // Chance is rolled separately for each trigger: three triggers mean three rolls and
        // between zero and three attempts to fire.
        for (; triggers > 0; --triggers) {
            if (comparator->DoesComparatorPassRollForChance(board, owner)) {
                // The compound assignment still calls the function after an earlier success; a
                // short-circuit form would drop the remaining firings.
                hasFired |= ActivateEventAbility(slot, *ability, board, event, skipBoardResolve);
            }
        }
    }
    return hasFired;
}

// Firing can raise further events that lead back here. If such an event has the same type while
// this ability is still being resolved, the call returns false and the chain ends. The same
// ability may still answer an event of another type in between.
bool Character::ActivateEventAbility(int slot, Ability& ability, GameModeGameBoard* board,
                                     const GameBoardEventPtr& event, bool skipBoardResolve) {
    if (HasAlreadyFiredEventAbilityInThisCallStackFromEvent(ability, Deref(event))) {
        return false;
    }
    MarkAbilityFiredByEventInCurrentResolveStack(ability, *event);
    // There is no player input for an event firing, hence the null.
    const ActivationResult result = ActivateAbilityIgnoringAP(slot, nullptr, board, event);
    ActivationResultHandling handling;
    handling.ability = slot;
    handling.abilityColor = ability.GetColorType();
    handling.characterAbsoluteIndex = absoluteIndex;
    handling.gameBoardEvent = event;
    handling.skipBoardResolve = skipBoardResolve;
    // The board receives the result whether or not the ability fired; an answer to another
    // ability's firing goes through its own handler.
    if (event->type == GameBoardEventType::AbilityFired) {
        Deref(board).HandleSecondaryAbilityActivation(result, handling, event);
    } else {
        Deref(board).HandleEventAbilityActivation(result, handling, event);
    }
    // Has to follow the board's handling, which may itself raise events. An early return added
    // above would leave the entry behind and keep the ability from answering this type again.
    MarkEventAbilityFullyResolvedInCurrentResolveStack(ability, *event);
    return result.code == Code::Success;
}

// A forecast that fires nothing: it rolls no chance and leaves the event's match count alone. True
// means that an ability matches, not that it will surely fire.
bool Character::WouldActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event) {
    if (!HasEventComparators(Deref(event).type) || !CanActivateAbilities(board, event.get())) {
        return false;
    }
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        Ability* ability = AvailableAbility(slot);
        const GameBoardEventComparator* comparator = ComparatorFor(ability, event->type);
        // An ability does not answer the very firing that granted it.
        const bool isNew =
            event->type == GameBoardEventType::AbilityFired && ListExtension::Contains(gainedAbilities, ability);
        int matches = 0;
        int triggers = 0;
        if (comparator && !isNew && comparator->Matches(board, event, matches, triggers, OwnerInfo(*this, ability))) {
            return true;
        }
    }
    return false;
}

// Compares the event's type and the ability's address, so two different events of one type count
// as the same.
bool Character::HasAlreadyFiredEventAbilityInThisCallStackFromEvent(const Ability& ability,
                                                                    const GameBoardEvent& event) const {
    return std::ranges::any_of(abilitiesFiredThisResolveCallStack, [&](const auto& firing) {
        return firing.first == event.type && firing.second == &ability;
    });
}

void Character::MarkAbilityFiredByEventInCurrentResolveStack(Ability& ability, const GameBoardEvent& event) {
    abilitiesFiredThisResolveCallStack.emplace_back(event.type, &ability);
}

// Removes every equal entry, of which there is at most one as long as the check above is made
// before marking.
void Character::MarkEventAbilityFullyResolvedInCurrentResolveStack(Ability& ability, const GameBoardEvent& event) {
    std::erase(abilitiesFiredThisResolveCallStack, std::pair(event.type, &ability));
}

// Lists the abilities still being resolved for this type of event, with the one that began first
// in front.
std::vector<Ability*> Character::GetAbilitiesFiredByEvent(const GameBoardEvent& event) const {
    std::vector<Ability*> firing;
    for (const auto& [type, ability] : abilitiesFiredThisResolveCallStack) {
        if (type == event.type) {
            firing.push_back(ability);
        }
    }
    return firing;
}

// Uses the slot's ability even if it is not available, and asks for neither points nor status, so
// a caller that cares about status has to ask CanActivateAbilityFollowUps first.
ActivationResult Character::ActivateFollowUpEffectSetOnAbility(GameModeGameBoard* board, std::string_view effectSetName,
                                                               Character* overrideOwner, int slot,
                                                               const GameBoardEventPtr& event) {
    Ability* ability = GetAbility(slot);
    if (!ability) {
        return Code::NoEffect;
    }
    const AbilityEffectSet effectSet(HString::Create(effectSetName), AbilityEffectSetType::None);
    // Required by the forecast call but not passed on; the caller just learns that there was no
    // effect.
    ActivationResults problems;
    if (ability->CheckIfFollowUpsWillHaveAnEffect() &&
        !ability->WillEffectSetHaveAnEffect(board, event, overrideOwner, effectSet.name, problems)) {
        return Code::NoEffect;
    }
    return ability->ActivateEffectSetWithCheck(board, effectSet, overrideOwner, event);
}

void Character::GetAbilityLocErrorMessage(GameModeGameBoard* board, std::string& title, std::string& body, int slot,
                                          const ActivationResult& result) const {
    Deref(GetAbility(slot)).GetLocErrorMessage(board, title, body, result);
}

std::string Character::DebugGetAbilityDescription(int slot) const {
    const Ability& ability = Deref(GetAbility(slot));
    return fmt::format("{}: {} ({})", baseData->GetLocalizedName(), ability.GetName(),
                       ColorTypeNameHelper::GetColorName(ability.GetColorType()));
}

// Skips the points and the game end check but still respects status. It calls the ability
// directly, so the board gets no activation notice, and it supplies a fresh event because no real
// one caused the firing.
ActivationResult Character::DebugActivateAbilityBypassCharge(int slot, const PlayerInputData* input,
                                                             GameModeGameBoard* board) {
    Ability* ability = AvailableAbility(slot);
    if (!ability) {
        return Code::InvalidAbility;
    }
    if (!CanActivateAbilitiesThroughStatus() || !IsAbilityFireableThroughStatus(slot)) {
        return Code::CantActivate;
    }
    return ability->TryActivate(input, board, std::make_shared<GameBoardEventAbilityTriggered>());
}

}  // namespace tsr
