#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// A seedable generator that gives the same numbers on every platform.
class Random {
public:
    // The stream for whatever decides the game: boards, targets, rewards.
    static Random& Rules();
    // The stream for what only shows: particles, tips, sounds. Drawing from it never changes a battle.
    static Random& Decoration();
    static void SeedStreams(std::uint64_t seed);

    explicit Random(std::uint64_t seed);

    // In [min, max), and min when they are equal. Reversed bounds give (max, min].
    int Range(int min, int max);
    // Both ends included.
    float Range(float min, float max);
    // In [0, 1].
    float Value();
    Vec2 InsideUnitCircle();

private:
    std::uint64_t Next();

    std::uint64_t state;
};

}  // namespace tsr::engine
