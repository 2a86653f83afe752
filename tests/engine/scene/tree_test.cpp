/*
 * Checks the transform tree: world places, anchored rectangles, sibling order and the searches for
 * components and objects. Geometry is compared with hand-worked numbers, through Near where
 * rotation brings rounding. Searches are compared as lists of names or against dynamic_cast and a
 * full listing of the scene. The last tests matter most to anyone changing how search answers are
 * remembered, since they alter the tree between two equal questions.
 */
#include "probe.h"

namespace tsr {
namespace {

using Tree = SceneTest;

Transform& Node(std::string name, Transform* parent = nullptr) {
    return SceneObject::Create(std::move(name), parent).GetTransform();
}

testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
    // Only x and y take part, so a test that cares about z has to compare it separately.
    if (Length(actual - expected) < 1e-3f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ")";
}

template <class T>
std::string Names(const std::vector<T*>& items) {
    Trace names;
    for (const T* item : items) {
        // The item may be seen through an interface unrelated to Component, so the way to its name
        // is a cast across the object; it throws if the item is no component.
        names.Add(dynamic_cast<const Component&>(*item).Name());
    }
    return names.Take();
}

TEST_F(Tree, WorldPlacesFollowTurnedAndMirroredParents) {
    Transform& parent = Node("parent");
    Transform& child = Node("child", &parent);
    child.SetLocalPosition({10, 5, 1});
    EXPECT_TRUE(Near(child.LocalToWorld().origin, {10, 5}));

    parent.SetLocalPosition({100, 0, 2});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({-2, 2, 1});
    // Scaling turns (10, 5) into (-20, 10), the quarter turn makes that (-10, -20), and the
    // parent's place adds 100 to x. The z values simply add up: 1 + 2 = 3.
    EXPECT_TRUE(Near(child.LocalToWorld().origin, {90, -20}));
    EXPECT_TRUE(Near(child.Position(), {90, -20}));
    EXPECT_EQ(child.Position().z, 3);
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint({3, 4, 0})), {3, 4}));

    // The way back: (0, 8) from the parent, turned back to (8, 0), then divided by the scale (-2,
    // 2), gives (-4, 0).
    child.SetPosition({100, 8, 0});
    EXPECT_TRUE(Near(child.LocalPosition(), {-4, 0}));
}

TEST_F(Tree, ReparentingKeepsTheWorldPlaceOrTheLocalNumbers) {
    Transform& parent = Node("parent");
    parent.SetSize({400, 400});
    parent.SetLocalPosition({50, 50, 0});
    parent.SetLocalRotation(30);
    parent.SetLocalScale({-2, 2, 1});

    Transform& item = Node("item");
    // These anchors span the parent's width, so under a parent 400 wide the item stays 20 wide
    // only if its offsets are worked out again.
    item.SetAnchors({0, 0}, {1, 0});
    item.SetSize({20, 10});
    item.SetLocalPosition({7, 9, 0});
    item.SetLocalRotation(45);
    // A point away from the origin also moves when rotation or scale goes wrong, not just the
    // position.
    const Vec3 corner = item.TransformPoint({10, 5, 0});
    item.SetParent(&parent, Keep::World);
    EXPECT_TRUE(Near(item.TransformPoint({10, 5, 0}), corner));
    EXPECT_TRUE(Near(item.Size(), {20, 10}));

    Transform& other = Node("other");
    other.SetLocalPosition({7, 9, 0});
    other.SetParent(&parent, Keep::Local);
    EXPECT_TRUE(Near(other.LocalPosition(), {7, 9}));
    // The new parent is already a child of this one, so the move would close a circle.
    EXPECT_THROW(parent.SetParent(&other), Misuse);
}

TEST_F(Tree, AnchorsFollowTheParentsRectangle) {
    Transform& screen = Node("screen");
    screen.SetSize({1000, 600});
    Transform& bar = Node("bar", &screen);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0, 1});
    bar.SetOffsets({20, -110}, {-30, -10});
    Transform& badge = Node("badge", &bar);
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetSize({40, 40});
    // The screen reaches from -500 to 500 and from -300 to 300. The bar hangs on its top edge: x
    // from -500 + 20 to 500 - 30, y from 300 - 110 to 300 - 10. The badge is centred on the middle
    // of the bar's right edge, (470, 240).
    EXPECT_EQ(bar.WorldRect(), (Rect{-480, 190, 950, 100}));
    EXPECT_EQ(badge.WorldRect(), (Rect{450, 220, 40, 40}));

    screen.SetSize({600, 1000});
    EXPECT_EQ(badge.WorldRect(), (Rect{250, 420, 40, 40}));
    EXPECT_TRUE(Near(bar.OffsetMax(), {-30, -10}));

    bar.Place({10, 20}, {100, 50});
    // Place counts from the parent's top left corner, with y downward: left is -300 + 10, the top
    // is 500 - 20 = 480, and the bottom lies 50 below that.
    EXPECT_EQ(bar.WorldRect(), (Rect{-290, 430, 100, 50}));
}

