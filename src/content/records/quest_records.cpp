/*
 * Describes the quest records for storage: the progress of single quests, the daily quests of a
 * day and the timed groups. Members without a Key call have no separate stored name given here, so
 * renaming one needs care with existing saves. The dates all pass through
 * UnixMillisecondsConverter.
 */
#include "content/records/quest_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(QuestType, Daily, Event, Permanent);

TSR_TYPE(QuestStatus) {
    TSR_FIELD(QuestId);
    TSR_FIELD(SavesProgress);
    TSR_FIELD(Progress);
    TSR_FIELD(Complete);
    TSR_FIELD(RewardsClaimed);
    // The key differs from the member only in the case of its last letters.
    TSR_FIELD(TimedQuestGroupGuid).Key("TimedQuestGroupGUID");
    TSR_FIELD(ProgressUniqueKeys);
}

TSR_TYPE(QuestPermanentRecord) {
    TSR_FIELD(CreatedCount);
    TSR_FIELD(ClaimedCount);
    TSR_FIELD(LastCreatedTime).With(UnixMillisecondsConverter());
}

TSR_TYPE(DailyQuestsOfDay) {
    TSR_FIELD(Ends).With(UnixMillisecondsConverter());
    TSR_FIELD(Quests);
}

TSR_TYPE(TimedQuestGroup) {
    TSR_FIELD(guid);
    TSR_FIELD(groupIdentifier).Key("group_identifier");
    TSR_FIELD(startsAt).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endsAt).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(descriptionToken).Key("description");
    TSR_FIELD(quests);
}

}  // namespace tsr
