/*
 * Starts the engine on a virtual clock and advances it by whole frames, so a wait is a count of
 * frames and not real time. Both public constructors settle the data folder and then call Start,
 * and the Run methods all advance through Step. A move passes on the `owned` flag, so that the
 * engine is shut down once.
 */
#include "support/engine/test_engine.h"

#include "engine/base/math.h"
#include "engine/files/folders.h"
#include "engine/time/date_time.h"
#include "support/engine/loaded_copy.h"

namespace tsr {
namespace {

int FramesIn(float seconds) {
    return RoundHalfEvenToInt(seconds / Engine::kVirtualFrame);
}

}  // namespace

// Relies on `ownFolder` being declared before `dataFolder`, since members are initialised in that
// order.
TestEngine::TestEngine(std::uint64_t seed) : ownFolder(std::make_unique<TempFolder>()), dataFolder(ownFolder->Path()) {
    Start(seed);
}

TestEngine::TestEngine(std::filesystem::path dataFolder, std::uint64_t seed) : dataFolder(std::move(dataFolder)) {
    Start(seed);
}

TestEngine::TestEngine(TestEngine&& other) noexcept
    : ownFolder(std::move(other.ownFolder)), dataFolder(other.dataFolder), owned(std::exchange(other.owned, false)) {}

TestEngine::~TestEngine() {
    if (owned) {
        // Runs before the members are destroyed, so an own folder still exists while the engine
        // quits.
        Engine::Shutdown();
    }
}

void TestEngine::Start(std::uint64_t seed) {
    // In a copy of a loaded game, a test that starts an engine of its own is run afresh.
    LoadedCopy::DeclineIfWaiting();
    // Folder and zone are set first, so that the engine's start already finds them.
    Folders::SetPlayerData(dataFolder);
    LocalZone::Use("UTC");
    Engine::Start({.virtualClock = true, .seed = seed});
}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::Step();
    }
}

void TestEngine::RunFor(float seconds) {
    Step(FramesIn(seconds));
}

bool TestEngine::RunUntil(const std::function<bool()>& condition, float limitSeconds) {
    // The condition is tested before the first frame and again after the last: a limit of 1 s
    // allows 60 steps and 61 tests.
    for (int framesLeft = FramesIn(limitSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) {
            return false;
        }
        Step();
    }
    return true;
}

bool TestEngine::RunUntilDone(const RoutineHandle& handle, float limitSeconds) {
    return RunUntil([&] { return handle.IsDone(); }, limitSeconds);
}

}  // namespace tsr
