/*
 * Builds small trees of interface objects on a test screen and asks the canvas system what is hit,
 * covered, shown and drawn. The fixture steps the screen and fills a draw list, so the state of
 * each item, such as its tint, clip, order and transform, can be read back. Places are given in
 * world units around the screen's centre with y pointing up, and later siblings are drawn over
 * earlier ones. Several tests keep changing one tree, so their checks depend on the steps before
 * them.
 */
#include "engine/ui/canvas/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/layout/layout.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// Joins the screen's helpers, which add objects and send input, with two ways of reading the
// canvas: by what it draws and by what a point hits.
class CanvasTest : public testing::Test, public TestScreen {
protected:
    // Takes one step before filling, so changes made just before are in the picture, and time
    // moves on by that step too. The span looks into the member list, so it holds until the next
    // call.
    std::span<const DrawList::Item> Picture() {
        Step();
        CanvasSystem::Fill(list);
        return list.Items();
    }

    // Names come front to back, each followed by a space, and an empty string means that nothing
    // was hit. The point is turned into a screen point first, because that is what the canvas
    // takes.
    static std::string HitsAt(Vec2 world) {
        std::string names;
        for (const Hit& hit : CanvasSystem::HitsAt(Camera::Main().WorldToScreenPoint(world))) {
            names += hit.object->Name() + " ";
        }
        return names;
    }

    // A member rather than a local, since the spans returned by Picture point into it.
    DrawList list;
};

TEST_F(CanvasTest, HitsComeFrontToBackAndHeedClipsGroupsAndOrder) {
    // Drawn clear, yet it is hit: a clear colour alone does not let touches through. The frame has
    // a clip but no graphic, so its name does not turn up in the hits.
    Add<Image>("empty", {400, 400}).SetColor(Color::Clear());
    Transform& frame = Add<Clip>("frame", {100, 100}).GetTransform();
    auto& inner = Add<Shape>("inner", {400, 400}, {}, &frame);
    auto& cover = Add<Shape>("cover", {400, 20});
    EXPECT_EQ(HitsAt({0, 0}), "cover inner empty ");
    // The frame reaches 50 units to each side, so at 150 its clip cuts off the inner shape
    // although that is 400 wide.
    EXPECT_EQ(HitsAt({150, 0}), "cover empty ");
    EXPECT_TRUE(CanvasSystem::IsCovered(inner.Object()));

    // Lifted over the later sibling, the shape comes first and is no longer covered. It remains
    // clipped until it is told to escape.
    auto& lift = inner.Object().AddComponent<DrawOrder>();
    EXPECT_EQ(HitsAt({0, 0}), "inner cover empty ");
    EXPECT_FALSE(CanvasSystem::IsCovered(inner.Object()));
    lift.escapesClip = true;
    EXPECT_EQ(HitsAt({150, 0}), "inner cover empty ");

    // The group on the frame takes the inner shape out of the hits, even though that is lifted and
    // escapes the clip.
    frame.Object().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // Turned by 45 degrees, the strip of 400 by 20 runs up to the right through (100, 100) and
    // misses (100, -100). The test is made against the turned shape, not against a box around it.
    cover.GetTransform().SetLocalRotation(45);
    EXPECT_EQ(HitsAt({100, 100}), "cover empty ");
    EXPECT_EQ(HitsAt({100, -100}), "empty ");
    // Scaled to nothing, the strip has no area and its transform cannot be inverted, so it must
    // drop out of the hits.
    cover.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitsAt({0, 0}), "empty ");
}

// A panel faded out by its animation stays in place; it must leave its touches to what is seen under it.
TEST_F(CanvasTest, WhatIsFadedToNothingIsNeitherHitNorACover) {
    auto& under = Add<Shape>("under", {400, 400});
    Transform& panel = Add<Shape>("panel", {200, 200}).GetTransform();
    Add<Shape>("button", {100, 100}, {}, &panel);
    auto& fade = panel.Object().AddComponent<CanvasGroup>();
    // Any alpha above 0 still counts as seen, however faint. At exactly 0 the group takes the
    // panel and the button in it out of both answers, the hits and the cover.
    fade.alpha = 0.01f;
    EXPECT_EQ(HitsAt({0, 0}), "button panel under ");
    EXPECT_TRUE(CanvasSystem::IsCovered(under.Object()));
    fade.alpha = 0;
    EXPECT_EQ(HitsAt({0, 0}), "under ");
    EXPECT_FALSE(CanvasSystem::IsCovered(under.Object()));
}

