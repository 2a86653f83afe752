/*
 * Converts ability levels between the stored scale and the shown one, and reads, raises, lowers
 * and repairs the levels a character has stored. Changes to a level go through
 * SetAbilitySlotUpgradeLevel, which also queues a new calculation of the player's power. Reads go
 * through GetAbilitySlotUpgradeLevel, which may answer with the ascended baseline instead of the
 * stored level. ConvertAbilityLevels and CheckAscensionLevel bring older or incomplete levels in
 * line with the steps and totals that the definition allows.
 */
#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "heroes/character_base_data.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

using ThreeLevels = std::array<int, 3>;

// An ascended form has at least this many levels over its three abilities.
constexpr ThreeLevels kAscendedBaseline = {20, 20, 10};
// The sum of the baseline, 20 + 20 + 10. Each spread from AscendedSpread adds up to it as well, so
// a character that was given one no longer counts as below the total.
constexpr int kAscendedTotal = 50;
// What a maxed ability gives up when ConvertAbilityLevels has to reduce the total.
constexpr int kTopStep = 5;

// The ascended spread that keeps the most of what the character had.
ThreeLevels AscendedSpread(ThreeLevels levels) {
    // Called for totals below 50, so the first two abilities cannot both be at 20 here. Levels 20,
    // 5, 20 become 20, 10, 20, and 13, 13, 20 become 15, 15, 20.
    if (levels[2] == 20) {
        return levels[0] == 20   ? ThreeLevels{20, 10, 20}
               : levels[1] == 20 ? ThreeLevels{10, 20, 20}
                                 : ThreeLevels{15, 15, 20};
    }
    return levels[2] == 15 ? ThreeLevels{20, 15, 15} : kAscendedBaseline;
}

}  // namespace

int CharacterProgressData::TryConvertAbilityLevelToScaledAbility(int level) {
    // Finds the first step that is not below the level, so a level between two steps rounds up.
    // Capping it at the last step keeps the search from running off the end; the table must be in
    // ascending order.
    const auto step = std::ranges::lower_bound(kUnscaledAbilityLevels, std::min(level, kUnscaledAbilityLevels.back()));
    return kScaledAbilityLevels[step - kUnscaledAbilityLevels.begin()];
}

int CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(int level) {
    // The shown level serves as an index into the table, so it is clamped to the table's range.
    return kUnscaledAbilityLevels[std::clamp(level, 0, kAbilityLevelCount - 1)];
}

// Takes the largest step that fits off the total, adds up the shown levels and repeats. The answer
// is 0 if the last step overshoots the total, and also for INT_MAX or a negative total, which skip
// the loop.
int CharacterProgressData::TryGetMaxPossibleScaledLevel(int total) {
    int shownTotal = 0;
    while (total > 0 && total != INT_MAX) {
        const int shown = TryConvertAbilityLevelToScaledAbility(total);
        shownTotal += shown;
        total -= TryConvertScaledAbilityLevelToNonScaledAbilityLevel(shown);
    }
    return total == 0 ? shownTotal : 0;
}

// The list may hold fewer than three abilities; a missing one counts as 0.
int CharacterProgressData::StoredAbilityLevel(int slot) const {
    return IsValidIndex(abilitySlotUpgradeLevels, slot) ? abilitySlotUpgradeLevels[slot] : 0;
}

bool CharacterProgressData::IsBelowAscendedTotal() const {
    return StoredAbilityLevel(0) + StoredAbilityLevel(1) + StoredAbilityLevel(2) < kAscendedTotal;
}

int CharacterProgressData::GetAbilitySlotUpgradeLevel(int slot) const {
    // Covers an ascended character that is not recruited without changing its data: stored levels
    // 13, 13, 13 add up to 39, so 20, 20 and 10 are reported. From a stored total of 50 on, the
    // stored levels count.
    if (isAscended && !recruited && IsValidIndex(kAscendedBaseline, slot) && IsBelowAscendedTotal()) {
        return kAscendedBaseline[slot];
    }
    return StoredAbilityLevel(slot);
}

int CharacterProgressData::GetAbilitySlotUpgradeLevelVisualOnly(int slot) const {
    return TryConvertAbilityLevelToScaledAbility(GetAbilitySlotUpgradeLevel(slot));
}

int CharacterProgressData::GetTotalAbilityLevels(bool inVisibleUnits) const {
    int total = 0;
    for (int slot = 0; slot < Definition().GetNumAbilitySlots(); ++slot) {
        total += inVisibleUnits ? GetAbilitySlotUpgradeLevelVisualOnly(slot) : GetAbilitySlotUpgradeLevel(slot);
    }
    return total;
}

