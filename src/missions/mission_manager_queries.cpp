/*
 * Answers questions about missions, chapters and the mission settings, nearly all without changing
 * anything. Mission questions look the mission up by id and answer false, zero or null when it
 * isn't found, while settings and chapter tables are read through data, which is tested for null
 * first. The static methods fetch the manager instance themselves, so they can be called before
 * one exists. At static initialization the code also registers the function through which lower
 * layers ask whether a mission is completed.
 */
#include <algorithm>

#include "content/localization/localization_manager.h"
#include "content/mission_progress.h"
#include "engine/text/unicode.h"
#include "missions/chapter.h"
#include "missions/mission_manager.h"

#include "app/ui/ui_manager.h"
#include "content/records/ui_names.h"

namespace tsr {

namespace {

std::string TextOf(HString id) {
    return id.ToString();
}

// The settings below the missions ask whether a mission is completed through the interface that they own.
const bool kMissionsAnswerTheirCompletion = [] {
    // The constant exists only so that its initializer runs and registers this function. The
    // manager is looked up on each question, not at registration, so the answer is simply false
    // while there is no instance.
    mission_progress::SetAnswer([](std::string_view missionId) {
        const MissionManager* missions = MissionManager::GetInstance();
        // The id is checked first because Deref needs a mission to refer to; an unknown id answers
        // false without reaching it.
        return missions && missions->IsMissionIdentifierValid(missionId) &&
               Deref(missions->GetMission(missionId)).IsCompleted(false);
    });
    return true;
}();

}  // namespace

// Follows the id stored on the normal mission, the same field that lets the pair share a map
// location in _Update.
Mission* MissionManager::GetHeroicVariantOfNormalMission(const Mission& normal) const {
    return GetMission(normal.pairedHeroicMission.ToString());
}

int MissionManager::GetHordeWaveCount(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission ? mission->GetHordeWaveCount() : 0;
}

// False covers both an unknown id and a mission not yet completed. Callers that must tell them
// apart need IsMissionIdentifierValid.
bool MissionManager::IsMissionCompleted(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->IsCompleted(false);
}

bool MissionManager::IsMissionCompleteInContext(std::string_view missionId, std::string_view context) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->IsCompletedInContext(context);
}

bool MissionManager::IsMissionPVP(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->pvp;
}

bool MissionManager::IsMissionAVA(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->IsAVA();
}

bool MissionManager::MissionEnabledSupports(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->supportsEnabled;
}

// A slot outside the list counts as not disabled. With the list {false, true}, slot 1 is disabled,
// while slot 2 lies past the end and gives false.
bool MissionManager::IsDisabledSupportSlot(std::string_view missionId, int slot) const {
    const Mission* mission = GetMission(missionId);
    return mission && IsValidIndex(mission->supportsDisabledSlots, slot) &&
           mission->supportsDisabledSlots[static_cast<size_t>(slot)];
}

// An empty list means no restriction, so every group is allowed. With the groups A and B listed, C
// is refused. An unknown mission allows no group at all.
bool MissionManager::IsAllowedSupport(std::string_view missionId, std::string_view recruitmentGroup) const {
    const Mission* mission = GetMission(missionId);
    return mission && (mission->allowedSupportRGs.empty() ||
                       std::ranges::find(mission->allowedSupportRGs, HString(recruitmentGroup)) !=
                           mission->allowedSupportRGs.end());
}

// Here an empty list locks nothing, the reverse of how IsAllowedSupport reads its own list.
bool MissionManager::IsLockedSupport(std::string_view missionId, std::string_view recruitmentGroup) const {
    const Mission* mission = GetMission(missionId);
    return mission &&
           std::ranges::find(mission->lockedSupportRGs, HString(recruitmentGroup)) != mission->lockedSupportRGs.end();
}

bool MissionManager::IsTileTypeRestricted(std::string_view missionId, TileType type) const {
    const Mission* mission = GetMission(missionId);
    if (!mission) {
        return false;
    }
    // Held in a local so that the search result and the end it is compared with come from the same
    // vector.
    const std::vector<TileType> tiles = mission->GetRestrictedTiles();
    return std::ranges::find(tiles, type) != tiles.end();
}

bool MissionManager::IsPuzzleModeMission(std::string_view missionId) {
    const MissionManager* missions = GetInstance();
    const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
    return mission && mission->IsPuzzleModeMission();
}

// Searches a list in the settings and does not look the mission up, so the answer depends only on
// the id being listed.
bool MissionManager::DoesMissionAutoCloseAbilityListHoverHint(std::string_view missionId) const {
    return data && std::ranges::find(data->autoCloseAbilityListHoverHintMissionList, HString(missionId)) !=
                       data->autoCloseAbilityListHoverHintMissionList.end();
}

