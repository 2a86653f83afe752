/*
 * Exercises component behaviour inside a test engine: asset and scene loading, child creation and
 * lookup, handles, singletons, managers, state machines and cheat components. Most tests spawn a
 * component, trigger a change, step the engine where work is deferred, and then inspect hold
 * counts, callbacks or a text log. The loading tests share a fixture with a small set of text
 * assets and one owner, whose destruction must give up the assets it loaded. Objects that may be
 * destroyed on the way are watched through Ref, which turns false once they are gone.
 */
#include <gtest/gtest.h>

#include "core/components/cheat_component.h"
#include "core/components/ossa_manager_behaviour.h"
#include "core/components/ossa_state_machine.h"
#include "core/components/reference_handle.h"
#include "core/components/singleton_behaviour.h"
#include "core/hierarchy/component_extensions.h"
#include "engine/content/asset_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// Members are built in the order declared, so engine must stay ahead of owner, whose initialiser
// spawns from it.
struct Loads : testing::Test {
    TestEngine engine;
    TestContent content{{{"notes/a.txt", "first"}, {"notes/b.txt", "second"}}};
    OssaBehaviour& owner = engine.Spawn<OssaBehaviour>();
};

TEST_F(Loads, AreCountedUntilTheyEndAndReleasedOneAtATime) {
    const ExpectError error("notes/none");
    int failures = 0;
    OssaBehaviour::OnAssetLoadOperationExcecption = [&](std::exception_ptr) { ++failures; };
    std::vector<TextAsset*> got;
    const auto keep = [&](TextAsset* asset) { got.push_back(asset); };
    const auto list = owner.BeginLoadAssets<TextAsset>("notes");
    owner.BeginLoadAsset<TextAsset>("notes/a", keep);
    owner.BeginLoadAsset(AssetReferenceOf<TextAsset>("notes/a"), keep);
    owner.BeginLoadAsset<TextAsset>("notes/none", keep);
    // Nothing finishes before the engine steps, so all four loads are still pending here.
    EXPECT_TRUE(owner.IsLoadingAssets());
    engine.Step();

    EXPECT_FALSE(owner.IsLoadingAssets());
    TextAsset* a = &Content::Get<TextAsset>("notes/a");
    // The failed load also calls back, with nullptr, so a caller is not left waiting.
    EXPECT_EQ(got, (std::vector<TextAsset*>{a, a, nullptr}));
    EXPECT_EQ(failures, 1);
    owner.ReleaseAsset(a);
    // The list load and the two single loads of this asset hold it three times; one release leaves
    // two.
    EXPECT_EQ(Content::HoldCount("notes/a"), 2);
    EXPECT_TRUE(list.IsValid());

    const ExpectError nothing("Null asset passed in to release?");
    owner.ReleaseAsset<TextAsset>(nullptr);
}

TEST_F(Loads, GoWithTheComponentAlsoWhileUnderWay) {
    for (int i = 0; i < 70; ++i) {
        owner.BeginLoadAsset<TextAsset>("notes/a");
    }
    engine.Step();
    EXPECT_EQ(Content::HoldCount("notes/a"), 70);
    // This load gets no step before its owner is destroyed, so it is still under way. Its callback
    // must not run, and its hold must not outlast the owner.
    owner.BeginLoadAsset<TextAsset>("notes/b", [](TextAsset*) { ADD_FAILURE(); });
    DestroyImmediate(&owner);
    engine.Step();
    EXPECT_EQ(Content::HoldCount("notes/a") + Content::HoldCount("notes/b"), 0);
}

TEST_F(Loads, CanBeAwaitedByKeyAndByLabel) {
    std::vector<std::string> addresses;
    // A missing asset would be noted as an empty text and so fail the comparison below.
    const auto note = [&](const std::string& address, TextAsset* asset) { addresses.push_back(asset ? address : ""); };
    ASSERT_TRUE(engine.RunUntilDone(Routines::Run(owner.LoadAssetsFromLabelWithLocations<TextAsset>("notes", note))));
    EXPECT_EQ(addresses, (std::vector<std::string>{"notes/a", "notes/b"}));
    // The awaited load gives the same object as Content, and its result is read without another
    // engine step.
    EXPECT_EQ(StartTask(owner.LoadAssetAsync<TextAsset>("notes/b")).Result(), &Content::Get<TextAsset>("notes/b"));
}

TEST_F(Loads, OfScenesCallBackHoweverTheyEnd) {
    Scenes::Register(-1, "arena", [] { SceneObject::Create("floor"); });
    std::vector<std::string> loaded;
    // A failed load still passes a scene, one with an empty name; value() would throw if the
    // optional were empty.
    const auto note = [&](const std::optional<SceneInstance>& scene) { loaded.push_back(scene.value().name); };
    const ExpectError error("Failed to load scene 'void' due to returning the status 'Failed'");
    OssaBehaviour::BeginLoadSceneAsync("void", note);
    // The last argument holds back activation: the callback reports arena, yet its floor has not
    // been created after two steps.
    OssaBehaviour::BeginLoadSceneAsync("arena", note, SceneLoadMode::Single, false);
    engine.Step(2);
    EXPECT_FALSE(SceneObject::Find("floor"));
    ASSERT_TRUE(engine.RunUntilDone(Routines::Run(OssaBehaviour::BeginLoadScene("arena", note))));
    EXPECT_TRUE(SceneObject::Find("floor"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"", "arena", "arena"}));
}

