#pragma once

#include <glm/mat4x4.hpp>

#include "engine/base/math.h"

namespace tsr {

// Multiplies column vectors. It is indexed as [column][row], and the translation is the last column.
using Matrix4x4 = glm::mat4;

// A linear map of the plane. The digits of a member name its row and then its column.
struct Matrix2x2 {
    static Matrix2x2 CreateScale(float x, float y) { return {x, 0, 0, y}; }
    static Matrix2x2 CreateScale(Vec2 scale) { return CreateScale(scale.x, scale.y); }

    float m00 = 0, m01 = 0;
    float m10 = 0, m11 = 0;
};

// An affine map of the plane, as the board's layout uses it. The last column is the translation.
struct Matrix2x3 {
    static Matrix2x3 Identity() { return CreateScale(1, 1); }
    static Matrix2x3 CreateScale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    static Matrix2x3 CreateTranslation(float x, float y) { return {1, 0, x, 0, 1, y}; }
    static Matrix2x3 CreateTranslation(Vec2 offset) { return CreateTranslation(offset.x, offset.y); }
    static Matrix2x3 CreateFrom(const Matrix2x2& linear, Vec2 offset);
    static Vec2 TransformPosition(const Matrix2x3& matrix, Vec2 position);

    void SetTranslation(Vec2 offset);

    // The map that applies `first`, and then this one.
    Matrix2x3 operator*(const Matrix2x3& first) const;
    float DeterminantUpper2x2() const { return m00 * m11 - m01 * m10; }
    // A matrix that has no inverse gives itself.
    Matrix2x3 Inverse() const;
    // Translation and scale only, in the units of the board's effects.
    Matrix4x4 ToMatrix4x4() const;

    bool operator==(const Matrix2x3&) const = default;

    float m00 = 0, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 0, m12 = 0;
};

namespace MatrixExtension {

Vec3 GetTranslation(const Matrix4x4& matrix);
void SetTranslation(Matrix4x4& matrix, Vec3 translation);
// Copies the upper left 3x3 block.
void SetRotation(Matrix4x4& matrix, const Matrix4x4& rotation);
float DeterminantUpper3x3(const Matrix4x4& matrix);

// The axis is taken as it is, without being normalised.
Matrix4x4 CreateRotationFromAxisAngle(Vec3 unitAxis, float radians);
// Clockwise, where y points up.
Matrix4x4 CreateRotationZ(float degrees);
// The plane is a unit normal and an offset.
Matrix4x4 CreateReflection(Vec4 plane);
Matrix4x4 CreateScale(float x, float y, float z);

}  // namespace MatrixExtension
}  // namespace tsr