// Returns a pointer into data rather than a copy, so it must not be kept longer than data lives.
// Null means the data is absent, which differs from an empty table.
const SerializableDictionary<HString, std::shared_ptr<Chapter>>* MissionManager::GetChapterTable() const {
    return data ? &data->chapters : nullptr;
}

const SerializableDictionary<HString, std::vector<HString>>* MissionManager::GetChapterListTable() const {
    return data ? &data->chapterIdLists : nullptr;
}

int MissionManager::GetNumArcs() const {
    return data ? data->numArcs : 0;
}

std::string MissionManager::GetChapterOneID() const {
    return data ? TextOf(data->chapterOneID) : std::string();
}

// An empty name gives null without a lookup. Otherwise the result is whatever the table holds
// under the hashed name, still owned by data.
const MissionManagerData::ChapterEventReplayConfig* MissionManager::GetTemplatedEventReplayChapterConfig(
    std::string_view templateName) const {
    return data && !templateName.empty() ? data->templatedEventReplayChapterConfig.Lookup(HString(templateName))
                                         : nullptr;
}

bool MissionManager::IsChapterLeaderboardPreview(std::string_view chapterId) {
    const MissionManager* missions = GetInstance();
    const Chapter* chapter = missions ? missions->GetChapter(chapterId) : nullptr;
    return chapter && chapter->IsLeaderboardPreview();
}

// Returns the token for the name, not readable text; GetChapterName is the one that goes through
// localization.
std::string MissionManager::GetChapterNameLocToken(std::string_view chapterId) {
    const MissionManager* missions = GetInstance();
    const Chapter* chapter = missions ? missions->GetChapter(chapterId) : nullptr;
    return chapter ? chapter->GetNameLocToken() : std::string();
}

// Chapters come in the order of the table, unsorted. The pointers belong to data, so callers must
// not delete them or keep them past its lifetime.
std::vector<Chapter*> MissionManager::GetVisibleChaptersForArc(int arc) const {
    std::vector<Chapter*> visible;
    if (data) {
        for (const auto& [id, chapter] : data->chapters) {
            if (chapter && chapter->IsVisibleForArc(arc)) {
                visible.push_back(chapter.get());
            }
        }
    }
    return visible;
}

// Climbs from parent to parent and returns the topmost one. If C has parent B and B has parent A,
// both C and B give A. A chapter without a known parent gives null, not itself, so callers must
// handle that case.
Chapter* MissionManager::GetChaptersFurthestAncestor(std::string_view chapterId) const {
    const Chapter* chapter = GetChapter(chapterId);
    Chapter* ancestor = nullptr;
    // A guard against a loop of parents in the content.
    for (int step = 0; chapter && step < 64; ++step) {
        Chapter* parent = GetChapter(chapter->GetParentId());
        // Ends the climb at the top, and also early for a chapter that names itself as parent: the
        // first step stores it as ancestor and the second finds the same one again. Longer loops
        // run until the step limit.
        if (!parent || parent == ancestor) {
            break;
        }
        ancestor = parent;
        chapter = parent;
    }
    return ancestor;
}

// A null chapter and one without a name both give empty text, so callers can pass table entries
// without testing them.
std::string MissionManager::GetChapterName(const Chapter* chapter) {
    if (!chapter || chapter->name.IsEmpty()) {
        return {};
    }
    return LocalizationManager::GetString(chapter->name);
}

