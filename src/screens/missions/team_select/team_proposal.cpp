// The team that the selection proposes before the player picks anything: the locks of the mission, the descended
// forms of locked heroes, each slot's candidates in order, and the first combination in which nobody conflicts.

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/base/sort.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "screens/missions/team_select/battle_team_select.h"

namespace tsr {
namespace {

using Candidate = UIBattleTeamSelect::LoanedOrOwnedCharacter;
using TeamDesc = PlayerTeamDescriptionFromGameStateData;

// Bounds the walk in GetDescendedCharacterList from an ascended hero down to its lower forms. A
// hero that would need an eighth step gets no descended form, and a chain of definitions that led
// back to itself would still end.
constexpr int kMaxDescentSteps = 7;

// Null when the catalogue yields no definition for the comic's identifier; the callers here test
// for that before they use the result.
const CharacterBaseData* DefinitionOf(const ComicCharacter& comic) {
    return CharacterManager::TryGetData(comic.GetCharacterIdentifier());
}

// One shared group is enough: {x, y} and {y, z} overlap through y. A hero without play groups
// overlaps with nobody, while a hero with at least one overlaps with itself, which keeps it from
// filling two slots of one combination.
bool PlayGroupsOverlap(const CharacterBaseData& a, const CharacterBaseData& b) {
    return std::ranges::any_of(a.GetCharacterPlayGroups(),
                               [&](const std::string& group) { return b.GetCharacterPlayGroups().Contains(group); });
}

// A downed hero cannot fight, and a team that holds one cannot set out. While anyone in the lists can fight, the
// downed are left out of the proposal, and a slot stays empty rather than take one: a team of one or two fights. A
// required slot that only downed heroes fit keeps them, so that the selection says whom to revive; with nobody able to
// fight, the downed are proposed as they are, to be revived.
void LeaveOutTheDownedWhileOthersCanFight(const Mission& mission,
                                          std::array<UIBattleTeamSelect::Candidates, 3>& lists) {
    const auto canFight = [](const Candidate& candidate) { return !candidate.IsDowned(); };
    // Asked across all three lists at once, so one fit hero in slot 0 is enough to have the downed
    // taken out of slots 1 and 2 as well.
    const bool anyoneCanFight = std::ranges::any_of(
        lists, [&](const UIBattleTeamSelect::Candidates& list) { return std::ranges::any_of(list, canFight); });
    if (!anyoneCanFight) {
        return;
    }
    for (size_t slot = 0; slot < lists.size(); ++slot) {
        UIBattleTeamSelect::Candidates& list = lists[slot];
        // Example: slot 1 is required and its list holds only downed heroes, while slot 0 has a
        // fit one. Slot 1 keeps its list, and slots 0 and 2 lose their downed.
        if (mission.IsRequiredSlot(static_cast<int>(slot)) && std::ranges::none_of(list, canFight)) {
            continue;
        }
        std::erase_if(list, [](const Candidate& candidate) { return candidate.IsDowned(); });
    }
}

}  // namespace

// --- One candidate.

bool UIBattleTeamSelect::LoanedOrOwnedCharacter::IsDescendedChar() const {
    // The origin progress tells a descended form of the player's own hero from any other loaned
    // teammate; GetInstanceID relies on this to give such a form the id of the comic it comes
    // from.
    return loanedTeammateData && loanedTeammateData->OriginProgressData();
}

// A candidate that is not owned reports 0, so between an owned and a loaned candidate that are
// equal in recruitment group, display level and ability levels, the comparator puts the owned one
// first as long as it has health left.
int UIBattleTeamSelect::LoanedOrOwnedCharacter::GetCurrentHealth() const {
    if (isOwned && charComic) {
        const std::shared_ptr<CharacterProgressData> progress = charComic->GetCharacterProgressData();
        return progress ? progress->GetHealth() : 0;
    }
    return 0;
}

// An owned hero answers through its comic, the others through their definition. The comparator
// compares display levels directly only between candidates for which this gives the same string.
std::string UIBattleTeamSelect::LoanedOrOwnedCharacter::GetRecruitGroup() const {
    if (isOwned) {
        return charComic ? charComic->GetCharacterRecruitmentGroup() : std::string();
    }
    const CharacterBaseData* definition = GetCharacterBaseData();
    return definition ? definition->GetCharacterRecruitmentGroup() : std::string();
}

// A descended form answers with its origin comic's id, so it can be recognised as the hero that
// stood in the slot before. For other loaned teammates the answer is 0, which MatchesSlot reads as
// having no id.
int64_t UIBattleTeamSelect::LoanedOrOwnedCharacter::GetInstanceID() const {
    if (IsDescendedChar()) {
        return loanedTeammateData->GetOriginComicId();
    }
    return isOwned && charComic ? charComic->GetInstanceID() : 0;
}

// The comic wins over the loaned data when both are set. Null means that no definition was found,
// and HasPlayGroupOverlap then reports no overlap.
const CharacterBaseData* UIBattleTeamSelect::LoanedOrOwnedCharacter::GetCharacterBaseData() const {
    if (charComic) {
        return DefinitionOf(*charComic);
    }
    return loanedTeammateData ? CharacterManager::TryGetData(loanedTeammateData->CharacterID()) : nullptr;
}

bool UIBattleTeamSelect::LoanedOrOwnedCharacter::HasPlayGroupOverlap(const LoanedOrOwnedCharacter& other) const {
    const CharacterBaseData* mine = GetCharacterBaseData();
    const CharacterBaseData* theirs = other.GetCharacterBaseData();
    return mine && theirs && PlayGroupsOverlap(*mine, *theirs);
}

// Tells whether the candidate is the one that the previous team had in this slot. Ids decide alone
// when both sides have one: if the slot held comic 12, a form descended from comic 12 matches, and
// comic 15 does not, whatever its level.
bool UIBattleTeamSelect::LoanedOrOwnedCharacter::MatchesSlot(int slot, const TeamDesc& previousTeam) const {
    const int64_t previous = previousTeam.GetComicOrAscendedInstanceID(slot);
    const int64_t mine = GetInstanceID();
    if (previous != 0 && mine != 0) {
        return previous == mine;
    }
    std::string identifier;
    int xpLevel = 0;
    int effectiveLevel = 0;
    int64_t origin = 0;
    if (previousTeam.GetLoanedCharIdentifierAndLevel(slot, identifier, xpLevel, effectiveLevel, origin)) {
        // Without an id on both sides, a loaned teammate has to agree in identifier, level and
        // effective level. The same character lent at another level counts as a different one.
        return loanedTeammateData && loanedTeammateData->CharacterID().ToString() == identifier &&
               loanedTeammateData->CharacterLevel() == xpLevel &&
               loanedTeammateData->GetEffectiveLevel() == effectiveLevel;
    }
    return false;
}

// Negative puts a first, positive puts b first, and 0 leaves them tied. The tests run from the
// strongest reason to the weakest, and the first one that tells the two apart decides, so moving a
// block changes who is proposed.
int UIBattleTeamSelect::CharacterSlotComparator::Compare(const LoanedOrOwnedCharacter& a,
                                                         const LoanedOrOwnedCharacter& b) const {
    // A downed hero cannot fight: the team that has just lost is not proposed again while whole heroes wait.
    if (a.IsDowned() != b.IsDowned()) {
        return a.IsDowned() ? 1 : -1;
    }
    // Reaching the level is a yes or no here. With 40 required, a level 41 hero goes before a
    // level 39 one, but levels 41 and 60 are equal at this step, and for heroes of different
    // recruitment groups they stay so.
    const int required = missionRequiredLevelForSlot;
    const bool aReaches = a.GetDisplayLevel() >= required;
    const bool bReaches = b.GetDisplayLevel() >= required;
    if (aReaches != bReaches) {
        return aReaches ? -1 : 1;
    }
    // Strength is compared within one recruitment group only. Between groups the choice falls to
    // the previous team, then ownership, then the preferred list, so a level 60 hero does not push
    // out a level 45 one of another group that held the slot before.
    if (a.GetRecruitGroup() == b.GetRecruitGroup()) {
        if (a.GetDisplayLevel() != b.GetDisplayLevel()) {
            return a.GetDisplayLevel() > b.GetDisplayLevel() ? -1 : 1;
        }
        if (a.GetTotalAbilityLevels() != b.GetTotalAbilityLevels()) {
            return a.GetTotalAbilityLevels() > b.GetTotalAbilityLevels() ? -1 : 1;
        }
        if (a.GetCurrentHealth() != b.GetCurrentHealth()) {
            return a.GetCurrentHealth() > b.GetCurrentHealth() ? -1 : 1;
        }
    }
    if (previousTeamDesc) {
        const bool aMatches = a.MatchesSlot(slot, *previousTeamDesc);
        const bool bMatches = b.MatchesSlot(slot, *previousTeamDesc);
        if (aMatches != bMatches) {
            return aMatches ? -1 : 1;
        }
    }
    if (a.IsOwnedChar() != b.IsOwnedChar()) {
        return a.IsOwnedChar() ? -1 : 1;
    }
    const bool aPreferred = a.preferredIndex >= 0;
    const bool bPreferred = b.preferredIndex >= 0;
    if (aPreferred != bPreferred) {
        return aPreferred ? -1 : 1;
    }
    // A lower index stands earlier in the preferred list and goes first. Two candidates outside
    // the list both fail aPreferred and end up tied.
    if (aPreferred && a.preferredIndex != b.preferredIndex) {
        return a.preferredIndex < b.preferredIndex ? -1 : 1;
    }
    return 0;
}

// --- Combinations.

int UIBattleTeamSelect::SavedPermutation::GetSlotsFilled(const std::array<const Candidates*, 3>& lists) const {
    // An index equal to the list's size means that the slot is left empty. With indices {0, 2, 1}
    // and lists of 3, 2 and 4 candidates, slots 0 and 2 are filled and the result is 2.
    int filled = 0;
    for (size_t slot = 0; slot < lists.size(); ++slot) {
        filled += slotIndices[slot] < static_cast<int>(lists[slot]->size()) ? 1 : 0;
    }
    return filled;
}

int UIBattleTeamSelect::SavedPermutation::GetRequiredSlotsFilled(const Mission& mission,
                                                                 const std::array<const Candidates*, 3>& lists) const {
    int filled = 0;
    for (size_t slot = 0; slot < lists.size(); ++slot) {
        // The bounds test is the same as in GetSlotsFilled; a filled slot that the mission does
        // not require adds nothing.
        filled +=
            slotIndices[slot] < static_cast<int>(lists[slot]->size()) && mission.IsRequiredSlot(static_cast<int>(slot))
                ? 1
                : 0;
    }
    return filled;
}

// Writes the filled slots and leaves the others as they are, so the team has to be emptied
// beforehand, as FindValidSlotCombination does. Otherwise members of the previous team would
// remain in the slots that this combination leaves empty.
void UIBattleTeamSelect::SavedPermutation::ApplyToTeamDesc(const std::array<const Candidates*, 3>& lists,
                                                           TeamDesc& team) const {
    for (size_t slot = 0; slot < lists.size(); ++slot) {
        const int index = slotIndices[slot];
        if (index >= static_cast<int>(lists[slot]->size())) {
            continue;
        }
        const Candidate& candidate = (*lists[slot])[static_cast<size_t>(index)];
        // An owned hero is stored by its instance id alone. CreateSortedValidCharListForSlot sets
        // the comic together with isOwned, so the comic is there to ask.
        if (candidate.IsOwnedChar()) {
            team.SetComic(static_cast<int>(slot), candidate.GetComic()->GetInstanceID());
        } else if (const Teammate& teammate = candidate.GetLoanedTeammateData()) {
            // A loaned teammate is written out in full: identifier, abilities, sets, levels and
            // the id of its origin comic.
            const std::vector<int> abilities = teammate->CharacterAbilityLevels();
            const std::vector<int> sets = TeamDesc::GetStartingAbilitySetsForLoanedCharacter(*teammate);
            team.SetLoanedCharacter(static_cast<int>(slot), teammate->CharacterID().ToString(), abilities, sets,
                                    teammate->CharacterLevel(), teammate->EffectiveLevelOverride(),
                                    teammate->GetOriginComicId());
        }
    }
}

// Required slots outweigh the number of slots. A combination that fills just the one required slot
// (1 required, 1 filled) goes before one that fills two optional slots (0 required, 2 filled).
int UIBattleTeamSelect::SavedPermutationComparator::Compare(const SavedPermutation& a,
                                                            const SavedPermutation& b) const {
    const int aRequired = a.GetRequiredSlotsFilled(*mission, lists);
    const int bRequired = b.GetRequiredSlotsFilled(*mission, lists);
    if (aRequired != bRequired) {
        return aRequired > bRequired ? -1 : 1;
    }
    const int aFilled = a.GetSlotsFilled(lists);
    const int bFilled = b.GetSlotsFilled(lists);
    if (aFilled != bFilled) {
        return aFilled > bFilled ? -1 : 1;
    }
    return 0;
}

// --- The proposal.

void UIBattleTeamSelect::HandleCharacterSlotInitialization(Mission& mission, const Comics& comics,
                                                           const std::vector<int64_t>& preferredComics, TeamDesc& team,
                                                           Teammates& teammates, std::vector<LockedChar>& locks,
                                                           SavedTeam* savedTeam) {
    // The order of these steps matters. The saved team is read first, as the later steps edit it.
    // The locks come before the descended forms, because those are made from locked heroes.
    // GetDescendedCharacterList looks in charsLockedForThisMission and not in the locks parameter,
    // so the locks added here count there only if the caller passes that very member.
    team.ReadFromGameStateData();
    teammates = mission.GetLoanedCharacters();
    UpdateLockedCharacters(mission, comics, locks);
    descendedCharacters.reset();
    if (const Teammates* descended = GetDescendedCharacterList(mission, true)) {
        // The loaned characters go first and the descended forms after them; the same order
        // carries over to the candidates of each slot before the sort.
        Teammates both = mission.GetLoanedCharacters();
        both.insert(both.end(), descended->begin(), descended->end());
        teammates = std::move(both);
    }

    Deref(GameStateData::GetInstance()).teamSelectCurrentMissionContext = mission.GetIdentifier();
    // This static call has no access to the team object, which was read further up, so that
    // object's loaned and temporary slots are cleared by a call of their own.
    TeamDesc::ClearLoanedFromGameStateData();
    team.ClearLoanedAndTemporaryCharacterSlots();

    // A copy taken before the loop below writes zeros into the saved team's ids. Should
    // preferredComics refer to that same vector, the preferred ranks still come from the ids as
    // they arrived.
    const std::vector<int64_t> preferred = preferredComics;
    if (savedTeam) {
        const ComicManager* comicManager = ComicManager::GetInstance();
        // A reference, so an id found invalid is zeroed in the caller's saved team. Example: the
        // team is 5, 7, 9 and the saved ids are 7, 3, 8, with 3 invalid. Comic 7 leaves slot 1 and
        // goes to slot 0, the 3 becomes 0 and slot 1 stays empty, and comic 8 replaces 9 in slot
        // 2.
        std::vector<int64_t>& members = savedTeam->MemberInstanceIDs();
        for (size_t member = 0; member < std::min<size_t>(members.size(), TeamDesc::kSlotCount); ++member) {
            const int slot = static_cast<int>(member);
            if (comicManager && comicManager->IsInstanceIDValid(members[member])) {
                // The comic is taken out of the other slots first, so that setting it below cannot
                // leave the same hero in the team twice.
                for (int other = 0; other < TeamDesc::kSlotCount; ++other) {
                    if (other != slot && team.IsSameComicInstanceID(other, members[member])) {
                        team.RemoveChar(other);
                    }
                }
                team.SetComic(slot, members[member]);
            } else {
                members[member] = 0;
            }
        }
    }

    // Whoever is left after these four steps is not thereby kept. The team now serves as the
    // previous team in the sort, where a match with a slot breaks ties, and
    // FindValidSlotCombination then empties it and fills it anew.
    ClearCharactersBeyondMaxSlots(mission, team);
    ClearForbiddenSlots(mission, team);
    ClearLockedUnascendedChars(locks, team);
    ClearCharactersInRequiredSlotsThatAreInvalid(mission, team);

    // The three lists keep their room from one proposal to the next.
    std::array<const Candidates*, 3> lists = {};
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        // The pointers in lists refer to the vectors inside candidatePool and not to their
        // elements, so they remain good when a list grows, is sorted or loses its downed heroes.
        Candidates& list = candidatePool[static_cast<size_t>(slot)];
        CreateSortedValidCharListForSlot(slot, mission, preferred, comics, locks, teammates, team, list);
        lists[static_cast<size_t>(slot)] = &list;
    }
    // Needs all three lists complete, since a fit hero in the last one affects the first. It has
    // to come before the search for a combination, which does not look at who is downed.
    LeaveOutTheDownedWhileOthersCanFight(mission, candidatePool);
    FindValidSlotCombination(mission, lists, team);
    // The clearing also lets go of the comics and teammates that the candidates share, so the pool
    // does not hold on to them between proposals.
    for (Candidates& list : candidatePool) {
        list.clear();
    }
}