TEST(Children, KeepOnlyTheChosenPartsOfTheTemplatesPlacement) {
    TestEngine engine;
    OssaBehaviour& owner = engine.Spawn<OssaBehaviour>();
    Transform& prototype = SceneObject::CreatePrototype("pin").GetTransform();
    prototype.SetLocalPosition({5, 6, 0});
    prototype.SetLocalRotation(30);
    prototype.SetLocalScale(Vec3(2));
    // Packs one number each for position, rotation and scale into a Vec3, so that one comparison
    // covers all three.
    const auto describe = [](const Transform& t) {
        return Vec3(t.LocalPosition().x, t.LocalRotation(), t.LocalScale().x);
    };

    // By default only the scale comes from the template. The three flags of the pooled call choose
    // position and rotation instead, and scale falls back to 1.
    EXPECT_EQ(describe(owner.InstantiateChild(prototype)), Vec3(0, 0, 2));
    EXPECT_EQ(describe(owner.InstantiatePooledChild(prototype, &owner.GetTransform(), {true, true, false})),
              Vec3(5, 30, 1));
    EXPECT_EQ(owner.GetTransform().ChildCount(), 2);
}

TEST(Children, AreFoundAlongAPathOfNamesAtAnyDepth) {
    TestEngine engine;
    SceneObject& root = SceneObject::Create("root");
    // The return type must be spelled out, since a lambda would otherwise drop the reference and
    // return a Transform by value.
    const auto add = [](std::string name, Transform& parent) -> Transform& {
        return SceneObject::CreateInactive(std::move(name), &parent).GetTransform();
    };
    Transform& early = add("B", root.GetTransform());
    Transform& deep = add("B", add("between", add("A", root.GetTransform())));
    using ComponentExtension::GetComponentInChildrenByName;
    // There is a single A, so its repeated name has to match the same object again, just as root
    // matches the starting object. A path may also skip levels, here between, and it passes over
    // the B directly under root.
    EXPECT_EQ(GetComponentInChildrenByName<Transform>(root, {"root", "A", "A", "B"}), &deep);
    // Names are case-sensitive, and a failed first step is not skipped in favour of B.
    EXPECT_EQ(GetComponentInChildrenByName<Transform>(root, {"a", "B"}), nullptr);
    EXPECT_EQ(GetComponentInChildrenByName<Transform>(root, "B"), &early);
}

TEST(ReferenceHandle, TheFirstKeepsItsIdWhateverADuplicateDoes) {
    TestEngine engine;
    ReferenceHandle& first = engine.Spawn<ReferenceHandle>();
    const ExpectError error("Attempting to add duplicate ReferenceHandle key: test object");
    // Removing the duplicate must not clear the id, which still belongs to the first handle.
    DestroyImmediate(&engine.Spawn<ReferenceHandle>());
    EXPECT_EQ(ReferenceHandle::GetComponent<ReferenceHandle>("test object"), &first);
    first.Object().SetName("renamed");
    first.SetEnabled(false);
    // The entry is removed under the id used at registration, although the object has since been
    // renamed.
    EXPECT_FALSE(ReferenceHandle::Get("test object"));

    // Created inactive so that the fields are set before activation registers the handle;
    // otherwise it would go in under the object's name.
    ReferenceHandle& kept = SceneObject::CreateInactive("x").AddComponent<ReferenceHandle>();
    kept.NameIsHandleId = false;
    kept.HandleId = "shop";
    kept.KeepReferenceWhenInactive = true;
    kept.Object().SetActive(true);
    kept.Object().SetActive(false);
    EXPECT_EQ(ReferenceHandle::GetObject("shop"), &kept.Object());
}

// Counts its loads and can store itself as the instance directly, which bypasses the search that
// Inst makes.
struct Lazy : SingletonBehaviour<Lazy> {
    void LazyLoad() override { ++loads; }
    void Register() { _inst = this; }
    int loads = 0;
};

TEST(SingletonBehaviour, LoadsEachInstanceThatItFindsOnce) {
    TestEngine engine;
    EXPECT_FALSE(Lazy::Inst());
    Lazy& found = engine.Spawn<Lazy>();
    Lazy& stored = engine.Spawn<Lazy>();
    // InstExists only reports a stored instance and does not search, so two spawned objects do not
    // count yet.
    EXPECT_FALSE(Lazy::InstExists());
    stored.Register();
    // An instance that was stored directly is not loaded by Inst.
    EXPECT_EQ(Lazy::Inst()->loads, 0);
    DestroyImmediate(&stored);
    EXPECT_FALSE(Lazy::InstExists());
    EXPECT_EQ(Lazy::Inst(), &found);
    // The previous call found this object and loaded it; asking again must not load it twice.
    EXPECT_EQ(Lazy::Inst()->loads, 1);
}

