#pragma once

#include <cstdint>

#include "engine/base/bytes.h"

namespace tsr {

// The two state words of a PseudoRandom, as the player record saves them.
struct PseudoRandomSeed {
    // Seeds from the clock.
    PseudoRandomSeed();
    PseudoRandomSeed(uint64_t x, uint64_t y) : x(x), y(y) {}
    // The seed that the clock gives at that UTC time.
    static PseudoRandomSeed FromTicks(int64_t ticks);

    // Replaces both words with the first 16 bytes, big-endian. Throws when there are fewer.
    void AppendByteArray(ByteView bytes);

    bool operator==(const PseudoRandomSeed&) const = default;

    uint64_t x;
    uint64_t y;
};

// The xorshift128+ generator behind every draw that a saved state must replay. No step of it may ever change.
class PseudoRandom {
public:
    uint64_t UniformRandomUInt64();
    // The high half of a 64-bit draw.
    uint32_t UniformRandomUInt32();

    // In [0, u). A bound of 0 gives the raw draw.
    uint64_t UniformRandomUInt64n(uint64_t u);
    uint32_t UniformRandomUInt32n(uint32_t u);

    // In [0, 1), from the low 24 bits of a draw.
    float UniformRandomFloat32();

    PseudoRandomSeed seed;
};

// One generator for the draws that are never replayed, seeded from the clock at first use.
namespace GlobalRandom {

// The generator itself, so that a repeatable run can set its seed.
PseudoRandom& Generator();

float UniformRandomFloat32();
uint32_t UniformRandomUInt32n(uint32_t u);

}  // namespace GlobalRandom
}  // namespace tsr
