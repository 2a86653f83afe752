#pragma once

#include <vector>

namespace tsr {

enum class CurrencyType;

// How often an event chapter can be replayed, and at what price.
struct ChapterEventReplayConfig {
    ChapterEventReplayConfig();
    // Paid in replay tickets.
    explicit ChapterEventReplayConfig(int cap);

    void CopyFrom(const ChapterEventReplayConfig& other) { *this = other; }
    bool PostLoad() { return true; }

    int playthroughCap = 0;        // 0 is no cap, 1 no replays.
    std::vector<int> replayCosts;  // By replay; the last one goes on.
    CurrencyType replayCurrency;
};

}  // namespace tsr
