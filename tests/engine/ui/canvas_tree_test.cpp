/*
 * Checks that a canvas tree brought up to date after a change reads the same as one rebuilt from
 * the scene. The fixture's constructor builds one small scene, and a table at the end supplies the
 * changes to make to it. The single test reads the tree before the change, after it, and once more
 * after World::Touch, then compares the last two readings as text. It also watches the world's
 * structural revision, which must stay put unless the case's name begins with "structural".
 */
#include "engine/ui/canvas/canvas_tree.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include "engine/scene/scene_item.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/layout/layout.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

std::string NameOf(const Transform* transform) {
    return transform ? transform->Object().Name() : "-";
}

// Everything a frame's passes read of the tree, by name, so that two trees of the same scenes compare equal.
std::string Describe(const CanvasTree& tree) {
    const auto nodes = tree.Nodes();
    // Parent and end are indices, and one outside the list, such as -1 or the node count, gives
    // null here and then "-" in the text, not a read past the nodes.
    const auto at = [&](int index) {
        return index >= 0 && index < std::ssize(nodes) ? nodes[index].transform : nullptr;
    };
    std::string text;
    for (int index = 0; index < std::ssize(nodes); ++index) {
        const CanvasNode& node = nodes[index];
        text += fmt::format("{} under {} to {} first {}:", NameOf(node.transform), NameOf(at(node.parent)),
                            NameOf(at(node.end)), node.firstComponent);
        for (const CanvasComponent* component : tree.ComponentsOf(node)) {
            text += fmt::format(" {}", typeid(*component).name());
        }
        for (const Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
            text += fmt::format(" draws {}", typeid(*graphic).name());
        }
        // The !! turns a pointer into true or false, so the text tells which roles are filled and
        // not by which object. fmt ignores a surplus argument, so a role added here without its
        // own placeholder would go uncompared.
        text += fmt::format(" roles {}{}{}{}{}{}{}{}{}{}{}{}\n", !!node.canvas, !!node.group, !!node.order,
                            !!node.selectable, !!node.flow, !!node.element, !!node.fitter, !!node.content,
                            !!node.follower, node.clips, node.takesHits, node.scrolls);
    }
    return text;
}

class CanvasTreeTest;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. Its prefix "structural" also decides what the test expects.
struct TreeCase {
    const char* name;
    std::function<void(CanvasTreeTest&)> change;
};

void PrintTo(const TreeCase& treeCase, std::ostream* out) {
    *out << treeCase.name;
}

// A small screen of every kind of node: nested, with graphics, a clip, a group, a layout and a scrolling list.
class CanvasTreeTest : public testing::TestWithParam<TreeCase>, public TestScreen {
public:
    // A parent has to be added before its children, since At looks it up by name at once. Under a
    // come a1, a2 (with a2x and a2y) and a3; under b come b1 and b2; under c come c1 and hidden
    // (with hidden1).
    CanvasTreeTest() {
        Add<Image>("a", {400, 400});
        Add<Shape>("a1", {10, 10}, {}, &At("a"));
        Add<Image>("a2", {10, 10}, {}, &At("a")).Object().AddComponent<Clip>();
        Add<Label>("a2x", {10, 10}, {}, &At("a2"));
        Add<Shape>("a2y", {10, 10}, {}, &At("a2"));
        Add<Shape>("a3", {10, 10}, {}, &At("a"));
        Add<CanvasGroup>("b", {100, 100}).Object().AddComponent<LayoutGroup>();
        Add<Shape>("b1", {10, 10}, {}, &At("b"));
        Add<Shape>("b2", {10, 10}, {}, &At("b")).Object().AddComponent<LayoutElement>();
        Add<ScrollView>("c", {100, 100});
        Add<Image>("c1", {10, 10}, {}, &At("c"));
        Add<Shape>("hidden", {10, 10}, {}, &At("c")).Object().SetActive(false);
        Add<Shape>("hidden1", {10, 10}, {}, &At("hidden"));
        Step();
    }

    // Finds a transform by name, depth first from the root, and remembers it. The remembered
    // pointer still serves after a move to another parent, but not once the object is destroyed,
    // so a case must not ask for that name again.
    Transform& At(const std::string& name) {
        if (!boxes.contains(name)) {
            std::function<Transform*(Transform&)> find = [&](Transform& from) -> Transform* {
                if (from.Object().Name() == name) {
                    return &from;
                }
                for (Transform* child : from.Children()) {
                    if (Transform* found = find(*child)) {
                        return found;
                    }
                }
                return nullptr;
            };
            boxes[name] = find(Root());
        }
        return *boxes.at(name);
    }
    SceneObject& Object(const std::string& name) { return At(name).Object(); }
    void Show(const std::string& name, bool shown) { Object(name).SetActive(shown); }

private:
    std::map<std::string, Transform*> boxes;
};

