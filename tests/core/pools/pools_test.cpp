/*
 * Checks two ways of reusing scene objects: TemplatePool, which parks instances by the template
 * they came from, and ObjectPoolController, which limits the number of pooled copies of one
 * prototype. Instances are spawned, released and taken again, and Widget's log shows which
 * callbacks ran in between. Destruction by release takes effect at the next engine step, so the
 * tests step before they check that a reference has died.
 */
#include <gtest/gtest.h>

#include "core/hierarchy/scene_objects.h"
#include "core/pools/object_pool_controller.h"
#include "core/pools/template_pool.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

struct Widget : Component, IReleasedToPoolHandler {
    void OnCreate() override { log += "create "; }
    void OnStart() override { log += "start "; }
    // The word depends on whether the object is still active, so the log shows that the handler is
    // called before the instance is switched off.
    void OnReleasedToPool() override { log += Object().ActiveInHierarchy() ? "release " : "late "; }
    std::string log;
};

struct Pools : testing::Test {
    TestEngine engine;
    Widget& prototype = SceneObject::CreatePrototype("widget").AddComponent<Widget>();
    Transform* parent = &SceneObject::Create("list").GetTransform();

    Ref<Widget> Spawn() { return &TemplatePool::Spawn(prototype, parent); }
};

TEST_F(Pools, HandOutTheOldestLivingInstanceAndEachOnlyOnce) {
    const Ref<Widget> a = Spawn(), b = Spawn(), c = Spawn();
    std::vector<Ref<Widget>> list{a, b, c};
    SceneObjects::ClearList(list);
    // ClearList has already released b. The second release must change nothing: the log holds one
    // "release", and b is handed out once.
    TemplatePool::TryRelease(b);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(b->log, "create release ");
    // c dies while it is parked. The pool has to pass over it, which leaves b and a; the third
    // Spawn then finds nothing and makes a new Widget whose log holds only "create ".
    DestroyImmediate(&c->Object());

    EXPECT_EQ(Spawn(), b);
    EXPECT_EQ(Spawn(), a);
    EXPECT_EQ(Spawn()->log, "create ");
    EXPECT_TRUE(b->IsActiveAndEnabled());
    EXPECT_EQ(parent->ChildCount(), 3);
}

TEST_F(Pools, ParkOnlyWhatCameFromATemplateThatWasSpawned) {
    const Ref<Widget> early = &TemplatePool::Instantiate(prototype, parent);
    const Ref<Widget> stranger = &Instantiate(prototype, parent);
    // Nothing has been spawned from the prototype yet, so neither child can be parked and both are
    // destroyed at the step.
    SceneObjects::DestroyChildrenOrReturnThemToPool(*parent);
    EXPECT_TRUE(TemplatePool::TryRelease(nullptr));
    engine.Step();
    EXPECT_FALSE(early || stranger);

    // This one Spawn makes the template known to the pool. From then on, even an instance made by
    // plain TemplatePool::Instantiate is parked on release and survives the step.
    EXPECT_FALSE(TemplatePool::Spawn(prototype, nullptr, false, false).Object().ActiveInHierarchy());
    const Ref<Widget> late = &TemplatePool::Instantiate(prototype, parent);
    TemplatePool::TryRelease(late);
    engine.Step();
    EXPECT_EQ(Spawn(), late);
}

// Each battle makes its board's templates anew: what was parked for the last board must not pile up.
TEST_F(Pools, DropWhatWasParkedForATemplateThatIsGone) {
    Widget& oldPrototype = SceneObject::CreatePrototype("old").AddComponent<Widget>();
    const Ref<Widget> parked = &TemplatePool::Spawn(oldPrototype, parent);
    const Ref<Widget> late = &TemplatePool::Spawn(oldPrototype, parent);
    // The order matters: parked goes back while its template lives, late only after the template
    // is gone. So late is destroyed at once with the next step, while parked waits.
    TemplatePool::TryRelease(parked);
    DestroyImmediate(&oldPrototype.Object());
    TemplatePool::TryRelease(late);
    engine.Step();
    EXPECT_TRUE(parked);
    EXPECT_FALSE(late);

    // A Spawn from another template is what clears out the instance left behind; the step alone
    // did not.
    Spawn();
    engine.Step();
    EXPECT_FALSE(parked);
}

TEST_F(Pools, ALimitedPoolFallsBackToPlainCopiesAndOutdatesItsReferences) {
    prototype.Object().AddComponent<PoolableObject>().maxPoolSize = 2;
    const auto take = [&] {
        return ObjectPoolController::Instantiate(prototype.Object()).GetComponent<PoolableObject>();
    };
    PoolableObject* first = take();
    PoolableObject* second = take();
    // Both places are taken, so the third copy is a plain one with serial number 0. Destroying
    // second frees a place, and the next pooled copy gets the new number 3.
    EXPECT_EQ(take()->SerialNumber(), 0);
    DestroyImmediate(&second->Object());
    EXPECT_EQ(take()->SerialNumber(), 3);
    engine.Step();

    Widget* widget = first->GetComponent<Widget>();
    PoolableReference<Widget> reference(widget);
    EXPECT_EQ(reference.Get(), widget);
    // After this release the same object is taken again, and create and start run a second time on
    // it. The reference made before the release must not follow it into its new use, so it gives
    // null.
    ObjectPoolController::Release(first->Object());
    EXPECT_EQ(first->Name(), "pooled:widget");
    EXPECT_EQ(take(), first);
    EXPECT_EQ(first->Name(), "widget");
    EXPECT_EQ(widget->log, "create start create start ");
    EXPECT_EQ(reference.Get(), nullptr);

    const ExpectError error("Object for PoolableReference must be poolable");
    // A component without a PoolableObject is reported by an error but can still be read through
    // the reference.
    EXPECT_EQ(PoolableReference<Transform>(parent).Get(), parent);
}

}  // namespace
}  // namespace tsr
