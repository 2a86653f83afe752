#pragma once

#include <cstdint>
#include <limits>

#include "engine/time/date_time.h"

namespace tsr {

// What a recovery factor means: units per second, or the fraction of the range per second.
enum class RecoveryType { Absolute, Percentage };

// A saved number that recovers as the server's clock runs, also while the game is closed: health, health packs.
// Nothing ticks it; each read works the value out from the last change, in whole seconds.
class RealtimeRecoveredValue {
public:
    RealtimeRecoveredValue() = default;
    RealtimeRecoveredValue(float start, float factor, int min, int max, int overflow, RecoveryType type);

    void Setup() { *this = {}; }
    RealtimeRecoveredValue& Initialize(float start, float factor, int min, int max, int overflow, RecoveryType type);

    int GetValueAtCurrentWorldTime() const;
    float InternalGetValueAtCurrentWorldTime() const;
    float GetCurrentToMaxRatioAtCurrentWorldTime() const;
    // In units per second.
    float GetRecoveryRate() const;
    int GetMaxValue() const { return maxValue; }
    float GetRecoveryFactor() const { return recoveryFactor; }

    // These three answer the largest number of their type for a value that does not recover.
    float GetSecondsUntilFullRecovery() const;
    int64_t GetSecondsUntilNextIncrease() const;
    float GetMaxTimeInSecondsForFullRecovery() const;
    DateTime GetMaxValueWorldTime() const;
    // When it would have been at the minimum, had it always recovered at this rate.
    DateTime GetMinValueWorldTime() const;

    void SetRecoveryFactor(float factor) { recoveryFactor = factor; }
    void SetMaxValue(int max, bool resetToMax);
    // Also clears the overflow.
    void ResetCurrentValue(float newValue);
    void ResetValueAtWorldTime(float newValue, DateTime time);
    // A loss is taken from the overflow first.
    void ModifyValue(int delta, bool allowOverflow);
    // A value stamped at a moment that the clock has not reached was set by a clock ahead of this one: it stands as it
    // was set from now on, so that what it has left to recover takes no longer than its own time from now.
    void BringStampBackToTheClock();

    // Becomes as full as `other` is, and takes its speed.
    void ScaleRelativeToOtherRecoveredValue(const RealtimeRecoveredValue* other);
    // Makes `other` as full as this one is, and then scales to it.
    void ScaleOurselvesUsingOtherRecoveredValue(RealtimeRecoveredValue* other);

    bool operator==(const RealtimeRecoveredValue&) const = default;

    float value = 0;        // At the time stamp, before clamping.
    int overflowValue = 0;  // Added after clamping; it neither recovers nor decays.
    float recoveryFactor = 0;
    int minValue = 0;
    int maxValue = std::numeric_limits<int>::max();
    DateTime valueTimestamp;
    int recoveryType = 0;  // A RecoveryType.

private:
    float ValueAtRatioOf(const RealtimeRecoveredValue& other) const;
};

}  // namespace tsr
