#include "engine/time/date_time.h"
#include "localserver/routes/activity.h"
#include "localserver/routes/events.h"

namespace tsr::server {
namespace {

// The group of an event is named for it, so that the next run of the event brings a new group of the same series.
std::string GroupGuid(const Json& leaderboard) {
    return leaderboard.At("guid").Text() + "-quests";
}

// An event without an end leaves its quests open for as long as a date can say.
Json EndOf(const Json& leaderboard) {
    const Json& ends = leaderboard["ends_at"];
    return ends.IsNumber() && ends.AsInt64() != 0 ? ends : Json(DateTime::MaxValue().ToUnixMicroseconds());
}

// Every activity reply lists the groups of the running events, and only those: the game drops a group that the list
// leaves out, unless the player has a quest of it to claim.
const ActivityPart kEventQuests([](Call& call, const Player&, Json& activity) {
    Json groups = Json::Array();
    for (const Json& group : call.content.File("event_quests").At("timed_quest_groups").Items()) {
        const std::optional<Json> leaderboard = CurrentLeaderboard(call, group.At("leaderboard").Text());
        if (!leaderboard || !IsRunning(call, *leaderboard)) {
            continue;
        }
        const Json& starts = (*leaderboard)["starts_at"];
        groups.Add(Json::Object({{"guid", GroupGuid(*leaderboard)},
                                 {"group_identifier", group.At("group_identifier")},
                                 {"starts_at", starts.IsNumber() ? starts : Json(0)},
                                 {"ends_at", EndOf(*leaderboard)},
                                 {"description", group["description"].IsText() ? group["description"] : Json("")},
                                 {"quests", group["quests"].IsArray() ? group["quests"] : Json::Array()}}));
    }
    activity.Set("has_timed_quest_groups", true);
    activity.Set("timed_quest_groups", std::move(groups));
});

}  // namespace
}  // namespace tsr::server
