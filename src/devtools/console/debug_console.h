#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/commands/command_info.h"
#include "app/ui/input/binding_handlers.h"
#include "core/values/window_mode.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class CanvasGroup;
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class DebugConsoleLogView;
class DebugConsoleParameter;
class DebugConsolePage;
class TSRButton;

// The developer console's window: its pages, its log and the buttons around them. In a developer build its binding
// (F12) opens and closes it: a page of the command groups, a page of each group's commands, and a page of a command's
// inputs with a Run button. A release build never opens it: there, showing and hiding change nothing.
class DebugConsole : public Component, public IBindingDownHandler, public IDragHandler {
public:
    // The binding that a developer build could give to opening and closing the console.
    static constexpr std::string_view kToggleBindingName = "Debug.ToggleConsole";

    // The console of the loaded scenes, found once and kept until it is destroyed; null when there is none.
    static Ref<DebugConsole> GetInstance();

    // From the window's own lower left corner to its upper right one, both in the world; a rotation can make the
    // size negative.
    static Rect GetWorldRect(const Transform& rt);

    bool IsShowing() const;
    bool ShowingLogs() const;

    void Show();
    void Hide();
    void OnBindingDown(std::string_view bindingName) override;
    void OnDrag(PointerEvent& /*event*/) override {}
    void OnEndDrag(PointerEvent& /*event*/) override {}
    // Back to the page before; on the first page, hides the console.
    void OnBackClicked();

    Ref<TSRButton> openButton;
    Ref<TSRButton> backButton;
    Ref<TSRButton> exitButton;
    Ref<Label> titleText;
    Ref<Label> subtitleText;
    Ref<SceneObject> consoleRoot;
    Ref<Transform> pagesRoot;
    Ref<Transform> consoleWindowRect;
    Ref<CanvasGroup> canvasGroup;
    Ref<ScrollView> commandsView;
    Ref<DebugConsoleLogView> logView;
    Ref<DebugConsolePage> pageTemplate;
    std::string toggleBindingName{kToggleBindingName};
    Ref<DebugConsolePage> homePage;
    // Each page by what it shows: a group of commands or one command.
    std::unordered_map<const void*, Ref<DebugConsolePage>> pages;
    std::vector<Ref<DebugConsolePage>> pageStack;
    WindowMode currentWindowMode = WindowMode::Both;
    bool initialized = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    DebugConsolePage& MakePage(const void* key, const std::string& title);
    void ShowPage(DebugConsolePage& page);
    void OpenCategory(const CategoryInfo& category);
    void OpenCommand(const CommandInfo& command);
    void Run(const CommandInfo& command, const std::vector<DebugConsoleParameter*>& inputs);

    static inline Ref<DebugConsole> instance;
    // The registry's commands as the home page listed them; the pages point into it.
    std::vector<CategoryInfo> categories;
};

}  // namespace tsr