// Appends to the list and leaves the records already in it. A hero may be locked by several of the
// sections below, and GetFirstByInstanceID returns the earliest record, so the order of the
// sections decides which reason is told: a hero that shares a play group with an enemy and is also
// of a wrong category is reported as OnOtherTeam.
void UIBattleTeamSelect::UpdateLockedCharacters(Mission& mission, const Comics& comics,
                                                std::vector<LockedChar>& locks) const {
    // Enemy play groups.
    if (!mission.AllowCharactersInEnemyPlayGroups() && (!mission.IsHorde() || mission.HordeLocksCharacters())) {
        // The enemies are looked up once, before the walk over the comics, and those without a
        // definition are dropped. A horde mission gets here only when it says that it locks
        // characters.
        std::vector<const CharacterBaseData*> enemies;
        for (const HString enemy : mission.GetAllEnemies()) {
            if (const CharacterBaseData* definition = CharacterManager::TryGetData(enemy)) {
                enemies.push_back(definition);
            }
        }
        for (const std::shared_ptr<ComicCharacter>& comic : comics) {
            const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
            if (definition && std::ranges::any_of(enemies, [&](const CharacterBaseData* enemy) {
                    return PlayGroupsOverlap(*definition, *enemy);
                })) {
                locks.emplace_back(comic->GetInstanceID(), CharacterLockedReason::OnOtherTeam);
            }
        }
    }

    // The mission's categories.
    const std::vector<HString>& allowed = mission.GetAllowedCategories();
    // With allowed categories set, a hero needs at least one of them and none of the locked ones:
    // if A is allowed and B is locked, a hero in both A and B may not come.
    if (!allowed.empty()) {
        for (const std::shared_ptr<ComicCharacter>& comic : comics) {
            const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
            if (definition && (!definition->IsInAtLeastOneCategory(allowed) ||
                               definition->IsInAtLeastOneCategory(mission.GetLockedCategories()))) {
                locks.emplace_back(comic->GetInstanceID(), CharacterLockedReason::NotCorrectCategory);
            }
        }
    }

    // The chapter's leaderboard. A negative bound is no bound.
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    if (leaderboard && leaderboard->IsValid()) {
        for (const std::shared_ptr<ComicCharacter>& comic : comics) {
            const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
            if (!definition) {
                continue;
            }
            // The leaderboard's categories apply only while the mission has none of its own. A
            // hero locked here skips the level test, so this section adds at most one record for
            // each comic.
            if (!leaderboard->allowedCharacterCategories.empty() && allowed.empty() &&
                definition->IsNotInAnyCategory(leaderboard->allowedCharacterCategories)) {
                locks.emplace_back(comic->GetInstanceID(), CharacterLockedReason::NotCorrectCategory);
                continue;
            }
            const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
            // With both bounds at 0 or below there is no level limit to test, and a hero without
            // progress has no level to compare.
            if (!progress || (leaderboard->minLevel <= 0 && leaderboard->maxLevel <= 0)) {
                continue;
            }
            // The bounds are inclusive. With a minimum of 10 and a maximum of -1, level 9 is too
            // low, and level 10 and above pass. The level is the hero's own, without the mission's
            // modifier that the required slots below use.
            const int level = progress->GetCurrentEffectiveLevel();
            if (leaderboard->minLevel >= 0 && level < leaderboard->minLevel) {
                locks.emplace_back(comic->GetInstanceID(), CharacterLockedReason::LevelTooLow);
            } else if (leaderboard->maxLevel >= 0 && level > leaderboard->maxLevel) {
                locks.emplace_back(comic->GetInstanceID(), CharacterLockedReason::LevelTooHigh);
            }
        }
    }

    // The hero that a required slot designates: the others of its play groups may not come.
    const std::string missionId = mission.GetIdentifier();
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        if (!mission.IsRequiredSlot(slot)) {
            continue;
        }
        // First pass, over the player's own comics: if heroes of two recruitment groups could fill
        // the slot by category and level, no single hero is designated and the slot locks nobody.
        // Finding no such comic is no obstacle, as the catalogue is asked next.
        std::string group;
        bool ambiguous = false;
        for (const std::shared_ptr<ComicCharacter>& comic : comics) {
            const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
            const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
            if (!definition || !progress || !mission.MeetsSlotRequiredCategories(slot, *definition) ||
                !mission.MeetsSlotRequiredCategoryLevel(
                    slot, progress->GetCurrentEffectiveLevelModifiedForMission(missionId, 0))) {
                continue;
            }
            const std::string& mine = comic->GetCharacterRecruitmentGroup();
            if (group.empty()) {
                group = mine;
            } else if (mine != group) {
                ambiguous = true;
                break;
            }
        }
        if (ambiguous) {
            continue;
        }
        // Second pass, over the playable catalogue, by category alone. The first hero that fits
        // replaces the group found among the player's comics, and a fit from a second group makes
        // the slot ambiguous again. So a hero that the player does not own can still cause locks.
        const CharacterBaseData* required = nullptr;
        for (const HString identifier : CharacterManager::GetOrderedPlayableCharacters()) {
            const CharacterBaseData* definition = CharacterManager::TryGetData(identifier);
            if (!definition || !mission.MeetsSlotRequiredCategories(slot, *definition)) {
                continue;
            }
            if (!required) {
                required = definition;
                group = definition->GetCharacterRecruitmentGroup();
            } else if (definition->GetCharacterRecruitmentGroup() != group) {
                ambiguous = true;
                break;
            }
        }
        if (ambiguous || group.empty() || !required) {
            // Without a required hero in the catalogue, no play groups are known to lock by.
            continue;
        }
        // Heroes of the required hero's own recruitment group stay free, since they may be the
        // ones to fill the slot. The others that share a play group with it are locked, because
        // FindValidSlotCombination refuses a team in which two members overlap.
        for (const std::shared_ptr<ComicCharacter>& comic : comics) {
            const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
            if (definition && comic->GetCharacterRecruitmentGroup() != group &&
                PlayGroupsOverlap(*definition, *required)) {
                LockedChar& lock = locks.emplace_back(comic->GetInstanceID(),
                                                      CharacterLockedReason::MatchesRequiredCharacterPlayGroup);
                lock.userData[LockedChar::recruitmentIdentifierProperty] = required->GetIdentifier();
            }
        }
    }
}