TEST_P(CanvasTreeTest, SwitchesMadeInPlaceGiveTheTreeThatARebuildGives) {
    World& world = World::Get();
    // Brings the tree up to date before the change, so that the next reading starts from a tree
    // that already exists. The text itself is not needed.
    Describe(CanvasTree::Current());
    const std::uint64_t structure = world.StructuralRevision();
    GetParam().change(*this);
    const std::string inPlace = Describe(CanvasTree::Current());
    // Compared before Touch, so that only the case's own change can have moved the revision.
    const bool stayedInPlace = world.StructuralRevision() == structure;
    world.Touch();
    EXPECT_EQ(inPlace, Describe(CanvasTree::Current()));
    // The switches alone leave the structure as it was; a move or a new object does not.
    const std::string name = GetParam().name;
    EXPECT_EQ(stayedInPlace, !name.starts_with("structural")) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasTreeTest,
    testing::Values(TreeCase("leaf_off", [](CanvasTreeTest& t) { t.Show("a1", false); }),
                    TreeCase("branch_off", [](CanvasTreeTest& t) { t.Show("a2", false); }),
                    TreeCase("branch_off_and_on",
                             [](CanvasTreeTest& t) {
                                 t.Show("a2", false);
                                 t.Show("a2", true);
                             }),
                    TreeCase("last_child_off", [](CanvasTreeTest& t) { t.Show("a3", false); }),
                    TreeCase("hidden_branch_on", [](CanvasTreeTest& t) { t.Show("hidden", true); }),
                    TreeCase("child_of_hidden_branch_switched",
                             [](CanvasTreeTest& t) {
                                 t.Show("hidden1", false);
                                 t.Show("hidden1", true);
                             }),
                    TreeCase("siblings_back_in_another_order",
                             [](CanvasTreeTest& t) {
                                 // They leave as a1, a3, a2 and return as a3, a1, a2, yet the tree
                                 // must read a1, a2, a3: a returning node goes by its place among
                                 // its siblings, not by when it came back.
                                 t.Show("a1", false);
                                 t.Show("a3", false);
                                 t.Show("a2", false);
                                 t.Show("a3", true);
                                 t.Show("a1", true);
                                 t.Show("a2", true);
                             }),
                    TreeCase("parent_off_child_switched_parent_on",
                             [](CanvasTreeTest& t) {
                                 t.Show("a", false);
                                 // a2 goes off while its parent is already out, so a has to come
                                 // back without a2, a2x and a2y.
                                 t.Show("a2", false);
                                 t.Show("a", true);
                             }),
                    TreeCase("child_on_before_its_parent",
                             [](CanvasTreeTest& t) {
                                 t.Show("a", false);
                                 t.Show("a2", false);
                                 // Settles the tree with both off, so that a2 is next switched on
                                 // under a parent that is itself off and has to wait for it.
                                 CanvasTree::Current();
                                 t.Show("a2", true);
                                 t.Show("a", true);
                             }),
                    TreeCase("each_switch_seen",
                             [](CanvasTreeTest& t) {
                                 // The tree is read after each switch, so no two are taken
                                 // together. a2, b, a and c1 go off, then b, a2 and a come on, a2
                                 // while a is still off; of these only c1 stays off.
                                 for (const char* name : {"a2", "b", "a", "c1", "b", "a2", "a"}) {
                                     t.Show(name, !t.Object(name).ActiveSelf());
                                     CanvasTree::Current();
                                 }
                             }),
                    TreeCase("components_disabled_and_enabled",
                             [](CanvasTreeTest& t) {
                                 t.Object("a2").GetComponent<Clip>()->SetEnabled(false);
                                 t.Object("b").GetComponent<LayoutGroup>()->SetEnabled(false);
                                 t.Object("a2x").GetComponent<Label>()->SetEnabled(false);
                                 t.Object("a2x").GetComponent<Label>()->SetEnabled(true);
                             }),
                    TreeCase("raised_over_its_siblings_and_put_back",
                             [](CanvasTreeTest& t) {
                                 t.At("a1").SetAsLastSibling();
                                 CanvasTree::Current();
                                 // The order goes from a2, a3, a1 back to a1, a2, a3 here; raising
                                 // a2 then leaves a1, a3, a2.
                                 t.At("a1").SetSiblingIndex(0);
                                 t.At("a2").SetAsLastSibling();
                             }),
                    TreeCase("raised_while_a_sibling_is_off",
                             [](CanvasTreeTest& t) {
                                 t.Show("a2", false);
                                 t.At("a1").SetAsLastSibling();
                                 // The order became a2, a3, a1 while a2 was out, so it has to come
                                 // back in first place.
                                 t.Show("a2", true);
                             }),
                    TreeCase("under_a_root_that_is_switched",
                             [](CanvasTreeTest& t) {
                                 t.Show("a2", false);
                                 t.Root().Object().SetActive(false);
                                 t.Show("a2", true);
                             }),
                    TreeCase("structural_moved_after_a_switch",
                             [](CanvasTreeTest& t) {
                                 t.Show("a1", false);
                                 t.At("a1").SetParent(&t.At("b"));
                                 t.Show("a1", true);
                             }),
                    TreeCase("structural_destroyed_after_a_switch",
                             [](CanvasTreeTest& t) { t.Show("a2", false), DestroyImmediate(&t.Object("a2y")); }),
                    TreeCase("structural_more_switches_than_are_kept",
                             [](CanvasTreeTest& t) {
                                 // All hundred calls fall between two readings, and the prefix
                                 // says that the revision must move although nothing but switches
                                 // was made. The last two, i = 98 and 99, leave b1 and a1 off.
                                 for (int i = 0; i < 100; ++i) {
                                     t.Show(i % 2 ? "a1" : "b1", i % 4 < 2);
                                 }
                             })),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsr
