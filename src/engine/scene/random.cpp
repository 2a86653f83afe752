/*
 * Makes repeatable random numbers from one 64-bit state, which Next advances and mixes for all the
 * other draws. The two shared streams start from fixed seeds until SeedStreams replaces both, and
 * the same seed repeats results only if the draws come in the same order.
 */
#include "engine/scene/random.h"

namespace tsr::engine {

Random& Random::Rules() {
    static Random stream(1);
    return stream;
}

Random& Random::Decoration() {
    static Random stream(2);
    return stream;
}

void Random::SeedStreams(std::uint64_t seed) {
    Random seeds(seed);
    Rules() = Random(seeds.Next());
    Decoration() = Random(seeds.Next());
}

Random::Random(std::uint64_t seed) : state(seed) {}

// A counter put through a mixing function, so that every seed is a good one.
std::uint64_t Random::Next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    // Taken in 64 bits because the difference of two ints can overflow an int. Range(5, 2) has
    // span -3 and steps 0 to 2, giving 5, 4 or 3.
    const std::int64_t span = std::int64_t{max} - min;
    const auto steps = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(span < 0 ? -span : span));
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

float Random::Range(float min, float max) {
    // In double, so that rounding cannot leave the range.
    return static_cast<float>(min + (double{max} - min) * Value());
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest draw divides to exactly 1.
    constexpr float kLargest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / kLargest;
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

}  // namespace tsr::engine
