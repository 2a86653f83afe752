/*
 * Offers a few services of the process and the device: quitting, describing the hardware and
 * releasing memory. Quitting and cleaning up each keep the handle of their latest routine and pass
 * it to `RunSingleton`, so that requests do not pile up. Clean-ups also share the time before
 * which an unforced one does nothing.
 */
#include "core/system/system_util.h"

#include <fmt/format.h>

#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas/camera.h"

namespace tsr::SystemUtil {
namespace {

constexpr float kTabletInches = 7;
constexpr uint64_t kSlicePerSecond = 10'000'000;

RoutineHandle quittingApplicationRoutine;
RoutineHandle cleanUpHandle;
float nextCleanUpTime = 0;

Routine Quit() {
    Engine::RequestQuit();
    co_return;
}

Routine CleanUp(bool forceUpdate, float waitSeconds, float pause) {
    const float now = Clock::RealTime();
    if (!forceUpdate && now < nextCleanUpTime) {
        co_return;
    }
    Device::ReleaseFreeMemory();
    if (waitSeconds > 0) {
        co_await WaitRealSeconds(waitSeconds);
    }
    // The pause counts from the start of the clean-up, not from the end of its wait: begun at 100
    // with a wait of 2 and a pause of 5, it allows the next at 105.
    nextCleanUpTime = now + (pause >= 0 ? pause : GetCleanUpIncrementAmount());
}

}  // namespace

RoutineHandle QuitApplication() {
    return quittingApplicationRoutine =
               Routines::RunSingleton(Quit(), quittingApplicationRoutine, SingletonPolicy::Abort);
}

bool IsTablet() {
    const Device& device = Device::Get();
    // Pixels over dots per inch give inches, and the length is the diagonal: 1600 by 2560 at 320
    // is 5 by 8, about 9.4, and passes.
    return device.IsPhone() && Length(Camera::Main().ScreenSize() / device.dpi) >= kTabletInches;
}

std::string GetAnalyticsDeviceDetails() {
    const Device& device = Device::Get();
    return fmt::format("GPU: {} - VRAM {}MB\nCPU: {}\nRAM: {}MB", device.graphicsName, device.graphicsMemoryMb,
                       device.processor, device.memoryMb);
}

RoutineHandle CleanUpMemory(bool forceUpdate, bool useIncrementalGC, uint64_t incrementalNanoseconds,
                            float nextIncrementTimeAmount) {
    // Whole-number division drops the rest: 25,000,000 gives 2 seconds, and anything below
    // 10,000,000 gives no wait.
    const uint64_t waitSeconds = useIncrementalGC ? incrementalNanoseconds / kSlicePerSecond : 0;
    return cleanUpHandle = Routines::RunSingleton(CleanUp(forceUpdate, waitSeconds, nextIncrementTimeAmount),
                                                  cleanUpHandle, SingletonPolicy::Abort);
}

float GetCleanUpIncrementAmount() {
    const int memory = Device::Get().memoryMb;
    // The limits themselves belong to the lower step: exactly 8192 gives 300, and exactly 3072
    // gives 5.
    return memory > 8192 ? 600 : memory > 4096 ? 300 : memory > 3072 ? 150 : 5;
}

float NextCleanUpTime() {
    return nextCleanUpTime;
}

}  // namespace tsr::SystemUtil
