/*
 * Keeps a three-slot battle team in memory, loads it from the line-up slots of the game state,
 * edits it and stores it again. Reading and writing both go through StoredSlots, whose entries
 * refer to the game state's own fields, while the effective levels of loans sit in a separate list
 * indexed by slot. The loan filler works through the slots in order and carries along the play
 * groups already in the team. Queries read through Slot, which turns an index outside the team
 * into an empty slot, and the searches share FirstSlot.
 */
#include "heroes/player_team_description.h"

#include <algorithm>

#include "core/random/rn_goddess.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_missions.h"
#include "heroes/hero_owner.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

using TeamDescription = PlayerTeamDescriptionFromGameStateData;

using StoredSlot = HeroGameState::LineUpSlot;

// The slot is const, yet the assignments reach the game state because its members refer to fields
// there. The comic and originComic keep their values; ReadFromGameStateData looks at originComic
// only when loanedId is set.
void ClearLoanOf(const StoredSlot& slot) {
    slot.loanedId.clear();
    slot.loanedLevel = 0;
    slot.abilityLevels.clear();
    slot.startingSets.clear();
}

const HeroMissions& LineUpMissions() {
    return Deref(HeroMissions::Find());
}

HeroGameState& State() {
    return HeroGameState::Current();
}

std::array<StoredSlot, TeamDescription::kSlotCount> StoredSlots() {
    return State().GetLineUpSlots();
}

const CharacterBaseData& DefinitionOf(std::string_view characterId) {
    return Deref(CharacterManager::GetData(characterId));
}

// Null when the instance ID has no comic, so callers must test the result.
std::shared_ptr<CharacterProgressData> ProgressOf(int64_t comicInstanceId) {
    const HeroComics& comics = Deref(HeroComics::Find());
    const auto comic = comics.GetCharacterComic(comicInstanceId);
    return comic ? comics.GetCharacterProgressData(*comic) : nullptr;
}

// Slots are tested in ascending order, so the lowest match wins. The kNoSlot answer is not a valid
// index, and Slot turns it into an empty slot.
template <class Test>
int FirstSlot(Test test) {
    for (int slot = 0; slot < TeamDescription::kSlotCount; ++slot) {
        if (test(slot)) {
            return slot;
        }
    }
    return TeamDescription::kNoSlot;
}

// An invalid ability slot, an ability without starting set overrides or a set count of 0 gives set
// 0 without drawing a random number.
int DrawStartingSet(const CharacterBaseData& character, int abilitySlot) {
    const bool chooses =
        character.IsValidAbilitySlot(abilitySlot) && character.IsUsingStartingAbilitySetOverrides(abilitySlot);
    const int sets = chooses ? character.GetNumAbilitySets(abilitySlot) : 0;
    return sets > 0 ? RNGoddess::RNG().Range(0, sets) : 0;
}

}  // namespace

// Comic and loan are read one after the other. If the game state holds both for a slot, the loan
// wins, because SetLoanedCharacter sets the comic instance ID back to 0.
TeamDescription& TeamDescription::ReadFromGameStateData() {
    const std::vector<int>& overrides = State().GetLoanedCharacterEffectiveLevelOverrides();
    const auto stored = StoredSlots();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const StoredSlot& from = stored[slot];
        regularCharData[slot].Reset();
        if (from.comic != 0 && Deref(HeroComics::Find()).IsInstanceIDValid(from.comic)) {
            SetComic(slot, from.comic);
        }
        // A loan needs an entry in the override list as well as a level from one of the two
        // sources. With an override of 0 and a loaned level of 30 it is read, and the effective
        // level then comes from level 30; with both at 0 the loan is skipped.
        const bool hasLevel = IsValidIndex(overrides, slot) && (overrides[slot] != 0 || from.loanedLevel != 0);
        // The limit of three matches the size of the ability arrays in CharData.
        if (!from.loanedId.empty() && hasLevel && !from.abilityLevels.empty() && Count(from.abilityLevels) <= 3) {
            SetLoanedCharacter(slot, from.loanedId, from.abilityLevels, from.startingSets, from.loanedLevel,
                               overrides[slot], from.originComic);
        }
    }
    return *this;
}

