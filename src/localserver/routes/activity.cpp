/*
 * Answers the loading and refreshing requests alike: records the play, starts from the brief
 * reply, then passes it through each writer that a feature registered during static
 * initialization.
 */
#include "localserver/routes/activity.h"

namespace tsr::server {
namespace {

// Built on first use, because parts register from static constructors in several source files,
// whose order the language leaves open: a plain global vector could still be unconstructed when
// the first part is added.
std::vector<ActivityPart::Writer>& Parts() {
    static std::vector<ActivityPart::Writer> parts;
    return parts;
}

// The game asks for its activity as it starts and as it refreshes: that is the player playing.
Reply CallersActivity(Call& call) {
    const Player player = Caller(call);
    RecordPlay(call, player);
    return FullActivity(call, player);
}

const Route kOnLoading("GET", "/v3/activity/onloading/", CallersActivity);
const Route kRefresh("GET", "/v3/activity/refresh/", CallersActivity);

const ActivityPart kOffers([](Call& call, const Player&, Json& activity) {
    activity.Set("comic_offers", call.content.File("offers"));
});

}  // namespace

Json BriefActivity(const Call& call, const Player& player) {
    return Json::Object({{"time", call.now.ToIsoString()}, {"player_guid", player.guid}, {"player_name", player.name}});
}

Json FullActivity(Call& call, const Player& player) {
    Json activity = BriefActivity(call, player);
    for (const ActivityPart::Writer write : Parts()) {
        write(call, player, activity);
    }
    return activity;
}

ActivityPart::ActivityPart(Writer write) {
    Parts().push_back(write);
}

}  // namespace tsr::server