// Chapters whose name comes out empty are left out, so positions in this list need not match those
// in GetChapterIDs.
std::vector<std::string> MissionManager::GetChapterNames() const {
    std::vector<std::string> names;
    if (data) {
        for (const auto& [id, chapter] : data->chapters) {
            if (std::string name = GetChapterName(chapter.get()); !name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    return names;
}

// Compares the localized names, so a match depends on the language in use. Case is ignored, and if
// two chapters share a name, the first in the table wins. An identifier is the steadier key where
// one is at hand.
Chapter* MissionManager::GetChapterByName(std::string_view name) const {
    if (!data) {
        return nullptr;
    }
    for (const auto& [id, chapter] : data->chapters) {
        if (chapter && engine::EqualsIgnoreCase(GetChapterName(chapter.get()), name)) {
            return chapter.get();
        }
    }
    return nullptr;
}

std::vector<std::string> MissionManager::GetChapterIDs() const {
    std::vector<std::string> ids;
    if (data) {
        for (const auto& [id, chapter] : data->chapters) {
            // Uses the identifier stored in the chapter, not the table key, and skips null
            // chapters and empty identifiers.
            if (chapter && !chapter->identifier.IsEmpty()) {
                ids.push_back(chapter->identifier.ToString());
            }
        }
    }
    return ids;
}

std::vector<std::string> MissionManager::GetAllChapterNames() {
    const MissionManager* missions = GetInstance();
    return missions ? missions->GetChapterNames() : std::vector<std::string>();
}

std::vector<std::string> MissionManager::GetAllChapterIDs() {
    const MissionManager* missions = GetInstance();
    return missions ? missions->GetChapterIDs() : std::vector<std::string>();
}

// Puts teasers last, then leaderboard previews ahead of other chapters, then sorts by index. A
// preview with index 9 comes before a plain chapter with index 2, and both come before a teaser
// with index 1. Chapters equal in all three compare false both ways, as a sort predicate must.
bool MissionManager::ChapterListByTypeSorter(const Chapter& a, const Chapter& b) {
    if (a.IsTeaser() != b.IsTeaser()) {
        return !a.IsTeaser();
    }
    if (a.IsLeaderboardPreview() != b.IsLeaderboardPreview()) {
        return a.IsLeaderboardPreview();
    }
    return a.indexInGameData < b.indexInGameData;
}

bool MissionManager::AddValidChapter(std::string_view chapterId) {
    return validChapterNamesMap.Add(chapterId);
}

// Reads only the map that AddValidChapter fills. Being in the chapter table does not by itself
// make a chapter valid here.
bool MissionManager::IsValidChapter(std::string_view chapterId) const {
    return validChapterNamesMap.Contains(chapterId);
}

// Each use defines one const method that returns the text of one id in data, or an empty string
// while data is absent. The method name and the field are given separately, so nothing checks that
// the two belong together.
#define TSR_MISSION_ID_GETTER(Name, field)                 \
    std::string MissionManager::Name() const {             \
        return data ? TextOf(data->field) : std::string(); \
    }

TSR_MISSION_ID_GETTER(GetChapterSelectUnlockMissionIdentifier, chapterSelectUnlockMissionIdentifier)
TSR_MISSION_ID_GETTER(GetChapterOneFinishedMissionIdentifier, chapterOneFinishedMissionIdentifier)
TSR_MISSION_ID_GETTER(GetChapterTwoFirstMissionIdentifier, chapterTwoFirstMissionIdentifier)
TSR_MISSION_ID_GETTER(GetChapterThreeFirstMissionIdentifier, chapterThreeFirstMissionIdentifier)
TSR_MISSION_ID_GETTER(GetChapterIdentifierForTeamScoreTutorial, teamScoreTutorialChapterIdentifier)
TSR_MISSION_ID_GETTER(GetOldFTUEEnableMapRecruitHeroesButtonMissionIdentifier,
                      oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier)
TSR_MISSION_ID_GETTER(GetOldFTUEEnableMapRosterButtonMissionIdentifier, oldFTUEEnableMapRosterButtonMissionIdentifier)
TSR_MISSION_ID_GETTER(GetLastHealingTutorialMissionIdentifier, lastHealingTutorialMissionIdentifier)
TSR_MISSION_ID_GETTER(GetOldFTUEPushNotificationRequestMissionIdentifier,
                      oldFTUEPushNotificationRequestMissionIdentifier)

#undef TSR_MISSION_ID_GETTER

std::vector<HString> MissionManager::GetSkipOldFTUEMissionIdentifierList() const {
    // This list and the next are returned by value, so a caller can change or keep its copy
    // without touching the settings. Without data the list is empty.
    return data ? data->skipOldFTUEMissionIdentifierList : std::vector<HString>();
}

std::vector<HString> MissionManager::GetOldFTUEFinishedMissionIdentifierList() const {
    return data ? data->oldFTUEFinishedMissionIdentifierList : std::vector<HString>();
}

// Returns the hashed id itself, unlike the macro getters above, which convert to text.
HString MissionManager::GetMissionIdentifierForTeamScoreTutorial() const {
    return data ? data->teamScoreTutorialMissionIdentifier : HString();
}

// Each use defines a method that tells whether the mission named by one field is completed. Data
// is tested before the field is read, so absent data answers false, just as an uncompleted mission
// does.
#define TSR_MISSION_DONE_CHECK(Name, field)          \
    bool MissionManager::Name() const {              \
        return data && IsCompletedById(data->field); \
    }

// The map recruit and roster ids are used both here and in the getters above, so renaming either
// field means changing both groups.
TSR_MISSION_DONE_CHECK(IsOldFTUERetentionNotificationMissionComplete, oldFTUERetentionNotificationMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEComicInfoSellingMissionComplete, oldFTUEEnableComicInfoSellingButtonMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUENoDamageAchievementUnlockMissionComplete,
                       oldFTUENoDamageAchievementUnlockMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEDailyRewardMissionComplete, oldFTUEDailyRewardsStartMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete,
                       oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete,
                       oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete,
                       oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete,
                       oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete,
                       oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableMapRecruitHeroesButtonMissionComplete,
                       oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier)
TSR_MISSION_DONE_CHECK(IsOldFTUEEnableMapRosterButtonMissionComplete, oldFTUEEnableMapRosterButtonMissionIdentifier)

#undef TSR_MISSION_DONE_CHECK

}  // namespace tsr
