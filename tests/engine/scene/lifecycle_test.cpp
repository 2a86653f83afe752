/*
 * Checks when components get their hooks, from creation to shutdown, and how scenes are loaded and
 * unloaded. Probes write a word for each hook into the shared trace, and a test compares the whole
 * text, so both the order and the absence of a hook are checked. Taking the trace empties it, so
 * each comparison covers just what happened since the last one. Make without a parent gives an
 * inactive object, which lets a test build its tree before any hook runs.
 */
#include <stdexcept>

#include "engine/scene/scenes.h"
#include "probe.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using Lifecycle = SceneTest;

TEST_F(Lifecycle, CreatesChildrenFirstAndEverythingBeforeAnyEnable) {
    Probe& parent = Make("p");
    Make("c", &parent);
    Make("off", &parent).SetEnabled(false);
    Make("hidden", &parent).Object().SetActive(false);
    EXPECT_EQ(Frame(), "");

    parent.Object().SetActive(true);
    // The disabled component is created but not enabled, and the one on the inactive object gets
    // neither hook.
    EXPECT_EQ(trace.Take(), "c.create off.create p.create c.enable p.enable");
    EXPECT_EQ(Frame(), "c.start p.start c.update p.update");

    parent.Object().SetActive(false);
    EXPECT_EQ(Frame(), "c.disable p.disable");
    parent.Object().SetActive(true);
    // Creation and start do not come again when an object is switched back on.
    EXPECT_EQ(Frame(), "c.enable p.enable c.update p.update");

    Destroy(&parent.Object());
    // Destroy waits for the end of the frame, so one more update runs. Disabling goes children
    // first, destroying parent first, and the probe that was never created gets no destroy hook.
    EXPECT_EQ(Frame(), "c.update p.update c.disable p.disable p.destroy c.destroy off.destroy");
}

TEST_F(Lifecycle, ExecutionOrderHoldsForLatecomersToo) {
    Probe& root = Make("root");
    // The order 5 outweighs the rule that children go first, in creation as well as in later
    // hooks.
    Make("last", &root, 5);
    root.Object().SetActive(true);
    EXPECT_EQ(Frame(), "root.create last.create root.enable last.enable root.start last.start root.update last.update");

    // The root is already active, so creation and enabling happen inside Make; only start and
    // update wait for the frame.
    Make("first", &root, -5);
    EXPECT_EQ(trace.Take(), "first.create first.enable");
    EXPECT_EQ(Frame(), "first.start first.update root.update last.update");
}

TEST_F(Lifecycle, RunsThePartsOfAFrameInOrder) {
    struct Stages : Component {
        explicit Stages(Trace* trace) : trace(trace) {}
        void FixedUpdate() override { trace->Add("fixed"); }
        void Update() override { trace->Add("update"); }
        void LateUpdate() override { trace->Add("late"); }
        void OnEndOfFrame() override { trace->Add("end"); }
        Trace* trace;
    };
    engine.Spawn<Stages>(&trace);
    const FrameHook draw(Phase::Draw, [&] { trace.Add("draw"); });
    const FrameHook input(Phase::Input, [&] { trace.Add("input"); });
    // The order -1 puts this hook before the other one of the same phase, although it is
    // registered later.
    const FrameHook early(Phase::Input, [&] { trace.Add("early"); }, -1);
    const FrameHook animate(Phase::Animate, [&] { trace.Add("animate"); });

    Engine::Step(0.01f);
    EXPECT_EQ(trace.Take(), "early input update animate late draw end");
    // After 0.01 s no fixed update was due; at 0.045 s in total two are, and both run before
    // Update.
    Engine::Step(0.035f);
    EXPECT_EQ(trace.Take(), "early input fixed fixed update animate late draw end");
}

