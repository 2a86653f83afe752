/*
 * Declares the goals a quest can have, as subclasses of QuestData that name their type, copy
 * themselves and report progress against a target. Most are pulled: an event id goes to
 * RecheckCompletionOnQuestEvent, and progress is asked for through GetCurrentProgress.
 * CountEventsWhileRunningQuest and ReferencePersistedCountQuest are pushed instead: they override
 * Setup, ActivateQuest and DeactivateQuest, and are called back as things happen in between. The
 * public fields hold a quest's settings; the private pointers are links for the running quest.
 * ViewProgressionRewardsQuest builds on ViewLeaderboardPositionQuest and shares its filter.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "triggers/quests/quest_data.h"

namespace tsr {

// Held below only through a pointer, so the name is enough and the count's own header stays out of
// this one.
class PersistedCount;

// Counts quests of the given types and tags that are complete and claimed.
class CompleteAndClaimQuests : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::CompleteAndClaimQuests; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    // Not const, unlike the target: code that holds a const quest can read its goal but not its
    // progress.
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return targetAmount; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
    // The one override of this in the file, as this goal depends on other quests. The list belongs
    // to the caller and comes in by reference, so entries already in it are visible here.
    void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar) override;

    int targetAmount = 0;
    std::optional<std::vector<QuestType>> requiredQuestTypes;  // An empty list searches nothing.
    std::vector<HString> requiredTags;
    std::vector<HString> requiredQuestIds;

private:
    bool Counts(const QuestData& quest) const;
};

// Counts what its comparators match while it is active.
class CountEventsWhileRunningQuest : public QuestData {
public:
    ~CountEventsWhileRunningQuest() override;

    QuestCompletionType Type() const override { return QuestCompletionType::CountEventsWhileRunning; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    void Setup(QuestType type, const std::string& questId) override;
    void ActivateQuest() override;
    void DeactivateQuest() override;
    // One call can stand for several occurrences: triggeredCount says how many, so a call isn't
    // the same as one event.
    void EventTriggered(EventComparator& activatingComparator, int triggeredCount) override;
    // Reads the stored number, because past events can't be counted again from the state of the
    // game.
    int GetCurrentProgress() override { return StoredProgress(); }
    int GetTargetProgress() const override { return targetCount; }
    std::string GetDescription() const override;

    std::vector<RefPointer<EventComparator>> eventComparators;
    int targetCount = 0;

private:
    // Plain pointers own nothing, so what they point at has to live for as long as it stays listed
    // here.
    std::vector<EventComparator*> events;
};

// Support levels gained over all owned supports.
class GainTotalSupportLevelsQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::GainTotalSupportLevels; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return targetLevelUps; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;

    int targetLevelUps = 0;
};

// The chapter map shows the chapter.
class EnterChapterQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::EnterChapter; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    // A target of 1 makes the goal a yes-or-no one: progress of 0 is not there yet, 1 fills it.
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
    std::string GetDescription() const override;

    HString chapterID;
    HString eventNameLocToken;
    HString subchapterNameLocToken;
};

// A hero reaches a level.
class HaveCharacterOfLevelQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::HaveCharacterOfLevel; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    // The goal is measured in levels: with targetLevel 20 the target is 20, not 1.
    int GetTargetProgress() const override { return targetLevel; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;

    int targetLevel = 0;
};

// The player owns a hero of at least a rarity.
class HaveCharacterOfRarityQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::HaveCharacterOfRarity; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;

    // A threshold and not the target: with rarity 4 the target is still 1, since owning one such
    // hero is enough.
    int rarity = 0;
};

// A mission is completed.
class MissionCompletedQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::MissionCompleted; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
    std::string GetDescription() const override;

    HString missionID;
    bool firstFTUEMission = false;
    std::optional<int> FTUEChapterMission;  // From 1.
    HString missionNameLocToken;
    HString chapterNameLocToken;
    HString eventNameLocToken;
    HString subchapterNameLocToken;
};

// The player reaches a level.
class ReachPlayerLevelQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::ReachPlayerLevel; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return targetLevel; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;

    int targetLevel = 0;
};

// A persisted count reaches a value.
class ReferencePersistedCountQuest : public QuestData {
public:
    // The count calls PersistedCountUpdated on this object, so it has to have dropped the quest
    // before the quest is gone.
    ~ReferencePersistedCountQuest() override;

    QuestCompletionType Type() const override { return QuestCompletionType::ReferencePersistedCount; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    void Setup(QuestType type, const std::string& questId) override;
    void ActivateQuest() override;
    void DeactivateQuest() override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return targetCount; }
    std::string GetDescription() const override;
    // From the count, after each increment.
    void PersistedCountUpdated();

    HString referencePersistedCountId;
    int targetCount = 0;

private:
    // Starts as null, and the count it stands for is named by referencePersistedCountId; code that
    // uses the pointer before the quest is tied to its count has to allow for null.
    PersistedCount* persistedCount = nullptr;
};

// The player looks at the AP of the battle.
class ViewAPQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::ViewAP; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
};

// The player looks at an enemy's abilities in battle.
class ViewEnemyAbilitiesQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::ViewEnemyAbilities; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
};

// The player opens the leaderboard list of an event.
class ViewLeaderboardPositionQuest : public QuestData {
public:
    QuestCompletionType Type() const override { return QuestCompletionType::ViewLeaderboardPosition; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
    int GetTargetProgress() const override { return 1; }
    bool RecheckCompletionOnQuestEvent(std::string_view eventId) const override;
    std::string GetDescription() const override;

    std::optional<std::vector<std::string>> leaderboards;  // None means any; an empty list, none.
    HString eventNameLocToken;

protected:
    // Takes the two things that a leaderboard question in QuestScreenQueries gives, the open flag
    // and the chapter names. It is protected, so ViewProgressionRewardsQuest can call it with the
    // answer for its own screen.
    int ProgressFor(bool isOpen, const std::vector<std::string>& displayed);
};

// The player opens the leaderboard main screen of an event.
class ViewProgressionRewardsQuest : public ViewLeaderboardPositionQuest {
public:
    // Apart from the type, the copy and the progress everything is inherited: the target of 1, the
    // recheck events, the description and the leaderboards filter.
    QuestCompletionType Type() const override { return QuestCompletionType::ViewProgressionRewards; }
    bool PolymorphicCopyFrom(const QuestData& other) override;
    int GetCurrentProgress() override;
};

}  // namespace tsr
