/*
 * Loads the mission content, ties chapters and missions together, and moves the player's state
 * between the missions and the saved records. StartLoading registers OnDataLoaded, which stores
 * the result and runs PrepareLoadedData; only then is the manager marked as loaded. That step
 * fills chapterToMissionLink, which GetChapterMissions and ReadFromProgress walk, so progress has
 * to be read after loading. ReadFromProgress rebuilds the visible list and the counts, and
 * WriteToProgress goes the other way. The last two methods follow prerequisite chains and complete
 * missions through ForceCompleteMission.
 */
#include "missions/mission_manager.h"

#include <algorithm>
#include <deque>

#include "assets/asset_reference_loader.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/mission_task.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(MissionManager, Component) {
    TSR_FIELD(dataAddressable);
}

MissionManager* MissionManager::GetInstance() {
    return ManagerBehaviour<MissionManager>::GetInstance();
}

// --- Loading ---

float MissionManager::LoadingProgress() const {
    if (isLoaded) {
        return 1;
    }
    const float download = dataAddressableOp.IsValid() ? dataAddressableOp.PercentComplete() : 0;
    // The download makes up four fifths of the progress and the preparation the rest. With the
    // download finished and half of the missions prepared, this gives 0.8 + 0.2 * 0.5 = 0.9.
    return 0.8f * download + 0.2f * loadingDataProgress;
}

void MissionManager::StartLoading() {
    if (!isLoaded) {
        dataAddressableOp =
            AssetReferenceLoader::Load<MissionManagerData>(dataAddressable, {this, &MissionManager::OnDataLoaded});
    }
}

void MissionManager::ResetProgress() {
    if (data) {
        for (const auto& [id, mission] : data->missions) {
            if (mission) {
                // Fresh tables: the old ones may belong to a saved record, whose completions must stay.
                mission->rewardedComicEntryIDs.clear();
                mission->completedContexts = std::make_shared<SerializableDictionary<std::string, bool>>();
            }
        }
    }
    // Lets StartLoading load again. data itself is kept, so look-ups go on answering from the old
    // content until a new result arrives.
    isLoaded = false;
}

void MissionManager::OnDataLoaded(MissionManagerData* result) {
    // A failed load changes nothing: isLoaded stays false, and any earlier data and links are
    // kept.
    if (!result) {
        return;
    }
    data = result;
    // PrepareLoadedData appends to the links, so without this a second load would list missions
    // twice and keep pointers into the old content.
    chapterToMissionLink.Clear();
    PrepareLoadedData();
}

void MissionManager::PrepareLoadedData() {
    loadingDataProgress = 0;
    // Ids, owners, positions and lists are derived here, never written by hand in the content.
    int index = 0;
    for (const auto& [id, chapter] : data->chapters) {
        if (chapter) {
            if (chapter->identifier.IsEmpty()) {
                chapter->identifier = HString::Create(id.ToString());
            }
            chapter->SetIndexInGameData(index);
        }
        // Null entries are counted too, so that the index equals the position in the table: with a
        // null second entry, the third chapter still gets index 2.
        ++index;
    }
    for (const auto& [listId, chapterIds] : data->chapterIdLists) {
        for (const HString chapterId : chapterIds) {
            Chapter* chapter = GetChapter(chapterId.ToString());
            if (!chapter) {
                continue;
            }
            // The first list that names a chapter wins, and an identifier that is already set is
            // kept.
            if (chapter->chapterListIdentifier.IsEmpty()) {
                chapter->SetChapterListIdentifier(listId.ToString());
            }
            // A list named after a chapter holds that chapter's children.
            if (chapter->parentId.IsEmpty() && listId != chapterId && GetChapter(listId.ToString())) {
                chapter->SetParentId(listId.ToString());
            }
        }
    }
    const CharacterManagerData& characters = CharacterManager::Data();
    const int count = data->missions.Count();
    int done = 0;
    for (const auto& [id, mission] : data->missions) {
        ++done;
        if (!mission) {
            continue;
        }
        if (mission->identifier.IsEmpty()) {
            mission->identifier = HString::Create(id.ToString());
        }
        // PostLoad comes before Initialize, and the supports are checked after both, against the
        // enemies the mission then holds.
        mission->PostLoad(characters);
        mission->Initialize();
        // When the check fails, the groups, levels and ranks are emptied together, so no list is
        // left with entries that the others lack; the mission then has no runtime supports.
        if (!mission->ValidateSupports(characters, mission->runtimeEnemies)) {
            mission->runtimeSupportRGs.clear();
            mission->runtimeSupportLevels.clear();
            mission->runtimeSupportRanks.clear();
        }
        // The count includes null entries, so the third of four missions gives 0.75. An empty
        // table never reaches this division.
        loadingDataProgress = static_cast<float>(done) / static_cast<float>(count);
        if (Chapter* chapter = GetChapter(mission->chapter.ToString())) {
            chapterToMissionLink.GetOrAdd(chapter->identifier).push_back(mission.get());
        }
    }
    // This needs its own pass: GetMission initialises a mission on demand, and inside the loop
    // above that could happen to a wave mission before its PostLoad. The first horde mission that
    // names a wave mission becomes its owner, and a mission never owns itself.
    for (const auto& [id, mission] : data->missions) {
        if (!mission || !mission->horde) {
            continue;
        }
        for (const HordeWaveInfo& wave : mission->hordeWaves) {
            Mission* waveMission = GetMission(wave.containerMissionID.ToString());
            if (waveMission && waveMission != mission.get() && waveMission->owningHordeMission.IsEmpty()) {
                waveMission->owningHordeMission = mission->identifier;
            }
        }
    }
    loadingDataProgress = 1;
    isLoaded = true;
}

