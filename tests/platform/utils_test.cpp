/*
 * Four independent tests drive platform helpers through their public calls and check what a player
 * or content author would observe. Conditions are built from JSON text, while the safe area and
 * debug menu run on a test screen fed with key presses and taps. The messenger is tested through a
 * subclass that records its hooks in one string, so the order of hook calls is itself the
 * assertion.
 */
#include "engine/json/serializer.h"
#include "engine/ui/canvas/camera.h"
#include "platform/utils/conditions.h"
#include "platform/utils/debug_menu.h"
#include "platform/utils/safe_area.h"
#include "platform/utils/system_messenger.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_screen.h"
#include "support/test_platform.h"

namespace tsr::sdk {
namespace {

TEST(PlatformConditions, AreReadFromContentAndTestTheBackEnd) {
    // "Exact" rejects the two-name list that matches by default. With no features named, the
    // default match holds but "Any" fails, having nothing to find. An empty AndConditions is
    // satisfied, whereas a null child fails it even beside AlwaysCondition.
    const std::pair<const char*, bool> cases[] = {
        {R"({"Type":"SystemMatch","systemId":"Mobile, IOS"})", true},
        {R"({"Type":"SystemMatch","systemId":"Mobile, IOS","match":"Exact"})", false},
        {R"({"Type":"FeatureMatch"})", true},
        {R"({"Type":"FeatureMatch","match":"Any"})", false},
        {R"({"Type":"FeatureMatch","features":"Wishlist, OpenURL","match":"Any"})", true},
        {R"({"Type":"NotCondition","condition":{"Type":"PlatformMatch","platformId":"GooglePlayGames"}})", false},
        {R"({"Type":"OrConditions","conditions":[null,{"Type":"AndConditions"}]})", true},
        {R"({"Type":"AndConditions","conditions":[{"Type":"AlwaysCondition"},null]})", false},
    };
    TestPlatform game;
    game.Start();
    ExpectWarning missing("Child condition is null!");
    for (const auto& [json, satisfied] : cases) {
        EXPECT_EQ(FromJsonText<ConditionPtr>(json)->IsSatisfied(), satisfied) << json;
    }
}

TEST(SafeArea, AnchorsToTheAreaAndReportsOnlyChanges) {
    TestScreen screen;
    Camera::Main().SetScreenSize({1000, 2000});
    auto& area = screen.Add<SafeArea>("area", {10, 10});
    int changes = 0;
    area.onChange += [&] { ++changes; };
    screen.RunFor(3.5f);
    EXPECT_EQ(changes, 1);

    area.testing = area.drawSafeArea = true;
    screen.Key(KeyCode::M);
    screen.Key(KeyCode::M);
    screen.RunFor(2);
    // Both axes keep a 5% margin at each end, so the area spans 0.05 to 0.95 of its parent.
    EXPECT_EQ(area.GetTransform().AnchorMin(), Vec2(0.05f));
    EXPECT_EQ(area.GetTransform().AnchorMax(), Vec2(0.95f));
    EXPECT_EQ(Deref(screen.Root().Find("unsafe border")).ChildCount(), 4);
}

struct WrittenMessenger : PlatformSystemMessengerBase {
    bool IsShowingMessage() const override { return false; }
    bool IsReadyToShowMessage() const override { return true; }
    void OnShowOverlay(const std::string& text) override { shown += text; }
    void OnDiscardOverlay() override { shown += "-"; }
    void OnShowConfirm(const std::string& text, const std::string&, Action) override { shown += text; }
    // Answers no before returning, so the callback runs while the prompt is still being shown.
    void OnShowPrompt(const std::string& text, const std::string&, const std::string&, Action, Action onNo) override {
        shown += text;
        onNo();
    }
    void OnDiscardMessage(const std::string&) override { shown += "x"; }

    std::string shown;
};

TEST(SystemMessenger, ShowsOneAtATimeAndMergesEqualOverlays) {
    TestEngine engine;
    auto& messenger = engine.Spawn<WrittenMessenger>();
    messenger.ShowOverlay("A", 1);
    messenger.ShowOverlay("A", 1);
    messenger.ShowConfirm("B", "OK", {});
    messenger.ShowPrompt("C", "Yes", "No", [&](bool yes) { messenger.shown += yes ? "y" : "n"; });
    engine.Step();
    // Lengthens the overlay already on screen: after two more seconds "A" still stands, although
    // it was first asked for one.
    messenger.ShowOverlay("A", 3);
    // B is still queued here, so this neither records "x" nor stops B from appearing later.
    messenger.Discard("B");
    engine.RunFor(2);
    EXPECT_EQ(messenger.shown, "A");
    engine.RunFor(2);
    messenger.Discard("B");
    engine.Step(2);
    EXPECT_EQ(messenger.shown, "A-BxCn");
}

TEST(DebugMenu, IsDrivenByKeysAndByPointer) {
    TestScreen screen;
    DebugMenu menu("Tools");
    int runs = 0;
    menu.AddButton({}, "First");
    menu.AddLabel("Note");
    menu.AddTextField("7", "More/Seed");
    const auto go = menu.AddButton([&] { ++runs; }, "More/Go");
    // Note is a label and cannot hold entries, so the path below it is refused with a logged
    // error.
    ExpectError refused("at path Note because");
    menu.AddLabel("Note/Below");

    menu.Toggle();
    menu.Down();
    menu.Right();
    menu.Up();
    EXPECT_EQ(go->Label(), "Go <-");
    menu.Draw();
    screen.Step(2);
    screen.Tap(Deref(SceneObject::Find("debug menu/More/entries/Go")).GetTransform().WorldRect().Center());
    EXPECT_EQ(runs, 1);
    // A second Draw takes the drawn menu out of the scene.
    menu.Draw();
    EXPECT_FALSE(SceneObject::Find("debug menu"));
}

}  // namespace
}  // namespace tsr::sdk