TEST_F(CanvasTest, AnImageWithAThresholdIsHitOnlyWhereItIsOpaque) {
    // A picture wider than the hit mask is shrunk to it, one smaller is read as it is.
    for (const int side : {2, 600}) {
        SCOPED_TRACE(side);
        Bitmap corner(side, side);
        // Fills the first half of the first rows, which is the upper left quarter of the picture
        // as drawn. The rest keeps the bitmap's initial pixels, which are transparent.
        for (int y = 0; y < side / 2; ++y) {
            std::fill_n(&corner.At(0, y), side / 2, Pixel{255, 255, 255, 255});
        }
        auto& image = Add<Image>("image", {100, 100});
        image.SetSprite(Sprite::FromBitmap("corner", corner));
        image.alphaHitThreshold = 0.5f;
        // The image is 100 wide about the centre, so these points lie in the middle of three of
        // its quarters: upper left, lower left and upper right.
        EXPECT_EQ(HitsAt({-25, 25}), "image ");
        EXPECT_EQ(HitsAt({-25, -25}), "");
        EXPECT_EQ(HitsAt({25, 25}), "");
        // Otherwise the first image would still lie under the second and add its name to the hits.
        image.Object().SetActive(false);
    }
}

TEST_F(CanvasTest, ThePictureCarriesAlphaClipAndOrderAndLeavesOutWhatCannotBeSeen) {
    // Both groups halve the alpha and both clip. The inner one stands 50 to the right, so that the
    // shared part of the clips differs from either of them.
    auto& outer = Add<CanvasGroup>("outer", {200, 200});
    outer.alpha = 0.5f;
    outer.Object().AddComponent<Clip>();
    auto& inner = Add<CanvasGroup>("inner", {200, 200}, {50, 0}, &outer.GetTransform());
    inner.alpha = 0.5f;
    inner.Object().AddComponent<Clip>();
    auto& shape = Add<Shape>("shape", {10, 10}, {}, &inner.GetTransform());
    shape.Object().AddComponent<DrawOrder>().order = 7;
    auto& away = Add<Shape>("scrolled away", {10, 10}, {0, 600}, &inner.GetTransform());
    Add<Shape>("after", {10, 10});

    const auto items = Picture();
    // Two items, because the shape that was scrolled away lies wholly outside the clips and is
    // left out.
    ASSERT_EQ(items.size(), 2u);
    // The alphas multiply: 0.5 * 0.5 = 0.25. The clip is what both rectangles share: x from -50 to
    // 100 and y from -100 to 100.
    EXPECT_EQ(items[0].state.tint.a, 0.25f);
    EXPECT_EQ(items[0].state.clip, (Rect{-50, -100, 150, 200}));
    // The order is handed on with the item and does not sort the list: the shape with order 7
    // still comes before the one without.
    EXPECT_EQ(items[0].state.order, 7);
    EXPECT_EQ(items[1].state.tint.a, 1);
    EXPECT_FALSE(items[1].state.clip);
    EXPECT_TRUE(CanvasSystem::IsShown(shape.Object()));
    EXPECT_FALSE(CanvasSystem::IsShown(away.Object()));

    outer.alpha = 0;
    EXPECT_EQ(Picture().size(), 1u);
    EXPECT_FALSE(CanvasSystem::IsShown(shape.Object()));
    // Cut off from the outer group, the inner one brings its shape back with its own 0.5, though
    // the outer alpha is still 0.
    inner.ignoreParentGroups = true;
    EXPECT_EQ(Picture()[0].state.tint.a, 0.5f);
}

TEST_F(CanvasTest, AMeshIsRebuiltOnlyWhenItsLookOrSizeChanges) {
    // Draws nothing and counts how often the canvas asks for its mesh.
    struct Counting : Graphic {
        void BuildMesh(Mesh&, const Rect&) override { ++builds; }
        int builds = 0;
    };
    auto& graphic = Add<Counting>("graphic", {10, 10});
    Picture();
    // White is the colour that a graphic starts with, so nothing changes here. The tint and the
    // position belong to the item's state and not to its mesh, so the first build remains the only
    // one.
    graphic.SetColor(Color::White());
    graphic.SetTint(Color::Black());
    graphic.GetTransform().SetAnchoredPosition({5, 5});
    Picture();
    EXPECT_EQ(graphic.builds, 1);
    // The alpha is part of the look and the size part of the shape, and each costs one more build,
    // which makes three.
    graphic.SetAlpha(0.5f);
    Picture();
    graphic.GetTransform().SetSize({20, 20});
    Picture();
    EXPECT_EQ(graphic.builds, 3);
}

