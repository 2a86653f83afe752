/*
 * Declares the settings records that steer the tutorial, feature unlocks, persisted counts,
 * lost-match tips and quests. They are mostly plain data with defaults in the member initialisers,
 * which stand until loading or copying replaces them. Those that hold shared pointers have a
 * CopyFrom, because ordinary assignment would share the pointed-to objects. The tutorial type
 * chosen in FTUESettingsData decides which of its mode predicates holds, while QuestSettings
 * derives a status per quest type from its own list and the player's unlocks.
 */
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/kelm_feature.h"
#include "content/records/quest_records.h"
#include "content/records/tutorial_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/time/date_time.h"

namespace tsr {

// Forward declarations are enough for these classes, since the members below hold them through
// pointers; code that looks inside them must include their headers.
class Feature;
class GameCondition;
class PersistedCount;
class Sequence;
// An enum class declared without a base has int as its underlying type, so the full definitions
// must keep int for these declarations to agree.
enum class StepDialogScreenPosition;
enum class StepDialogStyle;

// The newer tutorial's sequences, and where the game begins.
class FTUESettingsData : public IDynamicContent {
public:
    using Placements = SerializableDictionary<StepDialogStyle, SerializableDictionary<StepDialogScreenPosition, Vec2i>>;

    // Those of the running game.
    static const FTUESettingsData& Current();

    void CopyFrom(const FTUESettingsData& other);
    std::string_view addressableGroupId() const override { return "FTUE"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // The tsr:: prefix is needed because the data member FTUEType hides the enum of the same name
    // inside the class.
    tsr::FTUEType GetFTUEType() const { return FTUEType; }
    // This predicate and the next two each compare with a different value, so at most one is true,
    // and none is for any other enum value.
    bool IsFTUEDisabled() const { return FTUEType == tsr::FTUEType::None; }
    bool IsOldFTUEEnabled() const { return FTUEType == tsr::FTUEType::Version2014; }
    bool IsNewFTUEEnabled() const { return FTUEType == tsr::FTUEType::Version2021; }
    const std::string& GetFirstMissionId() const { return firstMission; }
    const std::string& GetFirstChapterID() const { return firstChapter; }
    const std::vector<std::string>& GetFirstChapterMissionIDs() const { return firstChapterMissions; }
    const std::string& GetNewPlayerEventID() const { return newPlayerEventId; }

    // Settings without a loaded type count as the new tutorial: IsNewFTUEEnabled gives true for
    // this default.
    tsr::FTUEType FTUEType = tsr::FTUEType::Version2021;
    bool enableFTUEQuests = false;
    std::string firstMission, firstChapter;
    std::vector<std::string> firstChapterMissions;
    bool sendAnalyticsForSequencesDefault = false;
    bool sendAnalyticsForStepsDefault = false;
    std::string analyticsFirstReleaseVersion;
    std::vector<RefPointer<GameCondition>> newPlayerEventHideConditions;
    std::vector<std::shared_ptr<Sequence>> sequences;
    // Looked up in two steps, first by dialog style and then by screen position, with a separate
    // table for each layout.
    Placements widescreenDialoguePlacementSettings, mobileDialoguePlacementSettings;
    std::string newPlayerEventId;
};

// What unlocks each feature.
struct FeatureUnlockData {
    void CopyFrom(const FeatureUnlockData& other);

    SerializableDictionary<KelmFeature, std::shared_ptr<Feature>> data;
};

// The counts that the save keeps for conditions and quests.
struct PersistedCountsSettings {
    void CopyFrom(const PersistedCountsSettings& other);

    SerializableDictionary<HString, std::shared_ptr<PersistedCount>> Data;
};

// Tips for a player who has lost, of which one is shown.
struct MatchLostTipListEntry {
    struct MatchLostTip {
        std::string tip;
        // Starts as three zeroes, but it is a vector, so data may give another length and readers
        // should check the size.
        std::vector<int> minRequiredAbilityLevels = {0, 0, 0};
    };

    // The list's identifier.
    std::string name;
    std::vector<MatchLostTip> tipList;
    // No index into tipList reaches this starting value, so it cannot be mistaken for an earlier
    // choice. Adding one to it would overflow.
    int lastSelectedTip = std::numeric_limits<int>::max();
};

// Which kinds of quest the game offers.
struct QuestSettings {
    using QuestType = tsr::QuestType;
    // A type missing from EnabledQuestTypes is Disabled whatever the player has unlocked;
    // LevelLocked and Available apply to enabled types.
    enum class QuestTypeStatus { Available, LevelLocked, Disabled };

    QuestTypeStatus GetQuestTypeStatus(QuestType questType) const;
    bool AreAnyQuestTypesAvailable() const;
    bool GetOldFTUELevelUnlockRequirement(QuestType questType, int& level) const;
    // Unlike the lookup above, this form cannot tell the caller that an entry is missing, so use
    // it for types known to be in the table.
    int GetOldFTUEQuestLevelRequirement(QuestType questType) const { return QuestTypeLevelRequirements[questType]; }

    TimeSpan EventQuestClaimGracePeriod;
    std::vector<QuestType> EnabledQuestTypes = {QuestType::Daily, QuestType::Permanent, QuestType::Event};
    // Without loaded values, each of the three default quest types has a requirement of 6.
    SerializableDictionary<QuestType, int> QuestTypeLevelRequirements = {
        {QuestType::Daily, 6}, {QuestType::Event, 6}, {QuestType::Permanent, 6}};
    // The default of 72 hours is three days.
    int EventQuestClaimGracePeriodHours = 72;
};

}  // namespace tsr
