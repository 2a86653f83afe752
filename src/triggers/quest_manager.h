#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/quest_records.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/events/event_dispatcher.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "triggers/game_condition.h"
#include "triggers/quests/quest_data.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

// Where a timed group of event quests stands. A group with no state has not started, or is over.
enum class TimedQuestGroupState { Running, GracePeriod };

// The player's quests: it makes content's quests live, re-tests them after every script event, and keeps their state
// in the player's record. Daily quests change at a configured hour; event quests live in the timed groups that the
// server sends, and stay claimable for a grace period after their group ends.
//
// The tables belong to the class, so that script events reach them with or without the component.
class QuestManager : public ManagerBehaviour<QuestManager>, public IContentPreloader {
public:
    using QuestType = tsr::QuestType;
    using QuestTypeStatus = QuestSettings::QuestTypeStatus;
    using QuestFactoryDelegate =
        std::function<std::shared_ptr<QuestData>(QuestType, const std::string&, std::shared_ptr<QuestData>)>;

    // --- Loading ---
    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    void ResetProgress() override;
    // The holder is content, and outlives the manager.
    void LoadQuestData(QuestDataHolder* holder);
    // A hot reload is the quest screen's reset, after it has cleared quest tables of the record.
    Routine Init(bool wasHotReload);
    // Null until they have loaded.
    static const QuestSettings* GetQuestSettings();
    const QuestDataHolder* GetQuestHolder() const { return questHolder; }

    // --- Queries ---
    static std::shared_ptr<QuestData> GetQuest(QuestType type, std::string_view questId);
    // Null for a value that is not a quest type.
    static QuestTable* GetAllQuests(QuestType type);
    static QuestTable& GetAllDailyQuests() { return PlayerDailyQuestData(); }
    static QuestTable& GetAllPermanentQuests() { return PlayerPermanentQuestData(); }
    static QuestTable& GetAllEventQuests() { return PlayerEventQuestData(); }
    static std::vector<std::shared_ptr<QuestData>> GatherAllVisibleQuests();
    int GetUnclaimedQuestCount() const;
    // Negative puts a first.
    static int CompareQuestsForSorting(const QuestData& a, const QuestData& b);
    static DateTime GetNextDailyQuestResetTime();
    bool IsQuestForceDisabled(QuestType type, std::string_view questId) const;
    bool IsValidQuestId(QuestType type, std::string_view questId) const;
    static std::shared_ptr<QuestData> CreateQuest(QuestType type, const std::string& questId,
                                                  QuestCompletionType completionType,
                                                  std::shared_ptr<QuestData> questTemplate);
    // A live quest of its own, beside the template's: for an ended run's quest whose id a later run holds.
    static std::shared_ptr<QuestData> CreateQuestCopy(QuestType type, const std::string& questId,
                                                      std::shared_ptr<QuestData> questTemplate);

    // --- The quests' status, in the player's record ---
    static std::shared_ptr<QuestStatus> GetQuestProgress(QuestType type, const std::string& questId);
    static std::shared_ptr<QuestStatus> InitAndReturnQuestProgress(QuestType type, const std::string& questId,
                                                                   bool savesProgress);
    static std::shared_ptr<QuestStatus> ResetQuestProgress(QuestType type, const std::string& questId,
                                                           bool savesProgress);
    static bool UpdateQuestProgress(QuestType type, const std::string& questId, int progress, bool complete);
    static bool UpdateQuestUniqueKeys(QuestType type, const std::string& questId,
                                      SerializableDictionary<int, SerializableDictionary<std::string, bool>> keys);
    static bool UpdateQuestTimedQuestGroupGuid(QuestType type, const std::string& questId, std::string_view guid);
    static bool MarkQuestClaimed(QuestType type, const std::string& questId);
    static void SaveTimedQuestGroupForGracePeriod(const QuestData& quest, bool savesProgress);
    static std::optional<QuestPermanentRecord> GetPermanentRecord(QuestType type, const std::string& questId);
    // Not while a battle runs: the record keeps the change for the next save.
    static void AttemptSave();
    // How long the quests of an ended group stay claimable.
    static TimeSpan GetEventQuestClaimGracePeriod();

    // --- Script events ---
    static void RecheckQuestConditionsForEvent(std::string_view eventId);
    static void RecheckQuestCompletionForEvent(std::string_view eventId);

