#include <gtest/gtest.h>

#include <utility>

#include "content/game_settings/game_settings_manager.h"
#include "engine/time/date_time.h"
#include "store/store_timers.h"

namespace tsr {
namespace {

// The daily shard offers renew at 08:00 and 20:00 in the timer's zone, five hours behind UTC: the next renewal after a
// purchase is the next of those hours, whatever day the purchase fell on in UTC.
TEST(DailyStoreTimer, RenewsAtTheNextListedHourOfItsZone) {
    int& offset = GameSettingsManager::settings().utcOffsetHours;
    const int shipped = std::exchange(offset, -5);
    const StoreTimerManager timers;
    const StoreTimer& timer = *timers.GetStoreTimer(StoreTimerManager::kDailyShardOffers);
    const auto utc = [](int day, int hour, int minute) {
        return DateTime::FromUnixSeconds(1'893'456'000 + ((day * 24 + hour) * 60 + minute) * 60);  // 2030-01-01 on
    };
    const struct {
        const char* why;
        DateTime bought, next;
    } cases[] = {
        {"07:59 in the zone", utc(0, 12, 59), utc(0, 13, 0)},
        {"08:00 in the zone", utc(0, 13, 0), utc(1, 1, 0)},
        {"the zone's afternoon", utc(0, 18, 30), utc(1, 1, 0)},
        {"19:30 in the zone, already the next day in UTC", utc(1, 0, 30), utc(1, 1, 0)},
        {"20:00 in the zone", utc(1, 1, 0), utc(1, 13, 0)},
        {"the zone's night, before UTC midnight", utc(1, 3, 0), utc(1, 13, 0)},
        {"23:59 in the zone", utc(1, 4, 59), utc(1, 13, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(timer.GetNextRefresh(c.bought), c.next);
    }
    offset = shipped;
}

}  // namespace
}  // namespace tsr
