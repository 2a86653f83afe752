/*
 * Keeps one table of watches by name for the whole process. A watch adds each finished run to
 * elapsed and measures the current one from startedAt, so its time can be read while it runs.
 */
#include "rewards/stopwatch_manager.h"

#include "engine/scene/clock.h"

namespace tsr {

void StopwatchManager::Stopwatch::Start() {
    // A second Start leaves startedAt alone, so the current run keeps its time.
    if (!running) {
        running = true;
        startedAt = Clock::PreciseRealTime();
    }
}

void StopwatchManager::Stopwatch::Stop() {
    if (running) {
        elapsed += Clock::PreciseRealTime() - startedAt;
        running = false;
    }
}

void StopwatchManager::Stopwatch::Reset() {
    elapsed = 0;
    startedAt = Clock::PreciseRealTime();
}

double StopwatchManager::Stopwatch::Elapsed() const {
    return running ? elapsed + (Clock::PreciseRealTime() - startedAt) : elapsed;
}

OrderedMap<std::string, StopwatchManager::Stopwatch>& StopwatchManager::stopWatches() {
    static OrderedMap<std::string, Stopwatch> watches;
    return watches;
}

void StopwatchManager::Start(std::string_view name) {
    Stopwatch& watch = stopWatches()[std::string(name)];
    // Stop clears running, so the Start below opens a new run once Reset has dropped the old
    // total.
    watch.Stop();
    watch.Reset();
    watch.Start();
}

void StopwatchManager::Stop(std::string_view name) {
    if (Stopwatch* watch = stopWatches().Find(std::string(name))) {
        watch->Stop();
    }
}

const StopwatchManager::Stopwatch* StopwatchManager::Find(std::string_view name) {
    return stopWatches().Find(std::string(name));
}

}  // namespace tsr
