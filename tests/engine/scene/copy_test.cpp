/*
 * Copies small trees of components and sends messages through them by method name. CardWidget
 * serves both halves: its table lists the fields that a copy carries over and the method that a
 * message can call, while its hooks record what a copy could see at that moment. FoilCardWidget
 * shows that a derived class without a table gets both from its base.
 */
#include <stdexcept>

#include "engine/reflect/describe.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/messages.h"
#include "probe.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

struct CardWidget : Component {
    void OnCopied(const Component& original, const CopyMap& copies) override {
        // The table below leaves this plain pointer out, so the copy has to look up the
        // counterpart of the original's target by itself.
        unlisted = copies.CopyOf(static_cast<const CardWidget&>(original).unlisted);
    }
    // Tells three cases apart: 0 means the hook has not run, -1 that there was no partner, and
    // another value is the partner's level at that moment.
    void OnCreate() override { partnerLevelAtCreation = partner ? partner->level : -1; }

    void Raise(int levels) {
        // The level rises before the callback, so a receiver that throws has still been raised.
        level += levels;
        if (onRaise) {
            onRaise();
        }
    }

    int level = 0;
    Ref<CardWidget> partner;
    Ref<SceneObject> outsider;
    std::vector<Ref<Transform>> slots;
    SceneObject* unlisted = nullptr;
    int partnerLevelAtCreation = 0;
    std::function<void()> onRaise;
};

TSR_TYPE(CardWidget, Component) {
    TSR_FIELD(level);
    TSR_FIELD(partner);
    TSR_FIELD(outsider);
    TSR_FIELD(slots);
    TSR_METHOD(Raise);
}

// Has no table of its own.
struct FoilCardWidget : CardWidget {};

template <class T = CardWidget>
T& AddChild(const SceneItem& parent, std::string name) {
    return SceneObject::Create(std::move(name), &parent.GetTransform()).AddComponent<T>();
}

using Copying = SceneTest;
using Messages = SceneTest;

TEST_F(Copying, InnerReferencesLeadToTheCopiesBeforeAnyHookRuns) {
    SceneObject& screen = SceneObject::Create("screen");
    CardWidget& card = SceneObject::CreatePrototype("card").AddComponent<CardWidget>();
    CardWidget& back = AddChild<FoilCardWidget>(card, "back");
    AddChild(card, "hidden").Object().SetActive(false);
    card.Object().SetTag("Card");
    card.level = 3;
    card.partner = &back;
    // The screen lies outside the copied tree, so the copy must keep pointing at the screen
    // itself, while references to card and back must change to their copies.
    card.outsider = &screen;
    card.slots = {&back.GetTransform(), nullptr};
    card.unlisted = &back.Object();
    back.partner = &card;
    back.SetEnabled(false);
    back.GetTransform().SetAnchoredPosition({4, 5});

    const CardWidget& copy = Instantiate(card, &screen.GetTransform());
    const auto* copiedBack = copy.GetComponentInChildren<FoilCardWidget>();
    ASSERT_TRUE(copiedBack && copiedBack != &back);
    EXPECT_EQ(copiedBack->Object().Path(), "screen/card/back");
    EXPECT_EQ(copy.Object().Tag(), "Card");
    EXPECT_EQ(copy.partner.Get(), copiedBack);
    EXPECT_EQ(copy.outsider.Get(), &screen);
    EXPECT_EQ(copy.slots, (std::vector<Ref<Transform>>{&copiedBack->GetTransform(), nullptr}));
    EXPECT_EQ(copy.unlisted, &copiedBack->Object());
    EXPECT_EQ(copiedBack->partner.Get(), &copy);
    // The level 3 can only be seen if the fields of the whole copy were filled before this hook
    // ran. It ran although the component is disabled.
    EXPECT_EQ(copiedBack->partnerLevelAtCreation, 3);
    EXPECT_EQ(copiedBack->GetTransform().AnchoredPosition(), Vec2(4, 5));
    EXPECT_FALSE(copiedBack->IsEnabled());
    EXPECT_FALSE(copy.GetTransform().Find("hidden")->Object().ActiveSelf());
    EXPECT_FALSE(card.IsCreated());
}

TEST_F(Copying, ACopyMayGoInsideItsOriginalAndKeepItsWorldPlace) {
    Transform& original = SceneObject::Create("original").GetTransform();
    original.SetLocalPosition({10, 0, 0});
    // The copy keeps its local x of 10 under a parent at 10, which makes 20 in the world.
    EXPECT_EQ(Instantiate(original, &original).Position().x, 20);
    const Transform& inPlace = Instantiate(original, &original, Keep::World);
    EXPECT_EQ(inPlace.Position().x, 10);
    // The one child is the copy of the first copy, which was already under the original; the new
    // copy does not contain itself.
    EXPECT_EQ(inPlace.ChildCount(), 1);
}

TEST_F(Copying, AFailedCopyLeavesNothingBehind) {
    // Probe has no constructor without arguments, so it cannot be copied; the one root left is the
    // original.
    const Probe& needsArguments = Make("probe");
    EXPECT_THROW(Instantiate(needsArguments), Misuse);
    EXPECT_EQ(SceneObject::Roots().size(), 1u);
}

TEST_F(Messages, TravelUpOrDownThroughActiveObjects) {
    CardWidget& top = engine.Spawn<CardWidget>();
    CardWidget& middle = AddChild<FoilCardWidget>(top, "middle");
    CardWidget& bottom = AddChild(middle, "bottom");
    CardWidget& hidden = AddChild(middle, "hidden");
    middle.SetEnabled(false);
    hidden.Object().SetActive(false);

    // A disabled component still receives, an inactive object does not. Middle gets 1 + 10 + 100 =
    // 111, top only the 10 sent upward, bottom only the 100 sent down.
    EXPECT_EQ(SendMessage(middle, "Raise", {1}), 1);
    EXPECT_EQ(SendMessageUpward(middle, "Raise", {10}), 2);
    EXPECT_EQ(BroadcastMessage(middle, "Raise", {100}), 2);
    EXPECT_EQ(BroadcastMessage(top, "Unknown"), 0);
    EXPECT_EQ((std::vector{top.level, middle.level, bottom.level, hidden.level}), (std::vector{10, 111, 100, 0}));
}

TEST_F(Messages, AReceiverMayThrowOrDestroyALaterOne) {
    CardWidget& top = engine.Spawn<CardWidget>();
    CardWidget& doomed = AddChild(top, "doomed");
    const CardWidget& last = AddChild(top, "last");
    top.onRaise = [&] {
        DestroyImmediate(&doomed);
        throw std::runtime_error("oops");
    };
    const ExpectError error("oops");
    // The two receivers are top, which counts although it throws, and last; doomed is gone before
    // its turn.
    EXPECT_EQ(BroadcastMessage(top, "Raise", {1}), 2);
    EXPECT_EQ(last.level, 1);
}

}  // namespace
}  // namespace tsr