TEST_F(CanvasTest, TheTintFadesApartFromTheColourWhileGameTimeStands) {
    auto& shape = Add<Shape>("shape", {10, 10});
    // With game time standing still, a fade that moves at all must be counting real time.
    Clock::SetTimeScale(0);
    shape.CrossFadeTint(Color::Clear(), 1);
    // These 29 steps and the one inside Picture make 30, half of a fade of one second at 60 steps
    // a second. The next 40 go well past the end, so the tint must stop at its target.
    Step(29);
    EXPECT_NEAR(Picture()[0].state.tint.a, 0.5f, 0.001f);
    Step(40);
    EXPECT_EQ(shape.Tint(), Color::Clear());
    // The colour keeps its value, so the fade can be undone by setting the tint alone.
    EXPECT_EQ(shape.GetColor(), Color::White());
}

TEST_F(CanvasTest, APressedButtonSinksAboutItsCentreWithoutMovingItsRectangle) {
    auto& button = Add<Button>("button", {200, 100}, {100, 0});
    button.pressedScale = 0.5f;
    auto& icon = Add<Shape>("icon", {10, 10}, {40, 0}, &button.GetTransform());
    // The time after the press lets the button reach its pressed scale before the picture is read.
    Press({100, 0});
    RunFor(0.2f);
    // The button has no graphic of its own, so the first item is the icon. It is drawn 40 * 0.5 =
    // 20 from the button's centre, at 120, and takes the pressed tint as well.
    EXPECT_EQ(Picture()[0].state.transform.origin, Vec2(120, 0));
    EXPECT_EQ(Picture()[0].state.tint, button.pressedTint);
    // The transform still says 140: the sinking is in the drawing alone, so layout and hits go on
    // as if the button were at rest.
    EXPECT_EQ(icon.GetTransform().Position().x, 140);
}

// A glow does not show on a row of text: the control that the keys would move from and press is ringed, over its
// own content and under what comes after it, and no control is when a tap chose it or it cannot be pressed.
TEST_F(CanvasTest, TheControlThatTheKeysMoveIsRingedAndNoOtherIs) {
    auto& first = Add<Toggle>("first", {300, 100}, {0, 100});
    Add<Label>("text", {200, 50}, {20, 0}, &first.GetTransform()).SetText("One");
    auto& second = Add<Toggle>("second", {300, 100}, {0, -100});
    Add<Label>("text", {200, 50}, {20, 0}, &second.GetTransform()).SetText("Two");
    auto& after = Add<Shape>("after", {50, 50}, {400, 0});
    // The toggles have no graphic, and their labels stand 20 to the side, so an item placed
    // exactly at a row can only be its ring. "last" marks a ring that ends the picture, with
    // nothing drawn over it.
    const auto ringed = [&] {
        std::string names;
        const std::span<const DrawList::Item> items = Picture();
        for (size_t i = 0; i < items.size(); ++i) {
            for (const Toggle* row : {&first, &second}) {
                if (items[i].state.transform == row->GetTransform().LocalToWorld()) {
                    names += row->Object().Name() + (i + 1 == items.size() ? " last " : " ");
                }
            }
        }
        return names;
    };
    EXPECT_EQ(ringed(), "");
    first.Select();
    EXPECT_EQ(ringed(), "first ");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(ringed(), "second ");
    // With the shape after it gone, the ring is the last item, and so it lies over the row's own
    // label.
    after.Object().SetActive(false);
    EXPECT_EQ(ringed(), "second last ");
    // The tap lands on the first row and takes the ring away from the second without ringing the
    // row that it chose.
    Tap({0, 100});
    EXPECT_EQ(ringed(), "");
    second.Select();
    // Still selected, but it cannot be pressed. Below, the first row is selected and can be
    // pressed, but is faded out.
    second.SetInteractable(false);
    EXPECT_EQ(ringed(), "");
    first.Select();
    first.Object().AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_EQ(ringed(), "");
}

