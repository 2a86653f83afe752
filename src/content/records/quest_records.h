#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

enum class QuestType { Daily, Event, Permanent };

// The saved state of one quest. The quest and the player record share it.
class QuestStatus {
public:
    std::string QuestId;
    bool SavesProgress = false;
    int Progress = 0;
    bool Complete = false;
    bool RewardsClaimed = false;
    std::string TimedQuestGroupGuid;
    SerializableDictionary<int, SerializableDictionary<std::string, bool>>
        ProgressUniqueKeys;  // By comparator: the keys already counted.
};

// How often a daily quest was handed out and claimed.
struct QuestPermanentRecord {
    int CreatedCount = 0;
    int ClaimedCount = 0;
    DateTime LastCreatedTime;
};

// The daily quests of one day, named by the moment that day's renewal ends it. A day that the clock has left keeps
// them for a clock put back into it, and a day ahead of the clock (played while it stood ahead) keeps them until it
// comes, so that each day plays and pays its own quests once.
struct DailyQuestsOfDay {
    DateTime Ends;
    SerializableDictionary<std::string, std::shared_ptr<QuestStatus>> Quests;
};

// Event quests that the server opens together for a while.
class TimedQuestGroup {
public:
    std::string guid;
    std::string groupIdentifier;  // The same for every run of the group.
    DateTime startsAt;
    DateTime endsAt;
    std::string descriptionToken;
    std::vector<std::string> quests;
};

}  // namespace tsr
