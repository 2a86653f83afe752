/*
 * Declares the containers for mission and dialogue content, keyed by id, and a text version of the
 * mission settings. The two content classes implement IDynamicContent, naming their group and
 * listing their assets, and can be overwritten from another instance with CopyFrom. MissionManager
 * takes a loaded MissionManagerData and completes its chapters and missions in place, so the
 * tables hold working state as well as content.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/chapter_event_replay_config.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// Forward declarations are enough here because the tables hold these types only through
// shared_ptr. Code that looks inside one of the objects must include its full header.
class Chapter;
class MapDialog;
class Mission;

// Every chapter and mission, and the missions at which the older tutorial switches things on.
class MissionManagerData : public IDynamicContent {
public:
    using ChapterEventReplayConfig = tsr::ChapterEventReplayConfig;

    void CopyFrom(const MissionManagerData& other);
    // Copies only templatedEventReplayChapterConfig; CopyFrom uses it for that field.
    void TransferJsonProperties(const MissionManagerData& other);
    std::string_view addressableGroupId() const override { return "Chapters"; }
    // overrideLabel is accepted for the interface but does not change the result.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Initialised on first use; null for an unknown id.
    Mission* GetMission(std::string_view missionId) const;

    HString lastHealingTutorialMissionIdentifier;
    HString oldFTUEPushNotificationRequestMissionIdentifier;
    HString chapterOneID;
    // If this is empty or names no mission, MissionManager::ReadFromProgress takes the condition
    // as met and unlocks chapter selection at once.
    HString chapterSelectUnlockMissionIdentifier;
    HString chapterOneFinishedMissionIdentifier;
    HString chapterTwoFirstMissionIdentifier;
    HString chapterThreeFirstMissionIdentifier;
    std::vector<HString> skipOldFTUEMissionIdentifierList;
    std::vector<HString> oldFTUEFinishedMissionIdentifierList;
    // One completed mission from the list is enough to turn the drops on. An empty list also turns
    // them on, and so does an id that names no mission; the team-up list below follows the same
    // rule.
    std::vector<HString> boostDropsEnabledMissionIdentifierList;
    std::vector<HString> teamUpDropsEnabledMissionIdentifierList;
    HString teamScoreTutorialChapterIdentifier;
    HString teamScoreTutorialMissionIdentifier;
    HString oldFTUERetentionNotificationMissionIdentifier;
    HString oldFTUEDailyRewardsStartMissionIdentifier;
    HString oldFTUEEnableYouLostTipsMissionIdentifier;
    HString oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier;
    HString oldFTUEEnableMapRosterButtonMissionIdentifier;
    HString oldFTUEEnableComicInfoSellingButtonMissionIdentifier;
    HString oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier;
    HString oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier;
    HString oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier;
    HString oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier;
    HString oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier;
    HString oldFTUENoDamageAchievementUnlockMissionIdentifier;
    std::vector<HString> autoCloseAbilityListHoverHintMissionList;
    SerializableDictionary<HString, ChapterEventReplayConfig> templatedEventReplayChapterConfig;
    // The order matters: PrepareLoadedData gives each chapter its position in this table as its
    // index, so moving an entry changes the indices of others.
    SerializableDictionary<HString, std::shared_ptr<Chapter>> chapters;
    // Maps a list id to chapter ids. A chapter may stand in several lists, but the first one met
    // supplies its list identifier, unless the chapter already has one.
    SerializableDictionary<HString, std::vector<HString>> chapterIdLists;
    // Taken as it stands in the content; loading does not work it out from the chapters.
    int numArcs = 0;
    // Owns the missions. MissionManager keeps plain pointers to them in its chapter links and
    // visible list, so an entry must not be removed or replaced while those are in use.
    SerializableDictionary<HString, std::shared_ptr<Mission>> missions;
    std::vector<HString> shuffledPVPMissionIDs;
};

// The same ids as plain texts, for editing. The running game does not read it.
struct MissionManagerDataProxy {
    // A plain pointer that the proxy does not own; it is null until set, so check it before use.
    MissionManagerData* Data = nullptr;
    std::string SelectedMission, SelectedChapter, SelectedChapterLists;
    // Keyed by std::string where the holder uses HString, though the configuration type is the
    // same in both.
    SerializableDictionary<std::string, ChapterEventReplayConfig> templatedEventReplayChapterConfig;
    std::string lastHealingTutorialMissionIdentifier;
    std::string oldFTUEPushNotificationRequestMissionIdentifier;
    std::string chapterOneID;
    std::string chapterSelectUnlockMissionIdentifier;
    std::string chapterOneFinishedMissionIdentifier;
    std::string chapterTwoFirstMissionIdentifier;
    std::string chapterThreeFirstMissionIdentifier;
    std::vector<std::string> skipOldFTUEMissionIdentifierList;
    std::vector<std::string> oldFTUEFinishedMissionIdentifierList;
    std::vector<std::string> boostDropsEnabledMissionIdentifierList;
    std::vector<std::string> teamUpDropsEnabledMissionIdentifierList;
    std::string teamScoreTutorialChapterIdentifier;
    std::string teamScoreTutorialMissionIdentifier;
    std::string oldFTUERetentionNotificationMissionIdentifier;
    std::string oldFTUEDailyRewardsStartMissionIdentifier;
    std::string oldFTUEEnableYouLostTipsMissionIdentifier;
    std::string oldFTUEEnableMapRecruitHeroesButtonMissionIdentifier;
    std::string oldFTUEEnableMapRosterButtonMissionIdentifier;
    std::string oldFTUEEnableComicInfoSellingButtonMissionIdentifier;
    std::string oldFTUEEnableComicInfoNavigationButtonsMissionIdentifier;
    std::string oldFTUEEnableComicInfoRaiseXPButtonMissionIdentifier;
    std::string oldFTUEEnableComicInfoJumpXPButtonMissionIdentifier;
    std::string oldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionIdentifier;
    std::string oldFTUEEnableUpgradeManagementRaiseXPButtonMissionIdentifier;
    std::string oldFTUENoDamageAchievementUnlockMissionIdentifier;
    std::vector<std::string> autoCloseAbilityListHoverHintMissionList;
    std::vector<std::string> shuffledPVPMissionIDs;
};

// The dialogues of the chapter map.
class DialogueData : public IDynamicContent {
public:
    void CopyFrom(const DialogueData& other);
    std::string_view addressableGroupId() const override { return "Dialogues"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Owns the dialogues by id; pointers taken from it are good only while an entry, or another
    // shared_ptr, keeps the dialogue alive.
    SerializableDictionary<HString, std::shared_ptr<MapDialog>> dialogueTable;
};

}  // namespace tsr
