#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/records/quest_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "triggers/quest_manager.h"

namespace tsr {

// What the quest manager keeps for the class rather than for the component; only its own files use it.
struct QuestManagerState {
    // By script event, the quests whose unlock conditions name it; a quest stands once for each naming.
    using RecheckIndex = std::unordered_map<std::string, std::vector<std::shared_ptr<QuestData>>>;

    static QuestManagerState& Get();

    static void AddToIndex(RecheckIndex& index, const std::shared_ptr<QuestData>& quest);
    // One standing for each naming.
    static void RemoveFromIndex(RecheckIndex& index, const QuestData& quest);
    // A copy to walk: a quest that completes runs game code.
    static std::vector<std::shared_ptr<QuestData>> Snapshot(const QuestTable& table);
    static std::vector<std::shared_ptr<QuestData>> Listed(const RecheckIndex& index, std::string_view eventId);

    QuestTable permanentQuests;
    QuestTable dailyQuests;
    QuestTable eventQuests;
    RecheckIndex PlayerPermanentQuestRecheckConditionByEvent;
    RecheckIndex PlayerEventQuestRecheckConditionByEvent;
    // Since the loading window last opened.
    SerializableDictionary<std::string, std::shared_ptr<TimedQuestGroup>> timedQuestGroups;
    SerializableDictionary<std::string, TimedQuestGroupState> timedQuestGroupStates;
};

}  // namespace tsr