TEST_F(Lifecycle, ReparentingRunsHooksOnlyWhenActivityChanges) {
    Probe& moved = Make("m");
    Settle(moved);
    moved.GetTransform().SetParent(&SceneObject::Create("shown").GetTransform());
    EXPECT_EQ(trace.Take(), "");
    moved.GetTransform().SetParent(&SceneObject::CreateInactive("pool").GetTransform());
    EXPECT_EQ(trace.Take(), "m.disable");
    // The object's own switch stays on under the inactive parent, which is why moving it out
    // enables it again.
    EXPECT_TRUE(moved.Object().ActiveSelf());
    moved.GetTransform().SetParent(nullptr);
    EXPECT_EQ(trace.Take(), "m.enable");
}

TEST_F(Lifecycle, AnObjectMayDestroyItselfOrItsParentFromAnyHook) {
    for (const char* hook : {"create", "enable", "start", "update", "disable", "destroy"}) {
        for (const bool immediate : {false, true}) {
            SCOPED_TRACE(std::string(hook) + (immediate ? " at once" : " deferred"));
            const Ref<Probe> parent = &Make("p");
            const Ref<Probe> child = &Make("c", parent);
            const Ref<SceneObject> top = &parent->Object();
            int destroyHooks = 0;
            // The references are captured by value and turn empty when their target goes, so a
            // late hook can call this again.
            const auto destroyTop = [=] { immediate ? DestroyImmediate(top) : Destroy(top); };
            child->on[hook] = destroyTop;
            // Replaces the entry set above when the hook is "destroy", and does the same job
            // besides counting. Asking for destruction again from inside it must not run the hook
            // twice.
            child->on["destroy"] = [&] {
                ++destroyHooks;
                destroyTop();
            };

            top->SetActive(true);
            engine.Step();
            // Without this the rounds for "disable" and "destroy" would never reach their hook, as
            // nothing else destroys the child.
            Destroy(child);
            engine.Step();
            EXPECT_FALSE(top || parent || child);
            EXPECT_EQ(destroyHooks, 1);
            EXPECT_TRUE(SceneObject::Roots().empty());
        }
    }
}

TEST_F(Lifecycle, ChangesDuringTheUpdatePassSkipNobodyElse) {
    Probe& root = Make("root");
    Probe& a = Make("a", &root);
    Probe& b = Make("b", &root);
    Make("c", &root);
    Settle(root);
    a.on["update"] = [&] {
        a.SetEnabled(false);
        DestroyImmediate(&b);
        Make("new", &root);
    };
    // The destroyed b loses its update, while c and root keep theirs. The new probe is created at
    // once and started in this frame, but its first update comes in the next.
    EXPECT_EQ(Frame(), "a.update a.disable b.disable b.destroy new.create new.enable c.update root.update new.start");
    EXPECT_EQ(Frame(), "c.update root.update new.update");
}

TEST_F(Lifecycle, ADestroyHookFindsItsChildrenAliveAndMayRescueThem) {
    Probe& parent = Make("p");
    const Ref<Probe> saved = &Make("saved", &parent);
    const Ref<Probe> lost = &Make("lost", &parent);
    Settle(parent);
    parent.on["destroy"] = [&] {
        EXPECT_TRUE(lost);
        // Moving to the top level takes the child out of the tree being destroyed. It is active
        // again there, hence the second enable, and it is not started anew.
        saved->GetTransform().SetParent(nullptr);
    };
    DestroyImmediate(&parent.Object());
    EXPECT_FALSE(lost);
    EXPECT_EQ(trace.Take(), "saved.disable lost.disable p.disable p.destroy saved.enable lost.destroy");
    EXPECT_EQ(Frame(), "saved.update");
}

TEST_F(Lifecycle, DestroysAfterADelay) {
    const Ref<SceneObject> object = &SceneObject::Create("spark");
    Destroy(object, 0.5f);
    // This Step counts frames, unlike Engine::Step, which takes seconds. The object outlives 29
    // frames and goes in the 30th, as fits 0.5 s at a sixtieth of a second each.
    engine.Step(29);
    EXPECT_TRUE(object);
    engine.Step();
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheRestGoOn) {
    Probe& root = Make("root");
    Probe& faulty = Make("faulty", &root);
    Settle(root);
    faulty.on["update"] = [] { throw std::runtime_error("oops"); };
    const ExpectError error("Probe::Update of 'faulty': oops");
    // The probe writes its word before it throws, so the trace shows the faulty update too.
    EXPECT_EQ(Frame(), "faulty.update root.update");
}

