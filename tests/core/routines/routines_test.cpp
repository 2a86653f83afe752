/*
 * Drives the delayed-action helpers on a test engine stepped frame by frame and checks in which
 * frames their actions run. The fixture records frame numbers relative to the start of a case, so
 * the cases can share one engine whose clock keeps advancing. Other tests cover replaced actions,
 * callback passes, timers, awaited callbacks and a shared time slice. The last test builds its own
 * engine, because it looks at the state after that engine is gone.
 */
#include <gtest/gtest.h>

#include "core/routines/mec_utility.h"
#include "core/routines/routine_util.h"
#include "core/routines/run_delayed.h"
#include "core/routines/threading_utility.h"
#include "core/routines/timer.h"
#include "core/routines/wait_callback.h"
#include "engine/scene/clock.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using namespace MecUtility;
using Frames = std::vector<int>;

struct Bare : Component {};

// Particles that last until a frame.
struct Sparks : Component, IParticleSystem {
    bool IsAlive() const override { return Clock::FrameCount() < lastFrame; }
    // Spawned in the frame its case starts, it is alive in frames 0 to 3 and done in frame 4, as
    // the particles case expects.
    int lastFrame = Clock::FrameCount() + 4;
};

struct Delays : testing::Test {
    // The frames, from the start, in which the action ran.
    Frames FramesOf(const std::function<void(Action)>& start, int length = 10) {
        // Shared with the action, which may still be pending when this returns and would otherwise
        // write to a dead vector.
        const auto frames = std::make_shared<Frames>();
        start([frames, first = Clock::FrameCount()] { frames->push_back(Clock::FrameCount() - first); });
        engine.Step(length);
        return *frames;
    }

    TestEngine engine;
};

