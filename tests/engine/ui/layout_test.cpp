/*
 * Checks the layout solver alone on plain boxes, then the layout groups, text, images and canvas
 * scaling that work on a live screen. The solver's table gives each case a flow, its children and
 * the places expected in a container of 100 by 100. The screen tests change a transform, take a
 * step and read back the sizes; one rebuilds at once without a step. Solver positions run down
 * from the top left, while world positions run upwards.
 */
#include "engine/ui/layout/layout.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_solver.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

// Keeps its area when it is made narrower, as a wrapping text does.
struct Prose : LayoutContent {
    explicit Prose(float width) : width(width) {}
    float PreferredWidth() override { return width; }
    // A width of 160 laid out at 40 makes 4 lines of 10, so 40 high; at 100 it makes 2 lines, so
    // 20.
    float PreferredHeightAt(float at) override { return 10 * std::ceil(width / at); }
    float width;
};

// A zero leaves that axis open: in a column, Sized(0, 85) is stretched to the full 100 across.
LayoutBox Sized(float width, float height) {
    return {.item = {.size = {width, height}}};
}

TEST(LayoutSolver, PlacesChildrenInAContainerOf100By100) {
    using enum LayoutKind;
    Prose word(20), sentence(160);
    const LayoutBox small = Sized(20, 10);
    const LayoutBox list{.content = &sentence, .scrolls = true};
    // Some of the sums: weights 1 and 2 share the 90 left beside a box of 10 as 30 and 60. Boxes
    // of 80 and 40 with a gap of 10 have 90 to fit in, so both shrink to three quarters, 60 and
    // 30. Space around halves its share at the ends: 80 free makes 40 for each child, so 20 comes
    // first and the second starts at 20 + 10 + 40 = 70. Padding reads top, right, bottom, left.
    const struct {
        const char* why;
        FlowStyle flow;
        std::vector<LayoutBox> children;
        const char* expected;  // x,y width*height from the top left
    } cases[] = {
        {"gap and padding",
         {.kind = Row, .gap = 5, .padding = {1, 2, 3, 4}, .align = Align::Start},
         {small, small},
         "4,1 20*10 | 29,1 20*10"},
        {"stretch centres what has a size", {}, {small, {.content = &word}}, "40,0 20*10 | 0,10 100*10"},
        {"end, and one child's own alignment",
         {.align = Align::End, .justify = Justify::End},
         {small, {.item = {.size = {20, 10}, .alignSelf = Align::Start}}},
         "80,80 20*10 | 0,90 20*10"},
        {"space between", {.justify = Justify::SpaceBetween}, {small, small}, "40,0 20*10 | 40,90 20*10"},
        {"space around", {.justify = Justify::SpaceAround}, {small, small}, "40,20 20*10 | 40,70 20*10"},
        {"space evenly", {.kind = Row, .justify = Justify::SpaceEvenly}, {small, small}, "20,45 20*10 | 60,45 20*10"},
        {"growing children share by weight, whatever they hold",
         {.kind = Row},
         {Sized(10, 0), {.item = {.grow = 1}, .content = &sentence}, {.item = {.grow = 2}}},
         "0,0 10*100 | 10,0 30*100 | 40,0 60*100"},
        {"a maximum passes its share on",
         {.kind = Row},
         {{.item = {.max = {10, 50}, .grow = 1}}, {.item = {.grow = 1}}},
         "0,25 10*50 | 10,0 90*100"},
        {"the long text wraps, and the short one keeps its width",
         {.kind = Row, .align = Align::Start},
         {{.content = &word}, {.content = &sentence}, Sized(40, 10)},
         "0,0 20*10 | 20,0 40*40 | 60,0 40*10"},
        {"only a list gives way in a column",
         {},
         {Sized(0, 85), list, {.content = &word}},
         "0,0 100*85 | 0,85 100*5 | 0,90 100*10"},
        {"wrapping",
         {.kind = Row, .gap = 10, .lineGap = 4, .justify = Justify::Center, .wrap = true},
         {Sized(45, 10), Sized(45, 20), small},
         "0,5 45*10 | 55,0 45*20 | 40,24 20*10"},
        {"boxes too wide for their row shrink alike instead of spilling",
         {.kind = Row, .gap = 10, .align = Align::Start},
         {Sized(80, 10), Sized(40, 10)},
         "0,0 60*10 | 70,0 30*10"},
        {"a text gives way before any box shrinks",
         {.kind = Row, .align = Align::Start},
         {{.content = &sentence}, Sized(80, 10)},
         "0,0 20*80 | 20,0 80*10"},
        {"a wrapped row shrinks a child wider than itself",
         {.kind = Row, .wrap = true},
         {Sized(150, 10), small},
         "0,0 100*10 | 0,10 20*10"},
        {"columns share the width",
         {.kind = Grid, .gap = 10, .columns = 2},
         {Sized(0, 10), Sized(0, 10), Sized(0, 30)},
         "0,0 45*10 | 55,0 45*10 | 0,20 45*30"},
        {"as many cells as fit",
         {.kind = Grid, .justify = Justify::Center, .cell = {40, 30}},
         {{}, {}, {}},
         "10,0 40*30 | 50,0 40*30 | 10,30 40*30"},
        {"a stack", {.kind = Stack, .padding = {10, 10, 10, 10}}, {{}, small}, "10,10 80*80 | 40,45 20*10"},
    };
    for (const auto& c : cases) {
        // The tree is a flat list: the container is box 0 and finds its children by index, from 1
        // on, so the children must follow it directly and in order.
        std::vector<LayoutBox> boxes{
            {.flow = &c.flow, .firstChild = 1, .childCount = Count(c.children), .size = {100, 100}}};
        boxes.insert(boxes.end(), c.children.begin(), c.children.end());
        SolveLayout(boxes, false, false);
        std::vector<std::string> placed;
        // The solver writes its results into the same boxes; the container itself is left out of
        // the comparison.
        for (const LayoutBox& box : std::span(boxes).subspan(1)) {
            placed.push_back(
                fmt::format("{:g},{:g} {:g}*{:g}", box.position.x, box.position.y, box.size.x, box.size.y));
        }
        EXPECT_EQ(fmt::format("{}", fmt::join(placed, " | ")), c.expected) << c.why;
    }
}

