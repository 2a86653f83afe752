#pragma once

#include <cstdlib>

#include "engine/base/math.h"

namespace tsr {
namespace VectorExtension {

inline Vec3 GetXYZ(Vec4 v) {
    return {v.x, v.y, v.z};
}

inline Vec2 GetXY(Vec3 v) {
    return {v.x, v.y};
}

inline Vec2 GetXY(Vec4 v) {
    return {v.x, v.y};
}

inline Vec2 GetZW(Vec4 v) {
    return {v.z, v.w};
}

// The lower bound is tested first.
inline Vec3 Clamp(Vec3 value, Vec3 min, Vec3 max) {
    return {engine::Clamp(value.x, min.x, max.x), engine::Clamp(value.y, min.y, max.y),
            engine::Clamp(value.z, min.z, max.z)};
}

inline Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

inline Vec2 ComponentwiseMultiply(Vec2 a, Vec2 b) {
    return a * b;
}

// Up, down, left and right on the board, where y grows downward; zero for any other number.
inline Vec2 GetNthDirection(int n) {
    static constexpr Vec2 kDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    return n >= 0 && n < 4 ? kDirections[n] : Vec2{};
}

// A board position is any pair of ints named x and y.
template <class Position>
Position Up(Position p) {
    return {p.x, p.y - 1};
}

template <class Position>
Position Down(Position p) {
    return {p.x, p.y + 1};
}

template <class Position>
Position Left(Position p) {
    return {p.x - 1, p.y};
}

template <class Position>
Position Right(Position p) {
    return {p.x + 1, p.y};
}

// Only -1 marks a position as unset.
template <class Position>
bool IsValid(Position p) {
    return p.x != -1 && p.y != -1;
}

template <class Position>
bool IsAdjacent(Position a, Position b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

}  // namespace VectorExtension

namespace Vectors {

inline Vec3 Multiply(Vec3 vector1, Vec3 vector2) {
    return vector1 * vector2;
}

}  // namespace Vectors

namespace ColorExtension {

constexpr Color WithAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}

}  // namespace ColorExtension
}  // namespace tsr
