#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/fwd.h"

// Scopes that time a stretch of code: `const auto scope = GameProfiler::SpeedTest("roster");`. Samples and markers are
// hooks for a profiler to attach to, and record nothing by themselves.
namespace tsr::GameProfiler {

// A named stretch for a profiler.
struct [[maybe_unused]] ProfilingScope {};

// A named thread for a profiler.
struct [[maybe_unused]] ProfilingThreadScope {};

// Logs how long it lived.
class [[nodiscard]] SpeedTestScope {
public:
    SpeedTestScope(std::string name, bool log);
    SpeedTestScope(const SpeedTestScope&) = delete;
    ~SpeedTestScope();

    double ElapsedMs() const;
    // "roster: 12.346ms"
    std::string Log() const;

private:
    double startTime;
    std::string name;
    bool log;
};

// A stretch that belongs to a category, and the reports over all such stretches.
struct [[maybe_unused]] PerformanceMarkerScope {
    // By category and name: the times in milliseconds. Main thread only.
    static OrderedMap<std::string, OrderedMap<std::string, std::vector<double>>>& Markers();

    static void AddSample(std::string_view /*category*/, std::string_view /*name*/, double /*elapsedMs*/) {}
    // The categories side by side, each with its slowest marker first.
    static std::string GetCsv();
    static void LogAllToConsole();
};

inline SpeedTestScope SpeedTest(std::string name = {}, bool log = true) {
    return {std::move(name), log};
}

inline ProfilingScope Sample(std::string_view /*sampleName*/) {
    return {};
}
inline ProfilingThreadScope Thread(std::string_view /*threadGroup*/, std::string_view /*threadName*/) {
    return {};
}
inline void BeginSample(std::string_view /*sampleName*/) {}
inline void EndSample() {}

inline PerformanceMarkerScope PerfMarker(std::string_view /*category*/, std::string_view /*name*/,
                                         double /*minTime*/ = 0) {
    return {};
}
inline PerformanceMarkerScope PerfMarker(std::string_view /*category*/, const SceneItem* /*target*/) {
    return {};
}
inline void PerfMarkerAdd(std::string_view /*category*/, std::string_view /*name*/, double /*elapsedMs*/) {}
inline void PerfMarkerAdd(std::string_view /*category*/, const SceneItem* /*target*/, double /*elapsedMs*/) {}

}  // namespace tsr::GameProfiler
