/*
 * Composes, inverts and converts the board's 2x3 plane maps, and builds the 4x4 matrices used with
 * them. Both kinds act on column vectors, so the right-hand factor of a product applies first. A
 * plane map is handled as a linear part and an offset, worked out separately and joined by
 * `CreateFrom`.
 */
#include "core/math/matrices.h"

#include <glm/matrix.hpp>

namespace tsr {

Matrix2x3 Matrix2x3::CreateFrom(const Matrix2x2& linear, Vec2 offset) {
    return {linear.m00, linear.m01, offset.x, linear.m10, linear.m11, offset.y};
}

Vec2 Matrix2x3::TransformPosition(const Matrix2x3& m, Vec2 position) {
    return {m.m00 * position.x + m.m01 * position.y + m.m02, m.m10 * position.x + m.m11 * position.y + m.m12};
}

void Matrix2x3::SetTranslation(Vec2 offset) {
    m02 = offset.x;
    m12 = offset.y;
}

// The product's offset is the first map's offset sent through this one. Scaling by 2 after moving
// by (3, 0) gives the offset (6, 0); the other order leaves (3, 0).
Matrix2x3 Matrix2x3::operator*(const Matrix2x3& first) const {
    const Matrix2x2 linear = {m00 * first.m00 + m01 * first.m10, m00 * first.m01 + m01 * first.m11,
                              m10 * first.m00 + m11 * first.m10, m10 * first.m01 + m11 * first.m11};
    return CreateFrom(linear, TransformPosition(*this, {first.m02, first.m12}));
}

Matrix2x3 Matrix2x3::Inverse() const {
    const float determinant = DeterminantUpper2x2();
    if (determinant == 0) {
        return *this;
    }
    const float r = 1 / determinant;
    // The offset starts at zero so that the next line sends the old offset through the inverted
    // linear part alone. A map x * 2 + 6 becomes x / 2 - 3.
    Matrix2x3 inverse = CreateFrom({r * m11, -r * m01, -r * m10, r * m00}, {0, 0});
    inverse.SetTranslation(-TransformPosition(inverse, {m02, m12}));
    return inverse;
}

Matrix4x4 Matrix2x3::ToMatrix4x4() const {
    constexpr float kTranslationUnit = 0.008f;
    constexpr float kScaleUnit = 0.015f;
    // m01 and m10 are left out, and z gets the same scale and offset for every map.
    Matrix4x4 matrix = MatrixExtension::CreateScale(m00 * kScaleUnit, m11 * kScaleUnit, kScaleUnit);
    MatrixExtension::SetTranslation(matrix, Vec3(m02, m12, 1) * kTranslationUnit);
    return matrix;
}

namespace MatrixExtension {

Vec3 GetTranslation(const Matrix4x4& matrix) {
    return Vec3(matrix[3]);
}

void SetTranslation(Matrix4x4& matrix, Vec3 translation) {
    matrix[3] = Vec4(translation, matrix[3].w);
}

void SetRotation(Matrix4x4& matrix, const Matrix4x4& rotation) {
    for (int column = 0; column < 3; ++column) {
        matrix[column] = Vec4(Vec3(rotation[column]), matrix[column].w);
    }
}

float DeterminantUpper3x3(const Matrix4x4& matrix) {
    return glm::determinant(glm::mat3(matrix));
}

Matrix4x4 CreateRotationFromAxisAngle(Vec3 unitAxis, float radians) {
    const float c = std::cos(radians);
    const Vec3 s = unitAxis * std::sin(radians);
    const glm::mat3 turn = {{c, s.z, -s.y}, {-s.z, c, s.x}, {s.y, -s.x, c}};
    return Matrix4x4(glm::outerProduct(unitAxis * (1 - c), unitAxis) + turn);
}

Matrix4x4 CreateRotationZ(float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    return Matrix4x4(glm::mat2(c, -s, s, c));
}

// Takes from a point twice its signed distance to the plane, along the normal. With the plane (0,
// 1, 0, -3), a point at y = 5 is 2 away and lands at 5 - 4 = 1.
Matrix4x4 CreateReflection(Vec4 plane) {
    return Matrix4x4(1) - glm::outerProduct(Vec4(Vec3(plane) * 2.0f, 0), plane);
}

Matrix4x4 CreateScale(float x, float y, float z) {
    return {{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}};
}

}  // namespace MatrixExtension
}  // namespace tsr
