/*
 * Implements the part of a character definition that deals with ability slots, ability texts,
 * upgrade strengths and attack effects. Most slot queries run along one path: a slot and a set
 * number give a position in the character's ability list, and the ability there supplies the cost,
 * name or description. Description queries first choose a token for the upgrade level, then
 * localise it and substitute the numbers. Some queries check the slot and return a neutral value,
 * while others expect a valid slot, so callers of the latter must check first.
 */
#include <algorithm>
#include "content/localization/localization_manager.h"
#include "content/records/action_points.h"
#include "core/collections/lists.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// Cascades past the end of the list reuse its last effect: with three effects, cascade 5 uses
// index 2. The empty list is handled first because its last index would be -1.
const std::string& EffectForCascade(const std::vector<HString>& effects, int cascade) {
    return (effects.empty() ? HString() : At(effects, std::min(cascade, Count(effects) - 1))).ToString();
}

// Localises a description and fills in the numbers that the ability has outside a battle.
std::string Describe(const AbilityBaseData& ability, std::string_view token, int xpLevel, int upgradeLevel,
                     float scale = 1) {
    return ability.SubstituteAbilityText(xpLevel, upgradeLevel, LocalizationManager::Localize(token), nullptr, nullptr,
                                         nullptr, scale);
}

// The ability's description at that upgrade level: the last major upgrade's below it that gives one, else its own.
std::string DescriptionTokenAtLevel(const AbilityBaseData& ability, int upgradeLevel) {
    HString token = ability.description;
    for (const MajorAbilityUpgradeLevel& major : ability.GetMajorAbilityUpgradeLevels()) {
        // Stopping here relies on the upgrades being sorted by rising level. An upgrade exactly at
        // the current level still counts: with upgrades at 3 and 6, level 6 uses the second and
        // level 5 the first.
        if (major.level > upgradeLevel) {
            break;
        }
        // An upgrade without its own text leaves the earlier token in force.
        if (!major.abilityDescription.IsEmpty()) {
            token = major.abilityDescription;
        }
    }
    return token.ToString();
}

}  // namespace

const AbilitySlot& CharacterBaseData::Slot(int slot) const {
    return At(abilitySlots, slot);
}

// For callers that need an ability to exist. GetNthAbilitySlotBaseData follows the same path but
// gives null when the position is outside the ability list.
const AbilityBaseData& CharacterBaseData::AbilityIn(int slot, int set) const {
    return GetAbilityBaseData(GetNthAbilitySlotAbilityID(slot, set));
}

ColorType CharacterBaseData::GetNthAbilitySlotColor(int slot) const {
    return IsValidAbilitySlot(slot) ? Slot(slot).color : ColorType::None;
}

OrderedSet<ColorType> CharacterBaseData::GetAllAbilityColors() const {
    // The set merges repeats, so two slots of the same colour contribute one entry.
    OrderedSet<ColorType> colors;
    for (const AbilitySlot& slot : abilitySlots) {
        colors.Add(slot.color);
    }
    return colors;
}

bool CharacterBaseData::IsShowingAbilitySets(int slot) const {
    return IsValidAbilitySlot(slot) && Slot(slot).showAbilitySets;
}

bool CharacterBaseData::IsUsingStartingAbilitySetOverrides(int slot) const {
    return IsValidAbilitySlot(slot) && Slot(slot).useStartingAbilitySetOverrides;
}

bool CharacterBaseData::IsUsingStartingAbilitySetOverrides() const {
    return std::ranges::any_of(abilitySlots, &AbilitySlot::useStartingAbilitySetOverrides);
}

// Set 0 is the first entry of abilityIDs and later sets are shifted down by one in the upgrade
// list: set 1 reads position 0, set 2 position 1. A set without an entry gives 0, which is also
// the position of the first ability. The slot itself must be valid.
int CharacterBaseData::GetNthAbilitySlotAbilityID(int slot, int set) const {
    const std::vector<int>& ids = set == 0 ? Slot(slot).abilityIDs : Slot(slot).abilitySetUpgradeIDs;
    const int position = set == 0 ? 0 : set - 1;
    return IsValidIndex(ids, position) ? ids[position] : 0;
}

const std::vector<int>& CharacterBaseData::GetNthAbilitySlotAbilitySetUpgradeIDs(int slot) const {
    return Slot(slot).abilitySetUpgradeIDs;
}

AbilityBaseData* CharacterBaseData::GetAbility(int index) const {
    return IsValidIndex(abilities, index) ? abilities[index].get() : nullptr;
}

AbilityBaseData* CharacterBaseData::GetAbility(int index, ActivationType activationType) const {
    AbilityBaseData* ability = GetAbility(index);
    return ability && ability->activationType == activationType ? ability : nullptr;
}

AbilityBaseData& CharacterBaseData::GetAbilityBaseData(int index) const {
    return Deref(At(abilities, index));
}

AbilityBaseData* CharacterBaseData::GetNthAbilitySlotBaseData(int slot, int set) const {
    return GetAbility(GetNthAbilitySlotAbilityID(slot, set));
}

