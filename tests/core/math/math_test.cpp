/*
 * Pins down conventions of the maths helpers that are easy to get backwards: which way halves
 * round, which end a normalised value is measured from, the order in a matrix product, the
 * direction of rotations and the numbering of board directions. The expected values are small
 * enough to be worked out by hand, and most tests put several cases side by side so that a changed
 * convention shows at once.
 */
#include <gtest/gtest.h>

#include "core/math/math_utils.h"
#include "core/math/matrices.h"
#include "core/math/value_extensions.h"
#include "core/math/vector_extension.h"

namespace tsr {
namespace {

TEST(MathUtils, PositiveHalvesGoToOddAndNegativeHalvesToEven) {
    // Two rows rule out adding 0.5 in float and cutting off. 0.49999997 + 0.5 already becomes 1 in
    // float, and 8388609 + 0.5 becomes 8388610.
    const struct {
        float x;
        int rounded;
    } cases[] = {
        {0.5f, 1},  {1.5f, 1},   {2.5f, 3},   {3.5f, 3},   {2.4999f, 2}, {1.5001f, 2}, {0.49999997f, 0},
        {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {-3.5f, -4}, {-0.4f, 0},   {-2.6f, -3},  {8388609.0f, 8388609},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::RoundToInt(c.x), c.rounded) << c.x;
    }
    // Far from zero: the last halves lie just below 2^23, and every float from there up is whole.
    for (const auto& [x, rounded] : {std::pair(8388607.5f, 8388607),
                                     {4194302.5f, 4194303},
                                     {-8388607.5f, -8388608},
                                     {16777216.0f, 16777216},
                                     {1e9f, 1000000000},
                                     {-1e9f, -1000000000}}) {
        EXPECT_EQ(MathUtils::RoundToInt(x), rounded) << x;
    }
    // An equality check cannot tell -0 from 0, so the sign bit is looked at directly.
    EXPECT_FALSE(std::signbit(MathUtils::Round(-0.4f)));
    EXPECT_THROW(MathUtils::Min(1, 2, NAN), Misuse);
}

TEST(ValueExtensions, NormaliseAndRemapRunBackwards) {
    using namespace ValueExtensions;
    // The scale runs from the upper end: 2 of 10 gives 1 - 0.2 = 0.8. Remap then finds 100 + 0.8 *
    // 100 = 180. The last argument turns on clamping, which takes 15 from -0.5 to 0 and so to 100.
    EXPECT_EQ(Normalise(2.0, 0.0, 10.0, false), 0.8);
    EXPECT_EQ(Normalise(-3.0, 0.0, 10.0, true), 1);
    EXPECT_EQ(Remap(2.0, 0.0, 10.0, 100.0, 200.0, false), 180);
    EXPECT_EQ(Remap(15.0, 0.0, 10.0, 100.0, 200.0, true), 100);
    EXPECT_TRUE(IsInRange(0, 5));
    // The range excludes its upper bound, and NaN is in no range.
    EXPECT_FALSE(IsInRange(5, 5) || IsInRange(NAN, 1));
}

TEST(Matrices, AProductAppliesItsRightSideFirstAndTheInverseUndoesIt) {
    const Matrix2x3 map = Matrix2x3{1, 2, 3, 0, 4, 5} * Matrix2x3::CreateTranslation(1, -2);
    // The translation goes first and takes (2, 3) to (3, 1). The left matrix then gives 3 + 2 + 3
    // = 8 and 4 + 5 = 9.
    EXPECT_EQ(Matrix2x3::TransformPosition(map, {2, 3}), Vec2(8, 9));
    EXPECT_EQ(map.Inverse() * map, Matrix2x3::Identity());
    // The second row's first two entries are twice those of the first, so the determinant is 0.
    // Such a matrix has no inverse and is returned unchanged.
    const Matrix2x3 flat = {1, 2, 3, 2, 4, 5};
    EXPECT_EQ(flat.Inverse(), flat);
}

TEST(Matrices, MoveAPointTheWayTheirNamesSay) {
    using namespace MatrixExtension;
    Matrix4x4 placed(1);
    SetTranslation(placed, {10, 0, 0});
    // Setting the upper 3x3 part must leave the translation alone: (1, 2, 3) is scaled to (2, 6,
    // 12) and then moved by 10 to (12, 6, 12).
    SetRotation(placed, CreateScale(2, 3, 4));
    EXPECT_EQ(DeterminantUpper3x3(placed), 24);
    // All cases move the same point (1, 2, 3). CreateRotationZ takes degrees and turns clockwise,
    // while CreateRotationFromAxisAngle takes radians and turns the other way about z.
    const struct {
        const char* why;
        Matrix4x4 matrix;
        Vec3 image;
    } cases[] = {
        {"clockwise", CreateRotationZ(90), {2, -1, 3}},
        {"about z", CreateRotationFromAxisAngle({0, 0, 1}, kPi / 2), {-2, 1, 3}},
        {"about the diagonal", CreateRotationFromAxisAngle(Normalized(Vec3(1)), 2 * kPi / 3), {3, 1, 2}},
        {"mirror at y = 5", CreateReflection({0, 1, 0, -5}), {1, 8, 3}},
        {"edited", placed, {12, 6, 12}},
        {"effect units", Matrix2x3{100, 7, 1000, 7, 200, 0}.ToMatrix4x4(), {9.5f, 6, 0.053f}},
    };
    for (const auto& c : cases) {
        EXPECT_LT(Length(Vec3(c.matrix * Vec4(1, 2, 3, 1)) - c.image), 1e-5f) << c.why;
    }
}

TEST(VectorExtension, BoardNeighboursAreOneStraightStepAway) {
    using namespace VectorExtension;
    // The cell lies on the border, so the step up leaves the board and is not valid, yet Up still
    // returns it for the direction check below.
    const Vec2i cell = {3, 0};
    EXPECT_TRUE(IsAdjacent(cell, Down(cell)));
    EXPECT_FALSE(IsAdjacent(cell, cell) || IsAdjacent(cell, Left(Down(cell))));
    EXPECT_FALSE(IsValid(Up(cell)));
    EXPECT_EQ(Vec2(Up(cell) - cell), GetNthDirection(0));
    EXPECT_EQ(Vec2(Right(cell) - cell), GetNthDirection(3));
}

}  // namespace
}  // namespace tsr
