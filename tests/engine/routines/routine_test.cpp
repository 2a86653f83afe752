/*
 * Checks coroutines driven by the engine's frames: when waits end, where errors and results go,
 * and what ends a routine. Routines::Run carries a routine to its first wait at once, and Frame or
 * Step then resumes it; words added to the shared trace record what ran and in which order. Time
 * is virtual, a sixtieth of a second a frame, so frame counts are exact. The later tests bring in
 * worker threads and replies, for which a virtual frame waits instead of passing by.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "../scene/probe.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using RoutineTest = SceneTest;

struct Actor : Component {
    Routine Count(int* frames) {
        while (true) {
            co_await NextFrame();
            ++*frames;
        }
    }

    Task<int> Fetch() {
        // Reads a member after the wait, so resuming it once the component is gone would touch
        // freed memory.
        co_await WaitSeconds(10);
        co_return value;
    }

    int value = 5;
};

// The word and the wait are taken by value because the coroutine outlives the call.
Routine Say(Trace* trace, std::string word, Wait wait = NextFrame()) {
    co_await wait;
    trace->Add(word);
}

Task<int> Halve(int number, bool slowly) {
    if (slowly) {
        co_await NextFrame();
    }
    if (number % 2 != 0) {
        throw std::runtime_error("odd");
    }
    co_return number / 2;
}

TEST_F(RoutineTest, EachWaitLastsItsFrames) {
    // Zero frames and zero seconds still take a frame, while a condition is tested at once and may
    // take none; a fifth test therefore falls on frame 4. At half speed a frame adds 1/120 second,
    // so 0.1 takes 12. Frame counts and real seconds ignore the time scale. The counter is shared
    // because the wait is copied into Say.
    const struct {
        const char* why;
        Wait wait;
        float timeScale;
        int frames;
    } cases[] = {
        {"next frame", NextFrame(), 1, 1},
        {"no frames", WaitFrames(0), 1, 1},
        {"three frames", WaitFrames(3), 0, 3},
        {"no seconds", WaitSeconds(0), 1, 1},
        {"a second", WaitSeconds(1), 1, 60},
        {"a tenth at half speed", WaitSeconds(0.1f), 0.5f, 12},
        {"real time while frozen", WaitRealSeconds(0.5f), 0, 30},
        {"fixed step", NextFixedStep(), 6, 1},
        {"true already", WaitUntil([] { return true; }), 1, 0},
        {"false already", WaitWhile([] { return false; }), 1, 0},
        {"a condition", WaitUntil([tests = std::make_shared<int>()] { return ++*tests == 5; }), 1, 4},
    };
    for (const auto& c : cases) {
        Clock::SetTimeScale(c.timeScale);
        const int start = Clock::FrameCount();
        EXPECT_TRUE(engine.RunUntilDone(Routines::Run(Say(&trace, "done", c.wait)))) << c.why;
        EXPECT_EQ(Clock::FrameCount() - start, c.frames) << c.why;
    }
}

TEST_F(RoutineTest, WaitsBegunInUpdateEndAtTheirPointOfTheFrame) {
    Probe& probe = Make("p");
    Settle(probe);
    probe.on["update"] = [&] {
        Routines::Run(Say(&trace, "next"));
        Routines::Run(Say(&trace, "zero", WaitSeconds(0)));
        Routines::Run(Say(&trace, "end", EndOfFrame()));
        Routines::Run(Say(&trace, "late", WaitSeconds(0)), {.segment = Segment::LateUpdate});
    };
    // A wait in the update segment lasts until the next frame's update, but LateUpdate is still
    // ahead, so its wait of zero seconds ends in this frame.
    EXPECT_EQ(Frame(), "p.update late end");
    probe.on.clear();
    EXPECT_EQ(Frame(), "p.update next zero");
}

TEST_F(RoutineTest, NestedWorkCostsNoExtraFrames) {
    const RoutineHandle other = Routines::Run(Say(&trace, "other", WaitFrames(2)));
    // The coroutine reads its captures from the lambda, a temporary here, so Run has to keep it
    // alive. Forty letters are too many for the usual in-place string storage, so a lost capture
    // would show.
    Routines::Run([&, word = std::string(40, 'x')]() -> Routine {
        trace.Add(std::to_string(co_await Halve(8, false)));
        trace.Add(std::to_string(co_await Halve(6, true)));
        // After the first of these, the rest are finished or empty and pass without a frame: xx
        // arrives in the frame that ends other.
        co_await other;
        co_await other;
        co_await RoutineHandle();
        co_await Routine();
        trace.Add(word.substr(0, 2));
    });
    EXPECT_EQ(trace.Take(), "4");
    EXPECT_EQ(Frame(), "3");
    EXPECT_EQ(Frame(), "other xx");
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, ErrorsReachTheAwaiterOrElseTheLog) {
    Routines::Run([&]() -> Routine {
        try {
            co_await StartTask(Halve(3, true));
        } catch (const std::runtime_error& error) {
            trace.Add(error.what());
        }
    });
    EXPECT_EQ(Frame(), "odd");

    const ExpectError logged("odd");
    const RoutineHandle failed = Routines::Run([]() -> Routine { co_await Halve(3, false); });
    EXPECT_EQ(failed.Status(), RoutineStatus::Failed);
    StartTask(Halve(3, true));
    engine.Step();
    EXPECT_EQ(logged.Count(), 2);

    const ExpectError inCondition("no answer");
    // False on the first test, so the error comes later, from within the frame rather than out of
    // Run.
    const RoutineHandle waiting = Routines::Run(Say(&trace, "never", WaitUntil([start = Clock::FrameCount()] {
        return Clock::FrameCount() > start ? throw std::runtime_error("no answer") : false;
    })));
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(waiting.Status(), RoutineStatus::Failed);
}

TEST_F(RoutineTest, AComponentsRoutineStopsWithItsObjectButNotWhenDisabled) {
    Actor& actor = engine.Spawn<Actor>();
    int own = 0;
    int free = 0;
    actor.StartRoutine(actor.Count(&own));
    const RoutineHandle freeRoutine = Routines::Run(actor.Count(&free));
    actor.SetEnabled(false);
    engine.Step();
    actor.Object().SetActive(false);
    {
        const ExpectWarning warning("inactive");
        EXPECT_FALSE(actor.StartRoutine(actor.Count(&own)));
    }
    actor.Object().SetActive(true);
    // Activating the object does not revive the routine: own stays 1 while the free one, stopped
    // by neither change, reaches 2.
    engine.Step();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(free, 2);

    // The free routine is still a method of the component, so it ends with it even though it was
    // not started through it.
    DestroyImmediate(&actor);
    engine.Step();
    EXPECT_EQ(free, 2);
    EXPECT_EQ(freeRoutine.Status(), RoutineStatus::Cancelled);
}

TEST_F(RoutineTest, AwaitingAMethodOfADestroyedComponentEndsCleanly) {
    Actor& first = engine.Spawn<Actor>();
    Actor& second = engine.Spawn<Actor>();
    int frames = 0;
    const RoutineHandle caller = Routines::Run([&]() -> Routine {
        co_await first.Count(&frames);
        trace.Add("went on");
        trace.Add(std::to_string(co_await second.Fetch()));
    });
    // A Routine has no value to give, so its awaiter goes on. A Task cannot supply its result, so
    // below the awaiter is cancelled with it.
    DestroyImmediate(&first);
    EXPECT_EQ(Frame(), "went on");
    DestroyImmediate(&second);
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(caller.Status(), RoutineStatus::Cancelled);
}

TEST_F(RoutineTest, AMethodsLocalsAreUnwoundBeforeItsComponentIsFreed) {
    struct Holder : Component {
        explicit Holder(Trace* trace) : trace(trace) {}
        ~Holder() override { trace->Add("freed"); }
        Routine Hold() {
            // A shared_ptr calls its deleter even for null, so this reports when the locals go.
            // The deleter uses the holder, which therefore has to be freed afterwards.
            const std::shared_ptr<void> guard(nullptr, [this](void*) { trace->Add("unwound"); });
            co_await WaitSeconds(10);
        }
        Trace* trace;
    };
    Holder& holder = engine.Spawn<Holder>(&trace);
    Routines::Run(holder.Hold());
    Destroy(&holder);
    EXPECT_EQ(Frame(), "unwound freed");
}

TEST_F(RoutineTest, ARoutineEndedFromInsideRunsOnToItsNextWait) {
    using Ending = std::function<void(Actor&, RoutineHandle)>;
    const Ending endings[] = {
        [](Actor&, RoutineHandle self) { self.Stop(); },
        [](Actor& actor, RoutineHandle) { actor.StopAllRoutines(); },
        [](Actor& actor, RoutineHandle) { actor.Object().SetActive(false); },
        [](Actor& actor, RoutineHandle) { DestroyImmediate(&actor.Object()); },
    };
    for (const Ending& end : endings) {
        Actor& actor = engine.Spawn<Actor>();
        auto capture = std::make_shared<int>();
        RoutineHandle handle;
        handle = actor.StartRoutine([&, capture]() -> Routine {
            // Until this wait, StartRoutine has not returned and handle is still empty.
            co_await NextFrame();
            end(actor, handle);
            // Reads the component after its end, which in the last case means after its object was
            // destroyed; the memory has to last until the next wait. The sum is 5 + 0.
            trace.Add(std::to_string(actor.value + *capture));
            co_await NextFrame();
            trace.Add("never");
        });
        engine.Step(3);
        EXPECT_EQ(trace.Take(), "5");
        EXPECT_EQ(capture.use_count(), 1);

        Actor& waiter = engine.Spawn<Actor>();
        handle = waiter.StartRoutine(Say(&trace, "never", WaitUntil([&, start = Clock::FrameCount()] {
            // The comma makes the condition true just as it ends its own routine, yet the routine
            // must not go on.
            return Clock::FrameCount() > start && (end(waiter, handle), true);
        })));
        EXPECT_EQ(Frame(), "");
        EXPECT_EQ(handle.Status(), RoutineStatus::Cancelled);
    }
}

TEST_F(RoutineTest, SingletonPolicies) {
    // A paused holder still blocks under Abort, so nothing is said; AbortAndUnpause drops the new
    // one too but wakes the old.
    const struct {
        SingletonPolicy policy;
        bool pauseOld;
        const char* said;
    } cases[] = {
        {SingletonPolicy::Abort, false, "old"},          {SingletonPolicy::Abort, true, ""},
        {SingletonPolicy::AbortAndUnpause, true, "old"}, {SingletonPolicy::Overwrite, false, "new"},
        {SingletonPolicy::Wait, false, "old new"},
    };
    for (const auto& c : cases) {
        const SceneObject& key = SceneObject::Create("key");
        const RoutineHandle old = Routines::RunSingleton(Say(&trace, "old", WaitFrames(3)), key, c.policy);
        if (c.pauseOld) {
            old.Pause();
        }
        Routines::RunSingleton(Say(&trace, "new"), key, c.policy);
        engine.Step(5);
        EXPECT_EQ(trace.Take(), c.said);
    }
}

TEST_F(RoutineTest, ASingletonMayRestartItself) {
    struct Timer {
        // Called from the running routine, this overwrites its caller, which runs on to its end.
        // Rings fall on frames 2, 4 and 6 of 7.
        void Start() { handle = Routines::RunSingleton(Run(), handle, SingletonPolicy::Overwrite); }
        Routine Run() {
            co_await WaitFrames(2);
            ++rings;
            Start();
        }
        RoutineHandle handle;
        int rings = 0;
    } timer;
    timer.Start();
    engine.Step(7);
    EXPECT_EQ(timer.rings, 3);
    EXPECT_EQ(Routines::RunningCount(), 1);
}

TEST_F(RoutineTest, PausesOrEndsWithAnOwner) {
    Actor& owner = engine.Spawn<Actor>();
    owner.SetEnabled(false);
    Routines::Run(Say(&trace, "paused"), {.pauseWith = &owner});
    const RoutineHandle doomed = Routines::Run(Say(&trace, "never", WaitSeconds(1)), {.cancelWith = &owner});
    Routines::Run([&]() -> Routine {
        co_await doomed;
        trace.Add("noticed");
    });
    engine.Step(3);
    EXPECT_EQ(trace.Take(), "");
    owner.SetEnabled(true);
    engine.Step(2);
    EXPECT_EQ(trace.Take(), "paused");
    DestroyImmediate(&owner);
    engine.RunFor(2);
    EXPECT_EQ(trace.Take(), "noticed");
}

TEST_F(RoutineTest, APromiseResumesItsWaitersAtOnceWithItsFirstOutcome) {
    const Promise<std::string> answer;
    const Promise<> abandoned;
    const auto listen = [&]() -> Routine { trace.Add(co_await answer.GetFuture()); };
    Routines::Run(listen);
    Routines::Run(listen);
    Routines::Run(listen).Stop();
    const RoutineHandle left = Routines::Run([&]() -> Routine { co_await abandoned.GetFuture(); });
    // Waits for both to end, however they end: it succeeds below though one was cancelled.
    const RoutineHandle all = Routines::Run(WhenAll({answer.GetFuture(), left}));
    EXPECT_THROW(answer.GetFuture().Result(), Misuse);

    // Resumes both listeners within the call, before any frame; the stopped one stays silent and
    // the second result is ignored.
    answer.SetResult("yes");
    answer.SetResult("no");
    EXPECT_EQ(trace.Take(), "yes yes");
    EXPECT_EQ(answer.GetFuture().Result(), "yes");
    EXPECT_TRUE(all.IsRunning());

    abandoned.Cancel();
    engine.Step();
    EXPECT_EQ(left.Status(), RoutineStatus::Cancelled);
    EXPECT_EQ(all.Status(), RoutineStatus::Succeeded);
}

TEST_F(RoutineTest, WorkEndsOnTheMainThreadInOneVirtualFrameAndInOrder) {
    // The shortest job is not the first, so order of finishing would give 0 10 30; all end in the
    // one frame because it waits for them. The unique_ptr shows that a result may be move-only.
    for (const int milliseconds : {30, 0, 10}) {
        Routines::Run([this, milliseconds]() -> Routine {
            const std::unique_ptr<bool> onMain = co_await RunOnWorker([milliseconds] {
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                return std::make_unique<bool>(Engine::IsMainThread());
            });
            EXPECT_FALSE(*onMain);
            EXPECT_TRUE(Engine::IsMainThread());
            trace.Add(std::to_string(milliseconds));
        });
    }
    EXPECT_EQ(Frame(), "30 0 10");
}

TEST_F(RoutineTest, WorkMayFailOrBeCancelled) {
    CancellationTokenSource source;
    source.Cancel();
    bool ran = false;
    const Future<> cancelled = RunOnWorker([&] { ran = true; }, source.Token());
    const Future<> failed = RunOnWorker([] { throw std::runtime_error("disk full"); });
    engine.Step();
    EXPECT_FALSE(ran);
    EXPECT_THROW(cancelled.Result(), Cancelled);
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(RoutineTest, AVirtualFrameWaitsForWhatIsInFlightButNotForEver) {
    InFlight request = InFlight::Begin();
    int polls = 0;
    const FrameHook poll(Phase::Poll, [&] {
        if (++polls == 5) {
            request.End();
        }
    });
    engine.Step();
    EXPECT_EQ(polls, 5);
    EXPECT_FLOAT_EQ(Clock::Time(), Engine::kVirtualFrame);

    // polls is past 5, so this request stays open. The steps give up in the end and the clock
    // stands still, at one frame.
    request = InFlight::Begin();
    engine.Step(3);
    EXPECT_FLOAT_EQ(Clock::RealTime(), Engine::kVirtualFrame);
}

// The frame sleeps until the reply is announced, rather than asking again and again while it is on its way.
TEST_F(RoutineTest, AVirtualFrameWaitingForAReplyWakesWhenItIsAnnounced) {
    InFlight request = InFlight::Begin();
    std::atomic<bool> arrived = false;
    int polls = 0;
    const FrameHook poll(Phase::Poll, [&] {
        ++polls;
        if (arrived) {
            request.End();
        }
    });
    // Destroyed first, so it joins before the variables it uses go. arrived is set before the
    // announcement, since the woken poll has to find it.
    std::jthread reply([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        arrived = true;
        InFlight::Announce();
    });
    engine.Step();
    EXPECT_TRUE(arrived);
    EXPECT_LT(polls, 10);
}

TEST_F(RoutineTest, QuittingFinishesTheWorkAndFreesTheRoutines) {
    // Shutdown has to drain more than one round: the end of the first work queues the second.
    Workers::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                 [&](std::exception_ptr) { Workers::Run([&] { trace.Add("written"); }); });
    const auto capture = std::make_shared<int>();
    Routines::Run([capture]() -> Routine { co_await WaitSeconds(100); });
    Engine::Shutdown();
    EXPECT_EQ(trace.Take(), "written");
    EXPECT_EQ(capture.use_count(), 1);
}

}  // namespace
}  // namespace tsr
