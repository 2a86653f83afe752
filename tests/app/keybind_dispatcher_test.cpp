#include <gtest/gtest.h>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/input/input_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "engine/reflect/describe.h"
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
TEST(KeybindDispatcher, TheKeysPressAndMoveTheSelectedControlOnlyInTheTopWindow) {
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
    // Nor do the arrows move it there, which would take them from the top window.
    ui.Key(KeyCode::UpArrow);
    EXPECT_EQ(EventSystem::Current().Selected(), &below.Object());
    free.Select();
    ui.Key(KeyCode::Return);
    EXPECT_EQ(pressed, 1);
}

std::string keyedHeard;

// A window with keys of its own, whose buttons stay, open a popup above it, leave for another screen or close the
// window; the screen's template adds a popup of its own that fades out.
class KeyedWindow : public Window {
public:
    void OnBindingDown(std::string_view name) override { keyedHeard.append(windowName).append("+").append(name); }
    void Stay() { keyedHeard += "[stay]"; }
    void Open() { UIManager::TriggerTransition("Pop"); }
    void Leave() { UIManager::TriggerTransition("Away"); }
    void Close() { UIManager::TriggerTransition("Done"); }
};

TSR_TYPE(KeyedWindow, Window) {
    TSR_METHOD(Stay);
    TSR_METHOD(Open);
    TSR_METHOD(Leave);
    TSR_METHOD(Close);
}

constexpr char kKeyedFlows[] = R"(
windows: {Screen: keyed_screen, Pop: keyed_close, Away: keyed_close}
machines:
  Popups:
    states:
      Pop: {movies: Pop, openedBy: Pop, closedBy: Done}
  GameScreens:
    states:
      Default: {}
      Screen: {movies: Screen, transitions: {triggers: Away, target: Away}}
      Away: {movies: Away, transitions: {triggers: Done, target: Screen}}
)";

constexpr char kKeyedScreen[] = R"(
component: KeyedWindow
children:
  - row: 40
    anchor: center
    children:
      - {name: stay, use: shared/button, width: 200, text: Stay, onClick: Stay}
      - {name: open, use: shared/button, width: 200, text: Open, onClick: [Play, shown]}
      - {name: pop, use: shared/button, width: 200, text: Pop, onClick: Open}
      - {name: leave, use: shared/button, width: 200, text: Leave, onClick: Leave}
  - name: panel
    anchor: top
    children: [{name: close, use: shared/button, width: 200, text: Close, onClick: [Play, closed]}]
initial: closed
states:
  shown: {}
  closed: {duration: 0.2, keep: true, panel: fadeOut}
)";

// The keys of a window with keys of its own are its own after whatever the player last touched: a button of the
// window, the close button of a popup on it or over it, or the button that left for another screen that has come
// back. Each key reaches the window once, and presses and moves no button.
TEST(KeybindDispatcher, AWindowsOwnKeysAreItsAloneAfterAClickAPopupClosedByTheMouseAndAReturn) {
    TestUI ui{{{"flows/keyed.yaml", kKeyedFlows},
               {"ui/keyed_screen.yaml", kKeyedScreen},
               {"ui/keyed_close.yaml",
                "component: KeyedWindow\nchildren: [{name: close, use: shared/button, width: 200, text: Close, "
                "onClick: Close}]"}}};
    ui.GoTo("GameScreens", "Screen");
    const struct {
        const char* why;
        std::vector<const char*> taps;
    } cases[] = {
        {"a click", {"stay"}},
        {"a popup of the window closed by the mouse, which leaves its close button where it was",
         {"open", "panel/close"}},
        {"a popup above the window closed by the mouse", {"pop", "Pop/close"}},
        {"a return from another window", {"leave", "Away/close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* tap : c.taps) {
            ui.Click(tap);
        }
        ASSERT_EQ(ui.State("GameScreens"), "Screen");
        ASSERT_EQ(ui.State("Popups"), "Empty");
        const SceneObject* selected = EventSystem::Current().Selected();
        keyedHeard.clear();
        for (const KeyCode key : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Return, KeyCode::Space}) {
            ui.Key(key);
        }
        EXPECT_EQ(keyedHeard, "Screen+UI.RightScreen+UI.LeftScreen+UI.ActionScreen+UI.Action");
        EXPECT_EQ(EventSystem::Current().Selected(), selected);
        EXPECT_EQ(ui.State("GameScreens"), "Screen");
        EXPECT_EQ(ui.State("Popups"), "Empty");
    }
}

}  // namespace
}  // namespace tsr
