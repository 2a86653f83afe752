#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "rewards/pending_reward.h"
#include "triggers/comparators/event_comparator.h"
#include "triggers/daily_quest_config.h"
#include "triggers/game_condition.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

class QuestStatus;
class TimedQuestGroup;
struct QuestPermanentRecord;

// How a quest measures its progress: one class each.
enum class QuestCompletionType {
    CompleteAndClaimQuests,
    CountEventsWhileRunning,
    GainTotalSupportLevels,
    EnterChapter,
    HaveCharacterOfLevel,
    HaveCharacterOfRarity,
    MissionCompleted,
    ReachPlayerLevel,
    ReferencePersistedCount,
    ViewAP,
    ViewEnemyAbilities,
    ViewLeaderboardPosition,
    ViewProgressionRewards,
};

// A goal of the quest screen, with rewards to claim once it is met. The quest manager makes the content's object the
// live quest: it is set up, activated, completed, claimed and deactivated in place. Its progress lives only in its
// status, which it shares with the player's record and reads again after every write.
class QuestData : public IEventComparatorOwner {
public:
    enum class SortPriority { Low, Medium, High };
    using QuestType = tsr::QuestType;

    static constexpr char MissionNameToken[] = "${MissionName}";
    static constexpr char ChapterNameToken[] = "${ChapterName}";
    static constexpr char EventNameToken[] = "${EventName}";
    static constexpr char SubchapterNameToken[] = "${SubchapterName}";
    static constexpr char CharacterNameToken[] = "${CharacterName}";
    static constexpr char UnlockConditions[] = "UnlockConditions";
    static constexpr int MaxRewards = 4;

    QuestData() = default;
    QuestData(const QuestData&) = delete;
    QuestData& operator=(const QuestData&) = delete;
    virtual ~QuestData() = default;

    void EventTriggered(EventComparator& /*activatingComparator*/, int /*triggeredCount*/) override {}
    // False, with nothing copied, for a quest of another kind.
    virtual bool PolymorphicCopyFrom(const QuestData& other);
    virtual QuestCompletionType Type() const = 0;
    virtual void Setup(QuestType type, const std::string& questId);
    virtual void ActivateQuest();
    virtual int GetCurrentProgress() = 0;
    virtual int GetTargetProgress() const = 0;
    virtual void CheckIfComplete();
    virtual bool RecheckConditionsOnQuestEvent(std::string_view eventId) const;
    // Whether the event can change this kind's progress.
    virtual bool RecheckCompletionOnQuestEvent(std::string_view /*eventId*/) const { return false; }
    virtual void DeactivateQuest() { active = false; }
    virtual bool IsComplete() const;
    virtual bool IsClaimed() const;
    virtual void GenerateObservationSet(const QuestTable& allQuests, std::vector<QuestData*>& questsFoundSoFar);
    virtual void DeactivateIfUnlockConditionsNotMet();
    virtual std::string GetDescription() const;

    void InitializeFromPlayerData(bool savesProgress);
    void UpdateStatusFromPersistance();
    bool MeetsUnlockConditions() const;
    void ActivateIfUnlockConditionsMet();
    void UpdateProgress(int newProgress, bool complete);
    std::vector<QuestReward> GetRewards() const;
    // -1 takes every reward; another choice takes that index of each list. Nothing happens for a choice that no list
    // has, or for a quest that is not complete or is claimed already.
    std::vector<QuestReward> Claim(int choice = -1);
    // The reward that a choice quest's claim took, in this run of the game: the saved status keeps only that the quest
    // was claimed.
    std::optional<int> ClaimedChoice() const { return claimedChoice; }
    bool IsVisible() const;
    bool HasTag(std::string_view tag) const;
    std::optional<int> GetMinLevel() const;
    std::optional<int> GetMaxLevel() const;
    void CheckForTimedQuestGroupExpiration();
    std::optional<QuestPermanentRecord> GetPermanentRecord() const;

    // Whether the conditions, made live, hold, before a quest is made from them.
    static bool CheckQuestConditionsBeforeInitialization(const std::string& questId, QuestType type,
                                                         GameConditionList& conditions);
    static bool CheckQuestConditionsBeforeInitialization(const std::string& questId, QuestType type, QuestData& quest);

    const std::string& GetID() const { return id; }
    QuestType GetQuestType() const { return questType; }
    int GetDailySlot() const { return permanentDailySlot; }
    int GetPermanentDailySlot() const { return permanentDailySlot; }
    void SetPermanentDailySlot(int slot) { permanentDailySlot = slot; }
    const std::shared_ptr<TimedQuestGroup>& GetTimedQuestGroup() const { return timedQuestGroup; }
    void SetTimedQuestGroup(std::shared_ptr<TimedQuestGroup> group) { timedQuestGroup = std::move(group); }
    SortPriority GetSortPriority() const { return priority; }
    int GetSortNum() const { return sortPriorityValue; }
    bool IsChoice() const { return isChoice; }
    bool IsActive() const { return active; }
    const std::shared_ptr<QuestStatus>& GetStatus() const { return questStatus; }
    // Empty when content gave none.
    const GameConditionList& GetUnlockConditions() const;

    // Which event quests keep one another: an ended quest stays while some quest observes it.
    void ClearQuestObservationData();
    void GenerateAndApplyObservationSet(const QuestTable& allQuests);
    void MarkThisQuestObservedBy(QuestData* observer);
    void ClearThisQuestObservedBy(QuestData* observer);
    bool AreQuestsObservingThisQuest() const { return !eventQuestProgressObservers.empty(); }
    void StopObservingAllObservedQuests();

    // Content.
    HString descriptionToken;
    bool forceDisabled = false;
    bool hideOnClaim = false;
    bool FTUE = false;
    std::vector<HString> tags;
    HString sortPriorityCategory;
    int sortPriorityValue = 0;
    std::optional<GameConditionList> unlockConditions = GameConditionList();  // Null differs from empty.
    bool usePluralLocTokenWhenPlural = true;
    std::optional<SerializableDictionary<HString, std::vector<QuestReward>>> rewards;
    bool isChoice = false;

private:
    std::optional<int> claimedChoice;

protected:
    // The kinds' copy: the base's fields, having checked the kind. False, having logged it, for another kind.
    bool CopyBaseFrom(const QuestData& other);
    int StoredProgress() const;
    // The live condition, or an empty one, which never holds, for a condition that content gave wrongly.
    RefPointer<GameCondition> BuildQuestConditionFromData(const RefPointer<GameCondition>& data) const;
    // Completes the quest with progress 1, as the kinds that look at the game do.
    void CompleteWithOne() { UpdateProgress(1, true); }

    std::string id;
    std::shared_ptr<QuestStatus> questStatus;
    bool active = false;
    SortPriority priority = SortPriority::Low;
    QuestType questType = QuestType::Daily;
    int permanentDailySlot = -1;
    std::shared_ptr<TimedQuestGroup> timedQuestGroup;
    std::vector<std::pair<QuestData*, int>> eventQuestProgressObservers;  // With a count of each.
    std::vector<QuestData*> eventQuestProgressSources;
};

// Every quest template of the game, by type, with the daily pools and the settings.
struct QuestDataHolder {
    using Templates = SerializableDictionary<HString, RefPointer<QuestData>>;

    void CopyFrom(const QuestDataHolder& other);
    // Null for a type that is not a quest type.
    const Templates* GetTemplates(QuestType type) const;

    Templates DailyQuestData;
    Templates EventQuestData;
    Templates PermanentQuestData;
    DailyQuestConfig dailyQuestConfig;
    QuestSettings questSettings;
};

}  // namespace tsr