// --- Look-ups ---

Mission* MissionManager::GetMission(std::string_view missionId) const {
    if (!data || missionId.empty()) {
        return nullptr;
    }
    const std::shared_ptr<Mission>* found = data->missions.Lookup(HString(missionId));
    Mission* mission = found ? found->get() : nullptr;
    if (mission && !mission->Initialized()) {
        mission->Initialize();
    }
    return mission;
}

Chapter* MissionManager::GetChapter(std::string_view chapterId) const {
    if (!data || chapterId.empty()) {
        return nullptr;
    }
    const std::shared_ptr<Chapter>* found = data->chapters.Lookup(HString(chapterId));
    return found ? found->get() : nullptr;
}

bool MissionManager::IsMissionIdentifierValid(std::string_view missionId) const {
    return !missionId.empty() && GetMission(missionId) != nullptr;
}

// Empties the caller's list first, so nothing from an earlier call remains, even when no data is
// loaded. Matches follow the order of the mission table, and each mission is initialised before
// the predicate sees it.
void MissionManager::GetMissionsMatchingCriteria(std::vector<Mission*>& list,
                                                 const std::function<bool(const Mission&)>& predicate) const {
    list.clear();
    if (!data) {
        return;
    }
    for (const auto& [id, mission] : data->missions) {
        if (mission) {
            mission->Initialize();
            if (predicate(*mission)) {
                list.push_back(mission.get());
            }
        }
    }
}

// Gives null, not an empty list, for a chapter to which no mission was linked. The list belongs to
// the manager and does not outlast the next load, which clears the links.
const std::vector<Mission*>* MissionManager::GetChapterMissions(const Chapter& chapter) const {
    return chapterToMissionLink.Lookup(chapter.identifier);
}

// --- The player's state ---

void MissionManager::ReadFromProgress() {
    visibleMissions.clear();
    numCompletedMissions = 0;
    numCompletedPrologueMissions = 0;
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    for (const auto& [chapterId, missions] : chapterToMissionLink) {
        // Walks a copy, so that a change to the chapter's list during these calls cannot upset the
        // loop. Missions whose chapter is unknown are not linked, so their state is not read here
        // and they cannot become visible.
        for (Mission* mission : std::vector(missions)) {
            mission->Initialize();
            if (mission->useDifficultyAdjustment) {
                mission->AdjustDifficulty();
            }
            mission->ReadFromMissionData(player ? player->LookupMissionData(mission->identifier) : nullptr);
            if (mission->visible) {
                visibleMissions.push_back(mission);
            }
        }
    }
    // Counts over the whole table, not just the linked missions, and leaves out pvp ones. Three
    // completed missions, of which one is pvp and another is in the prologue, give 2 and 1.
    if (data) {
        for (const auto& [id, mission] : data->missions) {
            if (mission && mission->IsCompleted(false) && !mission->pvp) {
                ++numCompletedMissions;
                if (mission->IsInPrologue()) {
                    ++numCompletedPrologueMissions;
                }
            }
        }
    }
    // Set before the early return, so HasReadFromProgress is true even when there was no player to
    // read from.
    loadedFromProgress = true;
    if (!player || !data) {
        return;
    }
    const auto anyMet = [this](const std::vector<HString>& ids) {
        return ids.empty() || std::ranges::any_of(ids, [this](HString id) { return IsMetByContent(id); });
    };
    // These flags are only ever switched on here; an unmet condition leaves the player's earlier
    // setting alone. The player is notified last, once all of them are settled.
    if (IsMetByContent(data->chapterSelectUnlockMissionIdentifier)) {
        player->SetOldFTUEChapterSelectUnlocked(true);
    }
    if (anyMet(data->boostDropsEnabledMissionIdentifierList)) {
        player->SetOldFTUEBoostDropsEnabled(true);
    }
    if (anyMet(data->teamUpDropsEnabledMissionIdentifierList)) {
        player->SetOldFTUETeamUpDropsEnabled(true);
    }
    if (IsMetByContent(data->oldFTUEEnableYouLostTipsMissionIdentifier)) {
        player->SetOldFTUEPostMatchLostTipsEnabled(true);
    }
    player->OnMissionManagerReadFromProgressComplete();
}

