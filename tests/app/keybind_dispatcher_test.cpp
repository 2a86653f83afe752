#include <gtest/gtest.h>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/input/input_manager.h"
#include "app/ui/window.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/input/event_system.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

struct KeyListener : Component, IBindingDownHandler, IBindingUpHandler {
    void OnBindingDown(std::string_view name) override { heard.append("+").append(name); }
    void OnBindingUp(std::string_view name) override { heard.append("-").append(name); }

    std::string heard;
};

TEST(KeybindDispatcher, PassesOverWindowsThatAreNotOnTop) {
    TestUI ui;
    Transform& root = InputManager::GetInstance()->GetTransform();
    const auto& free = ui.Add<KeyListener>("free", {}, {}, &root);
    const auto& covered =
        ui.Add<KeyListener>("covered", {}, {}, &ui.Add<Window>("window", {}, {}, &root).GetTransform());
    ui.Key(KeyCode::Escape);
    InputManager::OnBindingUp("UI.Cancel");
    EXPECT_EQ(free.heard, "+UI.Cancel-UI.Cancel");
    EXPECT_EQ(covered.heard, "");
}

// Return presses the selected control only in the top window, as the bindings go there only: a popup is on top from
// its first frame, before its fade has drawn it over the button that opened it, which must not be pressed again.
TEST(KeybindDispatcher, ReturnPressesTheSelectedControlOnlyInTheTopWindow) {
    TestUI ui;
    Transform& root = InputManager::GetInstance()->GetTransform();
    auto& free = ui.Add<Button>("free", {100, 50}, {0, 300}, &root);
    auto& below =
        ui.Add<Button>("below", {100, 50}, {0, -300}, &ui.Add<Window>("window", {}, {}, &root).GetTransform());
    int pressed = 0;
    free.onClick += [&] { pressed += 1; };
    below.onClick += [&] { pressed += 10; };
    below.Select();
    ui.Key(KeyCode::Return);
    EXPECT_EQ(pressed, 0);
    free.Select();
    ui.Key(KeyCode::Return);
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace tsr
