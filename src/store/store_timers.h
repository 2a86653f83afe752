#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

// When time-limited store content renews.
class StoreTimer {
public:
    virtual ~StoreTimer() = default;
    // Whether the clock stands in another turn than that of `lastRefresh`: a renewal has come since, or `lastRefresh`
    // lies in a turn that the clock has not reached (stamped while it stood ahead). A zero time has always been
    // renewed.
    virtual bool ShouldRefresh(DateTime lastRefresh) const = 0;
    // The first renewal after `lastRefresh`, or zero for none.
    virtual DateTime GetNextRefresh(DateTime lastRefresh) const = 0;

    std::string type;
};

// Renews at the listed hours of each day, counted in the zone of the game setting's UTC offset.
class StoreTimerDaily : public StoreTimer {
public:
    bool ShouldRefresh(DateTime lastRefresh) const override;
    DateTime GetNextRefresh(DateTime lastRefresh) const override;
    // Every listed hour of the day of `time` in the timer's zone, then the first one of the day after.
    std::vector<DateTime> BuildTimeStamps(DateTime time) const;

    std::vector<int> refreshHours;
};

// The store's timers by id. The only one is the daily shard offers' timer.
class StoreTimerManager : public SingletonBehaviour<StoreTimerManager> {
public:
    static constexpr char kDailyShardOffers[] = "DailyShardOffers";

    StoreTimerManager();
    // Null for an unknown id; its content never renews.
    const StoreTimer* GetStoreTimer(std::string_view id) const;

private:
    SerializableDictionary<std::string, std::shared_ptr<StoreTimer>> storeTimers;
};

}  // namespace tsr
