/*
 * Describes the mission holder, its editing proxy and the dialogue holder to the reflection layer,
 * and gives the two content holders their copying and content listing. CopyFrom overwrites a
 * holder field by field, taking the replay configuration through TransferJsonProperties and the
 * object tables through ICopyableExtensions. GetContent appends to the caller's list: chapters and
 * dialogues go through AddEachUnderItsId, while each mission adds its own content under a label
 * chosen here. GetMission hands out a mission from the table and initialises it first if that has
 * not happened yet.
 */
#include "missions/mission_holders.h"

#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "missions/chapter.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"

namespace tsr {

TSR_TYPE(MissionManagerData) {
    TSR_FIELD(lastHealingTutorialMissionIdentifier);
    TSR_FIELD(oldFTUEPushNotificationRequestMissionIdentifier);
    TSR_FIELD(chapterOneID);
    TSR_FIELD(chapterSelectUnlockMissionIdentifier);
    TSR_FIELD(chapterOneFinishedMissionIdentifier);
    TSR_FIELD(chapterTwoFirstMissionIdentifier);
    TSR_FIELD(chapterThreeFirstMissionIdentifier);
    TSR_FIELD(skipOldFTUEMissionIdentifierList);
    TSR_FIELD(oldFTUEFinishedMissionIdentifierList);
    TSR_FIELD(boostDropsEnabledMissionIdentifierList);
    TSR_FIELD(teamUpDropsEnabledMissionIdentifierList);
    TSR_FIELD(teamScoreTutorialChapterIdentifier);
    TSR_FIELD(teamScoreTutorialMissionIdentifier);
    TSR_FIELD(oldFTUERetentionNotificationMissionIdentifier);
    TSR_FIELD(oldFTUEDailyRewardsStartMissionIdentifier);
    TSR_FIELD(oldFTUEEnableYouLostTipsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableMapRosterButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoSellingButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUENoDamageAchievementUnlockMissionIdentifier);
    TSR_FIELD(autoCloseAbilityListHoverHintMissionList);
    // Described under an explicit key with a capital T, unlike the member's own spelling, so
    // content that uses the key depends on this text and not on the member name. The proxy's field
    // of the same name has no such key.
    TSR_FIELD(templatedEventReplayChapterConfig).Key("TemplatedEventReplayChapterConfig");
    TSR_FIELD(chapters);
    TSR_FIELD(chapterIdLists);
    TSR_FIELD(numArcs);
    TSR_FIELD(missions);
    TSR_FIELD(shuffledPVPMissionIDs);
}

// The proxy repeats the ids, the id lists and the replay configuration, but not chapters,
// chapterIdLists, numArcs or missions; those are reached through Data.
TSR_TYPE(MissionManagerDataProxy) {
    TSR_FIELD(Data);
    TSR_FIELD(SelectedMission);
    TSR_FIELD(SelectedChapter);
    TSR_FIELD(SelectedChapterLists);
    TSR_FIELD(templatedEventReplayChapterConfig);
    TSR_FIELD(lastHealingTutorialMissionIdentifier);
    TSR_FIELD(oldFTUEPushNotificationRequestMissionIdentifier);
    TSR_FIELD(chapterOneID);
    TSR_FIELD(chapterSelectUnlockMissionIdentifier);
    TSR_FIELD(chapterOneFinishedMissionIdentifier);
    TSR_FIELD(chapterTwoFirstMissionIdentifier);
    TSR_FIELD(chapterThreeFirstMissionIdentifier);
    TSR_FIELD(skipOldFTUEMissionIdentifierList);
    TSR_FIELD(oldFTUEFinishedMissionIdentifierList);
    TSR_FIELD(boostDropsEnabledMissionIdentifierList);
    TSR_FIELD(teamUpDropsEnabledMissionIdentifierList);
    TSR_FIELD(teamScoreTutorialChapterIdentifier);
    TSR_FIELD(teamScoreTutorialMissionIdentifier);
    TSR_FIELD(oldFTUERetentionNotificationMissionIdentifier);
    TSR_FIELD(oldFTUEDailyRewardsStartMissionIdentifier);
    TSR_FIELD(oldFTUEEnableYouLostTipsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableMapRosterButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoSellingButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier);
    TSR_FIELD(oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier);
    TSR_FIELD(oldFTUENoDamageAchievementUnlockMissionIdentifier);
    TSR_FIELD(autoCloseAbilityListHoverHintMissionList);
    TSR_FIELD(shuffledPVPMissionIDs);
}

TSR_TYPE(DialogueData) {
    TSR_FIELD(dialogueTable);
}

// Replaces the whole content of this holder and merges nothing: a list that is empty in the other
// holder becomes empty here too. The fields are named one by one, so a field added to the class
// must get a line here, or a copied holder silently keeps its old value for it.
void MissionManagerData::CopyFrom(const MissionManagerData& other) {
    TransferJsonProperties(other);
    // Both tables hold shared_ptr values. Assigning such pointers would leave the two holders
    // pointing at the same Chapter and Mission objects, so these tables go through the helper
    // while the fields below, which hold only ids and a number, are assigned directly.
    ICopyableExtensions::CopyFrom(chapters, other.chapters);
    ICopyableExtensions::CopyFrom(missions, other.missions);
    chapterIdLists = other.chapterIdLists;
    numArcs = other.numArcs;
    shuffledPVPMissionIDs = other.shuffledPVPMissionIDs;
    lastHealingTutorialMissionIdentifier = other.lastHealingTutorialMissionIdentifier;
    oldFTUEPushNotificationRequestMissionIdentifier = other.oldFTUEPushNotificationRequestMissionIdentifier;
    chapterOneID = other.chapterOneID;
    chapterSelectUnlockMissionIdentifier = other.chapterSelectUnlockMissionIdentifier;
    chapterOneFinishedMissionIdentifier = other.chapterOneFinishedMissionIdentifier;
    chapterTwoFirstMissionIdentifier = other.chapterTwoFirstMissionIdentifier;
    chapterThreeFirstMissionIdentifier = other.chapterThreeFirstMissionIdentifier;
    skipOldFTUEMissionIdentifierList = other.skipOldFTUEMissionIdentifierList;
    oldFTUEFinishedMissionIdentifierList = other.oldFTUEFinishedMissionIdentifierList;
    boostDropsEnabledMissionIdentifierList = other.boostDropsEnabledMissionIdentifierList;
    teamUpDropsEnabledMissionIdentifierList = other.teamUpDropsEnabledMissionIdentifierList;
    teamScoreTutorialChapterIdentifier = other.teamScoreTutorialChapterIdentifier;
    teamScoreTutorialMissionIdentifier = other.teamScoreTutorialMissionIdentifier;
    oldFTUERetentionNotificationMissionIdentifier = other.oldFTUERetentionNotificationMissionIdentifier;
    oldFTUEDailyRewardsStartMissionIdentifier = other.oldFTUEDailyRewardsStartMissionIdentifier;
    oldFTUEEnableYouLostTipsMissionIdentifier = other.oldFTUEEnableYouLostTipsMissionIdentifier;
    oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier = other.oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier;
    oldFTUEEnableMapRosterButtonMissionIdentifier = other.oldFTUEEnableMapRosterButtonMissionIdentifier;
    oldFTUEEnableComicInfoSellingButtonMissionIdentifier = other.oldFTUEEnableComicInfoSellingButtonMissionIdentifier;
    oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier =
        other.oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier;
    oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier = other.oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier;
    oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier = other.oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier;
    oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier =
        other.oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier;
    oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier =
        other.oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier;
    oldFTUENoDamageAchievementUnlockMissionIdentifier = other.oldFTUENoDamageAchievementUnlockMissionIdentifier;
    autoCloseAbilityListHoverHintMissionList = other.autoCloseAbilityListHoverHintMissionList;
}

// Carries over the replay configuration alone. CopyFrom calls it first and does not assign that
// field again, so taking the line out of here would drop the configuration from full copies as
// well.
void MissionManagerData::TransferJsonProperties(const MissionManagerData& other) {
    templatedEventReplayChapterConfig = other.templatedEventReplayChapterConfig;
}

// The label parameter is left unnamed because it has no effect here: the labels come from the ids
// in the tables, whatever the caller passes.
void MissionManagerData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddEachUnderItsId(outList, chapters);
    // Null entries are not skipped here, unlike in the loops of MissionManager, so each id in the
    // table must hold a mission before the content is listed.
    for (const auto& [id, mission] : missions) {
        const HString chapter = Deref(mission).chapter;
        // A mission is labelled with its chapter, so the missions of one chapter share a label. A
        // mission "m5" whose chapter is "ch2" is listed under "ch2"; with an empty chapter it is
        // listed under "m5".
        mission->GetContent(outList, chapter.IsEmpty() ? id : chapter);
    }
}

Mission* MissionManagerData::GetMission(std::string_view missionId) const {
    Mission* mission = missions[HString::Create(missionId)].get();
    // The flag keeps later calls from running Initialize again. A const method can do this because
    // a const shared_ptr still gives access to a mutable Mission. The returned pointer stays owned
    // by the table, so callers must not delete it.
    if (mission && !mission->_isInitialized) {
        mission->Initialize();
    }
    return mission;
}

// Overwrites the dialogue table through the same helper as the chapter and mission tables, for the
// same reason: its values are shared_ptr objects.
void DialogueData::CopyFrom(const DialogueData& other) {
    ICopyableExtensions::CopyFrom(dialogueTable, other.dialogueTable);
}

// Ignores the label it is given, as the mission holder does; each dialogue is listed under its own
// id.
void DialogueData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddEachUnderItsId(outList, dialogueTable);
}

}  // namespace tsr
