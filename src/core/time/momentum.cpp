/*
 * Adds days played, purchases and revenue to tables keyed by the start of the current time bucket.
 * Each increment asks the time provider for the present, rounds it down to a bucket start and adds
 * to that entry. The period and the time provider must be set before the first increment, or it
 * throws.
 */
#include "core/time/momentum.h"

#include "core/time/date_time_extension.h"
#include "engine/reflect/describe.h"

namespace tsr {

using DateTimeExtension::AddMicroseconds;
using DateTimeExtension::GetMicroseconds;

TSR_TYPE(Momentum) {
    TSR_FIELD(daysPlayedHistoryTable).Key("DaysPlayedHistoryTable");
    TSR_FIELD(purchasesHistoryTable).Key("PurchasesHistoryTable");
    TSR_FIELD(revenueHistoryTable).Key("RevenueHistoryTable");
}

void Momentum::IncrementDaysPlayed() {
    const DateTime bucket = GetCurrentTimeBucket();
    // The entry itself marks the day as counted, so a repeated call in the same bucket changes
    // nothing.
    if (!HistoryTableHasEntry(daysPlayedHistoryTable, bucket)) {
        IncrementHistoryTableValue(daysPlayedHistoryTable, 1, bucket);
    }
}

void Momentum::IncrementPurchasesMade() {
    IncrementHistoryTableValue(purchasesHistoryTable, 1, GetCurrentTimeBucket());
}

void Momentum::IncrementRevenue(float amount) {
    IncrementHistoryTableValue(revenueHistoryTable, amount, GetCurrentTimeBucket());
}

DateTime Momentum::GetCurrentTimeBucket() const {
    if (!currentTimeProviderDelegate) {
        ThrowMisuse("Momentum has no time provider");
    }
    return GetBucketForWorldTime(currentTimeProviderDelegate());
}

DateTime Momentum::GetBucketForWorldTime(DateTime time) const {
    const int64_t offset = GetDayZeroBucketOffsetInMicroseconds();
    // Shifting by day zero's offset lets plain epoch rounding find the start. With a period of one
    // day and a first day that began at 15:00, 10:00 on the 6th shifts to 19:00 on the 5th, rounds
    // down to 0:00 and shifts back to 15:00 on the 5th.
    const DateTime shifted = AddMicroseconds(time, -offset);
    const DateTime start = AddMicroseconds(shifted, -MicrosecondsIntoPeriod(shifted));
    return AddMicroseconds(start, offset).ToUniversalTime();
}

int64_t Momentum::GetDayZeroBucketOffsetInMicroseconds() const {
    return dayZeroTimeProviderDelegate ? MicrosecondsIntoPeriod(dayZeroTimeProviderDelegate()) : 0;
}

bool Momentum::HistoryTableHasEntry(const HistoryTable& table, DateTime bucketStart) {
    return table.ContainsKey(GetMicroseconds(bucketStart));
}

void Momentum::IncrementHistoryTableValue(HistoryTable& table, float value, DateTime bucketStart) {
    table.GetOrAdd(GetMicroseconds(bucketStart)) += value;
}

int64_t Momentum::MicrosecondsIntoPeriod(DateTime time) const {
    // Also keeps the remainder below from dividing by zero.
    if (timeBucketPeriodInMicroseconds <= 0) {
        ThrowMisuse("Momentum has no bucket period");
    }
    return GetMicroseconds(time) % timeBucketPeriodInMicroseconds;
}

}  // namespace tsr