TEST_F(Delays, RunTheirActionInTheRightFrames) {
    Bare& on = engine.Spawn<Bare>();
    const auto after = [](int frames) { return Routines::Run(WaitForFrames(frames)); };
    // Gives an owner that is destroyed after so many frames. Work tied to it still runs in the
    // last of them: 2 gives {1, 2}, 3 gives {1, 2, 3}.
    const auto doomed = [&](int frames) {
        Bare* owner = &engine.Spawn<Bare>();
        DoActionAfterCertainAmountOfFrames(frames, [owner] { Destroy(owner); });
        return owner;
    };
    // Frame 0 is the one in which the case starts. A frame lasts 1/60 s, so 0.1 s ends in frame 6.
    // In a list of routines an empty handle does not block and the slowest decides: 5 and 2 give
    // 5. Three repeats at interval 2 give 2, 4, 6, and a count of 0 still runs once.
    const struct {
        const char* why;
        std::function<void(Action)> start;
        Frames frames;
    } cases[] = {
        {"no frames is one", [&](Action a) { DoActionAfterCertainAmountOfFrames(0, a); }, {1}},
        {"no delay", [&](Action a) { DoActionAfterDelay(0, a); }, {0}},
        {"a tenth", [&](Action a) { DoActionAfterDelay(&on, 0.1f, a); }, {6}},
        {"owner dies", [&](Action a) { DoActionAfterDelay(doomed(2), 0.1f, a); }, {}},
        {"same frame", [&](Action a) { RunDelayed::OnUpdate([a] { DoActionAtEndOfFrame(a); }); }, {1}},
        {"no routine", [&](Action a) { DoActionWhenDone(kInvalidHandle, a); }, {0}},
        {"routines", [&](Action a) { DoActionWhenDone({after(5), {}, after(2)}, a); }, {5}},
        {"particles", [&](Action a) { DoActionWhenDone(&on, nullptr, {&engine.Spawn<Sparks>(), nullptr}, a); }, {4}},
        {"no condition", [&](Action a) { DoActionWhenTrue(nullptr, a); }, {0}},
        {"condition", [&](Action a) { DoActionWhenFalse([h = after(3)] { return h.IsRunning(); }, a); }, {3}},
        {"active already", [&](Action a) { DoActionWhenActiveAndEnabled(&on, a); }, {1}},
        {"repeat once", [&](Action a) { RepeatActionForCertainAmountOfFrames(0, a, 0); }, {1}},
        {"repeat", [&](Action a) { RepeatActionForCertainAmountOfFrames(3, a, 2); }, {2, 4, 6}},
        {"cut short", [&](Action a) { Routines::Run(CancelIfNull(RepeatForFrames(9, a), doomed(2))); }, {1, 2}},
        {"as Update", [&](Action a) { Routines::Run(EmulateUpdate(a, doomed(3))); }, {1, 2, 3}},
        {"append to none", [&](Action a) { RoutineUtil::AppendCallback(on, {}, a); }, {0}},
        {"append", [&](Action a) { RoutineUtil::AppendCallback(on, after(3), a); }, {3}},
        {"late passes", [&](Action a) { RunDelayed::OnLateUpdate(a, 2); }, {3}},
        {"frame's end", [&](Action a) { RunDelayed::OnEndOfFrame(a); }, {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FramesOf(c.start), c.frames) << c.why;
    }
    // Comes after the table because the scale stays at 0: the scaled delay can no longer end,
    // while the unscaled one still does in frame 6.
    Clock::SetTimeScale(0);
    EXPECT_EQ(FramesOf([&](Action a) { RoutineUtil::DelayAction(on, 0.1f, a); }), Frames{});
    EXPECT_EQ(FramesOf([&](Action a) { RoutineUtil::UnscaledDelayAction(on, 0.1f, a); }), Frames{6});
}

TEST_F(Delays, ASingletonReplacesItsForerunnerAndRestsWithItsOwner) {
    Bare& owner = engine.Spawn<Bare>();
    bool ready = false;
    std::string log;
    for (const char* name : {"old", "new"}) {
        // The name is captured by value, since the loop variable is gone when the action runs.
        DoActionWhenTrueSingleton([&] { return ready; }, [&log, name] { log += name; }, owner.Object(),
                                  SingletonPolicy::Overwrite, &owner);
    }
    ready = true;
    owner.SetEnabled(false);
    engine.Step(2);
    EXPECT_EQ(log, "");
    owner.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(log, "new");
}

TEST_F(Delays, APassFillsGapsFromTheEndReachesNewWorkAndOutlivesAnError) {
    std::string log;
    const ExpectError error("spilt");
    RunDelayed::OnUpdate([&] { log += "A"; });
    RunDelayed::OnUpdate([&] { log += "B"; }, 1);
    RunDelayed::OnUpdate([] { throw std::runtime_error("spilt"); });
    // E is registered before D is logged, yet D comes first: registering just queues. The pass
    // under way still reaches the new entry, so both appear after one step.
    RunDelayed::OnUpdate([&] {
        RunDelayed::OnUpdate([&] { log += "E"; });
        log += "D";
    });
    engine.Step();
    EXPECT_EQ(log, "ADE");
    engine.Step(2);
    EXPECT_EQ(log, "ADEB");
    EXPECT_EQ(error.Count(), 1);
}

TEST_F(Delays, ATimerRoundsToEvenSecondsAndCountsFromItsLastStart) {
    // Halves round to the even second: 2.5 becomes 2 s or 120 frames, 3.5 becomes 4 s or 240. The
    // second start, 10 frames in, begins the count anew, which gives 130 and 250.
    for (const auto& [seconds, frame] : {std::pair(2.5, 130), {3.5, 250}}) {
        Timer timer(seconds);
        const auto start = [&](Action a) {
            timer.AddEventListener(a);
            timer.start();
            engine.Step(10);
            timer.start();
        };
        EXPECT_EQ(FramesOf(start, 260), Frames{frame});
        EXPECT_TRUE(timer.running);
    }
}

TEST_F(Delays, AWaitCallbackGivesTheAnswerWheneverItComes) {
    using RoutineUtil::WaitCallback;
    EXPECT_TRUE(WaitCallback<>().IsCompleted());
    EXPECT_EQ(WaitCallback<int>([](auto done) { done(3); }).Result(), 3);
    Delegate<void(int, const std::string&)> answer;
    std::pair<int, std::string> got;
    const RoutineHandle waiting = RoutineUtil::Start(
        [&]() -> Routine { got = co_await WaitCallback<int, const std::string&>([&](auto done) { answer = done; }); });
    engine.Step(3);
    EXPECT_TRUE(waiting.IsRunning());
    // The string made from the literal dies with this statement, so a routine that resumes later
    // needs a copy kept by the wait.
    answer(7, "gems");
    engine.Step();
    EXPECT_EQ(got, std::pair(7, std::string("gems")));
}

TEST_F(Delays, AllWorkersShareOneSliceUntilItHasPassed) {
    using namespace ThreadingUtility;
    float seen = GetStartTimeForNextFrame(0.033f);
    // The slice opened by the first call has not passed, so its end is returned again and the 5
    // has no effect.
    EXPECT_EQ(GetStartTimeForNextFrame(5), seen);
    FrameBudget budget;
    engine.Step();
    EXPECT_FALSE(ShouldPassedInTimeWaitUntilNextFrame(seen));
    EXPECT_TRUE(Routines::Run(budget.Pace()).IsDone());
    // Two frames take 0.0333 s, just over the slice of 0.033 s, whereas one frame took half of
    // that.
    engine.Step();
    EXPECT_TRUE(Routines::Run(budget.Pace()).IsRunning());
    EXPECT_TRUE(ShouldPassedInTimeWaitUntilNextFrame(seen));
    EXPECT_FLOAT_EQ(seen, Clock::RealTime() + 0.033f);
}

TEST(RoutineUtil, QuittingCancelsTheTokenAndNothingStartsAfterwards) {
    {
        // Leaving the inner block destroys the engine, and that counts as quitting.
        TestEngine engine;
        EXPECT_FALSE(RoutineUtil::ExitCancellationToken().IsCancellationRequested());
    }
    EXPECT_TRUE(RoutineUtil::ExitCancellationToken().IsCancellationRequested());
    EXPECT_FALSE(RoutineUtil::Start(WaitForFrames(1)).IsValid());
}

}  // namespace
}  // namespace tsr
