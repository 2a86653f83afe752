/*
 * Decides which characters may fill a mission's team slots and picks the highest-scoring team from
 * them. CanUseCharacterForSlot gathers the rules on event levels, enemy play groups, slot
 * categories, locks and allowed categories. GetBestTeam runs roster and loaned characters through
 * it slot by slot, then lets TeamSearch try the combinations; HasRosterToPlayPVPMission asks only
 * whether a team came out. The rarity helpers read the same category lists, taking an entry that
 * names a rarity as a rank given by its place in RarityNames(). The allowed categories and the
 * loaned characters are cached in the mission on first use, so later changes to their sources do
 * not show through.
 */
#include <algorithm>

#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/rarity_names.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/minimal_team_description.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/leaderboard.h"

namespace tsr {

namespace {

// True when the two sets share at least one play group. An empty set overlaps nothing, so a
// character without play groups never clashes.
bool Overlaps(const OrderedSet<std::string>& a, const OrderedSet<std::string>& b) {
    return std::ranges::any_of(a, [&b](const std::string& group) { return b.Contains(group); });
}

// Never returns null: a mission with no chapter, no events manager or no event gets a fresh
// default Leaderboard. Callers can therefore read isValid straight away, and must do so before
// they trust the other fields.
std::shared_ptr<Leaderboard> ChapterLeaderboard(const Mission& mission) {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> event =
        events && !mission.chapter.IsEmpty() ? events->GetChapterLeaderboard(mission.chapter.ToString()) : nullptr;
    return event ? event : std::make_shared<Leaderboard>();
}

// One matching category is enough. An empty list matches nobody, so callers that take an empty
// list as "no restriction" must test for that first.
bool InAny(const CharacterBaseData& character, std::span<const HString> categories) {
    return std::ranges::any_of(categories, [&character](HString id) { return character.IsInCategory(id); });
}

}  // namespace

// A slot is required as soon as it has a row in multipleRequiredCategories, even an empty one.
// Rows count from slot 0: with two rows, slots 0 and 1 are required and slot 2 is free.
bool Mission::IsRequiredSlot(int slot) const {
    return slot >= 0 && slot < multipleRequiredCategories.Count();
}

// The span points into the mission's own row, so it must not outlive a change to
// multipleRequiredCategories. A slot without a row gives an empty span.
std::span<const HString> Mission::GetRequiredCategoriesForSlot(int slot) const {
    if (const std::vector<HString>* row = multipleRequiredCategories.SafeGetIndex(slot)) {
        return *row;
    }
    return {};
}

// A slot beyond the end of the list needs level 0, so the list may be shorter than the number of
// slots.
int Mission::GetRequiredCategoryLevelForSlot(int slot) const {
    return IsValidIndex(requiredCategoryLevels, slot) ? requiredCategoryLevels[static_cast<size_t>(slot)] : 0;
}

// A slot without a row accepts everyone. A slot whose row is present but empty accepts no one,
// because InAny finds nothing to match.
bool Mission::MeetsSlotRequiredCategories(int slot, const CharacterBaseData& character) const {
    return !IsRequiredSlot(slot) || InAny(character, GetRequiredCategoriesForSlot(slot));
}

bool Mission::MeetsSlotRequiredCategoryLevel(int slot, int level) const {
    return level >= GetRequiredCategoryLevelForSlot(slot);
}

bool Mission::IsSlotForbidden(int slot) const {
    return IsValidIndex(forbiddenSlots, slot) && forbiddenSlots[static_cast<size_t>(slot)];
}

// The first source that has a say wins: PVP always allows, then the mission's own override, then
// the chapter's setting. A mission without a chapter allows them.
bool Mission::AllowCharactersInEnemyPlayGroups() const {
    if (pvp) {
        return true;
    }
    if (overrideAllowCharactersInEnemyPlayGroups) {
        return allowCharactersInEnemyPlayGroups;
    }
    const Chapter* owner = GetChapter();
    return !owner || owner->allowCharactersInEnemyPlayGroups;
}

// Enemy ids that have no character data are passed over instead of counting as a match.
bool Mission::MatchesAnyEnemyPlayGroup(const CharacterBaseData& character) const {
    return std::ranges::any_of(runtimeEnemies, [&character](HString id) {
        const CharacterBaseData* enemy = CharacterManager::TryGetData(id);
        return enemy && Overlaps(enemy->GetCharacterPlayGroups(), character.GetCharacterPlayGroups());
    });
}

// Returns a reference to the cached list. Allowed categories and the ids of characters with an
// allowed ability color end up in one list, so meeting either kind of entry is enough.
const std::vector<HString>& Mission::GetAllowedCategories() {
    // A non-empty list marks the cache as filled. While the result is empty it is worked out again
    // on each call, and once filled it stays until allowedCategoriesRuntime is cleared.
    if (!allowedCategoriesRuntime.empty()) {
        return allowedCategoriesRuntime;
    }
    std::vector<HString> combined;
    for (const HString id : allowedCategories) {
        if (std::ranges::find(combined, id) == combined.end()) {
            combined.push_back(id);
        }
    }
    // Colors cannot be stored as categories, so each character with at least one allowed color is
    // entered by its own id. CanUseCharacterForSlot then tests these ids through IsInCategory like
    // the rest.
    if (!allowedAbilityColors.empty()) {
        for (const std::string& id : CharacterManager::GetCharacterIDs(false)) {
            const CharacterBaseData* character = CharacterManager::TryGetData(id);
            if (!character) {
                continue;
            }
            const OrderedSet<ColorType> colors = character->GetAllAbilityColors();
            const bool matches = std::ranges::any_of(allowedAbilityColors,
                                                     [&colors](ColorType color) { return colors.Contains(color); });
            const HString hashed = HString::Create(id);
            if (matches && std::ranges::find(combined, hashed) == combined.end()) {
                combined.push_back(hashed);
            }
        }
    }
    allowedCategoriesRuntime = std::move(combined);
    return allowedCategoriesRuntime;
}

// Every check before the allowed lists can only refuse; the allowed lists come last because they
// settle the answer either way. A record whose character has no data is refused outright.
bool Mission::CanUseCharacterForSlot(const CharacterProgressData& record, int slot) {
    const CharacterBaseData* character = CharacterManager::TryGetData(record.GetIdentifier());
    if (!character) {
        return false;
    }
    const std::shared_ptr<Leaderboard> event = ChapterLeaderboard(*this);
    if (event->isValid) {
        const int level = record.GetCurrentEffectiveLevel();
        // A bound of 0 or less is switched off. With minLevel 20 and maxLevel 0, level 19 is
        // refused and level 500 passes; both bounds are inclusive.
        if ((event->minLevel > 0 && level < event->minLevel) || (event->maxLevel > 0 && level > event->maxLevel)) {
            return false;
        }
    }
    if (!AllowCharactersInEnemyPlayGroups() && MatchesAnyEnemyPlayGroup(*character)) {
        return false;
    }
    if (!MeetsSlotRequiredCategories(slot, *character)) {
        return false;
    }
    if (!lockedCategories.empty() && InAny(*character, lockedCategories)) {
        return false;
    }
    // The slot's minimum is compared with the level as modified for this mission, whereas the
    // event's bounds above use the unmodified effective level.
    if (record.GetCurrentEffectiveLevelModifiedForMission(identifier.ToString(), 0) <
        GetRequiredCategoryLevelForSlot(slot)) {
        return false;
    }
    // A non-empty list of the mission's own decides alone, so the event's allowed categories are
    // consulted only when the mission sets none.
    const std::vector<HString>& allowed = GetAllowedCategories();
    if (!allowed.empty()) {
        return InAny(*character, allowed);
    }
    if (event->isValid && !event->allowedCharacterCategories.empty()) {
        return std::ranges::any_of(event->allowedCharacterCategories,
                                   [character](const std::string& id) { return character->IsInCategory(id); });
    }
    return true;
}

const std::vector<HString>& Mission::RarityHStrings() {
    return RarityNames();
}

bool Mission::DoesStringMatchAnyRarity(HString id) {
    return IsRarityName(id);
}

// An empty text is answered before it is hashed, so it never reaches the comparison with the
// rarity names.
bool Mission::DoesStringMatchAnyRarity(std::string_view id) {
    return !id.empty() && DoesStringMatchAnyRarity(HString(id));
}

bool Mission::DoesListHaveRarityRequirement(std::span<const HString> list) {
    return std::ranges::any_of(list, [](HString id) { return DoesStringMatchAnyRarity(id); });
}

bool Mission::HasRarityRequirement(int slot) const {
    return DoesListHaveRarityRequirement(GetRequiredCategoriesForSlot(slot));
}

// Locked rarities count as a requirement as well as allowed ones and those of any slot. This tells
// apart two cases for which GetMaxRarityRequirement gives 0: no rarity named, and only the lowest
// one named.
bool Mission::HasAnyRarityRequirements() {
    if (DoesListHaveRarityRequirement(GetAllowedCategories()) || DoesListHaveRarityRequirement(lockedCategories)) {
        return true;
    }
    for (int slot = 0; slot < multipleRequiredCategories.Count(); ++slot) {
        if (HasRarityRequirement(slot)) {
            return true;
        }
    }
    return false;
}

// Returns the highest rank named in the list, but never less than overallMax or 0. Entries that
// are not rarities change nothing. With overallMax 1 and a list naming ranks 0 and 3, the result
// is 3; with only rank 0 it stays 1.
int Mission::GetMaxRarityRequirementFromList(std::span<const HString> list, int overallMax) {
    const std::vector<HString>& rarities = RarityHStrings();
    int result = std::max(overallMax, 0);
    for (const HString id : list) {
        // Searching from the top down to just above the current result means that a match can only
        // raise it.
        for (int index = Count(rarities) - 1; index > result; --index) {
            if (rarities[static_cast<size_t>(index)] == id) {
                result = index;
                break;
            }
        }
    }
    return result;
}

// Turns "these rarities are locked" into "these remain" within the ranks from lowest to highest,
// both included. Having no rarity among the locked entries gives nullopt, which differs from an
// empty list, where every rank in the range is locked.
std::optional<std::vector<HString>> Mission::ConvertLockedRarityListToAllowedRarityList(std::span<const HString> locked,
                                                                                        int highest, int lowest) {
    std::vector<HString> lockedRarities;
    for (const HString id : locked) {
        if (DoesStringMatchAnyRarity(id) && std::ranges::find(lockedRarities, id) == lockedRarities.end()) {
            lockedRarities.push_back(id);
        }
    }
    if (lockedRarities.empty()) {
        return std::nullopt;
    }
    const std::vector<HString>& rarities = RarityHStrings();
    const int top = Count(rarities) - 1;
    std::vector<HString> allowed;
    // Both ends are clamped to ranks that exist, and a highest below lowest is raised to it. With
    // five rarities, lowest 0, highest 3 and rank 1 locked, the result holds ranks 0, 2 and 3.
    for (int index = std::max(0, std::min(lowest, top)); index <= std::min(std::max(highest, lowest), top); ++index) {
        const HString id = rarities[static_cast<size_t>(index)];
        if (std::ranges::find(lockedRarities, id) == lockedRarities.end()) {
            allowed.push_back(id);
        }
    }
    return allowed;
}

// Passes the running maximum from list to list, so a later list can raise the result but not lower
// it.
int Mission::GetMaxRarityRequirement() {
    int result = GetMaxRarityRequirementFromList(GetAllowedCategories(), -1);
    if (const auto converted = ConvertLockedRarityListToAllowedRarityList(lockedCategories, result, 0)) {
        result = std::max(result, GetMaxRarityRequirementFromList(*converted, result));
    }
    for (int slot = 0; slot < multipleRequiredCategories.Count(); ++slot) {
        result = GetMaxRarityRequirementFromList(GetRequiredCategoriesForSlot(slot), result);
    }
    return result;
}

bool Mission::HaveLoanedCharacters() const {
    return !loanedCharacters.empty();
}

// Copies each loan into a shared object once and returns the same objects from then on, so that
// callers can hold on to them. A separate flag marks the cache as built, since a mission without
// loans has a valid empty result.
const std::vector<std::shared_ptr<INonPlayerTeammateData>>& Mission::GetLoanedCharacters() {
    if (!loanedCharactersCached) {
        for (const MissionLoanedTeammateData& loan : loanedCharacters) {
            _cachedLoanedNonTeamMateCharacters.push_back(std::make_shared<MissionLoanedTeammateData>(loan));
        }
        loanedCharactersCached = true;
    }
    return _cachedLoanedNonTeamMateCharacters;
}

// Appends without clearing, as do the two methods below. All three walk loanedCharacters in the
// same order, so lists that start out empty line up index by index.
void Mission::GetLoanedTeamMates(std::vector<std::string>& ids) const {
    for (const MissionLoanedTeammateData& loan : loanedCharacters) {
        ids.push_back(loan.characterID.ToString());
    }
}

void Mission::GetLoanedTeamMateLevels(std::vector<int>& levels) const {
    for (const MissionLoanedTeammateData& loan : loanedCharacters) {
        levels.push_back(loan.characterLevel);
    }
}

void Mission::GetLoanedTeamMateEffectiveLevelOverrides(std::vector<int>& levels) const {
    for (const MissionLoanedTeammateData& loan : loanedCharacters) {
        levels.push_back(loan.effectiveLevelOverride);
    }
}

// Takes the first loan in list order that shares no play group with the excluded ones. The
// required level is checked only together with required categories; without categories, any loan
// that is not excluded will do. Null when none fits.
std::shared_ptr<INonPlayerTeammateData> Mission::FindFirstMatchingLoanCharacter(
    const std::vector<std::shared_ptr<INonPlayerTeammateData>>& loans,
    const OrderedSet<std::string>& excludedPlayGroups, std::span<const HString> requiredCategories, int requiredLevel,
    std::string_view missionId) const {
    for (const std::shared_ptr<INonPlayerTeammateData>& loan : loans) {
        const CharacterBaseData* character = loan ? CharacterManager::TryGetData(loan->CharacterID()) : nullptr;
        if (!character || Overlaps(character->GetCharacterPlayGroups(), excludedPlayGroups)) {
            continue;
        }
        if (requiredCategories.empty() || (InAny(*character, requiredCategories) &&
                                           loan->GetEffectiveLevelInMission(HString(missionId), 0) >= requiredLevel)) {
            return loan;
        }
    }
    return nullptr;
}

std::shared_ptr<INonPlayerTeammateData> Mission::FindFirstLoanedCharacterWithId(
    const std::vector<std::shared_ptr<INonPlayerTeammateData>>& loans, HString characterId, int requiredLevel,
    std::string_view missionId, const OrderedSet<std::string>& excludedPlayGroups, int64_t comicInstanceId) const {
    for (const std::shared_ptr<INonPlayerTeammateData>& loan : loans) {
        const CharacterBaseData* character = loan ? CharacterManager::TryGetData(loan->CharacterID()) : nullptr;
        if (!character || Overlaps(character->GetCharacterPlayGroups(), excludedPlayGroups) ||
            loan->GetEffectiveLevelInMission(HString(missionId), 0) < requiredLevel ||
            loan->CharacterID() != characterId) {
            continue;
        }
        const std::shared_ptr<CharacterProgressData> origin = loan->OriginProgressData();
        // An id of 0 asks for any copy of the character. Otherwise a loan backed by progress data
        // must carry the same comicInstanceID, while a loan without such data is accepted as it
        // is.
        if (comicInstanceId == 0 || !origin || origin->comicInstanceID == comicInstanceId) {
            return loan;
        }
    }
    return nullptr;
}

namespace {

using Record = std::shared_ptr<CharacterProgressData>;

// The best of up to four choices (empty, or one of three candidates) for each of three slots.
struct TeamSearch {
    std::vector<Record> candidates[3];
    bool required[3] = {};
    float bestScore = 0;
    Record best[3];
    Record current[3];

