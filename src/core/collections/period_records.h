#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tsr {

// A record that follows the calendar (a season's, a month's, an event run's) is kept one for each period, named by the
// period itself, so that a clock moved either way finds the record of the period that it stands in, and one written
// while the clock stood ahead waits for its own period. Ended periods' records stay, the newest `keepEnded` of them, so
// that a clock set far ahead and put right finds the running period's whole; older ended ones go. Records of periods
// that have not ended by `now` are all kept.
template <class Record, class Time, class EndOf>
void KeepNewestEndedPeriods(std::vector<Record>& records, std::size_t keepEnded, const Time& now, EndOf endOf) {
    std::vector<Time> ended;
    for (const Record& record : records) {
        if (endOf(record) < now) {
            ended.push_back(endOf(record));
        }
    }
    if (ended.size() <= keepEnded) {
        return;
    }
    std::ranges::sort(ended, [](const Time& a, const Time& b) { return b < a; });
    const Time oldestKept = keepEnded == 0 ? now : ended[keepEnded - 1];
    std::size_t sameAsOldest = 0;  // Of those that end as the oldest kept, only as many as fit are kept.
    for (std::size_t index = 0; index < keepEnded; ++index) {
        sameAsOldest += ended[index] == oldestKept ? 1 : 0;
    }
    std::erase_if(records, [&](const Record& record) {
        const Time end = endOf(record);
        if (!(end < now) || oldestKept < end) {
            return false;
        }
        if (end == oldestKept && sameAsOldest > 0) {
            --sameAsOldest;
            return false;
        }
        return true;
    });
}

}  // namespace tsr