TEST_F(Lifecycle, PauseAndQuitReachActiveObjectsOnce) {
    Probe& probe = Make("a");
    Make("inactive");
    Settle(probe);
    Engine::SetPaused(true);
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    EXPECT_EQ(trace.Take(), "a.pause a.resume");

    // An object made and activated during shutdown gets no hooks and does not remain; the quit
    // phase runs after the last destroy hook.
    probe.on["destroy"] = [&] { Make("stillborn").Object().SetActive(true); };
    const FrameHook flush(Phase::Quit, [&] { trace.Add("flush"); });
    Engine::Shutdown();
    EXPECT_EQ(trace.Take(), "a.quit a.disable a.destroy flush");
    EXPECT_TRUE(SceneObject::Roots().empty());
}

class SceneLoading : public SceneTest {
protected:
    SceneLoading() {
        int index = 0;
        for (const char* name : {"entry", "game", "overlay"}) {
            Scenes::Register(index++, name, [this, name] {
                // Activation inside a scene's builder is held back: "built" is written before the
                // create and enable hooks run.
                Make(name).Object().SetActive(true);
                trace.Add("built");
            });
        }
    }
};

TEST_F(SceneLoading, ASingleLoadReplacesEverythingThatIsNotKept) {
    Scenes::Load(0);
    EXPECT_EQ(trace.Take(), "built entry.create entry.enable");
    const Ref<SceneObject> manager = &SceneObject::Create("manager");
    // Marking a child keeps its whole tree, so the manager above it survives the load.
    SceneObject::Create("part", &manager->GetTransform()).KeepAcrossScenes();
    const Ref<SceneObject> prototype = &SceneObject::CreatePrototype("prototype");

    // A load asked for by a hook waits until the frame's updates are done, whereas the load above
    // took place at once.
    FindInScene<Probe>()->on["start"] = [] { Scenes::Load("game"); };
    EXPECT_EQ(Frame(), "entry.start entry.update entry.disable entry.destroy built game.create game.enable");
    EXPECT_EQ(Scenes::CurrentIndex(), 1);
    EXPECT_TRUE(manager && prototype);
    EXPECT_THROW(Scenes::Load(7), Misuse);
}

TEST_F(SceneLoading, AddsAndUnloadsScenes) {
    Scenes::Load("game");
    const Future<> load = Scenes::LoadAsync(2, SceneLoadMode::Additive);
    EXPECT_FALSE(Scenes::IsLoaded("overlay"));
    engine.Step();
    EXPECT_EQ(load.Status(), RoutineStatus::Succeeded);
    EXPECT_EQ(Scenes::CurrentName(), "game");
    const Ref<SceneObject> later = &SceneObject::Create("later");

    trace.Take();
    // The current scene refuses to be unloaded and runs no hooks. The object named later was made
    // while "game" was current, so it outlasts the overlay.
    EXPECT_FALSE(Scenes::Unload("game"));
    EXPECT_TRUE(Scenes::Unload("overlay"));
    EXPECT_EQ(trace.Take(), "overlay.disable overlay.destroy");
    EXPECT_TRUE(later);
}

TEST_F(SceneLoading, ABrokenSceneIsReported) {
    Scenes::Register(-1, "broken", [] { throw std::runtime_error("bad file"); });
    const Future<> load = Scenes::LoadAsync("broken");
    engine.Step();
    // The asynchronous load hands the builder's exception to whoever asks for the result; the
    // plain load below does not throw but logs it.
    EXPECT_THROW(load.Result(), std::runtime_error);

    const ExpectError error("bad file");
    Scenes::Load("broken");
}

}  // namespace
}  // namespace tsr