// A temporary character has neither a comic nor the loaned flag, so its slot is stored as an empty
// one and the character is gone after the next read.
void TeamDescription::WriteToGameStateData() const {
    std::vector<int>& overrides = State().GetLoanedCharacterEffectiveLevelOverrides();
    const auto stored = StoredSlots();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CharData& member = regularCharData[slot];
        const StoredSlot& to = stored[slot];
        to.comic = member.comicInstanceID;
        if (member.loaned) {
            to.loanedId = member.characterIdentifier;
            to.loanedLevel = member.charLevel;
            to.abilityLevels.assign(member.charAbilityLevel.begin(), member.charAbilityLevel.end());
            to.startingSets.assign(member.charAbilityStartingSet.begin(), member.charAbilityStartingSet.end());
            to.originComic = member.loanedOriginComicInstanceId;
            // The list may still be too short for this slot, and the entries added here start at
            // 0. With an empty list and a loan in slot 2 alone, slots 0 and 1 write nothing, then
            // slot 2 grows the list to three entries and fills the last.
            overrides.resize(kSlotCount);
        } else {
            ClearLoanOf(to);
        }
        if (IsValidIndex(overrides, slot)) {
            // This stores the level already worked out, so a loan whose level came from its XP
            // level is read back with that same value as an override.
            overrides[slot] = member.loaned ? member.effectiveLevel : 0;
        }
    }
}

// Comics and the effective level overrides stay; without a loanedId, ReadFromGameStateData ignores
// the override of a slot.
void TeamDescription::ClearLoanedFromGameStateData() {
    std::ranges::for_each(StoredSlots(), ClearLoanOf);
}

// Getters need no range check of their own: for a bad index they see no character, level 0 and
// instance ID 0, and IsEmpty answers true.
const TeamDescription::CharData& TeamDescription::Slot(int slot) const {
    static const CharData kEmpty;
    return IsValidIndex(regularCharData, slot) ? regularCharData[slot] : kEmpty;
}

// Nothing of the slot's last occupant stays but its starting sets.
TeamDescription::CharData& TeamDescription::Occupy(int slot) {
    CharData& member = At(regularCharData, slot);
    member.Reset();
    // Reset carries the ability levels over, so they have to be cleared separately.
    member.charAbilityLevel = {};
    return member;
}

// The identifier stays empty, which makes GetCharIdentifier look it up through the comic. Without
// progress data the slot still counts as occupied, but both levels are 0.
void TeamDescription::SetComic(int slot, int64_t comicInstanceId) {
    CharData& member = Occupy(slot);
    member.comicInstanceID = comicInstanceId;
    if (const auto progress = ProgressOf(comicInstanceId)) {
        member.charLevel = progress->GetXPLevel();
        member.effectiveLevel = progress->GetCurrentEffectiveLevel();
    }
}

void TeamDescription::SetLoanedCharacter(int slot, std::string_view characterId, std::span<const int> abilityLevels,
                                         std::span<const int> startingSets, int xpLevel, int effectiveLevelOverride,
                                         int64_t originComicId) {
    CharData& member = At(regularCharData, slot);
    member.characterIdentifier = characterId;
    member.loaned = true;
    member.temporary = false;
    // With an instance ID left here the loan would count as an owned comic in
    // IsComicCharacterInSlot and HasAnyPermanentCharacters.
    member.comicInstanceID = 0;
    // An origin other than 0 marks the character as descended, which keeps it in the team when
    // loans are cleared.
    member.loanedOriginComicInstanceId = originComicId;

    const CharacterBaseData& character = DefinitionOf(characterId);
    for (int i = 0; i < std::min(Count(member.charAbilityLevel), Count(abilityLevels)); ++i) {
        member.charAbilityLevel[i] = abilityLevels[i];
        member.charAbilityStartingSet[i] =
            IsValidIndex(startingSets, i) ? startingSets[i] : DrawStartingSet(character, i);
    }
    member.charLevel = xpLevel;
    member.effectiveLevel =
        effectiveLevelOverride != 0 ? effectiveLevelOverride : EffectiveLevelAtXPLevel(character, xpLevel);
}

// Both levels stay 0, so any required level above 0 lets a loan take this slot.
void TeamDescription::SetTemporaryChar(int slot, std::string_view characterId) {
    CharData& member = Occupy(slot);
    member.characterIdentifier = characterId;
    member.temporary = true;
}

void TeamDescription::SetLoanedCharacterStartingAbilitySetForSlot(int slot, int abilitySlot, int set) {
    At(At(regularCharData, slot).charAbilityStartingSet, abilitySlot) = set;
}

void TeamDescription::RemoveChar(int slot) {
    // IsEmpty is also true for an index outside the team, so this test guards the array access
    // below.
    if (!IsEmpty(slot)) {
        regularCharData[slot].Reset();
    }
}

void TeamDescription::ClearLoanedAndTemporaryCharacterSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // A descended character also has the loaned flag, so it must be excluded explicitly.
        if ((IsLoanedCharacterInSlot(slot) || IsTemporaryCharacterInSlot(slot)) && !IsDescendedCharacterInSlot(slot)) {
            RemoveChar(slot);
        }
    }
}

void TeamDescription::FillEmptyOrUnderleveledSlotsWithLoans(Mission& mission) {
    const HeroMissions& missions = LineUpMissions();
    // Taken once before the loop and extended by each loan, so the search for a later slot also
    // sees the groups of loans placed in earlier ones. The groups of a character that a loan
    // replaces stay in the set.
    OrderedSet<std::string> playGroups = GetCurrentPlaygroups();
    const Loans loans = missions.GetLoanedCharacters(mission);
    for (int slot = 0; !loans.empty() && slot < std::min(missions.GetMaxCharacterSlots(mission), kSlotCount); ++slot) {
        FillEmptyOrUnderleveledSlotWithLoan(slot, loans, missions.GetRequiredCategoriesForSlot(mission, slot),
                                            missions.GetRequiredCategoryLevelForSlot(mission, slot),
                                            missions.GetIdentifier(mission), playGroups);
    }
}

void TeamDescription::FillEmptyOrUnderleveledSlotWithLoan(int slot, const Loans& loans,
                                                          std::span<const HString> requiredCategories,
                                                          int requiredLevel, std::string_view missionId,
                                                          OrderedSet<std::string>& playGroups) {
    // The XP level is compared, not the effective one. With a required level of 20, a character at
    // 15 may be replaced and one at 20 stays; an empty slot is filled even when the required level
    // is 0. If no loan matches, the slot keeps what it had.
    if (!IsEmpty(slot) && GetCharacterLevel(slot) >= requiredLevel) {
        return;
    }
    const HeroMissions& missions = LineUpMissions();
    const Mission& mission = Deref(missions.GetMission(missionId));
    if (const auto loan = missions.FindFirstMatchingLoanCharacter(mission, loans, playGroups, requiredCategories,
                                                                  requiredLevel, missionId)) {
        const std::string& id = loan->CharacterID().ToString();
        SetLoanedCharacter(slot, id, loan->CharacterAbilityLevels(), GetStartingAbilitySetsForLoanedCharacter(*loan),
                           loan->CharacterLevel(), loan->EffectiveLevelOverride(), loan->GetOriginComicId());
        playGroups.AddAll(DefinitionOf(id).GetCharacterPlayGroups());
    }
}

// An empty result means that the character does not use starting set overrides; SetLoanedCharacter
// then falls back to DrawStartingSet for each ability.
std::vector<int> TeamDescription::GetStartingAbilitySetsForLoanedCharacter(const INonPlayerTeammateData& loan) {
    const std::string& id = loan.CharacterID().ToString();
    if (!CharacterManager::GetCharactersUsingStartingAbilitySetOverrides().Contains(id)) {
        return {};
    }
    HeroOwner& player = HeroOwner::Current();
    std::vector<int> sets(3);
    bool remembered = false;
    for (int slot = 0; slot < Count(sets); ++slot) {
        if (!player.GetLoanedCharacterStartingAbilitySetForSlot(id, slot, 0)) {
            // A short-lived progress object at level 0 supplies the starting set, which is then
            // stored with the player under this character and slot.
            sets[slot] = CharacterProgressData(id, 0, false, false, false).GetStartingAbilitySetForSlot(slot);
            player.SetLoanedCharacterStartingAbilitySetForSlot(id, slot, sets[slot]);
            remembered = true;
        }
    }
    // Saving waits until all three slots are done and is skipped when nothing new was stored.
    if (remembered) {
        player.SaveToSaveGame(-1, true);
    }
    return sets;
}

bool TeamDescription::HaveEmptySlots() const {
    return FirstSlot([this](int slot) { return IsEmpty(slot); }) != kNoSlot;
}

bool TeamDescription::HasAnyPermanentCharacters() const {
    return FirstSlot([this](int slot) { return IsComicCharacterInSlot(slot); }) != kNoSlot;
}

// A descended character has no comic instance ID of its own, so the ID of the comic it came from
// is given.
int64_t TeamDescription::GetComicOrAscendedInstanceID(int slot) const {
    return IsDescendedCharacterInSlot(slot) ? GetAscendedComicInstanceIdInSlot(slot) : GetComicInstanceID(slot);
}

// Loans and temporary characters carry their identifier, while an owned comic has to be looked up.
// An empty slot, or a comic without progress data, gives an empty string.
std::string TeamDescription::GetCharIdentifier(int slot) const {
    if (!IsCharIDEmpty(slot) || IsComicInstanceIDEmpty(slot)) {
        return Slot(slot).characterIdentifier;
    }
    const auto progress = ProgressOf(GetComicInstanceID(slot));
    return progress ? progress->GetIdentifier() : "";
}

// The slot must hold a character, since the definition is looked up by its identifier. The mission
// adjusts the effective level first, and only the result is turned into a display level.
int TeamDescription::GetCharacterDisplayLevelInMission(int slot, std::string_view missionId, int team) const {
    const CharacterBaseData& character = DefinitionOf(GetCharIdentifier(slot));
    return character.GetDisplayLevelForEffectiveLevel(
        character.GetEffectiveLevelModifiedForMission(missionId, team, GetCharacterEffectiveLevel(slot)));
}

bool TeamDescription::GetLoanedCharIdentifierAndLevel(int slot, std::string& identifier, int& xpLevel,
                                                      int& effectiveLevel, int64_t& originComicId) const {
    // Passing kNoSlot yields the shared empty slot, so all four outputs are overwritten with empty
    // values and the method answers false.
    const CharData& member = Slot(IsLoanedCharacterInSlot(slot) && !IsCharIDEmpty(slot) ? slot : kNoSlot);
    identifier = member.characterIdentifier;
    xpLevel = member.charLevel;
    effectiveLevel = member.effectiveLevel;
    originComicId = member.loanedOriginComicInstanceId;
    return member.loaned;
}

void TeamDescription::GetLoanedCharAbilitySlotLevel(int slot, int abilitySlot, int& abilityLevel,
                                                    int& startingSet) const {
    const CharData& member = Slot(slot);
    // One index check serves both arrays, as each has three entries.
    const bool exists = member.loaned && IsValidIndex(member.charAbilityLevel, abilitySlot);
    abilityLevel = exists ? member.charAbilityLevel[abilitySlot] : 0;
    startingSet = exists ? member.charAbilityStartingSet[abilitySlot] : 0;
}

int TeamDescription::GetSlotOfComic(int64_t comicInstanceId) const {
    // Without the first test, an ID of 0 would match an empty or loaned slot.
    return FirstSlot(
        [&](int slot) { return IsComicCharacterInSlot(slot) && IsSameComicInstanceID(slot, comicInstanceId); });
}

// Temporary characters are found here, unlike in GetFirstSlotOfCharIdentifierOrGroup.
int TeamDescription::GetSlotOfCharIdentifier(std::string_view characterId) const {
    return FirstSlot([&](int slot) { return !IsEmpty(slot) && GetCharIdentifier(slot) == characterId; });
}

// One shared play group is enough: groups A and B match groups B and C. Slot order decides, so a
// group match in slot 0 is answered before the very same character in slot 2.
int TeamDescription::GetFirstSlotOfCharIdentifierOrGroup(std::string_view characterId) const {
    return FirstSlot([&](int slot) {
        if (IsEmpty(slot) || IsTemporaryCharacterInSlot(slot)) {
            return false;
        }
        const std::string member = GetCharIdentifier(slot);
        return member == characterId ||
               std::ranges::any_of(DefinitionOf(member).GetCharacterPlayGroups(), [&](const std::string& group) {
                   return DefinitionOf(characterId).GetCharacterPlayGroups().Contains(group);
               });
    });
}

// Answers kNoSlot when the game board has no mission. A temporary character's slot counts as free,
// but an owned comic or a loan is not displaced, whatever its level.
int TeamDescription::FindBestSlotForNewChar(std::string_view characterId) const {
    const HeroMissions& missions = LineUpMissions();
    const Mission* mission = missions.GetMission(State().GetGameBoardMission());
    return FirstSlot([&](int slot) {
        return mission && slot < missions.GetMaxCharacterSlots(*mission) &&
               (IsEmpty(slot) || IsTemporaryCharacterInSlot(slot)) &&
               missions.MeetsSlotRequiredCategories(*mission, slot, DefinitionOf(characterId));
    });
}

// Temporary characters contribute their groups too.
OrderedSet<std::string> TeamDescription::GetCurrentPlaygroups() const {
    OrderedSet<std::string> groups;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsEmpty(slot)) {
            groups.AddAll(DefinitionOf(GetCharIdentifier(slot)).GetCharacterPlayGroups());
        }
    }
    return groups;
}

}  // namespace tsr