// Writes its start and end to a text owned by the test. The flags decide whether it waits for a
// manual start and whether its start succeeds.
struct Manager : OssaManagerBehaviour {
    Manager(std::string* log, bool manual, bool succeeds) : log(log), manual(manual), succeeds(succeeds) {}
    bool KeepPersistantIfInitialised() const override { return true; }
    bool ManuallyInitialise() const override { return manual; }
    bool OnInitialise() override {
        *log += "up ";
        return succeeds;
    }
    void OnFinalise() override { *log += "down "; }

    std::string* log;
    bool manual, succeeds;
};

TEST(OssaManagerBehaviour, StartsOnceAndSurvivesScenesOnlyWhenStarted) {
    // Declared before the engine, so that the logs outlive the managers that write to them through
    // pointers.
    std::string good, stuck, manual;
    TestEngine engine;
    const Ref<Manager> managers[] = {&engine.Spawn<Manager>(&good, false, true),
                                     &engine.Spawn<Manager>(&stuck, false, false),
                                     &engine.Spawn<Manager>(&manual, true, true)};
    engine.Step();
    managers[0]->Initialise();
    // The first start returned false, so the status stays Initialising, and this call must not run
    // OnInitialise again.
    managers[1]->Initialise();
    EXPECT_EQ(managers[1]->InitialisedStatus(), InitialisationStatus::Initialising);
    Scenes::Register(-1, "next", [] {});
    Scenes::Load("next");
    EXPECT_TRUE(managers[0]->HasInitialised());
    // The started manager survives the scene change and logs no end. The stuck one is finalised,
    // and the manual one, never started, logs neither.
    EXPECT_EQ(good + "|" + stuck + "|" + manual, "up |up down |");
}

TEST(OssaStateMachine, ChangesOnlyBetweenRegisteredUnlockedStates) {
    std::string log;
    const auto note = [&](const char* text) { return [&log, text] { log += text; }; };
    // In the log, + marks entering, ~ updating and - leaving a state.
    OssaState a(note("+a"), note("~a"), note("-a"), "A");
    OssaStateOf<int> b(7, {.name = "B", .onEnterEvent = note("+b")});
    OssaStateMachine machine("M", {&a, &b});

    EXPECT_TRUE(machine.ChangeState(&a));
    // Entering the current state again runs its exit and enter events but does not record it as
    // the previous state.
    EXPECT_TRUE(machine.ChangeState(&a));
    EXPECT_EQ(machine.PreviousState(), nullptr);
    EXPECT_FALSE(machine.ChangeState(&a, ChangeStateMachineStatesData::kDontTransitionToSelf));
    machine.Update();
    machine.IsLocked = true;
    // A locked machine skips the update, so the log gains no second ~a.
    machine.Update();
    machine.PendingState = &b;
    // A locked current state cannot be left and a locked target cannot be entered. The failed
    // attempts keep PendingState for the next try. The cast gives both list elements one type,
    // which the braced list needs.
    for (OssaState* locked : {&a, static_cast<OssaState*>(&b)}) {
        locked->isLocked = true;
        EXPECT_FALSE(machine.TryChangeState(machine.PendingState));
        locked->isLocked = false;
    }
    // The machine itself is still locked here: IsLocked stops updates but not state changes.
    // Success also clears PendingState.
    EXPECT_TRUE(machine.TryChangeState(machine.PendingState));
    EXPECT_EQ(machine.PendingState, nullptr);
    EXPECT_EQ(machine.PreviousState(), &a);
    EXPECT_THROW(machine.ChangeState(nullptr), std::invalid_argument);
    EXPECT_EQ(log, "+a-a+a~a-a+b");
}

TEST(CheatComponent, IsDestroyedWithoutCheatsButOnlyHiddenLater) {
    TestEngine engine;
    const Ref<CheatComponent> early = &engine.Spawn<CheatComponent>();
    // With cheats off at this point, the component is destroyed by the next step.
    CheatComponent::AddToCheatComponent(*early);
    engine.Step();
    EXPECT_FALSE(early);
    CheatComponent::SetCheatsEnabled(true);
    const Ref<CheatComponent> late = &engine.Spawn<CheatComponent>();
    CheatComponent::AddToCheatComponent(*late);
    CheatComponent::SetCheatsEnabled(false);
    engine.Step();
    // Turning cheats off after registration only deactivates the object, so it can still be
    // reached through late.
    EXPECT_FALSE(late->Object().ActiveSelf());
}

}  // namespace
}  // namespace tsr