class Layout : public testing::Test, public TestScreen {};

TEST_F(Layout, AColumnFollowsEveryChangeToItsChildren) {
    Transform& column = Box("column", {200, 0});
    column.Object().AddComponent<LayoutGroup>(FlowStyle{.gap = 10});
    Transform& first = Box("first", {0, 30}, {}, &column);
    Transform& second = Box("second", {50, 40}, {}, &column);
    Step();
    // The height comes from the children, 30 + 10 + 40, and the width stays as given.
    EXPECT_EQ(column.Size(), Vec2(200, 80));
    // The column is centred on the origin, so its top is at 40 and the first child spans y 10 to
    // 40, stretched to the full 200.
    EXPECT_EQ(first.WorldRect(), (Rect{-100, 10, 200, 30}));
    // Measured from the column's top left to the child's middle: 30 + 10 + 20 = 60 down, and 100
    // across, as a child with a width is centred and not stretched.
    EXPECT_EQ(second.AnchoredPosition(), Vec2(100, -60));

    // The width that was read back does not become the child's own.
    first.SetSizeDelta({first.SizeDelta().x, 50});
    column.SetSizeDelta({300, column.SizeDelta().y});
    Step();
    EXPECT_EQ(first.Size(), Vec2(300, 50));
    EXPECT_EQ(column.Size().y, 100);

    second.SetAsFirstSibling();
    second.SetNudge({7, 0});
    Step();
    // Now first in a column 100 high, its middle lies 20 below the top at 50. The nudge is added
    // to x after the layout has placed it.
    EXPECT_EQ(second.Position(), Vec3(7, 30, 0));

    first.Object().SetActive(false);
    Step();
    // A hidden child takes neither room nor a gap.
    EXPECT_EQ(column.Size().y, 40);

    auto& element = second.Object().AddComponent<LayoutElement>();
    element.SetPreferredSize({0, 70});
    Step();
    // The zero width of the preferred size leaves the child's own 50 in force; just the height is
    // replaced.
    EXPECT_EQ(second.Size(), Vec2(50, 70));
    element.SetIgnoreLayout(true);
    Step();
    EXPECT_EQ(column.Size().y, 0);
}