// An empty or unknown id counts as met, so content that names no mission does not hold a feature
// back. IsCompletedById takes the opposite view and answers false for such an id.
bool MissionManager::IsMetByContent(HString missionId) const {
    const Mission* mission = missionId.IsEmpty() ? nullptr : GetMission(missionId.ToString());
    return !mission || mission->IsCompleted(false);
}

bool MissionManager::IsCompletedById(HString missionId) const {
    const Mission* mission = missionId.IsEmpty() ? nullptr : GetMission(missionId.ToString());
    return mission && mission->IsCompleted(false);
}

void MissionManager::WriteToProgress() {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player || !data) {
        return;
    }
    for (const auto& [id, mission] : data->missions) {
        if (!mission) {
            continue;
        }
        mission->Initialize();
        // Only missions for which the player already has a record are written; the others are
        // passed over. WriteMission asks through AcquireMissionData instead.
        if (const std::shared_ptr<PlayerMissionData> record = player->LookupMissionData(mission->identifier)) {
            mission->WriteToMissionData(*record);
        }
    }
}

void MissionManager::WriteMission(Mission& mission) const {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (const auto record = player ? player->AcquireMissionData(mission.identifier) : nullptr) {
        mission.WriteToMissionData(*record);
    }
}

void MissionManager::ResolveCompletedMissionTree() {
    if (!data) {
        return;
    }
    // Collected before anything is completed, so the walk starts only from missions that were
    // complete beforehand.
    std::vector<Mission*> completed;
    for (const auto& [id, mission] : data->missions) {
        if (mission) {
            mission->Initialize();
            if (mission->IsCompleted(true)) {
                completed.push_back(mission.get());
            }
        }
    }
    for (Mission* mission : completed) {
        std::vector<HString> level = mission->visibilityPrereqMissions;
        // Walks the prerequisites level by level. If a completed mission needs "m2", which needs
        // "m1", the first round completes "m2" and queues "m1", the second completes "m1", and an
        // empty level ends the loop. Completed missions are not followed further, since they were
        // collected above or their prerequisites were queued when they were completed here. No
        // rewards are given.
        while (!level.empty()) {
            std::vector<HString> next;
            for (const HString id : level) {
                Mission* prerequisite = GetMission(id.ToString());
                if (!prerequisite || prerequisite->IsCompleted(true)) {
                    continue;
                }
                ForceCompleteMission(*prerequisite, true, false);
                next.insert(next.end(), prerequisite->visibilityPrereqMissions.begin(),
                            prerequisite->visibilityPrereqMissions.end());
            }
            level = std::move(next);
        }
    }
}

// Works depth first, so prerequisites are completed before the mission that needs them. They are
// visited even when the mission itself is already complete, and the chain must not lead back to a
// mission in it, or the calls would not end.
void MissionManager::RecursivelyCompleteMission(std::string_view missionId, bool provideRewards) {
    Mission* mission = GetMission(missionId);
    if (!mission) {
        return;
    }
    for (const HString id : std::vector(mission->visibilityPrereqMissions)) {
        RecursivelyCompleteMission(id.ToString(), provideRewards);
    }
    if (!mission->IsCompleted(false)) {
        ForceCompleteMission(*mission, false, provideRewards);
    }
}

}  // namespace tsr
