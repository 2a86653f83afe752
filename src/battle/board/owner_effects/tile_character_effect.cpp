/*
 * Reads an owner effect's numbers and characters through its ability when the effect is made, then
 * answers the rules that consult it. A value or character list with a "not stored" source in the
 * definition is worked out again at each call; otherwise the copy from construction serves. The
 * blocking checks first ask whether the event and the character concern the effect, and only then
 * look at colors or effect types. Spending a use lowers the count, runs the effect sets for it
 * and, once the count is below 1, undoes level changes, runs the expiry sets and asks the board to
 * clear the tile.
 */
#include "battle/board/owner_effects/tile_character_effect.h"

#include <algorithm>
#include <cstdlib>

#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"

namespace tsr {

namespace {

// An empty list gives false, although all_of alone would call it true. An index without a
// character also gives false.
bool AllHaveStatus(GameModeGameBoard* board, const std::vector<int>& indices, StatusType status) {
    return board && !indices.empty() && std::ranges::all_of(indices, [&](int index) {
               const Character* character = board->GetAbsoluteCharacter(index);
               return character && character->GetStatus() == status;
           });
}

// Templates go first, and of several under one name only the front one counts. Without a template,
// an ordinary effect of that name serves as the pattern.
const AbilityEffect* FindTemplateEffect(const AbilityBaseData& definition, HString name) {
    const auto& templates = definition.GetTemplateEffectsTable()[name];
    return templates.empty() ? definition.GetEffectByName(name) : templates.front().GetValue();
}

}  // namespace

// The reads in the body go through the members data and ability, so both must be set in the
// initializer list. Without an ability the numbers stay 0 and the character lists empty.
TileCharacterEffect::TileCharacterEffect(GameModeGameBoard* board, Ability* ability,
                                         const TileCharacterEffectData* data, TileLocation location)
    : data(&Deref(data)), tileLocation(location), ability(ability) {
    iEffectValue = GetIntValueNotStored(board, data->valueName);
    fEffectValue = GetFloatValueNotStored(board, data->valueName);
    minTurnsValueName = GetIntValue(board, data->minTurnsValueName);
    // Without this read the count stays 0, which does not make the effect expired, as IsExpired
    // asks IsExpirable first.
    if (IsExpirable()) {
        useCount = GetIntValue(board, data->useCount);
    }
    // Thresholds are kept as magnitudes: a value of -3 is stored as 3.
    baseThreshold = std::abs(GetIntValue(board, data->baseThreshold));
    cumulativeThreshold = std::abs(GetIntValue(board, data->cumulativeThreshold));
    UpdateCausedAndAffectedChars(board);
    for (const ColorType color : ColorTypeC::kAPColors) {
        const HString name = data->abilityLevelDeltaTable[color];
        // A color gets an entry only if the definition names a value for it and the ability can
        // supply it. Other colors stay out of the map, and GetAbilityLevelDeltaValue reads them as
        // 0.
        if (int delta = 0; ability && !name.IsEmpty() && ability->GetNamedValueAsInt(board, name, delta)) {
            abilityLevelDeltaValues[color] = delta;
        }
    }
}

Character* TileCharacterEffect::GetOwner() const {
    return ability ? ability->GetOwner() : nullptr;
}

// An owner whose status blocks abilities in general still passes if this ability's own slot can
// fire through the status. A non-null owner implies a non-null ability, so the slot can be read
// without another check.
bool TileCharacterEffect::CanOwnerActivateAbilities() const {
    const Character* owner = GetOwner();
    return owner && (owner->CanActivateAbilitiesThroughStatus() ||
                     owner->IsAbilityFireableThroughStatus(ability->GetOwnerAbilitySlotIndex()));
}

bool TileCharacterEffect::CanOwnerAbilitiesHaveAnEffect() const {
    const Character* owner = GetOwner();
    return owner && owner->CanAbilitiesHaveAnEffect();
}

// The conditions see a fresh AbilityTriggered event, not the one that led to the call. Unlike the
// value getters, this needs an ability.
bool TileCharacterEffect::EvaluateConditions(GameModeGameBoard* board) const {
    const GameBoardEventPtr event = std::make_shared<GameBoardEventAbilityTriggered>();
    const auto requirement =
        data->requireOneCondition ? ConditionRequirementType::RequireOne : ConditionRequirementType::RequireAll;
    return Deref(ability).EvaluateConditionList(data->tileEffectConditions, board, event, requirement);
}

// If valueName gave 5 at construction, 5 is returned even after the ability's value becomes 7.
// With valueNameNotStored set, the same call reads the ability again and returns 7.
int TileCharacterEffect::GetIntValue(GameModeGameBoard* board) const {
    return data->valueNameNotStored.IsEmpty() ? iEffectValue : GetIntValueNotStored(board, data->valueNameNotStored);
}

float TileCharacterEffect::GetFloatValue(GameModeGameBoard* board) const {
    return data->valueNameNotStored.IsEmpty() ? fEffectValue : GetFloatValueNotStored(board, data->valueNameNotStored);
}

// Does not look at the definition's value kind, so turns, uses and thresholds can be read for an
// effect whose own value is a float.
int TileCharacterEffect::GetIntValue(GameModeGameBoard* board, HString name) const {
    int value = 0;
    return board && ability && !name.IsEmpty() && ability->GetNamedValueAsInt(board, name, value) ? value : 0;
}

int TileCharacterEffect::GetIntValueNotStored(GameModeGameBoard* board, HString name) const {
    return data->isIntValue ? GetIntValue(board, name) : 0;
}

float TileCharacterEffect::GetFloatValueNotStored(GameModeGameBoard* board, HString name) const {
    float value = 0;
    return data->isFloatValue && board && ability && !name.IsEmpty() &&
                   ability->GetNamedValueAsFloat(board, name, value)
               ? value
               : 0;
}

// Multiplies in place: a value of 2.5 with a count of 3 becomes 7.5, and a count of 0 makes it 0.
// Without a count in the definition the value is left alone.
void TileCharacterEffect::ScaleValueByOneForEvery(Ability* countingAbility, Character* owner, GameModeGameBoard* board,
                                                  const GameBoardEventPtr& event, float& value) const {
    if (data->HasCountOneForEvery()) {
        value *= data->GetCountOneForEvery(countingAbility, owner, board, event);
    }
}

int TileCharacterEffect::GetAbilityLevelDeltaValue(ColorType color) const {
    const int* delta = abilityLevelDeltaValues.Find(color);
    return delta ? *delta : 0;
}

// The stored list is not consulted once the definition has a "not stored" input, even if that
// input finds nobody.
std::vector<int> TileCharacterEffect::GetCausedByChars(GameModeGameBoard* board) const {
    return IsCausedByCharsNotStoredValid() ? GetCausedByCharsNotStored(board) : causedByCharsAbsoluteIndices;
}

std::vector<int> TileCharacterEffect::GetAffectedChars(GameModeGameBoard* board) const {
    return IsAffectedCharsNotStoredValid() ? GetAffectedCharsNotStored(board) : affectedCharsAbsoluteIndices;
}

std::vector<int> TileCharacterEffect::GetCausedByCharsNotStored(GameModeGameBoard* board) const {
    return Resolve(board, data->GetCausedByCharsNotStored());
}

std::vector<int> TileCharacterEffect::GetAffectedCharsNotStored(GameModeGameBoard* board) const {
    return Resolve(board, data->GetAffectedCharsNotStored());
}

// Replaces both stored lists as a whole. They hold the characters found at the last call, so a
// later change in who qualifies shows only after another call.
void TileCharacterEffect::UpdateCausedAndAffectedChars(GameModeGameBoard* board) {
    causedByCharsAbsoluteIndices = Resolve(board, data->GetCausedByChars());
    affectedCharsAbsoluteIndices = Resolve(board, data->GetAffectedChars());
}

std::vector<int> TileCharacterEffect::Resolve(GameModeGameBoard* board, AbilityEffectInputCharacter* input) const {
    return board && ability ? TileCharacterEffectData::FindChars(board, input, ability, GetOwner())
                            : std::vector<int>();
}

bool TileCharacterEffect::DoAffectedCharsHaveStatus(GameModeGameBoard* board, StatusType status) const {
    return AllHaveStatus(board, affectedCharsAbsoluteIndices, status);
}

bool TileCharacterEffect::DoCausedByCharsHaveStatus(GameModeGameBoard* board, StatusType status) const {
    return AllHaveStatus(board, causedByCharsAbsoluteIndices, status);
}

// Only a change of ability level can outlast its characters, and one affected character with a
// revive-unlocking ability is enough.
bool TileCharacterEffect::IsEffectStillValidWhenAffectedCharsAreDowned(GameModeGameBoard* board) const {
    return board && GetEffectType() == TileCharacterEffectType::ChangeAbilityLevel &&
           std::ranges::any_of(affectedCharsAbsoluteIndices, [&](int index) {
               const Character* character = board->GetAbsoluteCharacter(index);
               return character && character->HasReviveUnlockingAbility();
           });
}

// An empty list of event types means every event, and the event is then not read at all. A support
// character is looked up under the index of the character it supports, so a block on that
// character reaches its support too.
bool TileCharacterEffect::Concerns(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner) const {
    const auto& eventTypes = data->applicableEventTypes;
    if (!eventTypes.empty() && !ListExtension::Contains(eventTypes, Deref(event).GetEventType())) {
        return false;
    }
    const int index = Deref(owner).IsSupportCharacter() ? owner->GetSupportedCharIndex() : owner->GetAbsoluteIndex();
    return ListExtension::Contains(GetAffectedChars(board), index);
}

// An effect that does not concern the character blocks nothing, so the answer is then true.
// Otherwise the tested ability's color decides.
bool TileCharacterEffect::IsAbilityAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                   Ability* tested, Character* owner) const {
    return !Concerns(board, event, owner) ||
           !ListExtension::Contains(data->abilityPreventionColors, Deref(tested).GetColorType());
}