bool CharacterBaseData::IsNthAbilitySlotTeamUpEligible(int slot) const {
    // The slot is checked before the lookup because GetNthAbilitySlotBaseData does not check it.
    // Only set 0 decides eligibility.
    const AbilityBaseData* ability = IsValidAbilitySlot(slot) ? GetNthAbilitySlotBaseData(slot, 0) : nullptr;
    return ability && ability->IsTeamUpEligible();
}

int CharacterBaseData::GetNthAbilitySlotAbilityMaxUpgradeLevels(int slot, int set) const {
    return AbilityIn(slot, set).maxUpgradeLevel;
}

const std::vector<MajorAbilityUpgradeLevel>& CharacterBaseData::GetNthAbilitySlotMajorAbilityUpgradeLevelList(
    int slot, int set) const {
    return AbilityIn(slot, set).GetMajorAbilityUpgradeLevels();
}

std::string CharacterBaseData::GetNthAbilitySlotAbilityType(int slot, int set) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    // Applied to a reference, typeid names the object's actual derived class if the ability type
    // is polymorphic, so the binding must not become a copy.
    return ReadableName(typeid(ability));
}

ColorType CharacterBaseData::GetAbilityColor(int index) const {
    return GetAbilityBaseData(index).color;
}

// The pointers are borrowed from the definition's own list and keep its order.
std::vector<AbilityBaseData*> CharacterBaseData::GetAbilities(std::string_view eventName) const {
    std::vector<AbilityBaseData*> found;
    for (const auto& ability : abilities) {
        if (Deref(ability).HasEvent(eventName)) {
            found.push_back(ability.get());
        }
    }
    return found;
}

// The first affordable ability in list order wins, even if a later one costs more. Each is
// compared with the points of its own colour and its base cost, without the modifier that
// GetNthAbilitySlotChargeCost applies.
AbilityBaseData* CharacterBaseData::GetAvailableAbility(const ActionPoints& actionPoints) const {
    for (const auto& ability : abilities) {
        if (actionPoints.GetActionPoints(Deref(ability).color) >= ability->chargeCost) {
            return ability.get();
        }
    }
    return nullptr;
}

float CharacterBaseData::GetAbilityFill(int index, int currentAP) const {
    const int cost = GetAbilityBaseData(index).chargeCost;
    // Integer division drops the partial charge: 7 points at a cost of 3 give 2. A cost of zero
    // gives 0 and avoids dividing by zero.
    const int wholeCharges = cost == 0 ? 0 : currentAP / cost;
    return static_cast<float>(wholeCharges);
}

int CharacterBaseData::GetNumAbilitySets(int slot) const {
    if (!IsValidAbilitySlot(slot)) {
        return 0;
    }
    // Without ability sets a valid slot counts as having exactly one, whatever its lists contain.
    if (!useAbilitySets) {
        return 1;
    }
    // Counts distinct set indices and not abilities: three abilities of the slot with set indices
    // 0, 1 and 1 make two sets.
    OrderedSet<int> sets;
    for (int index = 0; index < Count(abilities); ++index) {
        if (ListExtension::Contains(Slot(slot).abilityIDs, index) ||
            ListExtension::Contains(Slot(slot).abilitySetUpgradeIDs, index)) {
            sets.Add(GetAbilityBaseData(index).abilitySetIndex);
        }
    }
    return sets.Count();
}

// Moves from one set to a neighbour for display. An invalid slot, or a step that leads nowhere in
// the visible list, gives back the set passed in.
int CharacterBaseData::GetNthAbilitySlotAdjacentVisibleAbilitySetIndex(int slot, int set, int step) const {
    if (!IsValidAbilitySlot(slot)) {
        return set;
    }
    const int last = GetNumAbilitySets(slot) - 1;
    const std::vector<int>& visible = Slot(slot).rosterVisibleAbilitySets;
    if (visible.empty()) {
        // With no explicit list all sets can be reached, and the result is clamped: with three
        // sets, a step of 1 from set 2 stays at 2. The outer max keeps the result at 0 when the
        // slot has no sets.
        return std::max(std::min(set + step, last), 0);
    }
    const auto current = std::ranges::find(visible, set);
    const auto position = current - visible.begin() + step;
    // Steps through the list's positions, not the set numbers: with 0, 2 and 3 visible, a step of
    // 1 from set 0 gives 2. If the slot has only two sets, 2 exceeds the last index and the result
    // stays 0. A current set missing from the list does not move either.
    return current != visible.end() && IsValidIndex(visible, position) && visible[position] <= last ? visible[position]
                                                                                                    : set;
}

int CharacterBaseData::GetNthAbilitySlotChargeCost(int slot, int xpLevel, int upgradeLevel, int set) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    const HString modifier = ability.GetCostModifierNamedValue();
    int change = 0;
    // The table is checked first so that an ability without a modifier goes straight to its base
    // cost. A cost of 9 with a change of -2 becomes 7, and a change of -12 is held at 0.
    if (ability.GetNamedValuesTable().ContainsKey(modifier) &&
        ability.GetNamedValueAsInt(nullptr, nullptr, modifier, xpLevel, upgradeLevel, change)) {
        return std::max(ability.chargeCost + change, 0);
    }
    return ability.chargeCost;
}

