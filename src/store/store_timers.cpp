#include "store/store_timers.h"

#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/describe.h"
#include "net/game_client.h"

namespace tsr {

TSR_TYPE(StoreTimerManager, Component) {}

StoreTimerManager::StoreTimerManager() {
    auto daily = std::make_shared<StoreTimerDaily>();
    daily->type = kDailyShardOffers;
    daily->refreshHours = {8, 20};
    storeTimers.Add(kDailyShardOffers, daily);
}

const StoreTimer* StoreTimerManager::GetStoreTimer(std::string_view id) const {
    return storeTimers.GetValue(id).get();
}

// Every listed hour of each day takes effect: the stamps start on the day of the last refresh, the day of the timer's
// zone, so that a refresh late in that zone's evening, already the next day in UTC, still has that evening's hour.
std::vector<DateTime> StoreTimerDaily::BuildTimeStamps(DateTime time) const {
    std::vector<DateTime> stamps;
    if (refreshHours.empty()) {
        return stamps;
    }
    const int offset = GameSettingsManager::settings().GetUTCOffsetHours();
    const DateTime day = time.AddHours(offset).Date();
    for (const int hour : refreshHours) {
        stamps.push_back(day.AddHours(hour - offset));
    }
    stamps.push_back(day.AddDays(1).AddHours(refreshHours.front() - offset));
    return stamps;
}

DateTime StoreTimerDaily::GetNextRefresh(DateTime lastRefresh) const {
    for (const DateTime stamp : BuildTimeStamps(lastRefresh)) {
        if (stamp > lastRefresh) {
            return stamp;
        }
    }
    return {};
}

// The running turn is counted from the clock now, so that a refresh stamped by a clock that stood ahead holds no turn
// back once the clock is right.
bool StoreTimerDaily::ShouldRefresh(DateTime lastRefresh) const {
    const DateTime now = GameClient::GetCurrentServerTime();
    const DateTime next = GetNextRefresh(lastRefresh);
    const DateTime running = GetNextRefresh(now);
    return (next != DateTime() && next <= now) || (running != DateTime() && lastRefresh >= running);
}

}  // namespace tsr
