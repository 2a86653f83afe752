/*
 * Drives the engine clock, seeded random generators and keyframe curves with known input and
 * compares the results with worked numbers. The clock and the two random streams are reached
 * through static calls, so a test that changes them sets them up itself, by TestEngine,
 * Engine::Start or SeedStreams.
 */
#include "engine/scene/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <limits>
#include <set>
#include <thread>

#include "engine/scene/curve.h"
#include "engine/scene/name_hash.h"
#include "engine/scene/random.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(Clock, OnlyGameTimeIsScaledAndLimited) {
    TestEngine engine;
    const DateTime start = Clock::UtcNow();
    Clock::SetTimeScale(0.5f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), 0.125f);
    // The 60 seconds are first cut to kMaxDeltaTime and then halved by the time scale; real time
    // and the date take them in full.
    Engine::Step(60);
    EXPECT_FLOAT_EQ(Clock::Time(), 0.125f + Clock::kMaxDeltaTime / 2);
    EXPECT_FLOAT_EQ(Clock::UnscaledDeltaTime(), 60);
    EXPECT_FLOAT_EQ(Clock::RealTime(), 60.25f);
    EXPECT_EQ(Clock::FrameCount(), 2);
    EXPECT_EQ(Clock::UtcNow(), start.AddSeconds(60.25));

    Clock::SetUtcNow(DateTime(2030, 1, 1));
    Engine::Step(1);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 1, 0, 0, 1));
    EXPECT_FLOAT_EQ(Clock::RealTime(), 61.25f);
}

TEST(Clock, ARealClockMovesByItself) {
    Engine::Start({.virtualClock = false, .seed = 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(Clock::RealTime(), 0.02f);
    // No frame has run yet, so game time is still 0 although real time has moved; the step below
    // picks up what has passed.
    EXPECT_EQ(Clock::Time(), 0);
    Engine::Step(0);
    EXPECT_GE(Clock::DeltaTime(), 0.02f);
    EXPECT_NEAR(Clock::UtcNow().ToUnixSeconds(), std::time(nullptr), 5);
    Engine::Shutdown();
}

TEST(Random, IntegersCoverTheirRangeAndNoMore) {
    // The first bound can be drawn and the second cannot, even in reverse: 3 and 1 give 3 or 2.
    // Equal bounds give that number.
    const struct {
        int min, max;
        std::set<int> values;
    } cases[] = {
        {-1, 2, {-1, 0, 1}},
        {4, 4, {4}},
        {3, 1, {2, 3}},
        {INT_MAX - 2, INT_MAX, {INT_MAX - 2, INT_MAX - 1}},
    };
    Random random(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(random.Range(c.min, c.max));
        }
        EXPECT_EQ(seen, c.values);
    }
}

TEST(Random, FloatsSpreadEvenlyOverTheirRange) {
    Random random(7);
    int quarters[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const float value = random.Range(-2.0f, 2.0f);
        ASSERT_TRUE(value >= -2 && value <= 2);
        // A value of 1.5 falls in quarter 3; the upper bound 2 would give index 4, past the array,
        // so it counts there too.
        ++quarters[std::min(FloorToInt(value + 2), 3)];
        ASSERT_LE(Length(random.InsideUnitCircle()), 1.0001f);
    }
    for (const int count : quarters) {
        EXPECT_NEAR(count, 1000, 120);
    }
}

TEST(Random, DecorationNeverChangesTheRulesStream) {
    const auto firstRulesDraw = [](std::uint64_t seed, int decorations) {
        // Seeding in each call restarts both streams, so the calls differ only in seed and in
        // decoration draws.
        Random::SeedStreams(seed);
        for (int i = 0; i < decorations; ++i) {
            Random::Decoration().Value();
        }
        return Random::Rules().Range(0, INT_MAX);
    };
    EXPECT_EQ(firstRulesDraw(5, 0), firstRulesDraw(5, 3));
    EXPECT_NE(firstRulesDraw(5, 0), firstRulesDraw(6, 0));
}

TEST(Curve, InterpolatesAndWraps) {
    const float step = std::numeric_limits<float>::infinity();
    // The ramp rises from 0 at time 1 to 10 at time 3. Looping moves -0.5 on by the length 2 to
    // 1.5, hence 2.5; ping-pong mirrors 3.5 at the end to 2.5, hence 7.5.
    const std::vector<Keyframe> ramp = Curve::Linear(1, 0, 3, 10).Keys();
    const struct {
        const char* why;
        Curve curve;
        float time, value;
    } cases[] = {
        {"no keys", Curve(), 1, 0},
        {"linear", Curve(ramp), 1.5f, 2.5f},
        {"before", Curve(ramp), -4, 0},
        {"after", Curve(ramp), 9, 10},
        {"loop", Curve(ramp, Curve::Wrap::Loop), -0.5f, 2.5f},
        {"ping-pong", Curve(ramp, Curve::Wrap::PingPong), 3.5f, 7.5f},
        {"ease", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"tangents of t squared, keys out of order", Curve({{2, 4, 4, 4}, {0, 0, 0, 0}}), 0.5f, 0.25f},
        {"step", Curve({{0, 1, 0, step}, {1, 5}}), 0.99f, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.why;
    }
}

static_assert(NameHash("") == 0 && NameHash("AnimIn") != NameHash("AnimOut"));

}  // namespace
}  // namespace tsr
