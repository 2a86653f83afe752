/*
 * Describes the tutorial and quest settings to the reflection layer, so that they can be filled
 * from data, and implements their copying and lookups. The tutorial settings in force are reached
 * through the global cache, and content gathering is handed on to each sequence. Quest
 * availability combines two sources: the list of enabled types in the settings and the feature
 * unlocks of the selected player. The lookups therefore need the cache data in place, and the
 * quest status of an enabled type also needs a loaded player.
 */
#include "triggers/tutorial_settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "content/dynamic_content.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/kelm_feature.h"
#include "core/collections/lists.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/event.h"
#include "engine/reflect/describe.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/feature.h"
#include "triggers/game_condition.h"
#include "triggers/persisted_count.h"
#include "triggers/sequence.h"

namespace tsr {

TSR_TYPE(GlobalCacheTutorialSettings) {
    TSR_FIELD(featureUnlockData);
    TSR_FIELD(FTUESettingsData);
    TSR_FIELD(persistedCountsSettings);
    TSR_FIELD(matchLostTipList);
}

TSR_TYPE(FTUESettingsData) {
    // The member shares its name with the enum type, and its key is given separately as "Type".
    // Renaming the member leaves the key as it is; changing the key string changes which entry in
    // the data is matched.
    TSR_FIELD(FTUEType).Key("Type").With(EnumConverter());
    TSR_FIELD(enableFTUEQuests).Key("EnableFTUEQuests");
    TSR_FIELD(firstMission).Key("FirstMission");
    TSR_FIELD(firstChapter).Key("FirstChapter");
    TSR_FIELD(firstChapterMissions).Key("FirstChapterMissions");
    TSR_FIELD(sendAnalyticsForSequencesDefault).Key("SendAnalyticsForSequencesDefault");
    TSR_FIELD(sendAnalyticsForStepsDefault).Key("SendAnalyticsForStepsDefault");
    TSR_FIELD(analyticsFirstReleaseVersion).Key("AnalyticsFirstReleaseVersion");
    TSR_FIELD(newPlayerEventHideConditions).Key("NewPlayerEventHideConditions");
    // The member is a plain vector, so this converter stands between it and the form the data
    // uses.
    TSR_FIELD(sequences).With(SequencesByIdConverter());
    TSR_FIELD(widescreenDialoguePlacementSettings);
    TSR_FIELD(mobileDialoguePlacementSettings);
    TSR_FIELD(newPlayerEventId);
}

TSR_TYPE(FeatureUnlockData) {
    TSR_FIELD(data);
}

TSR_TYPE(PersistedCountsSettings) {
    TSR_FIELD(Data);
}

TSR_TYPE(MatchLostTipListEntry::MatchLostTip) {
    TSR_FIELD(tip);
    TSR_FIELD(minRequiredAbilityLevels);
}

// lastSelectedTip has no entry in this table, so it is not part of the described data and keeps
// its initial value until code assigns it.
TSR_TYPE(MatchLostTipListEntry) {
    TSR_FIELD(name);
    TSR_FIELD(tipList);
}

// Of the two grace period members, the whole number of hours is the one described here; the
// TimeSpan is not.
TSR_TYPE(QuestSettings) {
    TSR_FIELD(EnabledQuestTypes);
    TSR_FIELD(QuestTypeLevelRequirements);
    TSR_FIELD(EventQuestClaimGracePeriodHours);
}

// Copies member by member, so a field added to the class has to be added here too, or the target
// keeps its previous value.
void FTUESettingsData::CopyFrom(const FTUESettingsData& other) {
    // The list points to GameCondition, and the concrete type can differ from element to element,
    // hence the polymorphic helper instead of the plain one used for sequences.
    ICopyableExtensions::PolymorphicCopyFrom(newPlayerEventHideConditions, other.newPlayerEventHideConditions);
    // Assigning the vector directly would copy just the shared_ptrs and leave both settings
    // pointing at the same Sequence objects.
    ICopyableExtensions::CopyFrom(sequences, other.sequences);
    FTUEType = other.FTUEType;
    enableFTUEQuests = other.enableFTUEQuests;
    firstMission = other.firstMission;
    firstChapter = other.firstChapter;
    firstChapterMissions = other.firstChapterMissions;
    sendAnalyticsForSequencesDefault = other.sendAnalyticsForSequencesDefault;
    sendAnalyticsForStepsDefault = other.sendAnalyticsForStepsDefault;
    analyticsFirstReleaseVersion = other.analyticsFirstReleaseVersion;
    widescreenDialoguePlacementSettings = other.widescreenDialoguePlacementSettings;
    mobileDialoguePlacementSettings = other.mobileDialoguePlacementSettings;
    newPlayerEventId = other.newPlayerEventId;
}

// Passes the same list and label to each sequence in stored order and adds nothing of its own.
// With no sequences outList stays as it was; a stored pointer must not be null.
void FTUESettingsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const auto& sequence : sequences) {
        Deref(sequence).GetContent(outList, overrideLabel);
    }
}

void FeatureUnlockData::CopyFrom(const FeatureUnlockData& other) {
    ICopyableExtensions::CopyFrom(data, other.data);
}

void PersistedCountsSettings::CopyFrom(const PersistedCountsSettings& other) {
    ICopyableExtensions::CopyFrom(Data, other.Data);
}

// Hands out a reference into the cache's data, not a copy, so it is good only for as long as that
// settings object lives. The cache must already hold one.
const FTUESettingsData& FTUESettingsData::Current() {
    return Deref(GlobalCacheManager::Data().FTUESettingsData);
}

QuestSettings::QuestTypeStatus QuestSettings::GetQuestTypeStatus(QuestType questType) const {
    // This test comes first so that a type that is not enabled is answered without touching player
    // data. It also means Disabled wins over LevelLocked.
    if (!ListExtension::Contains(EnabledQuestTypes, questType)) {
        return QuestTypeStatus::Disabled;
    }
    // Indexed by the numeric value of questType, so the order must match the enum: value 0 checks
    // DailyQuests, 1 SpecialQuests and 2 MilestoneQuests. A new quest type needs an entry here
    // before it can be enabled.
    constexpr std::array kFeatures = {KelmFeature::DailyQuests, KelmFeature::SpecialQuests,
                                      KelmFeature::MilestoneQuests};
    // Both the loader instance and its selected player must exist by now.
    const bool isUnlocked = Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData)
                                .IsFeatureUnlocked(At(kFeatures, static_cast<int>(questType)));
    return isUnlocked ? QuestTypeStatus::Available : QuestTypeStatus::LevelLocked;
}

// Stops at the first available type. An empty list gives false without reading player data, and
// since just enabled types are visited, Disabled cannot come back here.
bool QuestSettings::AreAnyQuestTypesAvailable() const {
    return std::ranges::any_of(EnabledQuestTypes, [this](QuestType questType) {
        return GetQuestTypeStatus(questType) == QuestTypeStatus::Available;
    });
}

// The result tells whether an entry exists, not whether the player has reached the level. With the
// default table, Daily gives true and sets level to 6. Use level only after a true result.
bool QuestSettings::GetOldFTUELevelUnlockRequirement(QuestType questType, int& level) const {
    return QuestTypeLevelRequirements.TryGetValue(questType, level);
}

}  // namespace tsr
