/*
 * Float comparison and stepping, vector lengths, colour parsing and packing, and rectangle
 * intersection.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <charconv>

namespace tsr::engine {

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance scales with the larger value: near 1000 it is 0.001. The tiny floor lets two
    // zeros pass the strict comparison.
    return std::abs(b - a) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

float MoveTowards(float current, float target, float maxStep) {
    // Lands on the target instead of overshooting: from 2 towards 5 by 2 gives 4, then 5.
    return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec2 Normalized(Vec2 v) {
    return Vec2(Normalized(Vec3(v, 0)));
}

Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    // Very short vectors become zero, which also avoids dividing by zero.
    return length > 1e-5f ? v / length : Vec3(0);
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Five or seven digits fit neither width and are rejected below.
    const size_t digits = text.size() >= 6 ? 2 : 1;
    if (text.size() != 3 * digits && text.size() != 4 * digits) {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Parsing must consume the whole channel, so "1G" fails after its first digit.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(value) / (digits == 2 ? 255.f : 15.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

uint32_t Color::ToRgba() const {
    // Adding a half rounds to nearest: 0.5 becomes 127.5, then 128.
    const auto byte = [](float channel) { return TruncateToInt<uint32_t>(Clamp01(channel) * 255 + 0.5f); };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

Rect Rect::Intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Spans 0 to 2 and 5 to 6 would give 2 - 5 = -3, held at 0.
    return {left, bottom, std::max(0.f, std::min(x + width, other.x + other.width) - left),
            std::max(0.f, std::min(y + height, other.y + other.height) - bottom)};
}

}  // namespace tsr::engine