// Returns a pointer into descendedCharacters, or null when there is no descended form; the next
// recalculation resets that member, so callers should not hold on to the pointer. Without
// recalculate, an existing list is returned as it is, and a missing one is worked out.
const UIBattleTeamSelect::Teammates* UIBattleTeamSelect::GetDescendedCharacterList(Mission& mission, bool recalculate) {
    if (recalculate) {
        descendedCharacters.reset();
    } else if (descendedCharacters) {
        return &*descendedCharacters;
    }
    if (!mission.HasAnyRarityRequirements()) {
        return descendedCharacters ? &*descendedCharacters : nullptr;
    }
    // Refreshes the charComics member as a side effect. Without a ComicManager, the walk below
    // uses the comics it already held.
    if (const ComicManager* comicManager = ComicManager::GetInstance()) {
        charComics = comicManager->CopyCharacterComicList();
    }
    const int maxRarity = mission.GetMaxRarityRequirement();
    for (const std::shared_ptr<ComicCharacter>& comic : charComics) {
        if (!comic || !LockedChar::IncludesCharComic(charsLockedForThisMission, comic.get())) {
            continue;
        }
        const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
        const CharacterBaseData* definition = DefinitionOf(*comic);
        // Only an ascended hero above the rarity limit is of interest here. One at or under the
        // limit was locked for some other reason, which a lower form would not address.
        if (!progress || !definition || !CharacterManager::IsAscended(comic->GetCharacterIdentifier()) ||
            definition->GetRarityValue() <= maxRarity) {
            continue;
        }
        const CharacterBaseData* form = definition;
        // Goes down one form at a time and stops at the first that fits, which is the highest one
        // allowed along the chain. With a limit of 3 and a hero of rarity 5 whose lower forms are
        // 4 and 3, the second step adds the form of rarity 3. If the chain ends earlier, the hero
        // adds nothing.
        for (int step = 0; step < kMaxDescentSteps; ++step) {
            const ComicBaseData* lower = form->GetDescendedComicData();
            form = lower ? CharacterManager::TryGetData(lower->GetIdentifier()) : nullptr;
            if (!form) {
                break;
            }
            if (form->GetRarityValue() <= maxRarity) {
                AddDescendedCharacter(progress, form);
                break;
            }
        }
    }
    return descendedCharacters ? &*descendedCharacters : nullptr;
}

