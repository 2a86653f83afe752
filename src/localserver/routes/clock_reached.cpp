// How far the server's clock has come. The device's clock may be moved back between starts: a row that names a run of
// an event's calendar that began by then was written while the clock stood there, and is no damage though the clock
// stands before the run now.
#include <algorithm>

#include "localserver/route.h"
#include "localserver/routes/events.h"

namespace tsr::server {
namespace {

// The mark is written this far ahead of the clock, so that the calls within it read it and write nothing.
constexpr int64_t kMarkAheadMs = 60'000;

// At least the start of every run that the server's rows name and the time of the start: what a mark that is gone or
// damaged is taken as, so that no row of a run played before is taken for damage.
#define TSR_CLOCK_REACHED_BY_ROWS                                                                                     \
    "max(mending_now(), coalesce((SELECT max(run_began(leaderboard)) FROM (SELECT leaderboard FROM event_entries "    \
    "UNION ALL SELECT leaderboard FROM event_mission_wins UNION ALL SELECT leaderboard FROM versus_teams UNION ALL "  \
    "SELECT leaderboard FROM versus_battles UNION ALL SELECT leaderboard FROM shields UNION ALL SELECT leaderboard "  \
    "FROM alliance_alerts UNION ALL SELECT leaderboard FROM player_rewards UNION ALL SELECT CASE WHEN typeof(reply) " \
    "= 'text' AND json_valid(reply) THEN json_extract(reply, '$.mission_points.completed_mission.leaderboard_guid') " \
    "END FROM answered_requests)), 0))"

// A database made before the server kept the mark has none: it is no damage, and is counted as none. Past that, the
// first call that the server answers moves the mark on.
int PutBackClockReached(Call& call) {
    call.db.Execute("INSERT INTO clock_reached SELECT " TSR_CLOCK_REACHED_BY_ROWS
                    " WHERE NOT EXISTS (SELECT 1 FROM clock_reached)");
    return 0;
}

// The mark is one row: a second, however it came there, is damage, and is dropped rather than rebuilt into a copy of
// the first.
Table::Whole TheOneMark() {
    Table::Whole at = Table::UnixMilliseconds("at");
    at.sound = "rowid = (SELECT min(rowid) FROM clock_reached)";
    return at;
}

// The latest time of the server's clock, at least, at any call that it answered and at any start, in Unix
// milliseconds: a clock moved back leaves it where it stood.
const Table kClockReached("CREATE TABLE IF NOT EXISTS clock_reached (at INTEGER NOT NULL)",
                          {.whole = {TheOneMark()},
                           .rebuild = "UPDATE clock_reached SET at = " TSR_CLOCK_REACHED_BY_ROWS " WHERE rowid = ?",
                           .putBack = PutBackClockReached});
#undef TSR_CLOCK_REACHED_BY_ROWS

const EveryCall kMarkClock([](Call& call) {
    const int64_t now = call.now.ToUnixMilliseconds();
    call.db.Execute("UPDATE clock_reached SET at = ? WHERE typeof(at) = 'integer' AND at < ?",
                    {now + kMarkAheadMs, now});
});

}  // namespace

DateTime ClockReached(const Call& call) {
    const Json mark = call.db.QueryOne(
        "SELECT max(CASE WHEN typeof(at) = 'integer' AND at BETWEEN 0 AND ?1 THEN at END) AS at, count(CASE WHEN NOT "
        "(typeof(at) = 'integer' AND at BETWEEN 0 AND ?1) THEN 1 END) AS damaged FROM clock_reached",
        {DateTime::MaxValue().ToUnixMilliseconds()});
    // One in doubt may have stood anywhere: every run may have been played.
    if (!mark["at"].IsInteger() || mark["damaged"].AsInt() != 0) {
        return DateTime::MaxValue();
    }
    return std::max(call.now, DateTime::FromUnixMilliseconds(mark["at"].AsInt64()));
}

}  // namespace tsr::server