// With only a type to go on, a template cannot be compared, so only preventions without a template
// name can block here.
bool TileCharacterEffect::IsAbilityEffectAllowedToBeUsedTypeOnly(GameModeGameBoard* board,
                                                                 const GameBoardEventPtr& event, Ability*,
                                                                 Character* owner, HString effectType) const {
    return !Concerns(board, event, owner) || !BlocksEveryEffectOf(effectType);
}

bool TileCharacterEffect::BlocksEveryEffectOf(HString effectType) const {
    return std::ranges::any_of(data->abilityEffectPreventions, [&](const AbilityEffectPrevention& prevention) {
        return prevention.abilityEffectType == effectType && prevention.abilityEffectTemplateName.IsEmpty();
    });
}

// Applies the blanket preventions first, then those narrowed by a template. By the time
// blocksByTemplate runs, each prevention of this effect type has a template name. One whose
// template is not found blocks nothing.
bool TileCharacterEffect::IsAbilityEffectAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                         Ability* tested, Character* owner,
                                                         const AbilityEffect* effect) const {
    if (!Concerns(board, event, owner)) {
        return true;
    }
    const HString effectType = Deref(effect).GetType();
    const auto blocksByTemplate = [&](const AbilityEffectPrevention& prevention) {
        if (prevention.abilityEffectType != effectType) {
            return false;
        }
        const AbilityEffect* pattern =
            FindTemplateEffect(Deref(Deref(ability).GetBaseData()), prevention.abilityEffectTemplateName);
        // Both sides are passed with their own ability and owner: the tested ability with its
        // user, then this effect's ability with the owner of this effect.
        return pattern && effect->DoesMatchTemplate(board, event, tested, ability, owner, GetOwner(), pattern);
    };
    return !BlocksEveryEffectOf(effectType) && std::ranges::none_of(data->abilityEffectPreventions, blocksByTemplate);
}

