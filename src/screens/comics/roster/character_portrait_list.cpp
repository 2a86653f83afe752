/*
 * Collects the entries of a roster in a display list and indexes the same entry objects three
 * ways: owned heroes by instance id, loaned and descended ones by character id, and both by base
 * data identifier. The expected order is Clear, the Add calls, then SetFinishedAddingCharacters,
 * which links duplicates and publishes. The published value is the working list itself, not a
 * snapshot.
 */
#include "screens/comics/roster/character_portrait_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(CharacterPortraitList, OssaBehaviour) {}

namespace {

int64_t OriginInstanceIdOf(const CharacterPortraitWidgetItemInfo& entry) {
    // 0 stands for an entry without progress data, so callers test ProgressDataView as well where
    // an origin of 0 must not match it.
    return entry.ProgressDataView ? entry.ProgressDataView->GetOriginInstanceId() : 0;
}

}  // namespace

void CharacterPortraitList::Clear() {
    // Emptied in place: after the first publication batchedData points at this same list, so a
    // refresh between here and the last Add copies a partial roster.
    data->clear();
    ownedDataPerInstanceID.Clear();
    loanedDataPerCharacterID.Clear();
    dataPerRecruitmentGroup.Clear();
}

CharacterPortraitList::Ptr CharacterPortraitList::AddOwnedCharacterData(std::string_view instanceIDStr, bool isLocked,
                                                                        bool matchesAnyRequirement,
                                                                        const OnItemClicked& onItemClicked) {
    // Comic instance ids take 64 bits.
    const std::optional<int64_t> instanceID = engine::ParseInt64(instanceIDStr);
    const PlayerData* player = CurrentPlayerOrNull();
    std::shared_ptr<CharacterProgressData> progress =
        instanceID && player ? player->GetCharacterProgressData(*instanceID) : nullptr;
    // A failed parse, a missing player and an unknown id all end here, before anything is stored.
    if (!progress) {
        Log::Error("No character progress found with instance ID '{}': the roster leaves it out", instanceIDStr);
        return nullptr;
    }
    Ptr entry = CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
        std::string(instanceIDStr), std::move(progress), isLocked, matchesAnyRequirement);
    entry->portraitClickCallback = onItemClicked;
    data->push_back(entry);
    // Keyed by the text as given, not by the parsed number, so GetOwnedData needs the same
    // spelling.
    ownedDataPerInstanceID.Set(std::string(instanceIDStr), entry);
    AddToRecruitmentGroup(entry);
    return entry;
}

CharacterPortraitList::Ptr CharacterPortraitList::AddLoanedCharacterData(const INonPlayerTeammateData& teammateData,
                                                                         const OnItemClicked& onItemClicked,
                                                                         bool isLocked) {
    // The entry may already exist, even outside the display list, since GetOrAddLoanedData only
    // indexes it. The pointer search below therefore adds it there just once. The callback is
    // replaced on each call, while isLocked counts only for a new entry.
    Ptr entry = GetOrAddLoanedData(teammateData, isLocked);
    entry->portraitClickCallback = onItemClicked;
    if (std::ranges::find(*data, entry) == data->end()) {
        data->push_back(entry);
    }
    AddToRecruitmentGroup(entry);
    return entry;
}

CharacterPortraitList::Ptr CharacterPortraitList::AddDescendedCharacterData(const INonPlayerTeammateData& teammateData,
                                                                            const OnItemClicked& onItemClicked,
                                                                            bool isLocked) {
    // Descended heroes share the loaned index; GetAllDescended and GetAllNonDescended separate
    // them later.
    return AddLoanedCharacterData(teammateData, onItemClicked, isLocked);
}

CharacterPortraitList::Ptr CharacterPortraitList::GetOrAddLoanedData(const INonPlayerTeammateData& teammateData,
                                                                     bool isLocked) {
    // Creates an empty list for a character seen for the first time. The reference is used to the
    // end, so nothing in between may alter the map.
    List& entries = loanedDataPerCharacterID[teammateData.CharacterID().ToString()];
    const int64_t origin = teammateData.GetOriginComicId();
    // A character lent from origins 5 and 8 has two entries, and asking again for 8 returns the
    // second.
    if (const auto found = std::ranges::find_if(
            entries,
            [origin](const Ptr& entry) { return entry->ProgressDataView && OriginInstanceIdOf(*entry) == origin; });
        found != entries.end()) {
        return *found;
    }
    Ptr entry = CharacterPortraitWidgetItemInfo::CreateForLoanedCharacter(teammateData, isLocked);
    entries.push_back(entry);
    return entry;
}

