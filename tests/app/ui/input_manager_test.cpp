/*
 * Posts key presses and releases one at a time and compares the binding events that follow,
 * gathered as text with + for down and - for up. The keys stay held from step to step, so the
 * order of the steps matters.
 */
#include "app/ui/input/input_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/input/input.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

TEST(InputManager, RaisesEachBindingOnceWithExactlyItsModifiers) {
    using enum InputManager::KeyBindingModifier;
    std::string raised;
    TestScreen screen;
    screen.Spawn<InputManager>().bindings = {
        {Ctrl, KeyCode::S, {"Save"}}, {None, KeyCode::S, {"Step"}}, {None, KeyCode::Return, {"UI.Action"}}};
    InputManager::OnBindingDown += [&](std::string_view name) { raised += fmt::format("+{}", name); };
    InputManager::OnBindingUp += [&](std::string_view name) { raised += fmt::format("-{}", name); };

    const struct {
        KeyCode key;
        bool down;
        const char* raised;
    } steps[] = {
        {KeyCode::S, true, "+Step"},           {KeyCode::RightControl, true, "+Save-Step"},
        {KeyCode::LeftShift, true, "-Save"},   {KeyCode::S, false, ""},
        {KeyCode::LeftShift, false, ""},       {KeyCode::RightControl, false, ""},
        {KeyCode::Return, true, "+UI.Action"}, {KeyCode::Return, false, "-UI.Action"},
        {KeyCode::Escape, true, "+UI.Cancel"}, {KeyCode::LeftArrow, true, "+UI.Left"},
    };
    // S stays held through the first three steps. Adding Control ends Step and starts Save; adding
    // Shift ends Save, as Control with Shift is no exact match. Three frames per step would expose
    // an event repeated while a key is held.
    for (const auto& step : steps) {
        step.down ? Input::PostKeyDown(step.key) : Input::PostKeyUp(step.key);
        screen.Step(3);
        EXPECT_EQ(std::exchange(raised, ""), step.raised);
    }
    EXPECT_EQ(InputManager::ConvertKeys("7") + InputManager::ConvertKeys("CTRL") + InputManager::ConvertKeys("F1"),
              "Alpha7LeftControlF1");
}

}  // namespace
}  // namespace tsr
