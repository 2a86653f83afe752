#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/fwd.h"

namespace tsr::engine {

// The points at which a system can run, in order.
enum class Phase {
    Start,    // Once, before the first scene.
    Poll,     // Collects finished input and output. May run several times in a frame.
    Input,    // Then come OnStart, the fixed steps, Update and the routines.
    Animate,  // Then LateUpdate, the late routines and the frame's destruction.
    Layout,
    Draw,  // Then OnEndOfFrame and the routines that wait for it.
    Finish,
    Quit,  // Once, after OnQuit, the scene's destruction and the last worker job.
};

// Runs a function at one phase for as long as it exists. It can be a member, or a static in the system's own file.
// Within a phase, a lower order runs first, then the older hook.
class FrameHook {
public:
    FrameHook(Phase phase, std::function<void()> run, int order = 0);
    ~FrameHook();
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

private:
    Phase phase;
    int id;
};

struct EngineOptions {
    // A virtual clock moves only by frames, and waits for work in flight.
    bool virtualClock = true;
    // Seeds both random streams; without it every launch differs.
    std::optional<std::uint64_t> seed;
};

// The frame loop. The host (or a test) starts it once, steps it, and shuts it down.
class Engine {
public:
    static constexpr float kVirtualFrame = 1.0f / 60;

    static void Start(const EngineOptions& options = {});
    // One frame. `virtualSeconds` is its length under a virtual clock. Never call it from inside a frame.
    static void Step(float virtualSeconds = kVirtualFrame);
    // OnQuit, then destroys every object and routine, finishes the workers' jobs and runs the Quit phase.
    static void Shutdown();

    static bool IsRunning();
    static bool IsInFrame();
    static bool IsMainThread();
    // True from the start of Shutdown.
    static bool IsQuitting();

    // Asks the host to end after this frame.
    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Asks the host to end after this frame with a failure, and to tell the player why the game cannot start as it
    // tells a fault found before the engine started. The first reason given is the one told.
    static void RefuseStart(std::string reason);
    // Empty unless the start was refused.
    static const std::string& Refusal();

    // The host reports these; components hear of each change.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static void ReportLowMemory();
    static bool IsFocused();
    static bool IsPaused();

private:
    // False when it gave up waiting.
    static bool AwaitWorkInFlight();
};

}  // namespace tsr::engine
