#include "missions/events_manager.h"

#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(EventsManager, Component) {}

void EventsManager::OnCreate() {
    ManagerBehaviour<EventsManager>::OnCreate();
}

void EventsManager::OnDestroy() {
    if (_inst.Get() == this) {
        _inst = nullptr;
    }
}

void EventsManager::Update() {
    const DateTime now = Clock::UtcNow();
    if (!refreshInProgress && nextRefreshTime < now) {
        RefreshEvents({}, false, false);
    }
    if (nextMatchmakingRefreshTime != DateTime() && now > nextMatchmakingRefreshTime) {
        RunMatchmakingRefresh();
    }
}

}  // namespace tsr