void UIBattleTeamSelect::AddDescendedCharacter(const std::shared_ptr<CharacterProgressData>& progress,
                                               const CharacterBaseData* definition) {
    if (!progress || !definition) {
        return;
    }
    // The list is created with its first entry, so a filled optional holds at least one form, and
    // GetDescendedCharacterList can answer null for none.
    if (!descendedCharacters) {
        descendedCharacters.emplace();
    }
    const Teammate teammate = std::make_shared<PlayerDescendedTeammateData>(progress, definition);
    descendedCharacters->push_back(teammate);
    // The view is told of each form as it is added, so each recalculation that finds forms reports
    // them again.
    View().AddDescendedCharacterData(*teammate);
}

// Fills output with those who may stand in the slot, best first. In a required slot the categories
// exclude a hero, but the level does not: it goes to the comparator, which moves the underleveled
// behind the others, so one of them can still be proposed when nobody better fits.
void UIBattleTeamSelect::CreateSortedValidCharListForSlot(int slot, Mission& mission,
                                                          const std::vector<int64_t>& preferredComics,
                                                          const Comics& comics, const std::vector<LockedChar>& locks,
                                                          const Teammates& teammates, const TeamDesc& previousTeam,
                                                          Candidates& output) const {
    output.clear();
    // Such a slot gets an empty list. FindValidSlotCombination does not count an empty list as a
    // gap, so a team can be complete without this slot.
    if (slot >= mission.GetMaxSlots() || mission.IsSlotForbidden(slot)) {
        return;
    }
    const bool required = mission.IsRequiredSlot(slot);
    const std::string missionId = mission.GetIdentifier();
    for (const std::shared_ptr<ComicCharacter>& comic : comics) {
        const CharacterBaseData* definition = comic ? DefinitionOf(*comic) : nullptr;
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        // A hero without its definition or record cannot fight; the roster logs it.
        if (!definition || !progress || LockedChar::IncludesCharComic(locks, comic.get()) ||
            (required && !mission.MeetsSlotRequiredCategories(slot, *definition))) {
            continue;
        }
        Candidate& candidate = output.emplace_back();
        candidate.isOwned = true;
        candidate.charComic = comic;
        const auto preferred = std::ranges::find(preferredComics, comic->GetInstanceID());
        // The position in the preferred list becomes the rank, 0 for the first; -1 marks a hero
        // outside it.
        candidate.preferredIndex =
            preferred == preferredComics.end() ? -1 : static_cast<int>(preferred - preferredComics.begin());
        // Both kinds of candidates get a display level that takes the mission into account, here
        // and for the teammates below, so the sort can compare owned and loaned heroes with each
        // other and with the required level.
        candidate.cachedDisplayLevel = definition->GetDisplayLevelForEffectiveLevel(
            definition->GetEffectiveLevelModifiedForMission(missionId, 0, progress->GetCurrentEffectiveLevel()));
        candidate.cachedTotalAbilityLevels = progress->GetTotalAbilityLevels(false);
    }
    for (const Teammate& teammate : teammates) {
        const CharacterBaseData* definition =
            teammate ? CharacterManager::TryGetData(teammate->CharacterID()) : nullptr;
        // Teammates are not checked against the locks, which name the player's comics by instance
        // id. This is how the descended form of a locked hero can enter the list.
        if (!definition || (required && !mission.MeetsSlotRequiredCategories(slot, *definition))) {
            continue;
        }
        Candidate& candidate = output.emplace_back();
        candidate.loanedTeammateData = teammate;
        candidate.cachedDisplayLevel =
            definition->GetDisplayLevelForEffectiveLevel(teammate->GetEffectiveLevelInMission(mission.identifier, 0));
        const std::vector<int> abilities = teammate->CharacterAbilityLevels();
        candidate.cachedTotalAbilityLevels = std::accumulate(abilities.begin(), abilities.end(), 0);
    }
    // The order is no strict weak one (heroes of one group are compared by level alone): the sort keeps every
    // candidate whatever it answers.
    const CharacterSlotComparator comparator{
        .missionRequiredLevelForSlot = mission.GetRequiredCategoryLevelForSlot(slot),
        .previousTeamDesc = &previousTeam,
        .slot = slot,
    };
    // FindValidSlotCombination walks each list from the front, so the order made here decides
    // which candidates are tried first.
    engine::StableSortWith(output, [&](const Candidate& a, const Candidate& b) { return comparator.Compare(a, b); });
}

