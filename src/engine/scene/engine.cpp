/*
 * Drives the game frame by frame, from Start through any number of Steps to Shutdown. A step
 * settles the clock and finished work first, then runs the world's hooks, the routine passes and
 * the registered phase hooks in a fixed order, and frees destroyed objects last. One shared state
 * holds the hooks and the flags for running, quitting, focus and pause. Under a virtual clock a
 * step first waits for work in flight, and if that takes too long it runs with time standing
 * still.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/routines/scheduler.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

using namespace std::chrono_literals;

// How long a virtual frame waits for work in flight before it goes ahead with the clock stopped; once one has, the
// next ones do not wait as long.
constexpr std::chrono::milliseconds kPatience = 2s;
constexpr std::chrono::milliseconds kPatienceWhenStalled = 10ms;

struct Hook {
    int id;
    int order;
    std::function<void()> run;
    bool removed = false;
};

// The hooks of one phase. They may come and go while it runs.
class PhaseHooks {
public:
    // Inserts behind the hooks of equal order, which is what lets the older one run first.
    void Add(Hook hook) {
        const auto place = std::ranges::upper_bound(hooks, hook.order, {}, [](const auto& h) { return h->order; });
        hooks.insert(place, std::make_shared<Hook>(std::move(hook)));
    }

    // The flag is for a Run in progress, whose own list still holds the hook and would otherwise
    // call it after its owner is gone.
    void Remove(int id) {
        const auto place = std::ranges::find(hooks, id, [](const auto& h) { return h->id; });
        (*place)->removed = true;
        hooks.erase(place);
    }

    void Run() {
        // Works on a copy, since a hook may add or remove others, or itself. The copy shares
        // ownership, so a function that removes its own hook is not destroyed while it runs. A
        // hook added meanwhile has its first turn in the next Run.
        running = hooks;
        for (const auto& hook : running) {
            if (!hook->removed) {
                Guarded("an engine system", hook->run);
            }
        }
        running.clear();
    }

private:
    std::vector<std::shared_ptr<Hook>> hooks;
    std::vector<std::shared_ptr<Hook>> running;
};

struct State {
    // Sized by the last phase: a phase added after Quit would fall outside the array.
    PhaseHooks phases[static_cast<int>(Phase::Quit) + 1];
    int lastHookId = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    bool running = false;
    bool inFrame = false;
    bool stalled = false;
    bool quitting = false;
    std::optional<int> exitCode;
    std::string refusal;
    bool focused = true;
    bool paused = false;
};

// Created on first use and never destroyed, so that a static FrameHook in any source file can
// register before main and unregister at exit, whatever the order of the statics.
State& TheState() {
    static State& state = *new State;
    return state;
}

PhaseHooks& HooksOf(Phase phase) {
    return TheState().phases[static_cast<int>(phase)];
}

}  // namespace

FrameHook::FrameHook(Phase phase, std::function<void()> run, int order) : phase(phase), id(++TheState().lastHookId) {
    HooksOf(phase).Add({id, order, std::move(run)});
}

FrameHook::~FrameHook() {
    HooksOf(phase).Remove(id);
}

void Engine::Start(const EngineOptions& options) {
    State& state = TheState();
    if (std::exchange(state.running, true)) {
        ThrowMisuse("the engine is already running");
    }
    state.mainThread = std::this_thread::get_id();
    // What an earlier run left behind is cleared, as the engine can be started again after
    // Shutdown; quitting, for one, stays true until here.
    state.stalled = state.quitting = state.paused = false;
    state.focused = true;
    state.exitCode.reset();
    state.refusal.clear();
    Clock::Reset(options.virtualClock);
    Random::SeedStreams(options.seed ? *options.seed : std::random_device()());
    // Last, so that the hooks already find the clock reset and the random streams seeded.
    HooksOf(Phase::Start).Run();
}

void Engine::Step(float virtualSeconds) {
    State& state = TheState();
    if (std::exchange(state.inFrame, true)) {
        ThrowMisuse("a frame cannot be stepped from inside a frame");
    }
    World& world = World::Get();

    Clock::CountFrame();
    if (Clock::IsVirtual()) {
        state.stalled = !AwaitWorkInFlight();
        // After a stall the whole frame still runs, but with a length of 0, so game time does not
        // depend on how long the work takes.
        Clock::Advance(state.stalled ? 0 : virtualSeconds);
    } else {
        Clock::AdvanceToNow();
        HooksOf(Phase::Poll).Run();
        Workers::Deliver();
    }
    HooksOf(Phase::Input).Run();

    world.RunStarts();
    while (Clock::NextFixedStep()) {
        world.RunFixedUpdate();
        Scheduler::RunPass(RoutinePass::FixedStep);
    }
    world.RunUpdate();
    Scheduler::RunPass(RoutinePass::Update);
    HooksOf(Phase::Animate).Run();
    world.RunLateUpdate();
    Scheduler::RunPass(RoutinePass::LateUpdate);
    // Before Layout and Draw, so that objects destroyed during the updates are not laid out or
    // drawn. The second call below takes those destroyed since.
    world.DestroyPending();

    HooksOf(Phase::Layout).Run();
    HooksOf(Phase::Draw).Run();

    world.RunEndOfFrame();
    Scheduler::RunPass(RoutinePass::EndOfFrame);
    RunPendingSceneLoads();
    world.DestroyPending();
    HooksOf(Phase::Finish).Run();
    // Destroyed objects keep their memory up to this point, after the last hooks of the frame.
    world.FreeDestroyed();
    state.inFrame = false;
}

bool Engine::AwaitWorkInFlight() {
    // A single slow request can hold up one frame for 2 s; while it stays unfinished, each
    // following frame gives it about 10 ms.
    const auto giveUpAt = std::chrono::steady_clock::now() + (TheState().stalled ? kPatienceWhenStalled : kPatience);
    while (true) {
        HooksOf(Phase::Poll).Run();
        const bool timeIsUp = InFlight::Any() && std::chrono::steady_clock::now() >= giveUpAt;
        // Completions wait for one another, so that their order does not depend on the threads.
        if (Workers::WaitIdle(0.001) || timeIsUp) {
            Workers::Deliver();
        }
        // Asked again after the delivery, because a completion can end the last work in flight or
        // begin more. Even when the time is up, the answer is true if nothing is left.
        if (!InFlight::Any() || timeIsUp) {
            return !InFlight::Any();
        }
        // Woken as soon as a reply or a job comes in, so that the wait costs the frame nothing but its own steps.
        InFlight::AwaitAnnouncement(0.01);
    }
}

void Engine::Shutdown() {
    State& state = TheState();
    if (state.inFrame) {
        ThrowMisuse("the engine cannot shut down from inside a frame: ask with RequestQuit");
    }
    // Does nothing if the engine is not running, or if a hook calls it again during the shutdown.
    if (!state.running || std::exchange(state.quitting, true)) {
        return;
    }
    World& world = World::Get();
    world.NotifyQuit();
    // What OnQuit began, such as a save, is completed while its owners still exist.
    Workers::Finish();
    world.DestroyEverything();
    Scheduler::StopAll();
    // Destroying the objects and routines may have handed in more jobs; their completions run
    // before the memory is freed and the Quit hooks begin.
    Workers::Finish();
    world.FreeDestroyed();
    HooksOf(Phase::Quit).Run();
    Workers::StopThreads();
    state.running = false;
}

bool Engine::IsRunning() {
    return TheState().running;
}

bool Engine::IsInFrame() {
    return TheState().inFrame;
}

bool Engine::IsMainThread() {
    return std::this_thread::get_id() == TheState().mainThread;
}

bool Engine::IsQuitting() {
    return TheState().quitting;
}

void Engine::RequestQuit(int exitCode) {
    // A failure is not hidden by a later, ordinary quit.
    if (ExitCode() == 0) {
        // Reached with no request so far, or with one of code 0: requests of 0, 3 and 0 end with
        // 3, and of two failures the first stays.
        TheState().exitCode = exitCode;
    }
}

bool Engine::QuitRequested() {
    return TheState().exitCode.has_value();
}

int Engine::ExitCode() {
    return TheState().exitCode.value_or(0);
}

void Engine::RefuseStart(std::string reason) {
    if (TheState().refusal.empty()) {
        TheState().refusal = std::move(reason);
    }
    RequestQuit(EXIT_FAILURE);
}

const std::string& Engine::Refusal() {
    return TheState().refusal;
}

void Engine::SetFocused(bool focused) {
    // Stores the new value before the components are told, so a handler that asks IsFocused gets
    // the new answer. A repeated report of the same value reaches nobody.
    if (std::exchange(TheState().focused, focused) != focused) {
        World::Get().NotifyFocus(focused);
    }
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(TheState().paused, paused) != paused) {
        World::Get().NotifyPause(paused);
    }
}

void Engine::ReportLowMemory() {
    World::Get().NotifyLowMemory();
}

bool Engine::IsFocused() {
    return TheState().focused;
}

bool Engine::IsPaused() {
    return TheState().paused;
}

}  // namespace tsr::engine