TEST_F(CanvasTest, ALabelFindsTheLinkUnderAScreenPoint) {
    auto& label = Add<Label>("label", {}, {200, 300});
    label.SetText("mmmm<link=\"shop\">mmmm</link>");
    // The text is laid out by the step, so a link can be looked for only after it.
    Step();
    // All eight letters are equally wide and lie about x = 200, so 240 falls into the linked half
    // and 160 into the plain one.
    const std::string* link = label.LinkAt(Camera::Main().WorldToScreenPoint({240, 300}));
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, "shop");
    EXPECT_FALSE(label.LinkAt(Camera::Main().WorldToScreenPoint({160, 300})));
}

TEST_F(CanvasTest, ACopyLooksLikeItsOriginalAndStillFitsItsContent) {
    auto& original = Add<Toggle>("chip", {});
    original.Object().AddComponent<LayoutGroup>(FlowStyle{.kind = LayoutKind::Row, .padding = {5, 5, 5, 5}});
    original.Object().AddComponent<Shape>().SetRadii(12);
    const SpritePtr sprite = Sprite::FromBitmap("tick", Bitmap(8, 8));
    auto& mark = Add<Image>("mark", {}, {}, &original.GetTransform());
    mark.SetSprite(sprite);
    // Points at the toggle's own child. The copy has to point at its own mark instead, or
    // switching it would switch the original's.
    original.onMark = &mark.Object();
    original.SetOn(true);
    Add<Label>("label", {}, {}, &original.GetTransform()).SetText("Short");
    Step();

    Toggle& copy = Instantiate(original, &Root());
    Step();
    // The size comes from the padding and the content, so equal sizes show that the layout and all
    // children came along.
    EXPECT_EQ(copy.GetTransform().Size(), original.GetTransform().Size());
    EXPECT_EQ(copy.GetComponent<Shape>()->Radii(), CornerRadii(12));
    EXPECT_EQ(copy.GetComponentInChildren<Image>()->GetSprite(), sprite);

    // The copy must follow its own label from now on: it grows by more than 100 units, even with
    // its mark hidden.
    copy.GetComponentInChildren<Label>()->SetText("A good deal longer");
    copy.SetOn(false);
    Step();
    EXPECT_GT(copy.GetTransform().Size().x, original.GetTransform().Size().x + 100);
    // The copy's mark is off and the original's is still on, so the reference was moved over to
    // the copy.
    EXPECT_FALSE(copy.onMark->ActiveSelf());
    EXPECT_TRUE(mark.Object().ActiveSelf());
}

// A popup's scrim covers the whole screen, takes touches, can be seen and is drawn over the rest; a backdrop drawn
// first, a clear box over everything, or a scrim with nothing under it is no overlay.
TEST_F(CanvasTest, AnOverlayIsASeenTouchStopperOverTheWholeScreenDrawnOverTheRest) {
    // Children are added one after another and stay, so each check sees the new one over all that
    // came before.
    const Vec2 screen{1080, 1920};
    Transform& window = Box("window", screen);
    Add<Shape>("backdrop", screen, {}, &window).SetColor(Color::Black());
    EXPECT_FALSE(CanvasSystem::HasOverlay(window)) << "a backdrop alone";
    Add<Label>("title", {400, 80}, {0, 600}, &window).SetText("Title");
    EXPECT_FALSE(CanvasSystem::HasOverlay(window)) << "a backdrop under content";
    auto& clear = Add<Shape>("catcher", screen, {}, &window);
    clear.SetColor(Color::Clear());
    EXPECT_FALSE(CanvasSystem::HasOverlay(window)) << "a clear catcher of taps";
    auto& scrim = Add<Shape>("scrim", screen, {}, &window);
    // Neither fully opaque nor clear: enough to be seen is enough for an overlay.
    scrim.SetColor(Color::Black().WithAlpha(0.8f));
    EXPECT_TRUE(CanvasSystem::HasOverlay(window));
    scrim.raycastTarget = false;
    EXPECT_FALSE(CanvasSystem::HasOverlay(window)) << "a dimmer that touches pass through";
    scrim.raycastTarget = true;
    // Leaves a strip of 40 units open on either side.
    scrim.GetTransform().SetSizeDelta({1000, 1920});
    EXPECT_FALSE(CanvasSystem::HasOverlay(window)) << "short of the screen";
}

