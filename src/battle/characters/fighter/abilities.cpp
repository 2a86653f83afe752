/*
 * Builds a fighter's abilities, decides which of them count at a given moment and answers
 * questions about them. One container owns the ability objects, while a list of plain pointers
 * holds those in play, several per slot when a slot has sets. A lookup goes from slot to chosen
 * set to ability, so slot-based queries see one ability per slot. Upgrade levels, shifted by board
 * effects, decide availability, so a level change has to run through the availability reset. After
 * a change to the list, a chosen set or availability, the answered event types are rebuilt and the
 * list gets a new stamp.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <ranges>
#include <span>
#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/health/health_change_types.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/base/sort.h"
#include "engine/scene/random.h"
#include "heroes/abilities/target_damage_modifier.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// Levels exist on two scales, shown and stored, and these are the upper bounds used when a shifted
// level is clamped on each of them.
constexpr int kMaxShownLevel = CharacterProgressData::kScaledAbilityLevels.back();
constexpr int kMaxStoredLevel = CharacterProgressData::kUnscaledAbilityLevels.back();

int ToShown(int level) {
    return CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level);
}

// Appends the types that the list does not hold yet, so one list can be passed for several
// abilities and still name each type once.
void AddPassiveEventTypes(const Ability& ability, std::vector<GameBoardEventType>& types) {
    for (const GameBoardEventType type : ability.GetPassiveEventTypes()) {
        if (!ListExtension::Contains(types, type)) {
            types.push_back(type);
        }
    }
}

}  // namespace

// Looks at the ability of the chosen set in each slot, in slot order, and stops at the first that
// passes. The order matters for tests that also fill in a result, since the lowest slot that
// answers wins. std::invoke lets callers pass either a lambda or a pointer to a member function.
template <class Test>
bool Character::AnyAbility(Test test) const {
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        if (Ability* ability = GetAbility(slot); ability && std::invoke(test, *ability)) {
            return true;
        }
    }
    return false;
}

template <class Test>
bool Character::AnyAvailableAbility(Test test) const {
    return AnyAbility([&](Ability& ability) { return ability.isAvailable && std::invoke(test, ability); });
}

// Works in two passes so that the first ability of each slot sits at the list position equal to
// its slot number; GetAbilityBySlotAndSet falls back on that position. With three slots and one
// extra set for slot 1, the list holds slots 0, 1, 2, 1. Adding the extra sets in the first pass
// would break this.
void Character::InitAbilities(std::string_view missionId) {
    const int slots = GetNumAbilities();
    abilities.clear();
    targetDamageModifierSides.Clear();
    // Resizing keeps the values already there and gives new entries 0, so a slot without a
    // starting override keeps its earlier choice when this runs again.
    currentAbilitySetIndex.resize(slots);
    for (int slot = 0; slot < slots; ++slot) {
        AddAbility(CreateAbility(slot, baseData->GetNthAbilitySlotAbilityID(slot, 0)), slot);
        if (baseData->IsUsingStartingAbilitySetOverrides(slot)) {
            currentAbilitySetIndex[slot] = progressData->GetStartingAbilitySetForSlot(slot);
        }
    }
    for (int slot = 0; slot < slots; ++slot) {
        for (const int id : baseData->GetNthAbilitySlotAbilitySetUpgradeIDs(slot)) {
            AddAbility(CreateAbility(slot, id), slot);
        }
        SetNthAbilitySlotShowsSets(slot, baseData->IsShowingAbilitySets(slot));
        SetNthAbilitySlotCurrentActive(slot, currentAbilitySetIndex[slot]);
        SetNthAbilitySlotReady(slot, 0);
        SetNthAbilitySlotShowRuckusPoints(slot, 0);
    }
    // Needed although AddAbility has refreshed already: a starting set is written after its slot's
    // ability was added, so the last refresh may have seen the old choice.
    RefreshAnsweredEventTypes();
    StampAbilityList();
    SetCurrentMission(missionId);
}

// Ownership stays in ownedAbilities; the reference returned is what the list of abilities in play
// points to. The new ability is not in that list yet, so the refresh triggered by setting its
// availability cannot see it, and the caller has to pass it to AddAbility.
Ability& Character::CreateAbility(int slot, int abilityId) {
    Ability& ability =
        *ownedAbilities.emplace_back(std::make_unique<Ability>(baseData->GetAbilityBaseData(abilityId), battle));
    ability.upgradeLevel = GetAbilityUpgradeLevelBySlot(slot);
    SetAbilityAvailable(&ability, slot);
    return ability;
}

// Appends to the end, so the order of calls fixes the list positions. The damage modifier sides
// are collected whether or not the ability is available, and RemoveAbilities leaves them alone, so
// a recorded side means that a modifier may exist, not that one applies now.
int Character::AddAbility(Ability& ability, int slot) {
    const std::string_view mission = CurrentBattleMission();
    abilities.push_back(&ability);
    for (const auto& [side, modifiers] : ability.GetBaseData()->GetTargetDamageModifiersTable()) {
        if (!modifiers.empty()) {
            targetDamageModifierSides.Add(side);
        }
    }
    // Must come before the refresh below, because with ability sets in use the lookup finds an
    // ability by the slot stored in it.
    ability.SetOwner(absoluteIndex, slot);
    ability.xpLevel = baseData->GetModifiedXPLevelForMission(mission, GetCurrentEffectiveLevel(),
                                                             progressData->GetXPLevel(), TeamNumber());
    ability.downLevelScale = progressData->GetDownLevelAbilityScale(mission, TeamNumber());
    RefreshAnsweredEventTypes();
    StampAbilityList();
    return slot;
}

void Character::SetCurrentMission(std::string_view missionId) {
    for (Ability* ability : abilities) {
        ability->SetMission(missionId);
    }
}

// The list is emptied before the owners are cleared, so the character no longer offers these
// abilities while that happens. The objects themselves stay in ownedAbilities, which keeps
// pointers to them valid.
void Character::RemoveAbilities() {
    for (Ability* ability : std::exchange(abilities, {})) {
        ability->SetOwner(-1, 0);
    }
    RefreshAnsweredEventTypes();
    StampAbilityList();
}

Ability* Character::GetAbility(int slot) const {
    return GetAbilityBySlotAndSet(slot, GetCurrentAbilitySetIndexForSlot(slot));
}

// Without ability sets the slot number is simply the list position. With them the stored slot and
// set index must both match, and a set that the slot lacks falls back to the same position, which
// InitAbilities fills with the slot's first ability. Asking for set 5 of slot 1 thus yields the
// ability at position 1. A slot beyond the list gives null.
Ability* Character::GetAbilityBySlotAndSet(int slot, int set) const {
    if (baseData->useAbilitySets) {
        for (Ability* ability : abilities) {
            if (ability->ownerCharAbilitySlot == slot && ability->GetAbilitySetIndex() == set) {
                return ability;
            }
        }
    }
    return IsValidIndex(abilities, slot) ? abilities[slot] : nullptr;
}

// The common gate for firing and for the slot displays: an invalid slot, an empty slot and an
// unavailable ability all come back as null, so callers need a single test.
Ability* Character::AvailableAbility(int slot) const {
    Ability* ability = baseData->IsValidAbilitySlot(slot) ? GetAbility(slot) : nullptr;
    return ability && ability->IsAvailable() ? ability : nullptr;
}

// Rebuilds the current set from nothing, so types of abilities that were lost or switched away
// drop out. The second set only grows and keeps each type that was ever answered.
void Character::RefreshAnsweredEventTypes() {
    answeredEventTypes = {};
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        if (const Ability* ability = AvailableAbility(slot)) {
            answeredEventTypes.AddAll(ability->GetAnsweredEventTypes());
        }
    }
    everAnsweredEventTypes.AddAll(answeredEventTypes);
}

// The counter is shared by all characters, so two of them never carry the same stamp, and an equal
// stamp means the same list in the same state. The change count beside it belongs to this
// character alone.
void Character::StampAbilityList() {
    static std::uint64_t lastStamp = 0;
    abilityListStamp = ++lastStamp;
    ++abilityListChanges;
}

// Filters a copy, so the caller may change the result freely. Slots and availability play no part.
std::vector<Ability*> Character::GetAbilitiesBySet(int set) const {
    std::vector<Ability*> found = abilities;
    std::erase_if(found, [set](const Ability* ability) { return ability->GetAbilitySetIndex() != set; });
    return found;
}

// Includes unavailable abilities and orders them by set index; the stable sort keeps list order
// among equal indexes.
std::vector<Ability*> Character::GetAbilitiesBySlot(int slot) const {
    std::vector<Ability*> found = abilities;
    std::erase_if(found, [slot](const Ability* ability) { return ability->ownerCharAbilitySlot != slot; });
    StableSortBy(found, &Ability::GetAbilitySetIndex);
    return found;
}

// Characters that are not regular get the auxiliary colour without a lookup, so the slot needs an
// ability just for regular ones.
ColorType Character::GetAbilityColor(int slot) const {
    return IsRegularCharacter() ? Deref(GetAbility(slot)).GetColorType() : ColorType::Auxiliary;
}

int Character::GetAbilityCost(int slot) const {
    return Deref(GetAbility(slot)).GetChargeCost();
}

// Gives two positions: the real slot and the place among available abilities. If slot 0 is
// unavailable, slot 1 is red and slot 2 is blue, asking for blue gives 2 and 1. On failure the
// outputs hold the number of slots and the number of available abilities, so they must not be used
// as indexes.
bool Character::GetAbilityIndexByColor(ColorType color, int& internalIndex, int& visibleIndex) const {
    visibleIndex = 0;
    for (internalIndex = 0; internalIndex < GetNumAbilities(); ++internalIndex) {
        if (const Ability* ability = AvailableAbility(internalIndex)) {
            if (ability->GetColorType() == color) {
                return true;
            }
            ++visibleIndex;
        }
    }
    return false;
}

// A slot outside the table counts as being in set 0.
int Character::GetCurrentAbilitySetIndexForSlot(int slot) const {
    return IsValidIndex(currentAbilitySetIndex, slot) ? currentAbilitySetIndex[slot] : 0;
}

bool Character::IsAbilitySetIndexValid(int set) const {
    return std::ranges::find(abilities, set, &Ability::GetAbilitySetIndex) != abilities.end();
}

bool Character::IsAbilitySetIndexValidForSlot(int set, int slot) const {
    return std::ranges::any_of(abilities, [=](const Ability* ability) {
        return ability->GetAbilitySetIndex() == set && ability->ownerCharAbilitySlot == slot;
    });
}

// Does not check that the slot has such a set; SetCurrentAbilitySetIndexForSlot does that first.
// The index is written before the refresh because the refresh looks abilities up through it.
void Character::PublicSetCurrentAbilitySetIndexForSlot(int set, int slot) {
    At(currentAbilitySetIndex, slot) = set;
    SetNthAbilitySlotCurrentActive(slot, set);
    RefreshAnsweredEventTypes();
    StampAbilityList();
}

void Character::SetCurrentAbilitySetIndexForSlot(int set, int slot) {
    if (IsAbilitySetIndexValidForSlot(set, slot)) {
        PublicSetCurrentAbilitySetIndexForSlot(set, slot);
    }
}

// Slots that lack the set keep their current one. The test counts a slot's abilities, which relies
// on set indexes running from 0 without gaps: for set 1, a slot with two abilities switches, as 2
// > 1, and a slot with one does not.
void Character::SetCurrentAbilitySetIndexForAllSlots(int set) {
    if (!IsRegularCharacter() || !IsAbilitySetIndexValid(set)) {
        return;
    }
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        if (std::ranges::count(abilities, slot, &Ability::ownerCharAbilitySlot) > set) {
            PublicSetCurrentAbilitySetIndexForSlot(set, slot);
        }
    }
}

// The screen has room for three slots; a support may have more perks than that.
void Character::SetSlotValue(UIValueType firstSlot, int slot, int value) {
    // The limit also keeps the offset inside the group of three values, since a fourth slot would
    // otherwise write over whichever value follows.
    constexpr int kShownSlots = 3;
    if (slot >= 0 && slot < kShownSlots) {
        Value(firstSlot + slot) = value;
    }
}

// Relies on the enumerators of the three slots being consecutive. This and the similar functions
// below do not check the range, so callers must keep the slot between 0 and 2.
UIValueType Character::GetUIValueTypeForNthAbilitySlotShowsSets(int slot) {
    return UIValueType::AbilitySlot1ShowsSets + slot;
}

void Character::SetNthAbilitySlotShowsSets(int slot, int value) {
    SetSlotValue(UIValueType::AbilitySlot1ShowsSets, slot, value);
}

UIValueType Character::GetUIValueTypeForNthAbilitySlotCurrentActive(int slot) {
    return UIValueType::AbilitySlot1CurrentActive + slot;
}

void Character::SetNthAbilitySlotCurrentActive(int slot, int value) {
    SetSlotValue(UIValueType::AbilitySlot1CurrentActive, slot, value);
}

UIValueType Character::GetUIValueTypeForNthAbilitySlotReady(int slot) {
    return UIValueType::AbilitySlot1Ready + slot;
}

// An unavailable slot is shown as 0 whatever value is passed, so availability and the chosen set
// must be up to date before this call. The upgrade level and the points display follow the same
// rule.
void Character::SetNthAbilitySlotReady(int slot, int value) {
    SetSlotValue(UIValueType::AbilitySlot1Ready, slot, AvailableAbility(slot) ? value : 0);
}

int Character::GetNthAbilitySlotReady(int slot) const {
    return GetUIValue(GetUIValueTypeForNthAbilitySlotReady(slot));
}

UIValueType Character::GetUIValueTypeForNthAbilitySlotUpgradeLevel(int slot) {
    return UIValueType::AbilitySlot1UpgradeLevel + slot;
}

void Character::SetNthAbilitySlotUpgradeLevel(int slot, int value) {
    SetSlotValue(UIValueType::AbilitySlot1UpgradeLevel, slot, AvailableAbility(slot) ? value : 0);
}

int Character::GetNthAbilitySlotUpgradeLevel(int slot) const {
    return GetUIValue(GetUIValueTypeForNthAbilitySlotUpgradeLevel(slot));
}

UIValueType Character::GetUIValueTypeForNthAbilitySlotShowRuckusPoints(int slot) {
    return UIValueType::AbilitySlot1DisplayRuckusPoints + slot;
}

void Character::SetNthAbilitySlotShowRuckusPoints(int slot, int value) {
    SetSlotValue(UIValueType::AbilitySlot1DisplayRuckusPoints, slot, AvailableAbility(slot) ? value : 0);
}

int Character::GetNthAbilitySlotShowRuckusPoints(int slot) const {
    return GetUIValue(GetUIValueTypeForNthAbilitySlotShowRuckusPoints(slot));
}

// An ability is available when its slot's level, after board effects, is above 0.
void Character::SetAbilityAvailable(Ability* ability, int slot) {
    if (ability) {
        SetAbilityAvailable(*ability, GetAbilityUpgradeLevelBySlot(slot) > 0);
    }
}

// The old flag has to be compared before it is overwritten, as a new stamp is due just for a real
// change. The event types are refreshed either way.
void Character::SetAbilityAvailable(Ability& ability, bool available) {
    if (ability.isAvailable != available) {
        StampAbilityList();
    }
    ability.SetIsAvailable(available);
    RefreshAnsweredEventTypes();
}

// For callers that do not need the passive types; gains and losses are still recorded in the
// character's own lists.
void Character::ResetAvailableAbilities(GameModeGameBoard* board) {
    std::vector<GameBoardEventType> gained;
    std::vector<GameBoardEventType> lost;
    ResetAvailableAbilities(board, gained, lost);
}

// Recomputes availability for the abilities of all sets, records what was gained or lost, and
// brings the slot displays up to date. Changing the chosen set inside the loop is fine, because
// that alters the index table and not the list being walked.
void Character::ResetAvailableAbilities(GameModeGameBoard*, std::vector<GameBoardEventType>& gainedPassiveTypes,
                                        std::vector<GameBoardEventType>& lostPassiveTypes) {
    // A slot that the player has not learnt yet has no chosen set, so it starts in any of them.
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        // The pick goes through the checked setter, so a set that the slot does not have leaves
        // the choice as it was. The draw comes from the rules generator, so a change to this
        // condition also changes what later draws return.
        if (baseData->IsUsingStartingAbilitySetOverrides(slot) && GetAbility(slot) && !AvailableAbility(slot)) {
            SetCurrentAbilitySetIndexForSlot(Random::Rules().Range(0, baseData->GetNumAbilitySets(slot)), slot);
        }
    }
    for (Ability* ability : abilities) {
        const int slot = ability->ownerCharAbilitySlot;
        const bool wasAvailable = ability->isAvailable;
        SetAbilityAvailable(ability, slot);
        // Comes before the test below, which therefore compares with the chosen set as it stands
        // after a reset.
        if (wasAvailable && !ability->isAvailable && ability->DoesResetAbilitySetWhenUnavailable()) {
            SetCurrentAbilitySetIndexForAllSlots(0);
        }
        // Abilities waiting in a set that is not chosen change silently: they are neither listed
        // as gained or lost, nor do their passive types count.
        if (wasAvailable != ability->isAvailable &&
            ability->GetAbilitySetIndex() == GetCurrentAbilitySetIndexForSlot(slot)) {
            (wasAvailable ? lostAbilities : gainedAbilities).push_back(ability);
            AddPassiveEventTypes(*ability, wasAvailable ? lostPassiveTypes : gainedPassiveTypes);
        }
        // Runs once per ability, so a slot with several sets is written several times and its
        // values settle with the last of them.
        SetNthAbilitySlotShowsSets(slot, baseData->IsShowingAbilitySets(slot));
        SetNthAbilitySlotCurrentActive(slot, GetCurrentAbilitySetIndexForSlot(slot));
        SetNthAbilitySlotReady(slot, IsAbilityCharged(slot));
    }
}

int Character::GetBaseAbilityUpgradeLevelBySlot(int slot) const {
    return progressData->GetAbilitySlotUpgradeLevel(slot);
}

// The colour comes from the base data and not from an ability, so this already works while the
// slot's ability is being created.
int Character::GetAbilityUpgradeLevelBySlot(int slot) const {
    return GetDeltaModifiedAbilityUpgradeLevel(baseData->GetNthAbilitySlotColor(slot),
                                               GetBaseAbilityUpgradeLevelBySlot(slot), false);
}

int Character::GetScaledAbilityUpgradeLevelBySlot(int slot) const {
    return ToShown(GetAbilityUpgradeLevelBySlot(slot));
}

// Returns 0 when no available ability has the colour, the same value as for one not learnt.
int Character::GetBaseAbilityUpgradeLevelByColor(ColorType color) const {
    int slot = 0;
    int visibleIndex = 0;
    return GetAbilityIndexByColor(color, slot, visibleIndex) ? GetAbility(slot)->GetBaseUpgradeLevel() : 0;
}

int Character::GetAbilityUpgradeLevelByColor(ColorType color) const {
    return GetDeltaModifiedAbilityUpgradeLevel(color, GetBaseAbilityUpgradeLevelByColor(color), false);
}

int Character::GetScaledAbilityUpgradeLevelByColor(ColorType color) const {
    return ToShown(GetAbilityUpgradeLevelByColor(color));
}

// Deltas count in shown levels, so a stored level is converted to the shown scale, shifted,
// limited and converted back.
int Character::GetDeltaModifiedAbilityUpgradeLevel(ColorType color, int level, bool levelIsScaled) const {
    const int delta = GetAbilityLevelDelta(color);
    if (delta == 0) {
        return level;
    }
    const int lowest = level > 0 ? 1 : 0;  // What has been learnt cannot be taken away.
    // A learnt ability shown at 3 with a delta of -5 comes to -2 and is raised to 1, so board
    // effects can weaken it but not make it unavailable.
    const int shown = std::clamp((levelIsScaled ? level : ToShown(level)) + delta, lowest, kMaxShownLevel);
    // The second clamp keeps the converted value within the stored scale, whatever the conversion
    // returns.
    return std::clamp(CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(shown), lowest,
                      kMaxStoredLevel);
}

// The table is shifted by one so that a colour whose value is -1 lands on element 0.
int Character::GetAbilityLevelDelta(ColorType color) const {
    return At(abilityLevelDelta, static_cast<int>(color) + 1);
}

void Character::SetAbilityLevelDelta(int delta, ColorType color) {
    At(abilityLevelDelta, static_cast<int>(color) + 1) = delta;
}

// The deltas have to be cleared first, because availability is computed from them. Call this
// before UpdateBoardStateAbilityLevelMod, which adds to what is there; two updates without a reset
// would count each effect twice.
void Character::ResetBoardStateAbilityLevelMod(GameModeGameBoard* board) {
    abilityLevelDelta = {};
    ResetAvailableAbilities(board);
}

void Character::UpdateBoardStateAbilityLevelMod(GameModeGameBoard* board) {
    OwnerEffectList effects;
    Deref(board).GetCurrentOwnerEffects({TileCharacterEffectType::ChangeAbilityLevel}, effects, nullptr);
    bool hasChanged = false;
    for (const OwnerEffectPtr& effect : effects) {
        // Expired effects and those tied to a tile whose actions are frozen contribute nothing.
        if (!effect || effect->IsExpired() ||
            (effect->IsTiedToTile() && board->GetBoard().At(effect->GetTileLocation()).IsActionFrozen())) {
            continue;
        }
        // A character listed more than once is affected as many times: two listings and a value of
        // -1 give -2.
        const int times = static_cast<int>(std::ranges::count(effect->GetAffectedChars(board), absoluteIndex));
        for (const ColorType color : ColorTypeC::kAPColors) {
            const int delta = times * effect->GetAbilityLevelDeltaValue(color);
            SetAbilityLevelDelta(GetAbilityLevelDelta(color) + delta, color);
            // Any nonzero part counts as a change, even if later effects cancel it out, so the
            // recomputation may run without a net difference.
            hasChanged |= delta != 0;
        }
    }
    if (!hasChanged) {
        return;
    }
    std::vector<GameBoardEventType> gained;
    std::vector<GameBoardEventType> lost;
    ResetAvailableAbilities(board, gained, lost);
    // An ability gained here may react to the start of the battle, so that event is raised again
    // for this character alone.
    if (ListExtension::Contains(gained, GameBoardEventType::BattleStarted)) {
        board->ActivateEventAbilities(GameBoardEventType::BattleStarted, teamIndex, characterIndex, false);
    }
}

// Covers the available abilities of all sets, not just the chosen ones.
void Character::ResetBoardStateAbilityCostMod(GameModeGameBoard* board) {
    for (Ability* ability : abilities) {
        if (ability->isAvailable) {
            ability->ResetBoardStateAbilityCostMod(board);
        }
    }
}

void Character::UpdateBoardStateAbilityCostMod(GameModeGameBoard* board) {
    for (Ability* ability : abilities) {
        if (ability->isAvailable) {
            ability->UpdateBoardStateAbilityCostMod(board);
        }
    }
}

// Uses the levels after board effects. With no abilities at all, both this and HasMinnedAbilities
// are true.
bool Character::HasMaxedAbilities() const {
    return std::ranges::all_of(std::views::iota(0, GetNumAbilities()),
                               [this](int slot) { return GetScaledAbilityUpgradeLevelBySlot(slot) >= kMaxShownLevel; });
}

bool Character::HasMinnedAbilities() const {
    return std::ranges::all_of(std::views::iota(0, GetNumAbilities()),
                               [this](int slot) { return GetScaledAbilityUpgradeLevelBySlot(slot) <= 1; });
}

bool Character::HasReviveUnlockingAbility() const {
    return AnyAvailableAbility(&Ability::AllowsReviving);
}

bool Character::HasGuardingAbility() const {
    return AnyAvailableAbility(&Ability::IsGuardingEligible);
}

bool Character::HasStatusImmunityUnlockingAbility() const {
    return AnyAvailableAbility(&Ability::AllowsStatusImmunity);
}

bool Character::HasRandomFireAbility() const {
    return AnyAvailableAbility(&Ability::IsRandomFireEligible);
}

// Unlike the queries above, this and the next two also count an ability that is not available.
bool Character::HasAbilityCostChangingAbility() const {
    return AnyAbility(&Ability::DoesChangeAbilityCosts);
}

bool Character::HasAbilityNameAndDescriptionChangingAbility() const {
    return AnyAbility(&Ability::DoesChangeAbilityNamesAndDescriptions);
}

bool Character::HasAbilityEffectPreventionAbility() const {
    return AnyAbility(&Ability::DoesPreventAbilityEffects);
}

bool Character::HasFireWhileStatusedAbility(StatusType whileStatus) const {
    return AnyAvailableAbility([=](const Ability& ability) { return ability.AllowsFiringWhileStatused(whileStatus); });
}

// Searches the whole list, including sets that are not chosen and abilities that are not
// available.
bool Character::HasAbilityLevelChangingAbility() const {
    return std::ranges::any_of(abilities, &Ability::DoesChangeAbilityLevels);
}

bool Character::GetTargetDamageModifier(TeamType teamType, HealthTargetContext context,
                                        TargetDamageModifier& modifier) const {
    return AnyAvailableAbility(
        [&](Ability& ability) { return ability.GetTargetDamageModifier(teamType, context, modifier); });
}

// The result tells whether the list holds anything at the end, including entries the caller had
// put there, so pass an empty list to learn about this character alone.
bool Character::GetTargetDamageModifiers(TeamType teamType, std::vector<TargetDamageModifier>& modifiers) const {
    if (!MayHaveTargetDamageModifiers(teamType)) {
        return !modifiers.empty();
    }
    // A modifier that names several kinds of blow answers the first of them only: each one handed out applies to a
    // blow once, whatever its kind.
    using enum HealthTargetContext;
    // Remembers the entries already used by address. There is one place per kind of blow, so the
    // count cannot pass 3.
    std::array<const TargetDamageModifier*, 3> handedOut{};
    std::size_t count = 0;
    for (const HealthTargetContext context : {Self, Single, AreaOfEffect}) {
        TargetDamageModifier modifier;
        const TargetDamageModifier* entry = nullptr;
        // Abilities are asked in slot order and told which entries to pass over. If an entry
        // covers both Self and Single, it is handed out for Self, and Single then has to be
        // answered by a different entry or stays without one.
        if (AnyAvailableAbility([&](Ability& ability) {
                return ability.GetTargetDamageModifier(teamType, context, modifier, std::span(handedOut.data(), count),
                                                       entry);
            })) {
            handedOut.at(count++) = entry;
            modifiers.push_back(modifier);
        }
    }
    return !modifiers.empty();
}

bool Character::GetTileStrengthMultiplierForCharacter(GameModeGameBoard* board, int characterAbsoluteIndex,
                                                      TileSubType subType, float& multiplier) const {
    return AnyAvailableAbility([&](Ability& ability) {
        return ability.GetTileStrengthMultiplierForCharacter(board, characterAbsoluteIndex, subType, multiplier);
    });
}

bool Character::GetTileStrengthMultiplierForTeam(TeamType teamType, TileSubType subType, float& multiplier) const {
    return AnyAvailableAbility(
        [&](Ability& ability) { return ability.GetTileStrengthMultiplierForTeam(teamType, subType, multiplier); });
}

std::vector<AbilityCoreData::CustomStatusExpiration> Character::GetCustomStatusExpirations(StatusType from,
                                                                                           StatusType to) const {
    std::vector<AbilityCoreData::CustomStatusExpiration> found;
    for (int slot = 0; slot < GetNumAbilities(); ++slot) {
        const Ability* ability = AvailableAbility(slot);
        if (!ability) {
            continue;
        }
        // Each entry is taken by copy, because the slot and set of the ability are written into it
        // and the ability's own data must stay unchanged.
        for (AbilityCoreData::CustomStatusExpiration expiration : ability->GetCustomStatusExpirations()) {
            if (expiration.fromStatus == from && expiration.toStatus == to) {
                expiration.abilitySlot = ability->ownerCharAbilitySlot;
                expiration.abilitySet = ability->GetAbilitySetIndex();
                found.push_back(expiration);
            }
        }
    }
    return found;
}

}  // namespace tsr
