/*
 * Drives the UI state machines from a test and reads back what stands on screen. Requests go to
 * UIManager and are followed by `Settle`, so a caller sees their outcome, while a handler on
 * UIManager notes the triggers fired in a list that `TakeTriggers` empties. Nodes are looked up by
 * name or path among the visible ones, and where several match, the last is taken as the front
 * one.
 */
#include "support/test_ui.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "app/ui/machines/ui_flows.h"
#include "engine/base/build.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

// Longer than any popup takes to open or close.
constexpr float kEaseSeconds = 0.4f;

int CountObjects(const Transform& node) {
    int count = 1;
    for (const Transform* child : node.Children()) {
        count += CountObjects(*child);
    }
    return count;
}

// Throws when nothing matches, so a caller that wants to report a missing node itself asks `Shows`
// first, as `ExpectTextAtItsSizeInside` does.
SceneObject& FrontNode(std::string_view path) {
    const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
    if (nodes.empty()) {
        ThrowMisuse(fmt::format("nothing on screen is named \"{}\"", path));
    }
    return *nodes.back();
}

}  // namespace

ExpectUntakenTrigger::ExpectUntakenTrigger(std::string_view trigger) {
    if constexpr (kDeveloperBuild) {
        error.emplace(fmt::format("No state machine took the trigger \"{}\" (", trigger));
    }
}

TestUI::TestUI(const std::vector<std::pair<std::string, std::string>>& files) : content(files) {
    RecordTriggers();
    Templates::Instantiate("app/ui_root");
    Settle();
}

// With `loaded`, the base is moved first and the members after it, which the move of the base
// alone leaves in place.
TestUI::TestUI(TestUI* loaded, const std::vector<std::pair<std::string, std::string>>& files,
               std::filesystem::path dataFolder)
    : TestScreen(loaded ? static_cast<TestScreen&&>(*loaded) : TestScreen(std::move(dataFolder))),
      content(loaded ? std::move(loaded->content) : TestContent(files)),
      triggers(loaded ? std::move(loaded->triggers) : std::make_shared<std::vector<std::string>>()) {
    // The handler made for `loaded` writes to the vector that `triggers` now points to, at the
    // same address. A second handler would note each trigger twice.
    if (!loaded) {
        RecordTriggers();
    }
}

void TestUI::RecordTriggers() {
    // The handler keeps a plain pointer to the vector, so the list must be emptied in place and
    // never replaced by another while the handler is in use.
    UIManager::TriggerFired() +=
        {triggers, [fired = triggers.get()](std::string_view name) { fired->emplace_back(name); }};
}

void TestUI::Settle() {
    // Without a UIManager there is nothing to wait for, and that counts as settled. Otherwise a UI
    // still busy after 5 seconds fails the test, but the call returns.
    EXPECT_TRUE(RunUntil([] { return !UIManager::GetInstance() || UIManager::GetInstance()->IsSettled(); }, 5))
        << "The UI never comes to rest.";
    Step();
}

void TestUI::Trigger(std::string_view trigger) {
    UIManager::TriggerTransition(trigger);
    // Drops the entry that the test's own request has just made, so that `TakeTriggers` tells what
    // the game fired. This comes before `Settle`, as triggers fired while settling must stay in
    // the list.
    triggers->pop_back();
    Settle();
}

void TestUI::SetCondition(std::string_view condition, bool value) {
    UIManager::SetCondition(condition, value);
    Settle();
}

void TestUI::GoTo(std::string_view machine, std::string_view state) {
    UIManager::GoToState(machine, state);
    Settle();
}

Window* TestUI::OpenWindow(std::string_view windowName) {
    for (const StateMachineConfiguration& machine : UIFlows::Get().machines) {
        for (const auto& [identifier, state] : machine.states) {
            // Machines and their states are tried in the order of the configuration, and the first
            // state whose `movies` hold the name wins, even if others show the window too.
            if (std::ranges::count(state.movies, windowName) > 0) {
                GoTo(machine.name, identifier);
                RunFor(kEaseSeconds);
                return Find(windowName);
            }
        }
    }
    ThrowMisuse(fmt::format("no state shows the window \"{}\"", windowName));
}

void TestUI::Click(std::string_view path) {
    Tap(FrontNode(path).GetTransform().WorldRect().Center());
    RunFor(kEaseSeconds);
    Settle();
}

bool TestUI::Shows(std::string_view path) {
    return !Script::VisibleNodes(path).empty();
}

bool TestUI::CanTap(std::string_view path) {
    const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
    // Any one of the nodes will do, not just the front one that `Click` taps. With no visible node
    // the answer is false, and a node without a Selectable needs only to be uncovered.
    return std::ranges::any_of(nodes, [](const SceneObject* node) {
        const Selectable* control = node->GetComponent<Selectable>();
        return !CanvasSystem::IsCovered(*node) && (!control || control->IsInteractable());
    });
}

Rect TestUI::WorldRect(std::string_view path) {
    return FrontNode(path).GetTransform().WorldRect();
}

std::string TestUI::Text(std::string_view path) {
    return Deref(FrontNode(path).GetComponentInChildren<Label>()).Text();
}

void TestUI::ExpectTextAtItsSizeInside(std::string_view path, std::string_view frame) {
    SCOPED_TRACE(path);
    if (!Shows(path)) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    const SceneObject& node = FrontNode(path);
    Label& label = Deref(node.GetComponentInChildren<Label>());
    EXPECT_FLOAT_EQ(label.Arranged().FontSize(), label.FontSize()) << "shrunk below its style's size";
    // The slash makes the whole last name count: for the frame "Panel", a path ending in "/Panel"
    // matches and one ending in "/SidePanel" does not. The search starts at the parent, so the
    // node is not its own frame.
    const std::string suffix = fmt::format("/{}", frame);
    const Transform* outer = node.GetTransform().Parent();
    while (outer && !outer->Object().Path().ends_with(suffix)) {
        outer = outer->Parent();
    }
    if (!outer) {
        ADD_FAILURE() << "nothing above it is named " << frame;
        return;
    }
    const Rect inner = node.GetTransform().WorldRect();
    // The part shared with the frame equals the node's own rectangle just when none of it sticks
    // out.
    EXPECT_EQ(outer->WorldRect().Intersection(inner), inner) << "runs out of " << frame;
}

std::string TestUI::TakeTriggers() {
    // Empties the vector that the handler writes to, so a second call straight after gives an
    // empty string. "Back" and then "Done" come out as "Back Done".
    return Join(std::exchange(*triggers, {}), " ");
}

int TestUI::LiveObjects() {
    int count = 0;
    for (const SceneObject* root : SceneObject::Roots()) {
        count += CountObjects(root->GetTransform());
    }
    return count;
}

}  // namespace tsr