    // --- Daily quests ---
    void CheckAndRefreshDailyQuests();
    void RefreshDailyQuests();
    DateTime CalculateNextDailyQuestResetTime() const;
    int SelectGuaranteedDailyQuests(std::vector<std::string>& chosen, int count,
                                    const std::vector<std::shared_ptr<QuestData>>& previous);
    int SelectRandomDailyQuests(std::vector<std::string>& chosen, int count);
    void PrepareDailyQuest(const std::string& questId, int slot);
    int FindPermanentSlot(std::string_view questId) const;
    // From 0 to 1: the random pick. Replaceable for tests.
    static inline std::function<float()> randomValue;

    // --- Event quests and timed groups ---
    void UpdateEventQuestActiveStates(bool forcePrune);
    void UpdateEventQuestTiming();
    void FinalizeEventQuestSet();
    void DeactivateQuestsInGroup(const std::string& guid, const TimedQuestGroup& group);
    void ActivateGracePeriodQuests(const std::shared_ptr<TimedQuestGroup>& group);
    void DeactivateGracePeriodQuests(const TimedQuestGroup& group);
    static std::vector<std::shared_ptr<TimedQuestGroup>> GetActiveTimedQuestGroups();
    static std::optional<TimedQuestGroupState> GetTimedQuestGroupState(std::string_view guid);
    static DateTime GetNextEventQuestChange() { return nextEventQuestChange; }
    void OnTimedQuestDataReceived();
    void ForceRemoveTimedQuestGroup(const TimedQuestGroup& group);
    static bool AreTimedQuestGroupsForTheSameGroupAndQuests(const TimedQuestGroup& a, const TimedQuestGroup& b);
    static bool IsTimedQuestGroupUnchanged(const TimedQuestGroup& before, const TimedQuestGroup& after);
    static bool HasUnseenTimedQuestGroups();
    static void MarkAllTimedQuestGroupsSeen();
    static void PruneTimedQuestGroupSeenData();
    // A quest's status belongs to its group's run. While another run of the group holds the quest's id, the run's
    // status is kept under this id of its own; a quest of an ended run left to claim lives there until its grace ends.
    static std::string EndedRunQuestId(std::string_view questId, std::string_view guid);
    // The content's id of a quest, for the id of an ended run's quest too.
    static std::string_view TemplateQuestId(std::string_view questId);

    void Tick();

    static inline bool TimedQuestGroupDataReceived = false;
    AssetReferenceOf<QuestDataHolder> questHolderAddressable{"settings/quests"};

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Update() override;

    static QuestTable& PlayerPermanentQuestData();
    static QuestTable& PlayerDailyQuestData();
    static QuestTable& PlayerEventQuestData();
    void InitPermanentQuests();
    Routine RestoreDailyQuests();
    // Makes the quest of the daily template at `index` from the player's record of it, if the day holds it.
    void RestoreDailyQuest(int index);
    std::shared_ptr<QuestData> MakeEventQuest(const std::string& questId) const;
    // Before the status of a run's quest makes room for another run: it moves to the id of its run, whose saved group
    // keeps it. One left to claim, while its grace lasts, lives on there for its claim.
    static void KeepClaimOfEndedRun(const std::string& questId);
    // Whether the live quest of that id is another group's.
    static bool HeldByAnotherGroup(std::string_view questId, std::string_view guid);
    // Before the run `guid` makes its quest of that id: another run's status of the id is set aside under that run's
    // id, and the run's own, if set aside before, comes back to the id.
    static void TakeUpRunStatus(const std::string& questId, const std::string& guid);
    // Keeps the newest few runs of each series whose grace has ended, with their statuses, and prunes the older ones.
    void PruneEndedRuns();
    void OnTimedQuestDataEvent(std::span<const Arg> arguments);

    static inline DateTime nextEventQuestChange;

    AssetHandle<QuestDataHolder> downloadAddressableOp;
    QuestDataHolder* questHolder = nullptr;
    float loadDataProgress = 0;
    bool isLoaded = false;
    QuestTypeStatus lastEventQuestStatus = QuestTypeStatus::Disabled;
    QuestTypeStatus lastPermamentQuestStatus = QuestTypeStatus::Disabled;
    RoutineHandle setUp;
};

}  // namespace tsr