// Under the area nothing may show that a player reads or touches: a text, a box that stops touches. A picture, a
// backdrop, what a later backdrop hides, what a passable bar covers and whatever is drawn over `above` do not count.
TEST_F(CanvasTest, AnAreaIsClearWhenNothingThatIsReadOrTouchedShowsUnderIt) {
    const Vec2 screen{1080, 1920};
    // The area is 600 wide and 200 high, and the boxes below are placed by whether they reach into
    // it.
    const Rect area = Rect::FromCorners({-300, 700}, {300, 900});
    Transform& below = Box("below", screen);
    Transform& above = Box("above", screen);
    Add<Shape>("backdrop", screen, {}, &below).SetColor(Color::Black());
    auto& picture = Add<Image>("picture", {600, 400}, {0, 800}, &below);
    picture.SetSprite(Sprite::FromBitmap("dot", Bitmap(1, 1)));
    // A picture that takes touches would count as a box that stops them.
    picture.raycastTarget = false;
    Add<Shape>("flag", {600, 200}, {0, 800}, &above);
    EXPECT_TRUE(CanvasSystem::IsAreaClearUnder(above, area)) << "a picture, and the area's own flag";

    auto& text = Add<Label>("text", {200, 60}, {0, 820}, &below);
    text.SetText("Rowan");
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area));
    text.SetText("");
    EXPECT_TRUE(CanvasSystem::IsAreaClearUnder(above, area)) << "an empty text";

    // Reaches from x = 150 to 350 and from y = 650 to 750, so only a corner of it is inside the
    // area.
    auto& button = Add<Shape>("button", {200, 100}, {250, 700}, &below);
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area)) << "a box that reaches into the area";
    // Reaches from y = 600 to 1000 over the whole width, so it hides the button completely.
    // Without the tag the bar itself stops the area from being clear.
    Transform& bar = Box("bar", {1080, 400}, {0, 800}, &below);
    bar.Object().SetTag("Bar");
    bar.Object().AddComponent<Shape>();
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area)) << "a bar that nobody may cover";
    EXPECT_TRUE(CanvasSystem::IsAreaClearUnder(above, area, "Bar")) << "a passable bar over the button";
    // Drawn after the bar, the button is in sight again, and the passable tag no longer helps.
    button.GetTransform().SetAsLastSibling();
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area, "Bar")) << "the button over the bar";

    auto& veil = Add<Shape>("veil", screen, {}, &below);
    veil.SetColor(Color::Black().WithAlpha(0.4f));
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area, "Bar")) << "the button seen through a later veil";
    // The colour is opaque but the paint is clear, so nothing is drawn. What hides the button has
    // to be judged by both together.
    veil.SetColor(Color::White());
    veil.SetPaint(Color::Clear());
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area, "Bar")) << "under a clear box, as a template makes it";
    // Opaque at one end is not enough: a cover must be opaque all over to hide what lies under it.
    veil.SetPaint(Paint::Vertical(Color::Black(), Color::Black().WithAlpha(0.5f)));
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area, "Bar")) << "under a shade that fades out";
    // Hides the bar as well, so the area is clear even without naming a passable tag.
    Add<Shape>("cover", screen, {}, &below).SetColor(Color::Black());
    EXPECT_TRUE(CanvasSystem::IsAreaClearUnder(above, area)) << "all of it under a later backdrop";
}

// A control counts wherever it is in sight, though its own node draws nothing and only its children show: a banner
// that opens a popup, a portrait made of pictures. The war's wait veil, drawn over the screen but clear, hid the
// screen's texts from the flag's places; the map's banner and the board's portraits, whose nodes draw nothing, did not
// count as controls.
TEST_F(CanvasTest, AControlWhoseNodeDrawsNothingIsNoClearArea) {
    const Vec2 screen{1080, 1920};
    const Rect area = Rect::FromCorners({-300, 700}, {300, 900});
    Transform& below = Box("below", screen);
    Transform& above = Box("above", screen);
    Add<Shape>("backdrop", screen, {}, &below).SetColor(Color::Black());
    // The node has a button but no graphic. Its box spans y = 665 to 855 and the full width of the
    // area, while the art ends at x = -320, to the left of it. So it is the control's own box that
    // counts, not its picture.
    Transform& banner = Box("banner", {900, 190}, {0, 760}, &below);
    banner.Object().AddComponent<Button>();
    auto& art = Add<Image>("art", {120, 120}, {-380, 760}, &banner);
    art.SetSprite(Sprite::FromBitmap("dot", Bitmap(1, 1)));
    art.raycastTarget = false;
    EXPECT_FALSE(CanvasSystem::IsAreaClearUnder(above, area));
    // Faded to nothing, the control is neither seen nor touched and leaves the area clear.
    banner.Object().AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_TRUE(CanvasSystem::IsAreaClearUnder(above, area)) << "faded out";
}

}  // namespace
}  // namespace tsr