// The count stops at -1: from 1 it goes to 0, which already counts as expired, then to -1, and
// stays there.
void TileCharacterEffect::DecrementUseCount() {
    if (IsExpirable() && useCount >= 0) {
        --useCount;
    }
}

// Needs the effect to be held by a shared_ptr already, as shared_from_this throws otherwise.
void TileCharacterEffect::DecrementUseCountAndHandleResults(GameModeGameBoard* board) {
    // The sets may take this effect off its tile.
    const OwnerEffectPtr self = shared_from_this();
    // Hands the first set to the board for later and runs the second one now, without resolving
    // the board. An empty second name does nothing.
    const auto run = [&](HString onceSettled, HString atOnce) {
        Deref(board).AddOwnerEffectActivation(self, onceSettled, GameBoardEventType::AbilityTriggered);
        TileCharacterEffectActivation{self, atOnce}.Activate(board);
    };
    DecrementUseCount();
    // Runs for every use, the last one included: a count of 1 drops to 0, the use's sets go first
    // and the expiry sets follow. An effect that cannot expire stops after this.
    run(data->decrementEffectSet, data->decrementNoBoardResolveEffectSet);
    if (!IsExpired()) {
        return;
    }
    // The level changes go before the expiry sets, so those sets meet characters whose levels have
    // been reset.
    if (GetEffectType() == TileCharacterEffectType::ChangeAbilityLevel) {
        RemoveAbilityLevelUpgrades(board);
    }
    run(data->expirationEffectSet, data->expirationNoBoardResolveEffectSet);
    // Comes last, since the steps above still need the effect's tile and stored characters.
    board->RemoveTileIfAllOwnerEffectsExpired(tileLocation, true);
}

