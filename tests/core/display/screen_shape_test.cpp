/*
 * Checks code that depends on the screen and the device: aspect ratios, layouts swapped by
 * orientation, images placed from a spec, mapping of world points, the status bar and memory
 * clean-ups. The layout tests build boxes on a TestScreen and compare positions and sizes. The
 * last two run an engine for given spans of time, since what they check is when something happens.
 */
#include <gtest/gtest.h>

#include "core/display/aspect_ratio_util.h"
#include "core/display/canvas_space_matrix_updater.h"
#include "core/display/dynamic_images.h"
#include "core/display/render_texture_utility.h"
#include "core/display/window_mode_swappers.h"
#include "core/system/status_bar_manager.h"
#include "core/system/system_util.h"
#include "core/values/current_window_mode.h"
#include "engine/device/device.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

TEST(AspectRatioUtil, OnlySixteenToNineIsWidescreen) {
    const struct {
        Vec2 screen;
        bool widescreen, showsTop;
    } cases[] = {{{1080, 2400}, false, false},
                 {{1920, 1080}, true, true},
                 {{1024, 768}, false, true},
                 {{2340, 1080}, false, false}};
    for (const auto& c : cases) {
        Camera::Main().SetScreenSize(c.screen);
        EXPECT_EQ(AspectRatioUtil::CurrentAspectRatioIsWidescreen(), c.widescreen) << c.screen.x;
        EXPECT_EQ(AspectRatioUtil::IsAspectRatioShowingTopOfScreen(0.5625f, 1.7777778f), c.showsTop) << c.screen.x;
    }
}

TEST(AnimationEvents, SwapsOnlyWhatHasAValueAndScrollsDisabledViews) {
    TestScreen screen;
    Transform& box = screen.Box("box", {10, 20}, {1, 2});
    auto& view = screen.Add<ScrollView>("view", {100, 100});
    view.content = &screen.Box("content", {100, 500}, {}, &view.GetTransform());
    view.SetEnabled(false);
    auto& events = screen.Spawn<AnimationEvents>();
    AnimationAffectedObject& affected = events.animObj.emplace_back();
    affected.content = &box;
    affected.rec = &view;
    affected.verticalNormalizedPosition = 1;
    // Only x of the position and y of the size get a value, so the box keeps its y of 2 and its
    // width of 10.
    affected.positionLandscapeX = 50;
    affected.sizeLandscapeY = 70;
    events.SwapToLandscape();
    // No portrait values are set, so this swap must leave the landscape ones in place.
    events.SwapToPortrait();
    EXPECT_EQ(box.LocalPosition(), Vec3(50, 2, 0));
    EXPECT_EQ(box.SizeDelta(), Vec2(10, 70));
    CurrentWindowMode().SetValue(WindowMode::Landscape);
    EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 1);
}

TEST(DynamicImages, ArePlacedByCornerOrCentre) {
    TestScreen screen;
    DynamicTextureSubstitutionSpec spec{
        FilePath::Create("art/icons/star", TextureType::None), 5, 8, 10, 20, true, 30, 0, true};
    // The scale applies to offset and size alike, and y counts downwards: 10 and 20 become 20 and
    // -40, and 5 by 8 becomes 10 by 16.
    const Image& corner = spec.SpawnImage(screen.Root(), 2);
    EXPECT_EQ(corner.GetTransform().AnchoredPosition(), Vec2(20, -40));
    EXPECT_EQ(corner.GetTransform().Size(), Vec2(10, 16));
    EXPECT_EQ(corner.GetColor().a, 1);
    // The sprite arrives some time after the image has been placed.
    EXPECT_TRUE(screen.RunUntil([&] { return corner.GetSprite() != nullptr; }));
    // Placing by the centre takes half the size off the offset in whole units: 10 less half of 5
    // gives 8, and 20 less 4 gives 16.
    EXPECT_EQ(spec.SpawnImageCenter(screen.Root()).GetTransform().AnchoredPosition(), Vec2(8, -16));

    spec.imageWidth = -5;
    const Transform& mirrored = Deref(UIUtilities::SetDynamicImage(spec, "art", screen.Root())).GetTransform();
    // Multiplied together so that the minus sign may sit in the size or in the scale.
    EXPECT_EQ(mirrored.Size() * Vec2(mirrored.LocalScale()), Vec2(-5, 8));
    spec.imagePath = {};
    // Without a path the image is still made, but fully transparent. SetDynamicImage makes none
    // and returns null.
    EXPECT_EQ(spec.SpawnImage(screen.Root()).GetColor().a, 0);
    EXPECT_EQ(UIUtilities::SetDynamicImage(spec, "art", screen.Root()), nullptr);
}

TEST(SpaceMapping, FindsAWorldPointInAViewAndInACanvas) {
    TestScreen screen;
    Transform& view = screen.Box("view", {200, 400}, {50, 0});
    EXPECT_EQ(RenderTextureUtility::GetScreenSpacePoint(&Camera::Main(), view, {270, -480, 0}), Vec3(100, -100, 0));
    EXPECT_THROW(RenderTextureUtility::GetScreenSpacePoint(nullptr, view, {}), Misuse);

    view.SetLocalScale(Vec3(2));
    view.Object().AddComponent<CanvasSpaceMatrixUpdater>().canvasRectTransform = &view;
    // The updater publishes its matrix during a frame, so one must pass before it is read.
    screen.Step();
    // The matrix undoes the view's offset of 50 and its scale of 2: (70 - 50) / 2 = 10 and 40 / 2
    // = 20.
    EXPECT_EQ(Deref(CanvasSpaceMatrixUpdater::GlobalMatrix("_WorldToCanvasMatrix")) * Vec4(70, 40, 0, 1),
              Vec4(10, 20, 0, 1));
}

TEST(StatusBarManager, RetriesUntilItIsInitialised) {
    TestEngine engine;
    auto& manager = engine.Spawn<StatusBarManager>();
    manager.HideNavigationBar();
    engine.RunFor(11);
    // Init comes at 11 seconds, but the waiting request isn't carried out at once. The bar still
    // shows at 29 seconds and is gone by 31, after a later retry.
    manager.Init();
    engine.RunFor(18);
    EXPECT_TRUE(manager.IsShowingStatusBar);
    engine.RunFor(2);
    EXPECT_FALSE(manager.IsShowingStatusBar);
    manager.ShowNavigationBar();
    engine.RunFor(0.3f);
    EXPECT_TRUE(Device::Get().statusBarHidden);
}

TEST(SystemUtil, PausesBetweenCleanUpsByTheDevicesMemory) {
    TestEngine engine;
    // The values 3072 and 3073, and 8192 and 8193, stand on both sides of a limit, which shows
    // that each limit belongs to the lower group.
    for (const auto& [memory, pause] : {std::pair(3072, 5), {3073, 150}, {8192, 300}, {8193, 600}}) {
        Device::Get().memoryMb = memory;
        SystemUtil::CleanUpMemory(true);
        SystemUtil::CleanUpMemory(false, false, 0, 1);
        // This is a point in time, not a span. It equals the pause because the engine's clock
        // hasn't moved yet.
        EXPECT_EQ(SystemUtil::NextCleanUpTime(), pause);
    }
    const RoutineHandle slow = SystemUtil::CleanUpMemory(true, true, 10'000'000, 0);
    engine.RunFor(0.9f);
    // A request made during a running clean-up joins it and returns the same handle instead of
    // starting another.
    EXPECT_EQ(SystemUtil::CleanUpMemory(true), slow);
    engine.RunFor(0.2f);
    EXPECT_TRUE(slow.IsDone());
}

}  // namespace
}  // namespace tsr