std::string CharacterBaseData::GetNthAbilitySlotDefaultLocName(int slot) const {
    std::string name = Slot(slot).GetLocName();
    // The test is on the localised text and not on the token, so a name that localises to nothing
    // also falls back to the ability of set 0.
    return name.empty() ? GetNthAbilitySlotLocNameForSet(slot, 0) : name;
}

std::string CharacterBaseData::GetNthAbilitySlotLocNameForSet(int slot, int set) const {
    return AbilityIn(slot, set).GetLocName();
}

// Adds the suffix and uses the result only if the current locale knows it, so an ability without a
// special team-up text keeps its normal one.
std::string TeamUpDescriptionToken(std::string_view token) {
    std::string lent = std::string(token) + "_TeamUp";
    return LocalizationManager::LocaleInUse().IsValidToken(HString::Create(lent)) ? lent : std::string(token);
}

std::string CharacterBaseData::GetNthAbilitySlotLocDesc(int slot, int xpLevel, int upgradeLevel, int set,
                                                        float downLevelScale) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    return Describe(ability, DescriptionTokenAtLevel(ability, upgradeLevel), xpLevel, upgradeLevel, downLevelScale);
}

std::string CharacterBaseData::GetNthAbilitySlotTeamUpLocDesc(int slot, int xpLevel, int upgradeLevel, int set) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    // The token for the upgrade level is chosen before the suffix is added, so a major upgrade's
    // text can have its own team-up variant.
    return Describe(ability, TeamUpDescriptionToken(DescriptionTokenAtLevel(ability, upgradeLevel)), xpLevel,
                    upgradeLevel, 1.0f);
}

// The unnamed level is ignored; the numbers in the text come from namedValueUpgradeLevel.
std::string CharacterBaseData::GetNthAbilitySlotNextLevelLocDesc(int slot, int xpLevel, int, int namedValueUpgradeLevel,
                                                                 int set) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    return Describe(ability, ability.GetNextLevelDescription(), xpLevel, namedValueUpgradeLevel);
}

std::string CharacterBaseData::GetNthAbilitySlotNextMajorUpgradeLevelLocDesc(int slot, int xpLevel, int upgradeLevel,
                                                                             int& majorLevel, int set) const {
    const AbilityBaseData& ability = AbilityIn(slot, set);
    for (const MajorAbilityUpgradeLevel& major : ability.GetMajorAbilityUpgradeLevels()) {
        // Strictly above, so an upgrade already reached is skipped: with upgrades at 3 and 6,
        // level 3 finds 6. This too relies on rising order.
        if (major.level > upgradeLevel) {
            // The caller receives the level on the converted scale, while the description below is
            // filled in with the unconverted one.
            majorLevel = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(major.level);
            return Describe(ability, major.nextLevelAbilityDescription.ToString(), xpLevel, major.level);
        }
    }
    // Zero and an empty text together tell the caller that no major upgrade remains.
    majorLevel = 0;
    return {};
}

// Copies the named list over the active one, which the strength queries below read. An unknown
// name leaves the active list unchanged.
void CharacterBaseData::UseAbilityUpgradeStrength(std::string_view name) {
    if (const auto* strengths = abilityUpgradeStrengthListAll.Lookup(HString(name))) {
        abilityUpgradeStrengthList = *strengths;
    }
}

int CharacterBaseData::GetAbilityUpgradeStrengthForColor(ColorType color) const {
    const auto entry = std::ranges::find(abilityUpgradeStrengthList, color, &AbilityUpgradeStrength::color);
    return entry != abilityUpgradeStrengthList.end() ? entry->strength : 0;
}

ColorType CharacterBaseData::GetPrimaryAbilityUpgradeStrengthColor() const {
    const int position = GetPrimaryAbilityUpgradeStrengthSlot();
    return position >= 0 ? abilityUpgradeStrengthList[position].color : ColorType::None;
}

// Gives a position in the active strength list, not an ability slot number. The first entry of at
// least 1 wins, even if a later one is stronger: strengths 0, 2, 5 give position 1. Without such
// an entry the result is -1, which the colour query above turns into ColorType::None.
int CharacterBaseData::GetPrimaryAbilityUpgradeStrengthSlot() const {
    for (int position = 0; position < Count(abilityUpgradeStrengthList); ++position) {
        if (abilityUpgradeStrengthList[position].strength >= 1) {
            return position;
        }
    }
    return -1;
}

// Team 0 uses the friendly effects and any other number the enemy ones.
const std::string& CharacterBaseData::GetAttackEffect(int team, int cascade) const {
    return EffectForCascade(team == 0 ? friendlyAttackEffects : enemyAttackEffects, cascade);
}

const std::string& CharacterBaseData::GetAttackTileEffect(int team, int cascade) const {
    return EffectForCascade(team == 0 ? friendlyAttackTileEffects : enemyAttackTileEffects, cascade);
}

}  // namespace tsr