TEST_F(Layout, AChangeElsewhereLeavesAMovedChildAlone) {
    Transform& row = Add<LayoutGroup>("row", {}).GetTransform();
    Transform& child = Box("child", {10, 10}, {}, &row);
    Step();
    child.SetAnchoredPosition({99, 99});
    // Outside the group, so the group isn't laid out again, which would put the child back in its
    // place.
    Box("stranger", {5, 5});
    Step();
    EXPECT_EQ(child.AnchoredPosition(), Vec2(99, 99));
}

TEST_F(Layout, TextWrapsInsideNestedGroupsAndARebuildWorksAtOnceEvenWhenHidden) {
    Transform& panel = Add<LayoutGroup>("panel", {400, 0}).GetTransform();
    Transform& row = Box("row", {}, {}, &panel);
    row.Object().AddComponent<LayoutGroup>(FlowStyle{.kind = LayoutKind::Row});
    Box("icon", {100, 10}, {}, &row);
    auto& label = Add<Label>("label", {}, {}, &row);
    label.SetFontSize(50);
    label.SetWrap(true);
    label.SetText("mmmmm mmmmm mmmmm");
    panel.Object().SetActive(false);

    // Called on the innermost transform, yet the groups above it must be resized too, with no step
    // and while the panel is inactive.
    CanvasSystem::RebuildLayout(label.GetTransform());
    // What the icon leaves of the row: 400 - 100. At that width one word fits on a line, so three
    // words make three lines.
    EXPECT_EQ(label.GetTransform().Size().x, 300);
    EXPECT_EQ(label.LineCount(), 3);
    EXPECT_NEAR(panel.Size().y, 3 * 60, 1);

    panel.Object().SetActive(true);
    label.SetText("mmmmm");
    Step();
    EXPECT_NEAR(panel.Size().y, 60, 1);
}

TEST_F(Layout, PicturesKeepTheirProportionsButABarOfNoWidthStaysEmpty) {
    const SpritePtr sprite = Sprite::FromBitmap("wide", Bitmap(40, 20));
    Transform& column = Add<LayoutGroup>("column", {400, 0}).GetTransform();
    // The sprite is 40 by 20. With no size given it sets both; a width alone sets the height, 100
    // giving 50. A height with zero width stays at zero, as an empty bar needs, and a stretched
    // image keeps the sprite's height.
    const std::pair<Image&, Vec2> cases[] = {
        {Add<Image>("alone", {}), {40, 20}},
        {Add<Image>("bar", {0, 8}), {0, 8}},
        {Add<Image>("given a width", {100, 0}, {}, &column), {100, 50}},
        {Add<Image>("stretched", {}, {}, &column), {400, 20}},
    };
    for (const auto& [image, size] : cases) {
        image.SetSprite(sprite);
        Step();
        EXPECT_EQ(image.GetTransform().Size(), size) << image.Name();
    }
}

TEST_F(Layout, TheCanvasCoversTheScreenAtItsScalersScale) {
    Camera::Main().SetScreenSize({1200, 540});
    Step();
    EXPECT_EQ(Root().Size(), Vec2(2400, 1080));

    auto& scaler = Root().Object().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {600, 1080};
    Step();
    // The scaler goes by width at first: 1200 / 600 is a scale of 2, so the 540 of height become
    // 270.
    EXPECT_EQ(Root().Size(), Vec2(600, 270));
    EXPECT_EQ(Camera::Main().WorldToScreenPoint(Root().WorldRect().Max()), Vec2(1200, 540));

    scaler.matchWidthOrHeight = 1;
    Step();
    // At 1 it goes by height: 540 / 1080 is a scale of a half, so the width becomes 2400.
    EXPECT_EQ(Root().Size(), Vec2(2400, 1080));
}

}  // namespace
}  // namespace tsr