void UIBattleTeamSelect::FindValidSlotCombination(const Mission& mission, const std::array<const Candidates*, 3>& lists,
                                                  TeamDesc& team) const {
    // The previous team has done its part in the sort by now. Emptying it here means that a slot
    // left out of the chosen combination ends up empty instead of keeping its old hero.
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        team.RemoveChar(slot);
    }
    const auto length = [&](int slot) { return static_cast<int>(lists[static_cast<size_t>(slot)]->size()); };
    const auto at = [&](int slot, int index) -> const Candidate& {
        return (*lists[static_cast<size_t>(slot)])[static_cast<size_t>(index)];
    };
    // An index equal to the list's length stands for an empty slot and conflicts with nobody. The
    // two bounds tests have to come first, since at() would otherwise read past the end of the
    // list.
    const auto conflict = [&](int slotA, int a, int slotB, int b) {
        return a < length(slotA) && b < length(slotB) && at(slotA, a).HasPlayGroupOverlap(at(slotB, b));
    };
    // Of the partial teams only the best is kept: the earliest of those that fill the most required slots, then the
    // most slots.
    const SavedPermutationComparator better{.mission = &mission, .lists = lists};
    std::optional<SavedPermutation> best;
    // Each loop runs one past its last candidate to try the slot empty. Slot 2 changes fastest and
    // slot 0 slowest, so the best candidate of slot 0 is given up last.
    for (int i = 0; i <= length(0); ++i) {
        for (int j = 0; j <= length(1); ++j) {
            // Checked before the innermost loop, so that a clash between slots 0 and 1 skips all
            // the candidates of slot 2 at once.
            if (conflict(0, i, 1, j)) {
                continue;
            }
            for (int k = 0; k <= length(2); ++k) {
                if (conflict(1, j, 2, k) || conflict(0, i, 2, k)) {
                    continue;
                }
                const SavedPermutation permutation{.slotIndices = {i, j, k}};
                // Full means that each slot with candidates has one; a slot whose list is empty
                // counts as done. With lists of 2, 0 and 3, indices {1, 0, 2} are full and {1, 0,
                // 3} are not. The first full combination ends the search, and with three empty
                // lists that happens at once, leaving the team empty.
                const bool full = (i < length(0) || length(0) == 0) && (j < length(1) || length(1) == 0) &&
                                  (k < length(2) || length(2) == 0);
                if (full) {
                    permutation.ApplyToTeamDesc(lists, team);
                    return;
                }
                // Strictly better, so that a tie keeps the earlier combination. Example: one
                // candidate for each slot, and those of slots 0 and 1 clash. {0, 1, 0} comes first
                // with two slots filled, and {1, 0, 0} also fills two and replaces it only if it
                // fills more required slots.
                if (!best || better.Compare(permutation, *best) < 0) {
                    best = permutation;
                }
            }
        }
    }
    if (best) {
        best->ApplyToTeamDesc(lists, team);
    }
}

