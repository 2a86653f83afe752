#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

namespace tsr {

// Named stopwatches over the real clock, for timing how long something took.
class StopwatchManager {
public:
    struct Stopwatch {
        void Start();
        void Stop();
        void Reset();
        // Seconds, including a run that goes on.
        double Elapsed() const;
        bool IsRunning() const { return running; }

        bool running = false;
        double startedAt = 0;
        double elapsed = 0;
    };

    // Makes it when it is missing, then starts it again from zero.
    static void Start(std::string_view name);
    // Nothing when there is none of that name.
    static void Stop(std::string_view name);
    // Null when there is none of that name.
    static const Stopwatch* Find(std::string_view name);

private:
    static OrderedMap<std::string, Stopwatch>& stopWatches();
};

}  // namespace tsr
