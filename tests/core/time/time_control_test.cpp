/*
 * Checks that speed factors and keyboard control reach the engine clock, by reading the clock
 * instead of the managers' own state.
 */
#include <gtest/gtest.h>

#include "core/time/time_controller_manager.h"
#include "core/time/time_manager.h"
#include "engine/scene/clock.h"
#include "engine/ui/input/input.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(TimeManager, MultipliesItsFactorsIntoTheScaleAndTheFixedStep) {
    TestEngine engine;
    TimeManager::SetTimeScale(0.5f);
    TimeManager::SetEffectTimeScale(0.25f);
    TimeManager::SetDebugTimeScale(4);
    // 0.5 x 0.25 x 4 = 0.5, and the fixed step shrinks by the same factor, from 0.02 to 0.01.
    EXPECT_EQ(Clock::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Clock::FixedDeltaTime(), 0.01f);
    TimeManager::SetApplyTimeScale(false);
    EXPECT_EQ(Clock::TimeScale(), 4);
}

TEST(TimeControllerManager, KeysWalkTheSpeedBetweenItsLimits) {
    TestEngine engine;
    TimeControllerManager& controller = engine.Spawn<TimeControllerManager>();
    using enum KeyCode;
    // The order matters, as a press starts from the speed the one before it left. Steps double or
    // halve between 0.125 and 8, with 0 below the smallest, and Home wins over End.
    const std::pair<std::vector<KeyCode>, float> presses[] = {
        {{End}, 0},      {{PageUp}, 0.125f}, {{PageUp}, 0.25f}, {{PageDown}, 0.125f},
        {{PageDown}, 0}, {{Insert}, 8},      {{PageUp}, 8},     {{End, Home}, 1},
    };
    for (const auto& [keys, speed] : presses) {
        std::ranges::for_each(keys, Input::PostKeyDown);
        // The key stays down for two frames, yet the speed moves by a single step.
        engine.Step(2);
        std::ranges::for_each(keys, Input::PostKeyUp);
        engine.Step();
        EXPECT_EQ(Clock::TimeScale(), speed);
    }

    Input::PostKeyDown(RightControl);
    Input::PostKeyDown(PageUp);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(controller.CheckInput(true, true, false));
        controller.CheckInput(false, true, false);
        engine.Step();
    }
    // From the 1 left by the last press, this is two doublings while the keys are held.
    EXPECT_EQ(Clock::TimeScale(), 4);
}

}  // namespace
}  // namespace tsr