    // Two records clash when their characters share a play group. A record whose character has no
    // data clashes with nothing.
    static bool Clash(const Record& a, const Record& b) {
        const CharacterBaseData* x = CharacterManager::TryGetData(a->GetIdentifier());
        const CharacterBaseData* y = CharacterManager::TryGetData(b->GetIdentifier());
        return x && y && Overlaps(x->GetCharacterPlayGroups(), y->GetCharacterPlayGroups());
    }

    // Fills the slots from left to right by recursion and hands each full combination to Consider,
    // at most 4 * 4 * 4 = 64 of them. The empty choice comes first in each slot.
    void Walk(int slot) {
        if (slot == 3) {
            Consider();
            return;
        }
        current[slot] = nullptr;
        Walk(slot + 1);
        const std::vector<Record>& options = candidates[slot];
        // Only the first three options are tried. GetBestTeam appends loans after the roster's
        // picks, so a loan is reached only where the roster supplied fewer than three.
        for (size_t i = 0; i < options.size() && i < 3; ++i) {
            current[slot] = options[i];
            Walk(slot + 1);
        }
        current[slot] = nullptr;
    }

    // Drops a combination that leaves a required slot empty or puts two clashing characters
    // together; otherwise scores it as the sum of its members' level scores.
    void Consider() {
        float score = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (!current[slot]) {
                if (required[slot]) {
                    return;
                }
                continue;
            }
            // Looking only at the slots before this one compares each pair once.
            for (int other = 0; other < slot; ++other) {
                if (current[other] && Clash(current[slot], current[other])) {
                    return;
                }
            }
            score += current[slot]->GetDifficultyAdjustmentLevelScore();
        }
        // The strict comparison keeps the first of equal teams. As bestScore starts at 0, an empty
        // team can never win, and a bestScore still at 0 after the walk means that no team was
        // found.
        if (score > bestScore) {
            bestScore = score;
            std::copy(std::begin(current), std::end(current), std::begin(best));
        }
    }
};

}  // namespace

