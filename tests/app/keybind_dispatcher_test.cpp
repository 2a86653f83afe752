#include <gtest/gtest.h>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/input/input_manager.h"
#include "app/ui/window.h"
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

}  // namespace
}  // namespace tsr
