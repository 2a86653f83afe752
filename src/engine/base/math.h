#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

// Declare members as `Vec2 size{};`: without the braces they start undefined.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;

inline constexpr float kPi = 3.14159265f;
inline constexpr float kRadiansPerDegree = kPi / 180;

// The one way from a float to an integer: towards zero, saturating at the type's limits; 0 for not-a-number.
template <class Int = int, class Float>
constexpr Int TruncateToInt(Float value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<Float>(Limits::min())) {
        return Limits::min();
    }
    return value >= static_cast<Float>(Limits::max()) ? Limits::max() : static_cast<Int>(value);
}

template <class Float>
Float RoundHalfEven(Float value) {
    return std::nearbyint(value);
}

template <class Int = int, class Float>
Int RoundHalfEvenToInt(Float value) {
    return TruncateToInt<Int>(RoundHalfEven(value));
}

template <class Int = int, class Float>
Int FloorToInt(Float value) {
    return TruncateToInt<Int>(std::floor(value));
}

template <class Int = int, class Float>
Int CeilToInt(Float value) {
    return TruncateToInt<Int>(std::ceil(value));
}

// Unlike std::clamp, defined when `low` is above `high`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// `t` is clamped to [0, 1].
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between the two, clamped to [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// Equal to about six digits.
bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxStep);

float Length(Vec2 v);
float Length(Vec3 v);
// The zero vector stays zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);

// sRGB with straight alpha, each channel from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    // As 0xRRGGBBAA.
    uint32_t ToRgba() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    constexpr bool operator==(const Color&) const = default;
};

// An upright rectangle, from its corner of least x and y.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    // Of zero width or height when the two are apart.
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

}  // namespace tsr::engine
