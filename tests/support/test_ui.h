#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_screen.h"

namespace tsr {

// The game's UI root and state machines on a test screen, with none of its other managers.
//
//     TestUI ui;
//     UIRateMe& dialog = ui.Open<UIRateMe>("UIRateMe");
//     ui.Click("button2");
//     EXPECT_EQ(ui.TakeTriggers(), "Done");
class TestUI : public TestScreen {
public:
    // `files` are laid over the game's own: templates under "ui/", state machines under "flows/".
    explicit TestUI(const std::vector<std::pair<std::string, std::string>>& files = {});

    // Runs until every request has been applied.
    void Settle();
    // These make the request, and settle.
    void Trigger(std::string_view trigger);
    void SetCondition(std::string_view condition, bool value);
    void GoTo(std::string_view machine, std::string_view state);

    // Jumps to the first state that shows the window, and lets it ease in.
    template <class T = Window>
    T& Open(std::string_view windowName) {
        return CheckedCast<T>(OpenWindow(windowName));
    }
    // Null unless it is open.
    static Window* Find(std::string_view windowName) { return UIManager::GetRootMovieClip({}, windowName); }
    static std::string State(std::string_view machine) { return UIManager::GetStateMachineCurrentStateId(machine); }

    // Taps the front one of the nodes with that name or path, and gives a popup the time to close.
    void Click(std::string_view path);
    static bool Shows(std::string_view path);
    // Whether one of those nodes is shown, with nothing drawn over its centre that would take a tap there, and, if it
    // is a control, can be pressed.
    static bool CanTap(std::string_view path);
    // Where the front one of those nodes stands on screen.
    static Rect WorldRect(std::string_view path);
    // Every scene object under the scene's roots, to show that a window that closes leaves none behind.
    static int LiveObjects();
    // Of the first label on or under the front one of those nodes.
    static std::string Text(std::string_view path);
    // The front one of those nodes shows its label at its style's size, not shrunk to fit, and lies inside its nearest
    // ancestor named `frame`: a failure is the test's.
    static void ExpectTextAtItsSizeInside(std::string_view path, std::string_view frame);
    // The triggers fired since the last call, parted by spaces.
    std::string TakeTriggers();

protected:
    // Makes no UI root: the game will. With `loaded`, takes over its engine, its files and the triggers it heard,
    // and makes nothing.
    TestUI(TestUI* loaded, const std::vector<std::pair<std::string, std::string>>& files,
           std::filesystem::path dataFolder);

    const std::filesystem::path& ContentRoot() const { return content.Root(); }

private:
    void RecordTriggers();
    Window* OpenWindow(std::string_view windowName);

    TestContent content;
    std::shared_ptr<std::vector<std::string>> triggers = std::make_shared<std::vector<std::string>>();
};

// While it lives, the error that developer builds log for a trigger that no state machine takes is expected for that
// trigger, and must come; the same error for any other trigger still fails the test.
//
//     const ExpectUntakenTrigger untaken("Back");
class ExpectUntakenTrigger {
public:
    explicit ExpectUntakenTrigger(std::string_view trigger);

private:
    std::optional<ExpectError> error;  // Only developer builds log it.
};

}  // namespace tsr