void CharacterPortraitList::AddToRecruitmentGroup(const Ptr& entry) {
    if (entry->BaseDataView) {
        dataPerRecruitmentGroup[entry->BaseDataView->GetIdentifier()].push_back(entry);
    }
}

void CharacterPortraitList::SetFinishedAddingCharacters() {
    // Links come first, so listeners woken by the publication already find loanedDuplicate set.
    FlagDuplicatesOfLoanedCharacters();
    batchedData.SetValue(data);
}

// Picks one representative per character id, its first entry that is not descended, then points
// the unlocked owned heroes and the descended ones of the same recruitment group at it. If
// representatives A and then B share a group, B's link replaces A's.
void CharacterPortraitList::FlagDuplicatesOfLoanedCharacters() {
    List representatives;
    for (const auto& [characterID, entries] : loanedDataPerCharacterID) {
        const List loaned = CharacterPortraitWidgetItemInfo::GetAllNonDescended(entries);
        if (!loaned.empty()) {
            representatives.push_back(loaned.front());
        }
    }
    for (const Ptr& loaned : representatives) {
        if (!loaned->BaseDataView) {
            continue;
        }
        const std::string& group = loaned->BaseDataView->GetCharacterRecruitmentGroup();
        // Without this test, all heroes that lack a group would count as copies of each other.
        if (group.empty()) {
            continue;
        }
        const auto sameGroup = [&group](const Ptr& entry) {
            return entry->BaseDataView && entry->BaseDataView->GetCharacterRecruitmentGroup() == group;
        };
        for (const auto& [instanceID, owned] : ownedDataPerInstanceID) {
            if (sameGroup(owned) && !owned->IsLocked()) {
                owned->loanedDuplicate = loaned;
            }
        }
        for (const auto& [characterID, entries] : loanedDataPerCharacterID) {
            for (const Ptr& descended : CharacterPortraitWidgetItemInfo::GetAllDescended(entries)) {
                if (sameGroup(descended)) {
                    descended->loanedDuplicate = loaned;
                }
            }
        }
    }
}

CharacterPortraitList::Ptr CharacterPortraitList::GetOwnedData(std::string_view instanceID) const {
    if (const Ptr* entry = ownedDataPerInstanceID.Find(instanceID)) {
        return *entry;
    }
    Log::Error("No portrait widget item info found with instance ID '{}'", instanceID);
    return nullptr;
}

CharacterPortraitList::Ptr CharacterPortraitList::GetLoanedData(std::string_view characterID,
                                                                std::string_view ascendedInstanceIDStr) const {
    const List entries = GetLoanedDataList(characterID);
    const std::optional<int64_t> origin = engine::ParseInt64(ascendedInstanceIDStr);
    // The origin matters only when there is a choice and the id parses. A single entry of origin 5
    // is returned even for "9"; with origins 5 and 8, "8" gives the second, "9" gives null, and
    // text that is no number gives the first.
    if (entries.size() < 2 || !origin) {
        return entries.empty() ? nullptr : entries.front();
    }
    const auto found = std::ranges::find_if(
        entries, [&](const Ptr& entry) { return entry->ProgressDataView && OriginInstanceIdOf(*entry) == *origin; });
    return found != entries.end() ? *found : nullptr;
}

CharacterPortraitList::List CharacterPortraitList::GetLoanedDataList(std::string_view characterID) const {
    // Returns a copy of the list, loaned and descended entries together; the entries are still
    // shared.
    return loanedDataPerCharacterID.GetOr(characterID);
}

std::vector<CharacterPortraitList::List> CharacterPortraitList::GetLoanedDataLists() const {
    std::vector<List> lists;
    for (const auto& [characterID, entries] : loanedDataPerCharacterID) {
        // A character with only descended entries is left out, so no list in the result is empty.
        if (List loaned = CharacterPortraitWidgetItemInfo::GetAllNonDescended(entries); !loaned.empty()) {
            lists.push_back(std::move(loaned));
        }
    }
    return lists;
}

std::vector<CharacterPortraitList::List> CharacterPortraitList::GetDescendedDataLists() const {
    std::vector<List> lists;
    for (const auto& [characterID, entries] : loanedDataPerCharacterID) {
        if (List descended = CharacterPortraitWidgetItemInfo::GetAllDescended(entries); !descended.empty()) {
            lists.push_back(std::move(descended));
        }
    }
    return lists;
}

CharacterPortraitList::List CharacterPortraitList::GetDataByRecruitmentGroup(std::string_view recruitmentGroup) const {
    // The key is the base data identifier that AddToRecruitmentGroup files under, not the value of
    // GetCharacterRecruitmentGroup.
    return dataPerRecruitmentGroup.GetOr(recruitmentGroup);
}

}  // namespace tsr
