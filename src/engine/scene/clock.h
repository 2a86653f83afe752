#pragma once

#include "engine/scene/fwd.h"
#include "engine/time/date_time.h"

namespace tsr::engine {

// Every clock of the game, in seconds. Under a virtual clock they all move by frames alone.
class Clock {
public:
    // Game time: it follows the time scale and stands still within a frame. A slow frame counts for at most
    // `kMaxDeltaTime`. Inside a fixed step the delta is that step's.
    static constexpr float kMaxDeltaTime = 1.0f / 3;
    static float DeltaTime();
    static float Time();
    static double PreciseTime();

    // The same without the time scale and the limit.
    static float UnscaledDeltaTime();
    static float UnscaledTime();

    // Since the engine started; a real clock also moves within a frame. Any thread may ask.
    static float RealTime();
    static double PreciseRealTime();

    // The device's date and time; any thread may ask. A virtual clock always starts at the same moment.
    static DateTime UtcNow();
    static DateTime LocalNow() { return UtcNow().ToLocalTime(); }
    // Sets the date and time, as a player can on the device. No other clock moves.
    static void SetUtcNow(DateTime utc);

    static int FrameCount();

    static float TimeScale();
    // Takes effect from the next frame. Below 0 counts as 0.
    static void SetTimeScale(float scale);
    // 0.02 at first.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    static bool IsVirtual();

private:
    friend class Engine;

    static void Reset(bool isVirtual);
    static void CountFrame();
    static void Advance(double seconds);
    static void AdvanceToNow();
    // Enters the next fixed step that is due, or leaves the last one and answers false.
    static bool NextFixedStep();
};

}  // namespace tsr::engine
