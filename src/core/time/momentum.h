#pragma once

#include <cstdint>
#include <utility>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/delegate.h"
#include "engine/time/date_time.h"

namespace tsr {

// The player's history of play and spending, in buckets of time aligned to their first day. Saved with the player
// record, which sets the period and the providers after loading.
class Momentum {
public:
    // From the start of a bucket, in microseconds since the Unix epoch.
    using HistoryTable = SerializableDictionary<int64_t, float>;

    // A bucket counts once, however many sessions start in it.
    void IncrementDaysPlayed();
    void IncrementPurchasesMade();
    // In US dollars.
    void IncrementRevenue(float amount);

    // These give a bucket's start, in UTC.
    DateTime GetCurrentTimeBucket() const;
    DateTime GetBucketForWorldTime(DateTime time) const;
    int64_t GetDayZeroBucketOffsetInMicroseconds() const;

    static bool HistoryTableHasEntry(const HistoryTable& table, DateTime bucketStart);
    static void IncrementHistoryTableValue(HistoryTable& table, float value, DateTime bucketStart);

    void SetTrackingCutoff(int seconds) { trackingCutoff = seconds; }
    void SetTimeBucketPeriodInMicroseconds(int64_t period) { timeBucketPeriodInMicroseconds = period; }
    void SetCurrentTimeProviderDelegate(Delegate<DateTime()> provider) {
        currentTimeProviderDelegate = std::move(provider);
    }
    void SetDayZeroTimeProviderDelegate(Delegate<DateTime()> provider) {
        dayZeroTimeProviderDelegate = std::move(provider);
    }

    HistoryTable daysPlayedHistoryTable;
    HistoryTable purchasesHistoryTable;
    HistoryTable revenueHistoryTable;
    int trackingCutoff = 0;  // Kept for the owner; nothing here reads it.

private:
    int64_t MicrosecondsIntoPeriod(DateTime time) const;

    Delegate<DateTime()> currentTimeProviderDelegate;
    Delegate<DateTime()> dayZeroTimeProviderDelegate;  // Without one, buckets are aligned to the Unix epoch.
    int64_t timeBucketPeriodInMicroseconds = 0;
};

}  // namespace tsr