TEST_F(Tree, OrdersSiblingsAndTellsTheParent) {
    struct Counter : Component {
        void OnChildrenChanged() override { ++changes; }
        int changes = 0;
    };
    Counter& counter = engine.Spawn<Counter>();
    Transform& parent = counter.GetTransform();
    Transform& a = Node("a", &parent);
    Transform& b = Node("b", &parent);
    Transform& c = Node("c", &parent);
    c.SetAsFirstSibling();
    // An index past the end means the last place.
    a.SetSiblingIndex(99);
    EXPECT_EQ(Names(parent.Children()), "c b a");
    b.SetSiblingIndex(1);
    DestroyImmediate(&c.Object());
    EXPECT_EQ(b.SiblingIndex(), 0);
    // Three children added, two moves and one destruction make six; setting b to the index it
    // already had does not count.
    EXPECT_EQ(counter.changes, 6);
    EXPECT_THROW(parent.Child(2), Misuse);
}

TEST_F(Tree, SearchesByClassInterfaceAndName) {
    struct IMarked {
        virtual ~IMarked() = default;
    };
    struct Mark : Component, IMarked {};
    Transform& root = Node("root");
    Transform& a = Node("a", &root);
    Transform& deep = Node("deep", &a);
    Transform& off = Node("off", &root);
    Transform& under = Node("under", &off);
    Transform& b = Node("b", &root);
    // The node a gets no mark, so the searches that start from it have to go on to its children or
    // parents.
    for (Transform* node : {&root, &deep, &off, &under, &b}) {
        node->Object().AddComponent<Mark>();
    }
    off.Object().SetActive(false);
    SceneObject::CreatePrototype("prototype").AddComponent<Mark>();
    b.Object().SetTag("Player");

    EXPECT_EQ(Names(root.GetComponentsInChildren<IMarked>()), "root deep b");
    EXPECT_EQ(Names(root.GetComponentsInChildren<IMarked>(Inactive::Include)), "root deep off under b");
    // The switched-off parent is passed over, but the starting object is listed even though that
    // parent makes it inactive too.
    EXPECT_EQ(Names(under.GetComponentsInParent<Mark>()), "under root");
    EXPECT_EQ(Names(FindAllInScene<Mark>(Inactive::Include)), "root deep off under b");
    EXPECT_EQ(a.GetComponent<Mark>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<IMarked>(), deep.GetComponent<Mark>());
    EXPECT_EQ(a.GetComponentInParent<Mark>(), root.GetComponent<Mark>());

    // Find on a transform follows a path from its direct children and sees inactive ones.
    // FindDescendant looks at any depth, while the scene-wide Find accepts a path that begins
    // below a root and skips inactive objects.
    EXPECT_EQ(root.Find("off/under"), &under);
    EXPECT_EQ(root.Find("deep"), nullptr);
    EXPECT_EQ(root.FindDescendant("deep"), &deep);
    EXPECT_EQ(SceneObject::Find("a/deep"), &deep.Object());
    EXPECT_EQ(SceneObject::Find("off"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &b.Object());
    EXPECT_EQ(under.Object().Path(), "root/off/under");
}

TEST_F(Tree, AnInterfaceIsFoundAtItsOwnPlaceInEachClassThatHasIt) {
    struct IMarked {
        virtual ~IMarked() = default;
    };
    struct Padding {
        virtual ~Padding() = default;
        long long pad[3] = {};
    };
    struct First : Component, IMarked {};
    // Padding comes before the interface here, so it lies at another offset than in First; an
    // offset remembered for one class would give a wrong pointer in the other.
    struct Second : Component, Padding, IMarked {};
    struct Plain : Component {};
    SceneObject& object = Node("object").Object();
    Component* const parts[] = {&object.AddComponent<First>(), &object.AddComponent<Plain>(),
                                &object.AddComponent<Second>(), &object.AddComponent<First>()};
    // The later rounds meet classes whose answers are already kept.
    for (int round = 0; round < 3; ++round) {
        for (Component* part : parts) {
            // For Plain both sides must be null, so a kept "does not have it" is checked as well.
            EXPECT_EQ(static_cast<IMarked*>(detail::CastComponent<IMarked>(part)), dynamic_cast<IMarked*>(part));
        }
    }
    const std::vector<IMarked*> marked = object.GetComponents<IMarked>();
    EXPECT_THAT(marked, testing::ElementsAre(dynamic_cast<IMarked*>(parts[0]), dynamic_cast<IMarked*>(parts[2]),
                                             dynamic_cast<IMarked*>(parts[3])));
    EXPECT_EQ(object.GetComponent<Second>(), parts[2]);
}

TEST_F(Tree, TheSceneSearchFindsAComponentBeforeItsCreationHook) {
    struct Manager : Component {};
    Probe& root = Make("root");
    Probe& child = Make("child", &root);
    const Manager& manager = root.Object().AddComponent<Manager>();
    const Manager* found = nullptr;
    // Children are created first, so at this moment the manager on the root still waits for its
    // own creation hook.
    child.on["create"] = [&] {
        found = FindInScene<Manager>();
        EXPECT_FALSE(manager.IsCreated());
    };
    root.Object().SetActive(true);
    EXPECT_EQ(found, &manager);
}

// A search that found nothing is remembered until the tree changes, so each change below must be seen by the next one.
TEST_F(Tree, ASceneSearchThatFoundNothingSeesEachLaterChangeOfTheTree) {
    struct Manager : Component {};
    Transform& shelf = Node("shelf");
    Transform& held = Node("held", &shelf);
    Transform& open = Node("open");
    shelf.Object().SetActive(false);
    // Asking with and without inactive objects leaves an empty answer of both kinds before the
    // first change.
    EXPECT_EQ(FindInScene<Manager>(Inactive::Include), nullptr);
    EXPECT_EQ(FindInScene<Manager>(), nullptr);

    Manager* manager = &held.Object().AddComponent<Manager>();
    EXPECT_EQ(FindInScene<Manager>(), nullptr) << "its object is switched off";
    EXPECT_EQ(FindInScene<Manager>(Inactive::Include), manager) << "added";
    shelf.Object().SetActive(true);
    EXPECT_EQ(FindInScene<Manager>(), manager) << "switched on";
    shelf.Object().SetActive(false);
    EXPECT_EQ(FindInScene<Manager>(), nullptr) << "switched off";
    // The object's own switch was never off, so leaving the inactive shelf is enough to make it
    // active.
    held.SetParent(&open);
    EXPECT_EQ(FindInScene<Manager>(), manager) << "moved under an active object";
    DestroyImmediate(manager);
    EXPECT_EQ(FindInScene<Manager>(Inactive::Include), nullptr) << "destroyed";
    manager = &open.Object().AddComponent<Manager>();
    EXPECT_EQ(FindInScene<Manager>(), manager) << "added again";
}

// The scene search keeps its answer until the tree changes: after each change below it must answer as a fresh walk of
// every scene does, also when what it found goes, at once or at the end of the frame, or an earlier one comes.
TEST_F(Tree, ASceneSearchThatFoundOneSeesItGoAndAnEarlierOneCome) {
    struct Wanted {
        virtual ~Wanted() = default;
    };
    struct Manager : Component, Wanted {};
    Transform& first = Node("first");
    Transform& second = Node("second");
    const auto expectFresh = [](const char* why) {
        SCOPED_TRACE(why);
        const std::vector<Manager*> managers = FindAllInScene<Manager>();
        const std::vector<Wanted*> wanted = FindAllInScene<Wanted>();
        EXPECT_EQ(FindInScene<Manager>(), managers.empty() ? nullptr : managers.front());
        // The same question again, with no change in between, has to give the same answer.
        EXPECT_EQ(FindInScene<Manager>(), managers.empty() ? nullptr : managers.front()) << "asked again";
        EXPECT_EQ(FindInScene<Wanted>(), wanted.empty() ? nullptr : wanted.front()) << "by its interface";
    };

    Manager* late = &second.Object().AddComponent<Manager>();
    expectFresh("one in the second object");
    ASSERT_EQ(FindInScene<Manager>(), late);
    // It is added later but sits on the first root, so it takes over as the answer: order in the
    // tree decides, not age.
    Manager* early = &first.Object().AddComponent<Manager>();
    expectFresh("an earlier one came");
    EXPECT_EQ(FindInScene<Manager>(), early);
    DestroyImmediate(early);
    expectFresh("the earlier one went at once");
    EXPECT_EQ(FindInScene<Manager>(), late);
    Destroy(late);
    expectFresh("the later one is to go at the end of the frame");
    // A component marked for destruction is still found until the frame ends.
    EXPECT_EQ(FindInScene<Manager>(), late);
    engine.Step();
    expectFresh("the later one went");
    EXPECT_EQ(FindInScene<Manager>(), nullptr);
    EXPECT_EQ(FindInScene<Wanted>(), nullptr);
    Manager* again = &first.Object().AddComponent<Manager>();
    expectFresh("a new one came");
    EXPECT_EQ(FindInScene<Wanted>(), again);
}

}  // namespace
}  // namespace tsr