// --- Cleaning the team that was there before.

void UIBattleTeamSelect::ClearCharactersBeyondMaxSlots(const Mission& mission, TeamDesc& team) {
    // With two slots allowed, only slot 2 is looked at. The lower bound of 0 keeps a negative
    // maximum from becoming a negative slot number.
    for (int slot = std::max(mission.GetMaxSlots(), 0); slot < TeamDesc::kSlotCount; ++slot) {
        if (team.IsComicCharacterInSlot(slot)) {
            team.RemoveChar(slot);
        }
    }
}

void UIBattleTeamSelect::ClearForbiddenSlots(const Mission& mission, TeamDesc& team) {
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        if (mission.IsSlotForbidden(slot)) {
            team.RemoveChar(slot);
        }
    }
}

void UIBattleTeamSelect::ClearLockedUnascendedChars(const std::vector<LockedChar>& locks, TeamDesc& team) {
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        if (!team.IsComicCharacterInSlot(slot)) {
            continue;
        }
        const int64_t id = team.GetComicInstanceID(slot);
        const CharacterBaseData* definition = CharacterManager::GetCharacter(id);
        // A locked hero that is ascended is left in place. Its id can still match the origin id of
        // its descended form, which MatchesSlot then favours for this slot. A comic without a
        // definition is treated as not ascended.
        if (LockedChar::IncludesInstanceID(locks, id) &&
            (!definition || !CharacterManager::IsAscended(definition->GetIdentifier()))) {
            team.RemoveChar(slot);
            continue;
        }
        break;
    }
}

// Unlike the candidate lists, this tests the level as well as the categories. An underleveled hero
// therefore loses its claim to the slot as a previous member, yet may come back as an ordinary
// candidate.
void UIBattleTeamSelect::ClearCharactersInRequiredSlotsThatAreInvalid(const Mission& mission, TeamDesc& team) {
    if (!mission.HasRequiredCategories()) {
        return;
    }
    const std::string missionId = mission.GetIdentifier();
    for (int slot = 0; slot < TeamDesc::kSlotCount; ++slot) {
        if (!mission.IsRequiredSlot(slot) || team.IsEmpty(slot)) {
            continue;
        }
        const CharacterBaseData* definition = CharacterManager::TryGetData(team.GetCharIdentifier(slot));
        // The definition is tested first because the category check dereferences it; a member
        // without one is removed.
        if (!definition || !mission.MeetsSlotRequiredCategories(slot, *definition) ||
            !mission.MeetsSlotRequiredCategoryLevel(slot, team.GetCharacterDisplayLevelInMission(slot, missionId, 0))) {
            team.RemoveChar(slot);
        }
    }
}

}  // namespace tsr
