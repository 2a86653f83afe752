#include <gtest/gtest.h>

#include <utility>

#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/clock.h"
#include "engine/time/date_time.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "screens/store/combined_store_offer_base.h"
#include "store/store_timers.h"
#include "support/test_game.h"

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

// An offer's countdown in the store reads the server's time on the device's calendar: a device months behind the server
// counts the server's hours, and a calendar moved with the store open moves it at once, before the server answers
// again; at its end and after it the countdown is hidden, never at zero or below.
TEST(StoreOfferCountdown, FollowsTheServersTimeOnTheDevicesCalendar) {
    TestGame game;
    const DateTime device = Clock::UtcNow();
    ActivityResult reply;
    reply.currentTimeStamp = device.AddDays(306);
    GameClient::GetInstance()->HandleActivityResult(reply);
    const DateTime end = reply.currentTimeStamp.AddHours(2);
    const struct {
        const char* why;
        int calendarMovedSeconds;
        int32_t shown;
    } cases[] = {
        {"as the server answered", 0, 7200},
        {"the calendar an hour on", 3600, 3600},
        {"the calendar a minute back", -60, 7260},
        {"a second before the end", 7199, 1},
        {"at the end", 7200, CombinedStoreOfferBase::kiHiddenSeconds},
        {"a month after the end", 7200 + 30 * 86400, CombinedStoreOfferBase::kiHiddenSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device.AddSeconds(c.calendarMovedSeconds));
        EXPECT_EQ(CombinedStoreOfferBase::GetSecondsFromNow(end), c.shown);
    }
}

}  // namespace
}  // namespace tsr
