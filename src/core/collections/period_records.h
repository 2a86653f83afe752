#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tsr {

// A record that follows the calendar (a season's, a month's, an event run's) is kept one for each period, named by the
// period itself, so that a clock moved either way finds the record of the period that it stands in, and one written
// while the clock stood ahead waits for its own period. Ended periods' records stay, the newest `keepEnded` of them, so
// that a clock set far ahead and put right finds the running period's whole; older ended ones go. Records of periods
// that have not ended by `now` are all kept, and so are all that end with the oldest one kept.
template <class Time>
struct EndedPeriodsToDrop {
    // Whether a record of a period that ends then goes.
    bool operator()(const Time& end) const { return end < now && end < oldestKept; }

    Time now;
    Time oldestKept;  // The end of the oldest ended period kept; those that end with it stay too.
};

// Which of the records of periods ending at `ends` go, keeping the newest `keepEnded` ended ones, for containers that
// erase in their own way.
template <class Time>
EndedPeriodsToDrop<Time> EndedPeriodsBeyond(std::vector<Time> ends, std::size_t keepEnded, const Time& now) {
    std::erase_if(ends, [&](const Time& end) { return !(end < now); });
    if (ends.size() <= keepEnded) {
        return {now, ends.empty() ? now : *std::ranges::min_element(ends)};
    }
    std::ranges::sort(ends, [](const Time& a, const Time& b) { return b < a; });
    return {now, keepEnded == 0 ? now : ends[keepEnded - 1]};
}

template <class Record, class Time, class EndOf>
void KeepNewestEndedPeriods(std::vector<Record>& records, std::size_t keepEnded, const Time& now, EndOf endOf) {
    std::vector<Time> ends;
    for (const Record& record : records) {
        ends.push_back(endOf(record));
    }
    const EndedPeriodsToDrop<Time> drops = EndedPeriodsBeyond(std::move(ends), keepEnded, now);
    std::erase_if(records, [&](const Record& record) { return drops(endOf(record)); });
}

}  // namespace tsr
