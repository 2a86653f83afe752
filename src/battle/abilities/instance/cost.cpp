/*
 * Works out what an ability costs from its base cost and a modifier that depends on the board.
 * ResetBoardStateAbilityCostMod puts an ability's conditional modifiers for its targets into the
 * board's store, and UpdateBoardStateAbilityCostMod sums what that store, a counter and the active
 * owner effects mean for one ability. The sum is kept in boardStateCostMod, which GetChargeCost
 * reads without looking at the board. A modifier stored after its target was updated therefore
 * shows in the cost only from the next update. Negative modifiers are discounts and positive ones
 * surcharges.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"

namespace tsr {

namespace {

// The lower bound wins where the two cross.
int Bound(int value, int lower, int upper) {
    // For example, value 5 with lower 8 and upper 6 gives 8.
    return value < lower ? lower : std::min(value, upper);
}

// Without a valid selection the effect's plain list decides, and an empty list there means all
// colors. A valid selection is resolved from the source's team, and if it yields no colors, none
// match.
bool AffectsColor(const TileCharacterEffect& effect, ColorType color, GameModeGameBoard* board, Character& source) {
    const ColorInfo* selection = effect.GetAffectedColorInfo();
    if (!selection || !selection->IsValid()) {
        return effect.GetAffectedColors().empty() || ListExtension::Contains(effect.GetAffectedColors(), color);
    }
    std::vector<ColorType> colors;
    selection->GetColors(board, source.GetTeamIndex(), colors, &source, effect.GetAbility());
    return ListExtension::Contains(colors, color);
}

}  // namespace

// Relies on the modifier from the last update. The named value is read without a board and counts
// as 0 if absent. For an ability that is not Activated, a base cost of 9 with a boardStateCostMod
// of -12 gives -3, which is raised to 0.
int Ability::GetChargeCost() const {
    const int cost =
        baseData->chargeCost + IntValue(nullptr, baseData->costModifierNamedValue).value_or(0) + boardStateCostMod;
    const bool hasMinimum = GetActivationType() == ActivationType::Activated;
    const int minimum = hasMinimum ? GameSettingsManager::settings().GetMinimumActiveAbilityAPCost() : 0;
    return Bound(cost, minimum, ColorTypeExtension::GetAPColorCap(GetColorType()));
}

// Adds to the board's store and leaves boardStateCostMod alone. An empty condition list or color
// list means that nothing is stored, not that the modifier applies without limit; the same goes
// for a value that cannot be read.
void Ability::ResetBoardStateAbilityCostMod(GameModeGameBoard* board) {
    const AbilityConditionCostModifier* modifier = baseData->GetConditionalModifier();
    Character* owner = modifier ? GetOwner() : nullptr;
    if (!owner || !CanOwnerFireThroughStatus(*owner)) {
        return;
    }
    std::vector<TeamCharIndex> targets;
    if (std::vector<int> absoluteIndices; modifier->characters) {
        modifier->characters->GetChars(board, targets, absoluteIndices, this, owner);
    }
    if (modifier->conditions.empty() || modifier->colors.empty()) {
        return;
    }
    const std::optional<int> change = IntValue(board, modifier->modifier);
    if (change && EvaluateConditionList(modifier->conditions, board, std::make_shared<GameBoardEventAbilityTriggered>(),
                                        ConditionRequirementType::RequireAll)) {
        for (const TeamCharIndex& target : targets) {
            board->AddStoredCostMod(AbilityCostModifier{target, *change, modifier->colors});
        }
    }
}

void Ability::UpdateBoardStateAbilityCostMod(GameModeGameBoard* board) {
    // Writing 0 also clears a modifier left from an earlier update.
    if (IsPassivelyActivated()) {
        boardStateCostMod = 0;
        return;
    }
    int sum = GetBoardStateAbilityCostModByOneForEvery(board);
    sum += GetBoardStateAbilityCostModByAbilityConditions(board);
    sum += GetBoardStateAbilityCostModByOwnerEffects(board);

    // These limits bound the modifier, not the final cost. A limit that is switched on but has no
    // readable value counts as 0. A sum of -5 with a lower limit of -3 gives -3.
    const int lower = HaveMinAbilityCostMod() ? IntValue(board, baseData->GetMinAbilityCostModValueName()).value_or(0)
                                              : std::numeric_limits<int>::min();
    const int upper = HaveMaxAbilityCostMod() ? IntValue(board, baseData->GetMaxAbilityCostModValueName()).value_or(0)
                                              : std::numeric_limits<int>::max();
    boardStateCostMod = Bound(sum, lower, upper);
}

bool Ability::CanOwnerFireThroughStatus(const Character& owner) const {
    // The character's general status and its status for this ability's slot must both permit
    // firing.
    return owner.CanActivateAbilitiesThroughStatus() && owner.IsAbilityFireableThroughStatus(ownerCharAbilitySlot);
}

int Ability::GetBoardStateAbilityCostModByOneForEvery(GameModeGameBoard* board) {
    const auto* counter = baseData->GetCostReductionOneForEvery();
    Character* owner = counter ? GetOwner() : nullptr;
    // The count is negated, so a count of 3 makes a discount of 3.
    return owner ? -counter->GetCount(this, owner, board, std::make_shared<GameBoardEventAbilityTriggered>()) : 0;
}

int Ability::GetBoardStateAbilityCostModByAbilityConditions(GameModeGameBoard* board) const {
    int sum = 0;
    std::vector<AbilityCostModifier> modifiers;
    if (const Character* owner = GetOwner()) {
        // These are the entries that ResetBoardStateAbilityCostMod stored for the owner's team
        // position. Those matching this ability's color are added up without a check for
        // duplicates.
        board->FindStoredCostMods(owner->GetTeamCharIndex(), modifiers);
    }
    for (const AbilityCostModifier& modifier : modifiers) {
        if (ListExtension::Contains(modifier.GetColors(), GetColorType())) {
            sum += modifier.GetCostMod();
        }
    }
    return sum;
}

int Ability::GetBoardStateAbilityCostModByOwnerEffects(GameModeGameBoard* board) const {
    const Character* owner = GetOwner();
    if (!owner) {
        return 0;
    }
    OwnerEffectList effects;
    board->GetCurrentOwnerEffects({TileCharacterEffectType::ChangeAPCost}, effects, nullptr);

    int sum = 0;
    std::vector<std::pair<HString, bool>> counted;  // A tag counts once as a discount, and once as a surcharge.
    for (const OwnerEffectPtr& effect : effects) {
        if (!effect || effect->IsExpired() || !board->IsOwnerEffectActiveForTile(effect.get())) {
            continue;
        }
        const Ability* cause = effect->GetAbility();
        Character* source = cause && cause->IsAvailable() ? cause->GetOwner() : nullptr;
        // Team-up characters skip the status check. An effect without a tag is left out, as the
        // key below is built from the tag.
        if (!source || !(source->IsTeamUpCharacter() || CanOwnerFireThroughStatus(*source)) ||
            effect->GetTagName().IsEmpty() || !AffectsColor(*effect, GetColorType(), board, *source)) {
            continue;
        }
        // The amount is read through the ability that caused the effect, not through this one.
        // Both tests come before the tag is recorded, so an effect that misses this character
        // cannot use up the tag for one that reaches it.
        const std::optional<int> amount = cause->IntValue(board, effect->GetEffectValueName());
        if (!amount || !ListExtension::Contains(effect->GetAffectedChars(board), ownerCharAbsoluteIndex)) {
            continue;
        }
        const bool isDiscount = source->GetTeamIndex() == owner->GetTeamIndex();
        const std::pair key(effect->GetTagName(), isDiscount);
        // The first effect found with a tag counts, and later ones add to it only if they stack.
        // Two effects from the owner's team with the same tag and amounts 2 and 3 give -2 if the
        // second does not stack, and -5 if it does.
        if (effect->DoesValueStack() || !ListExtension::Contains(counted, key)) {
            counted.push_back(key);
            sum += isDiscount ? -*amount : *amount;
        }
    }
    return sum;
}

}  // namespace tsr