// Writes to the team only on success; when a required slot has no candidate or no combination
// scores above 0, the caller's team stays as it was. Required slots must be filled even with
// ignoreRequirements, which merely skips the checks on roster characters.
void Mission::GetBestTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& roster,
                          MinimalTeamDescription& team, bool includeLoaned, bool ignoreRequirements) {
    TeamSearch search;
    std::vector<Record> made;
    const int slots = std::min(maxCharacterSlots, 3);
    for (int slot = 0; slot < slots; ++slot) {
        std::vector<Record>& options = search.candidates[slot];
        // Tracks the play groups already offered for this slot, so the three picks are real
        // alternatives. The roster is read in its given order and the first three that fit are
        // kept, which makes that order matter.
        OrderedSet<std::string> takenGroups;
        for (const Record& record : roster) {
            if (options.size() >= 3) {
                break;
            }
            const CharacterBaseData* character =
                record ? CharacterManager::TryGetData(record->GetIdentifier()) : nullptr;
            if (!character || Overlaps(character->GetCharacterPlayGroups(), takenGroups)) {
                continue;
            }
            if (!ignoreRequirements && !CanUseCharacterForSlot(*record, slot)) {
                continue;
            }
            for (const std::string& group : character->GetCharacterPlayGroups()) {
                takenGroups.Add(group);
            }
            options.push_back(record);
        }
        if (includeLoaned) {
            for (size_t i = 0; i < loanedCharacters.size(); ++i) {
                const MissionLoanedTeammateData& loan = loanedCharacters[i];
                const CharacterBaseData* character = CharacterManager::TryGetData(loan.characterID);
                if (!character) {
                    Log::Error(
                        "IMPORTANT ERROR: Loaned Teammate Data Missing '{}'. Please make sure this ID is correct "
                        "and redeploy latest Data!",
                        loan.characterID.ToString());
                    continue;
                }
                // A non-zero override replaces the level worked out from the loan's XP level.
                const int level = loan.effectiveLevelOverride != 0
                                      ? loan.effectiveLevelOverride
                                      : EffectiveLevelAtXPLevel(*character, loan.characterLevel);
                auto record = std::make_shared<CharacterProgressData>();
                record->Setup(loan.characterID.ToString(), level, false, false, false);
                // Ability levels are matched to loans by index, so both lists must keep the same
                // order. A loan past the end of the list keeps the levels that Setup gave it.
                if (i < runtimeAggregateLoanedTeamMateAbilityLevels.size()) {
                    const std::vector<int>& abilities = runtimeAggregateLoanedTeamMateAbilityLevels[i].abilityLevels;
                    for (int n = 0; n < Count(abilities); ++n) {
                        record->SetAbilitySlotUpgradeLevel(n, abilities[static_cast<size_t>(n)]);
                    }
                }
                // Loans are checked against the slot's rules even when ignoreRequirements is set.
                if (CanUseCharacterForSlot(*record, slot)) {
                    options.push_back(record);
                    made.push_back(record);
                }
            }
        }
        search.required[slot] = IsRequiredSlot(slot);
        if (search.required[slot] && options.empty()) {
            return;
        }
    }
    search.Walk(0);
    if (search.bestScore <= 0) {
        return;
    }
    team.charData.clear();
    // Adds three entries in slot order, with null for an empty slot, so an index in charData is
    // still the slot number. Only records built here from loans are also passed to
    // ManageNewCharacterProgressData; roster records are not.
    for (const Record& record : search.best) {
        team.charData.push_back(record);
        if (record && std::ranges::find(made, record) != made.end()) {
            team.ManageNewCharacterProgressData(record);
        }
    }
}

// Answers true without looking at the roster for missions that are not PVP and when the setting is
// off. Otherwise it builds a real team, loans included and requirements applied, and checks that
// something was put in it.
bool Mission::HasRosterToPlayPVPMission() {
    if (!pvp || !GameSettingsManager::settings().GetHideSkipForUnplayableMatches()) {
        return true;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    if (!comics) {
        return false;
    }
    std::vector<std::shared_ptr<CharacterProgressData>> roster;
    comics->CopyCharacterDataList(roster, false);
    MinimalTeamDescription team;
    GetBestTeam(roster, team, true, false);
    return !team.IsEmpty();
}

}  // namespace tsr