// Walks a copy of the indices, so the loop stays valid even if a call inside it replaces the
// stored list. Indices that no longer give a character are skipped.
void TileCharacterEffect::RemoveAbilityLevelUpgrades(GameModeGameBoard* board) const {
    for (const int index : std::vector(affectedCharsAbsoluteIndices)) {
        if (Character* character = Deref(board).GetAbsoluteCharacter(index)) {
            character->ResetBoardStateAbilityLevelMod(board);
            character->UpdateUIValues(board);
            // The lost levels may have been what made an ability available.
            board->AddRetryPendingTileRemoval({.reason = PendingTileRemovalReason::UnavailableAbility,
                                               .characterAbsoluteIndex = index,
                                               .clearTile = true});
        }
    }
}

// Without an ability or a set name this does nothing, so callers can pass an unset name from the
// definition as it is.
void TileCharacterEffect::ActivateEffectSet(GameModeGameBoard* board, HString setName, const GameBoardEventPtr& event,
                                            bool boardWillResolve) const {
    if (ability && !setName.IsEmpty()) {
        ability->Activate(board, {setName, AbilityEffectSetType::None}, GetOwner(), event, boardWillResolve);
    }
}

void TileCharacterEffect::ActivateEffectSet(GameModeGameBoard* board, HString setName, bool boardWillResolve) const {
    ActivateEffectSet(board, setName, std::make_shared<GameBoardEventAbilityTriggered>(), boardWillResolve);
}

// An event type for which MakeEvent gives no event falls back to the overload that supplies a
// plain AbilityTriggered event.
void TileCharacterEffectActivation::Activate(GameModeGameBoard* board) const {
    if (!ownerEffect || effectSet.IsEmpty()) {
        return;
    }
    if (const GameBoardEventPtr event = GameBoardEvent::MakeEvent(eventType)) {
        ownerEffect->ActivateEffectSet(board, effectSet, event, resolveBoard);
    } else {
        ownerEffect->ActivateEffectSet(board, effectSet, resolveBoard);
    }
    // Modifications made by the set are resolved before the board, so the board is resolved with
    // them in place.
    if (resolveBoard) {
        Deref(board).ResolveModifications();
        board->ResolveBoard(false);
    }
}

}  // namespace tsr
