/*
 * Keeps the war's log growing from repeated fetches. A fetch is stripped of nulls, sorted, cut
 * after the entry that the log ends with, merged where neighbours allow it and then appended.
 * Reading relies on that order: the first unseen entry is found by walking from the oldest.
 */
#include "net/war/ava_activity_log.h"

#include <algorithm>

#include "engine/base/sort.h"

#include "alliance/offensive_activity.h"
#include "engine/base/sort.h"
#include "net/war/operation_schedule.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

AvAActivityLog::AvAActivityLog(const OperationSchedule& schedule) : OperationScheduleId(schedule.id) {}

bool AvAActivityLog::AppendToLog(const std::vector<std::shared_ptr<OffensiveActivity>>& fetched) {
    std::vector<std::shared_ptr<OffensiveActivity>> ordered;
    std::ranges::copy_if(fetched, std::back_inserter(ordered), [](const auto& entry) { return entry != nullptr; });
    if (ordered.empty()) {
        return false;
    }
    // Equal times are ordered by name, so the server's order doesn't decide which entry comes
    // last.
    StableSort(ordered, [](const auto& a, const auto& b) {
        return a->timeUTC != b->timeUTC ? a->timeUTC < b->timeUTC : a->playersName < b->playersName;
    });

    // The fetch is the whole history: it goes on after the entry that this log ends with.
    size_t start = 0;
    if (!activities.empty()) {
        const size_t last = activities.back()->GetHashCode();
        const auto found =
            std::ranges::find_if(ordered, [last](const auto& entry) { return entry->GetHashCode() == last; });
        // With five entries, a match at index 4 means nothing new, and one at index 2 starts the
        // append at 3. Without a match the whole fetch is taken. The early return for an empty
        // list keeps end() - 1 valid.
        if (found == ordered.end() - 1) {
            return false;
        }
        start = found == ordered.end() ? 0 : static_cast<size_t>(found - ordered.begin()) + 1;
    }

    // Only what is staged now is merged; what the log holds stays as it was.
    std::vector<std::shared_ptr<OffensiveActivity>> staged;
    for (size_t i = start; i < ordered.size(); ++i) {
        const std::shared_ptr<OffensiveActivity>& entry = ordered[i];
        // A skipped entry doesn't end a run: its two neighbours can still merge with each other.
        if (entry->eventType == OffensiveActivityType::Unknown) {
            continue;
        }
        if (!staged.empty() && staged.back()->CanMergeActity(*entry)) {
            staged.back()->MergeActity(*entry);
        } else {
            // Staged as a copy, because later merges change it and the fetched entry must stay as
            // it came.
            staged.push_back(std::make_shared<OffensiveActivity>(*entry));
        }
    }
    if (staged.empty()) {
        return false;
    }
    activities.insert(activities.end(), staged.begin(), staged.end());
    LatestActivityTime = activities.back()->timeUTC;
    return true;
}

int AvAActivityLog::GetFirstNewIndex() const {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without a loaded player the earliest date stands in, so entries later than that count as
    // new. An entry at exactly the seen time counts as seen.
    const DateTime seen = player ? player->latestAVAActivityLog : DateTime();
    for (size_t i = 0; i < activities.size(); ++i) {
        if (activities[i]->timeUTC > seen) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace tsr
