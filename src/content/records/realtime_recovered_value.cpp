/*
 * Works out a recovering number on demand from a stored value, its time stamp and a rate. Reads
 * add the recovery since the stamp, clamp the sum to the range and put the overflow on top,
 * without changing the record. Changes therefore have to store a new value and a new stamp
 * together, which ResetValueAtWorldTime does. The forecasts solve the same straight line for the
 * moment it meets the minimum, the next unit or the maximum, and the scaling methods carry the
 * fullness and speed of one value over to another.
 */
#include "content/records/realtime_recovered_value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "content/server_time.h"
#include "core/json/converters.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/time/date_time.h"

namespace tsr {

namespace {

constexpr float kNever = std::numeric_limits<float>::max();

// A value recovers by the server's time on the device's calendar, as its countdowns read it: a moved calendar moves
// both at once.
DateTime Now() {
    return server_time::OnDeviceCalendar();
}

}  // namespace

TSR_TYPE(RealtimeRecoveredValue) {
    TSR_FIELD(value).Key("Value");
    TSR_FIELD(overflowValue).Key("OverflowValue");
    TSR_FIELD(recoveryFactor).Key("RecoveryFactor");
    TSR_FIELD(minValue).Key("MinValue");
    TSR_FIELD(maxValue).Key("MaxValue").Default(std::numeric_limits<int>::max());
    TSR_FIELD(valueTimestamp).Key("LastRecoveryUpdateTime").With(UnixMillisecondsConverter()).AlwaysWritten();
    TSR_FIELD(recoveryType).Key("RecoveryType").With(DefaultValueConverter(0));
}

RealtimeRecoveredValue::RealtimeRecoveredValue(float start, float factor, int min, int max, int overflow,
                                               RecoveryType type)
    : value(start),
      overflowValue(overflow),
      recoveryFactor(factor),
      minValue(min),
      maxValue(max),
      valueTimestamp(Now()),
      recoveryType(static_cast<int>(type)) {}

RealtimeRecoveredValue& RealtimeRecoveredValue::Initialize(float start, float factor, int min, int max, int overflow,
                                                           RecoveryType type) {
    return *this = RealtimeRecoveredValue(start, factor, min, max, overflow, type);
}

// Truncates, so a unit counts only once it has fully recovered: 4.9 reads as 4.
int RealtimeRecoveredValue::GetValueAtCurrentWorldTime() const {
    return TruncateToInt(InternalGetValueAtCurrentWorldTime());
}

// With value 10, a rate of 0.5 and 60 seconds gone, this gives 40; a maximum of 30 cuts it to 30,
// and an overflow of 5 makes it 35. A stamp ahead of the clock makes `elapsed` negative and lowers
// the reading, down to the minimum at most.
float RealtimeRecoveredValue::InternalGetValueAtCurrentWorldTime() const {
    const int64_t elapsed = Now().ToUnixSeconds() - valueTimestamp.ToUnixSeconds();
    const float recovered = value + GetRecoveryRate() * static_cast<float>(elapsed);
    const auto min = static_cast<float>(minValue);
    const float clamped = recovered < min ? min : std::min(recovered, static_cast<float>(maxValue));
    return clamped + static_cast<float>(overflowValue);
}

// Measured from 0, not from the minimum, and the overflow can push it above 1. ValueAtRatioOf
// clamps it for that reason.
float RealtimeRecoveredValue::GetCurrentToMaxRatioAtCurrentWorldTime() const {
    return static_cast<float>(GetValueAtCurrentWorldTime()) / static_cast<float>(maxValue);
}

// A Percentage factor of 0.01 on a range of 0 to 200 recovers 2 units per second, so changing the
// maximum changes that rate. A stored type outside the enum gives 0, which the forecasts treat as
// no recovery.
float RealtimeRecoveredValue::GetRecoveryRate() const {
    switch (static_cast<RecoveryType>(recoveryType)) {
        case RecoveryType::Absolute: return recoveryFactor;
        case RecoveryType::Percentage: return recoveryFactor * static_cast<float>(maxValue - minValue);
    }
    return 0;
}

float RealtimeRecoveredValue::GetSecondsUntilFullRecovery() const {
    if (GetRecoveryRate() == 0) {
        return kNever;
    }
    // The full moment lies in the past once the value is full, hence the floor of 0.
    return static_cast<float>(std::max<int64_t>(GetMaxValueWorldTime().ToUnixSeconds() - Now().ToUnixSeconds(), 0));
}

// Counts units from the moment the line stood at the minimum. At a rate of 0.1, 25 seconds after
// it, 2.5 units have recovered and the third is (2 - 2.5 + 1) / 0.1 = 5 seconds away. Before that
// moment, the wait is the time up to it plus one whole unit. The maximum plays no part here.
int64_t RealtimeRecoveredValue::GetSecondsUntilNextIncrease() const {
    constexpr int64_t kLongest = std::numeric_limits<int64_t>::max();
    const float rate = GetRecoveryRate();
    if (rate == 0) {
        return kLongest;
    }
    const double sinceMinimum = (Now() - GetMinValueWorldTime()).TotalSeconds();
    const double units = sinceMinimum * rate;
    const double seconds =
        sinceMinimum < 0 ? 1 / rate - sinceMinimum : (std::floor(static_cast<float>(units)) - units + 1) / rate;
    // A tiny rate can give more seconds than int64_t holds, and converting such a double is
    // undefined, so the size is checked before the cast.
    return std::abs(seconds) < static_cast<double>(kLongest) ? static_cast<int64_t>(seconds) : kLongest;
}

// The time from minimum to maximum, whatever the present value. For Percentage the range cancels
// out: a factor of 0.01 takes 100 seconds for any range.
float RealtimeRecoveredValue::GetMaxTimeInSecondsForFullRecovery() const {
    if (recoveryFactor == 0) {
        return kNever;
    }
    switch (static_cast<RecoveryType>(recoveryType)) {
        case RecoveryType::Absolute: return static_cast<float>(maxValue - minValue) / recoveryFactor;
        case RecoveryType::Percentage: return 1 / recoveryFactor;
    }
    return kNever;
}

DateTime RealtimeRecoveredValue::GetMaxValueWorldTime() const {
    const float rate = GetRecoveryRate();
    return rate == 0 ? Clock::UtcNow() : valueTimestamp.AddSeconds((static_cast<float>(maxValue) - value) / rate);
}

DateTime RealtimeRecoveredValue::GetMinValueWorldTime() const {
    const float rate = GetRecoveryRate();
    if (rate == 0) {
        return {};
    }
    const float seconds = (value - static_cast<float>(minValue)) / rate;
    // A slow rate could put the minimum before 1970; the answer then stops at the epoch.
    return seconds >= static_cast<float>(valueTimestamp.ToUnixSeconds()) ? DateTime::UnixEpoch()
                                                                         : valueTimestamp.AddSeconds(-seconds);
}

// Without resetToMax the stored value and stamp stay, and the new limit takes effect when the
// value is read. The reset leaves the overflow in place, unlike ResetCurrentValue.
void RealtimeRecoveredValue::SetMaxValue(int max, bool resetToMax) {
    maxValue = max;
    if (resetToMax) {
        ResetValueAtWorldTime(static_cast<float>(max), Now());
    }
}

void RealtimeRecoveredValue::ResetCurrentValue(float newValue) {
    overflowValue = 0;
    ResetValueAtWorldTime(newValue, Now());
}

void RealtimeRecoveredValue::ResetValueAtWorldTime(float newValue, DateTime time) {
    value = newValue;
    valueTimestamp = time;
}

void RealtimeRecoveredValue::ModifyValue(int delta, bool allowOverflow) {
    if (overflowValue > 0) {
        // While there is overflow, a loss it can cover or a gain that may overflow changes only
        // the overflow. The value and its stamp stay, so recovery underneath goes on undisturbed:
        // overflow 5 and delta -3 leave 2.
        if (delta < 0 ? overflowValue >= -delta : allowOverflow) {
            overflowValue += delta;
            return;
        }
        if (delta < 0) {
            // A larger loss uses up the overflow first: 5 and -8 leave -3 for the value itself. It
            // must be zero before the read below, which would otherwise add it again.
            delta += std::exchange(overflowValue, 0);
        }
    }
    // Recovery up to now is folded into the value before the stamp moves; moving the stamp alone
    // would lose it. The sum is stored unclamped, so a loss past the minimum has to be recovered
    // before the reading rises.
    ResetValueAtWorldTime(InternalGetValueAtCurrentWorldTime() + static_cast<float>(delta), Now());
    // Splits off what exceeds the maximum: 100 of 100 plus 20 becomes value 100 and overflow 20.
    // Left in `value`, the excess would be clamped away on reading.
    if (allowOverflow && value > static_cast<float>(maxValue)) {
        overflowValue = TruncateToInt(value) - maxValue;
        value = static_cast<float>(maxValue);
    }
}

// Only a stamp ahead of the clock moves; an earlier one stays, since shifting it would discard
// recovery already earned.
void RealtimeRecoveredValue::BringStampBackToTheClock() {
    valueTimestamp = std::min(valueTimestamp, Now());
}

// The value at which this one is as full as `other`, rounded up.
float RealtimeRecoveredValue::ValueAtRatioOf(const RealtimeRecoveredValue& other) const {
    const float ratio = other.GetCurrentToMaxRatioAtCurrentWorldTime();
    const float clamped = ratio > 0 ? std::min(ratio, 1.0f) : 0;  // Nothing out of nothing is empty.
    // Rounding up keeps a value that is not empty from becoming empty: a quarter of a range of 0
    // to 30 is 7.5 and gives 8.
    return std::ceil(static_cast<float>(maxValue - minValue) * clamped + static_cast<float>(minValue));
}

void RealtimeRecoveredValue::ScaleRelativeToOtherRecoveredValue(const RealtimeRecoveredValue* other) {
    if (!other) {
        return;
    }
    // When the other's stamp lies ahead of the clock, this one takes the same stamp, so that both
    // start recovering from the same moment.
    ResetValueAtWorldTime(ValueAtRatioOf(*other), std::max(Now(), other->valueTimestamp));
    recoveryFactor = other->recoveryFactor;
    recoveryType = other->recoveryType;
}

// The order matters, because this value is scaled to the other's rounded result. At 5 of 10
// against a maximum of 3, with both minimums 0, the other becomes 2 (1.5 rounded up), and this one
// then becomes 7 (two thirds of 10, rounded up). The other also loses its overflow.
void RealtimeRecoveredValue::ScaleOurselvesUsingOtherRecoveredValue(RealtimeRecoveredValue* other) {
    if (other) {
        other->ResetCurrentValue(other->ValueAtRatioOf(*this));
        ScaleRelativeToOtherRecoveredValue(other);
    }
}

}  // namespace tsr
