/*
 * Joins the shared definition in baseData with one ability's own state to answer for its owner,
 * levels, named values and standing bonuses. The owner is kept as an index and looked up in the
 * battle at each call; it decides the upgrade level, which the numeric reads pass on to the
 * definition. The bonus lookups scan the definition's tables in order and resolve the value names
 * found there through those same reads.
 */
#include "battle/abilities/ability.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "core/collections/lists.h"

namespace tsr {

namespace {

// Null where the ability's own stored level counts.
const Character* OwnerOfSlot(const Ability& ability) {
    const Character* owner = ability.GetOwner();
    // A slot past the owner's abilities counts as no owner: with 3 abilities, slots 0 to 2 pass
    // and slot 3 gives null.
    return owner && ability.ownerCharAbilitySlot < owner->GetNumAbilities() ? owner : nullptr;
}

}  // namespace

void Ability::SetOwner(const Character* owner, int slot) {
    SetOwner(owner);
    ownerCharAbilitySlot = slot;
}

// Leaves the slot as it was, so an ability that moves to another slot needs the overload that
// takes one. A null owner is stored as -1, which HasOwner tests for.
void Ability::SetOwner(const Character* owner) {
    SetOwner(owner ? owner->GetAbsoluteIndex() : -1);
}

void Ability::SetOwner(int absoluteIndex, int slot) {
    SetOwner(absoluteIndex);
    ownerCharAbilitySlot = slot;
}

// Null without a battle even when HasOwner is true, since an index alone finds nobody.
Character* Ability::GetOwner() const {
    return battle ? battle->GetAbsoluteCharacter(ownerCharAbsoluteIndex) : nullptr;
}

int Ability::GetUpgradeLevel() const {
    const Character* owner = OwnerOfSlot(*this);
    return owner ? owner->GetAbilityUpgradeLevelBySlot(ownerCharAbilitySlot) : upgradeLevel;
}

int Ability::GetBaseUpgradeLevel() const {
    const Character* owner = OwnerOfSlot(*this);
    return owner ? owner->GetBaseAbilityUpgradeLevelBySlot(ownerCharAbilitySlot) : upgradeLevel;
}

bool Ability::GetNamedValueAsInt(const GameModeGameBoard* board, HString name, int& value, bool castIfPossible,
                                 bool castWithRounding) const {
    return baseData->GetNamedValueAsInt(board, GetOwner(), name, xpLevel, GetUpgradeLevel(), value, castIfPossible,
                                        downLevelScale, castWithRounding);
}

bool Ability::GetNamedValueAsFloat(const GameModeGameBoard* board, HString name, float& value,
                                   bool useGetNamedValueAsIntFallback) const {
    return baseData->GetNamedValueAsFloat(board, GetOwner(), name, xpLevel, GetUpgradeLevel(), value, downLevelScale,
                                          useGetNamedValueAsIntFallback);
}

bool Ability::GetNamedValueAsString(const GameModeGameBoard* board, HString name, std::string& value) const {
    return baseData->GetNamedValueAsString(board, GetOwner(), name, value);
}

// Tells a value that is missing from one that is really 0: an empty name or a failed read gives
// nullopt.
std::optional<int> Ability::IntValue(const GameModeGameBoard* board, HString name) const {
    int value = 0;
    return !name.IsEmpty() && GetNamedValueAsInt(board, name, value) ? std::optional(value) : std::nullopt;
}

std::optional<float> Ability::FloatValue(const GameModeGameBoard* board, HString name) const {
    float value = 0;
    return !name.IsEmpty() && GetNamedValueAsFloat(board, name, value) ? std::optional(value) : std::nullopt;
}

// The first entry that contributes decides, and later ones are not added to it. Use `multiplier`
// only on true, as a failed read can leave a partial sum behind.
bool Ability::GetTileStrengthMultiplierForCharacter(GameModeGameBoard* board, int characterAbsoluteIndex,
                                                    TileSubType subType, float& multiplier) {
    multiplier = 0;
    for (const auto& entry : baseData->GetTileStrengthMultiplierByCharacterList()) {
        if (!entry.affectedChars) {
            continue;
        }
        std::vector<TeamCharIndex> teamChars;
        std::vector<int> affected;
        entry.affectedChars->GetChars(board, teamChars, affected, this, GetOwner());
        bool contributed = false;
        // A character counts once for each time it is listed: listed twice, with a matching row
        // worth 0.5, it gets 1.0.
        for (auto times = std::ranges::count(affected, characterAbsoluteIndex); times > 0; --times) {
            for (const auto& [rowSubType, valueName] : entry.GetTileStrengthMultiplierList()) {
                if (rowSubType != subType) {
                    continue;
                }
                const std::optional<float> value = FloatValue(nullptr, valueName);
                if (!value) {
                    return false;
                }
                multiplier += *value;
                contributed = true;
            }
        }
        // An entry that misses the character, or has no row for this subtype, leaves the search to
        // go on to the next.
        if (contributed) {
            return true;
        }
    }
    return false;
}

bool Ability::GetTileStrengthMultiplierForTeam(TeamType team, TileSubType subType, float& multiplier) const {
    multiplier = 0;
    for (const auto& [rowSubType, valueName] : baseData->Core().parsedTileStrengthMultipliers[team]) {
        // The first row for the subtype settles the answer, even if its value cannot be read.
        if (rowSubType == subType) {
            return GetNamedValueAsFloat(nullptr, valueName, multiplier);
        }
    }
    return false;
}

bool Ability::GetTargetDamageModifier(TeamType team, HealthTargetContext context,
                                      TargetDamageModifier& modifier) const {
    const TargetDamageModifier* entry = nullptr;
    return GetTargetDamageModifier(team, context, modifier, {}, entry);
}

// Callers can collect each matching entry in turn by adding `entry` to `handedOut` after every
// call. With A and B matching, an empty list gives A, a list of A gives B, and a list of both
// gives false. If nothing matches, `modifier` and `entry` keep what they held.
bool Ability::GetTargetDamageModifier(TeamType team, HealthTargetContext context, TargetDamageModifier& modifier,
                                      std::span<const TargetDamageModifier* const> handedOut,
                                      const TargetDamageModifier*& entry) const {
    for (const TargetDamageModifier& candidate : baseData->GetTargetDamageModifiersTable()[team]) {
        // Compared by address, so two entries with equal contents still count as two.
        if (ListExtension::Contains(candidate.includeTargetTypes, context) &&
            std::ranges::find(handedOut, &candidate) == handedOut.end()) {
            entry = &candidate;
            // A copy, because the value resolved on the next line belongs to this ability's levels
            // and must not reach the shared definition.
            modifier = candidate;
            return GetNamedValueAsInt(nullptr, modifier.modifierValueName, modifier.modifierValue);
        }
    }
    return false;
}

std::vector<GameBoardEventType> Ability::GetPassiveEventTypes() const {
    std::vector<GameBoardEventType> types;
    // Relies on the event types running from 0 up to Count without gaps; the result follows their
    // order.
    for (int value = 0; value < static_cast<int>(GameBoardEventType::Count); ++value) {
        const auto type = static_cast<GameBoardEventType>(value);
        if (!GameBoardEventTypeExtension::IsActiveType(type) && GetGameBoardEventComparator(type)) {
            types.push_back(type);
        }
    }
    return types;
}

// Covers the default list and every named set, since which set will run is known only at
// activation. Effects may be handed a null owner here when there is no battle.
void Ability::PrefetchVfx(FxFactory* factory) const {
    const auto prefetch = [&](const AbilityEffectList& effects) {
        for (const auto& effect : effects) {
            effect->PrefetchVfx(GetOwner(), factory);
        }
    };
    prefetch(baseData->GetEffectsList());
    for (const AbilityEffectList& set : baseData->GetEffectsTable().Values()) {
        prefetch(set);
    }
}

}  // namespace tsr
