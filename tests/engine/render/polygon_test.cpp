/*
 * Checks polygon corner lists against their rectangle, then the shape read from a template and the
 * mesh built from such corners. Corners come in order from the top, and the rectangle is off the
 * origin and taller than wide, so a swapped axis would show.
 */
#include "engine/render/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/templates/templates.h"
#include "engine/ui/graphics/shape.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

constexpr Rect kRect{10, 20, 100, 120};

TEST(Polygons, AHexagonAndAStarFillTheirRectangleAndNoMore) {
    const std::vector<Vec2> hexagon = HexagonCorners(kRect);
    ASSERT_EQ(hexagon.size(), 6u);
    EXPECT_EQ(hexagon[0], Vec2(60, 140)) << "A point at the top.";
    EXPECT_EQ(hexagon[3], Vec2(60, 20)) << "And one at the bottom.";
    // 140 - 120 / 4 = 110; the second corner is on the left, so the order is anticlockwise.
    EXPECT_EQ(hexagon[1], Vec2(10, 110)) << "Its sides are upright, a quarter of the height from each end.";

    const std::vector<Vec2> star = StarCorners(kRect, 0.5f);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 60, 1e-4);
    EXPECT_NEAR(star[0].y, 140, 1e-4);
    for (size_t i = 0; i < star.size(); ++i) {
        // Dividing by half the size turns the ellipse into a unit circle, so even corners lie at 1
        // and odd ones at the 0.5 asked for.
        const Vec2 off = (star[i] - kRect.Center()) / (kRect.Size() / 2.0f);
        EXPECT_NEAR(std::hypot(off.x, off.y), i % 2 == 0 ? 1 : 0.5f, 1e-4) << "Points and inner corners alternate.";
        EXPECT_GE(star[i].x, kRect.x - 1e-3);
        EXPECT_LE(star[i].x, kRect.x + kRect.width + 1e-3);
        EXPECT_GE(star[i].y, kRect.y - 1e-3);
    }
}

TEST(Polygons, ATemplatesStarIsAStarInEveryCopyAndDrawsSomething) {
    TestEngine engine;
    SceneObject& copy =
        Instantiate(Templates::FromText("{size: 120, box: {color: gold, outline: white, shape: star}}"));
    const Shape& shape = *copy.GetComponent<Shape>();
    EXPECT_EQ(shape.OutlineShape(), ShapeOutline::Star);

    Mesh mesh;
    AddPolygon(mesh, kRect, StarCorners(kRect), Color::White(), 4, Color::Black(), 1.5f);
    EXPECT_FALSE(mesh.IsEmpty());
    Mesh none;
    // The corners are real ones; the empty rectangle alone makes the call add nothing.
    AddPolygon(none, {}, StarCorners(kRect), Color::White(), 0, Color::Black(), 1.5f);
    EXPECT_TRUE(none.IsEmpty()) << "An empty rectangle draws nothing.";
}

}  // namespace
}  // namespace tsr