bool CharacterProgressData::HasLevelToUpgradeAnyAbilitySlot() const {
    return GetTotalAbilityLevels(false) < Definition().GetMaxLevel();
}

bool CharacterProgressData::IsAbilityMaxed(int slot) const {
    return GetAbilitySlotUpgradeLevel(slot) >= Definition().GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0);
}

bool CharacterProgressData::CanRaiseAbility(int slot) const {
    return IsValidIndex(abilitySlotUpgradeLevels, slot) && !IsAbilityMaxed(slot) && HasLevelToUpgradeAnyAbilitySlot();
}

void CharacterProgressData::SetAbilitySlotUpgradeLevel(int slot, int level) {
    // A slot just past the end appends an ability, so a list has to be filled in ascending slot
    // order.
    if (slot == GetNumAbilities()) {
        abilitySlotUpgradeLevels.emplace_back();
    }
    At(abilitySlotUpgradeLevels, slot) = level;
    // Levels can be set while there is no player object; the power calculation is then skipped.
    if (HeroOwner* player = HeroOwner::Find()) {
        player->QueuePlayerPowerCalculation();
    }
}

void CharacterProgressData::SetStartingAbilitySetForSlot(int slot, int set) {
    if (Definition().IsUsingStartingAbilitySetOverrides(slot)) {
        startingAbilitySetOverrides.Overwrite(slot, set);
    } else {
        Log::Error("Tried to set ability slot {0} to set {1} but that slot doesn't use starting ability set overrides",
                   slot, set);
    }
}

bool CharacterProgressData::ShouldContextAwardPlayerXP(AbilityUpgradeContext context) {
    return context != AbilityUpgradeContext::None && context != AbilityUpgradeContext::ChampionPowerShiftForFree;
}

// Drops to the nearest step below the level, but not under 1, so an ability at level 1 stays
// there.
void CharacterProgressData::DowngradeAbility(int slot) {
    if (const int level = GetAbilitySlotUpgradeLevel(slot); level > 0 && slot < GetNumAbilities()) {
        SetAbilitySlotUpgradeLevel(slot, std::max(1, *(std::ranges::lower_bound(kUnscaledAbilityLevels, level) - 1)));
    }
}

void CharacterProgressData::InternalConvertAbilityLevelToScaled(int slot) {
    if (const int level = StoredAbilityLevel(slot); level > 1) {
        SetAbilitySlotUpgradeLevel(slot, kUnscaledAbilityLevels[TryConvertAbilityLevelToScaledAbility(level)]);
    }
}

// Rounding each level up to its step may pass the character's total; the highest old levels then give way first.
void CharacterProgressData::ConvertAbilityLevels() {
    std::vector<int> slots(abilitySlotUpgradeLevels.size());
    std::iota(slots.begin(), slots.end(), 0);
    // The order is fixed before any level is rounded, since two different levels may round to the
    // same step. Equal levels keep their slot order.
    StableSortByDescending(slots, [this](int slot) { return StoredAbilityLevel(slot); });
    for (const int slot : slots) {
        InternalConvertAbilityLevelToScaled(slot);
    }
    for (const int slot : slots) {
        // The total is computed again for each slot, so lowering stops once it fits. With a
        // maximum of 20 per ability and 50 in total, 20, 20, 20 becomes 15, 20, 20 and then 15,
        // 15, 20.
        if (GetTotalAbilityLevels(false) > Definition().GetMaxLevel() && IsAbilityMaxed(slot)) {
            SetAbilitySlotUpgradeLevel(slot, Definition().GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0) - kTopStep);
        }
    }
}

void CharacterProgressData::CheckAscensionLevel(bool force) {
    if (!isAscended) {
        return;
    }
    const CharacterBaseData& definition = Definition();
    // Makes room for every ability of the definition without dropping one that is already stored.
    abilitySlotUpgradeLevels.resize(std::max(GetNumAbilities(), definition.GetNumAbilitySlots()));
    if (IsBelowAscendedTotal()) {
        const ThreeLevels spread =
            AscendedSpread({StoredAbilityLevel(0), StoredAbilityLevel(1), StoredAbilityLevel(2)});
        for (int slot = 0; slot < Count(spread); ++slot) {
            SetAbilitySlotUpgradeLevel(slot, spread[slot]);
        }
    }
    // A level above the top, as champion levels give, is kept unless the caller forces the reset.
    // The XP totals are set up again after the level, as it has changed.
    if (const int top = definition.GetMaxPossibleEffectiveLevel(); force || effectiveLevel < top) {
        InternalMigrationOnlySetDisplayLevel(definition.GetDisplayLevelForEffectiveLevel(top));
        InitializeXPTotals();
    }
}

}  // namespace tsr
