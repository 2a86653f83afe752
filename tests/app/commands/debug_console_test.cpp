/*
 * Checks how the debug console is looked up, what it reports as visible and how it measures a
 * window. The lookup follows the consoles that exist in the scene, the visibility answers come
 * from the objects assigned to consoleRoot and logView, and the measuring is a static function
 * that needs no console.
 */
#include "devtools/console/debug_console.h"

#include <gtest/gtest.h>

#include "devtools/console/console_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(DebugConsole, IsFoundOnceAndForgottenWhenDestroyed) {
    TestEngine engine;
    EXPECT_FALSE(DebugConsole::GetInstance());
    DebugConsole& first = engine.Spawn<DebugConsole>();
    EXPECT_EQ(DebugConsole::GetInstance().Get(), &first);
    DebugConsole& second = engine.Spawn<DebugConsole>();
    // A second console does not take over while the first one lives.
    EXPECT_EQ(DebugConsole::GetInstance().Get(), &first);
    // The destruction has to be immediate, as the next line already expects the lookup to have
    // moved on to the second console.
    DestroyImmediate(&first.Object());
    EXPECT_EQ(DebugConsole::GetInstance().Get(), &second);
}

TEST(DebugConsole, ShowsWhatItsRootAndLogSay) {
    TestEngine engine;
    DebugConsole& console = engine.Spawn<DebugConsole>();
    // With no root and no log assigned, both answers are false.
    EXPECT_FALSE(console.IsShowing());
    EXPECT_FALSE(console.ShowingLogs());

    SceneObject& root = SceneObject::Create("console", &console.Object().GetTransform());
    console.consoleRoot = &root;
    console.logView = &SceneObject::Create("log", &root.GetTransform()).AddComponent<DebugConsoleLogView>();
    EXPECT_TRUE(console.IsShowing());
    EXPECT_TRUE(console.ShowingLogs());

    // The log is judged by its own flag, not by whether the console around it is shown.
    root.SetActive(false);
    EXPECT_FALSE(console.IsShowing());
    EXPECT_TRUE(console.ShowingLogs());
    console.logView->Object().SetActive(false);
    EXPECT_FALSE(console.ShowingLogs());

    // A release build never opens it: asking it to show or hide changes nothing.
    if constexpr (!kDeveloperBuild) {
        console.Show();
        EXPECT_FALSE(console.IsShowing());
        root.SetActive(true);
        console.Hide();
        EXPECT_TRUE(console.IsShowing());
    }
}

TEST(DebugConsole, MeasuresAWindowFromItsCornersInTheWorld) {
    TestEngine engine;
    Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalScale({2, 2, 1});
    Transform& window = SceneObject::Create("window", &parent).GetTransform();
    window.SetSize({40, 30});
    window.SetPivot({0, 1});
    window.SetLocalPosition({10, 0, 0});

    // The pivot is the window's top left corner, at x = 100 + 10 * 2 = 120 and y = 50. The bottom
    // lies 30 * 2 = 60 below it, at -10.
    const Rect rect = DebugConsole::GetWorldRect(window);
    EXPECT_FLOAT_EQ(rect.x, 120);
    EXPECT_FLOAT_EQ(rect.y, -10);
    EXPECT_FLOAT_EQ(rect.width, 80);
    EXPECT_FLOAT_EQ(rect.height, 60);

    // Turned half round, the lower left corner lies upper right of the other one.
    window.SetLocalRotation(180);
    // The turn is about the pivot at (120, 50), which carries the lower left corner up to y = 50 +
    // 60 = 110 and the upper right one to (40, 50). The size is the second minus the first, hence
    // -80 and -60.
    const Rect turned = DebugConsole::GetWorldRect(window);
    EXPECT_FLOAT_EQ(turned.x, 120);
    EXPECT_FLOAT_EQ(turned.y, 110);
    EXPECT_FLOAT_EQ(turned.width, -80);
    EXPECT_FLOAT_EQ(turned.height, -60);
}

}  // namespace
}  // namespace tsr
