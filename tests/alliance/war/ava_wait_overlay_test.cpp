#include <gtest/gtest.h>

#include "app/widgets/interface_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/canvas.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class AVAWaitOverlayTest : public testing::Test {
protected:
    AVAWaitOverlayTest()
        : overlay(Deref(
              Instantiate(Templates::FromText("{use: war/wait_overlay}"), &ui.Root()).GetComponent<AVAWaitOverlay>())) {
        ui.Step();
    }

    ShowHideElement& Spinner() const { return Deref(Find("spinner").GetComponent<ShowHideElement>()); }
    ShowHideElement& Indicator(std::string_view name) const {
        return Deref(Find(name).GetComponent<ShowHideElement>());
    }
    SceneObject& Find(std::string_view name) const {
        return Deref(overlay.GetTransform().FindDescendant(name)).Object();
    }
    bool Blocks() const { return Deref(overlay.Object().GetComponent<engine::CanvasGroup>()).blocksRaycasts; }

    TestUI ui;
    AVAWaitOverlay& overlay;
};

// Two refreshes and a load overlap: input stays blocked until all three are done, each kind's indicator and flag
// follow its own count, and a scope that is closed twice, or copied and closed through the copy, counts once.
TEST_F(AVAWaitOverlayTest, BlocksUntilEveryScopeIsDoneAndCountsEachOnce) {
    EXPECT_FALSE(overlay.blockInput());
    EXPECT_FALSE(Blocks());

    WaitScope refreshA = overlay.Wait(WaitFlag::RefreshingData);
    WaitScope refreshB = overlay.Wait(WaitFlag::RefreshingData);
    WaitScope load = overlay.Wait(WaitFlag::LoadingAsset);
    ui.RunFor(0.5f);
    EXPECT_TRUE(overlay.blockInput());
    EXPECT_TRUE(Blocks());
    EXPECT_TRUE(overlay.refreshing());
    EXPECT_TRUE(overlay.loading());
    EXPECT_FALSE(overlay.waitingForPhase());
    EXPECT_TRUE(Spinner().on());
    EXPECT_TRUE(Indicator("RefreshingData").on());
    EXPECT_TRUE(Indicator("LoadingAsset").on());
    EXPECT_FALSE(Indicator("WaitingForPhase").on());

    refreshA.Done();
    refreshA.Done();
    EXPECT_EQ(overlay.Count(WaitFlag::RefreshingData), 1) << "a second Done lowers nothing";
    EXPECT_TRUE(overlay.refreshing());

    const WaitScope copy = load;
    copy.Done();
    load.Done();
    EXPECT_TRUE(load.done());
    EXPECT_EQ(overlay.Count(WaitFlag::LoadingAsset), 0);
    EXPECT_TRUE(overlay.blockInput()) << "one refresh is still open";
    EXPECT_FALSE(Indicator("LoadingAsset").on());

    refreshB.Done();
    EXPECT_FALSE(overlay.refreshing());
    EXPECT_FALSE(overlay.blockInput());
    EXPECT_FALSE(Blocks());
    EXPECT_FALSE(Spinner().on());
}

// A scope that goes out of scope without Done stays open (the maps' exit wait is never closed), and one that is
// closed after its overlay is gone does nothing.
TEST_F(AVAWaitOverlayTest, OnlyDoneClosesAScope) {
    {
        const WaitScope exiting = overlay.Wait(WaitFlag::Exiting);
    }
    ui.Step();
    EXPECT_TRUE(overlay.exiting());
    EXPECT_TRUE(overlay.blockInput());

    const WaitScope late = overlay.Wait(WaitFlag::WaitingForPhase);
    Destroy(&overlay.Object());
    ui.Step();
    late.Done();
    EXPECT_TRUE(late.done());
    EXPECT_TRUE(WaitScope().done()) << "a scope that was never opened counts as done";
}

// Further scopes while the spinner shows leave its animation running: it is not restarted from the hidden pose.
TEST_F(AVAWaitOverlayTest, NestedScopesDoNotRestartTheSpinner) {
    const WaitScope first = overlay.Wait(WaitFlag::LoadingAsset);
    ui.RunFor(1);
    auto* group = Find("spinner").GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    const WaitScope second = overlay.Wait(WaitFlag::RefreshingData);
    ui.Step();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    const float turned = Find("rotationTransform").GetTransform().LocalRotation();
    ui.RunFor(0.25f);
    EXPECT_NE(Find("rotationTransform").GetTransform().LocalRotation(), turned) << "the ring turns while it shows";
}

}  // namespace
}  // namespace tsr
