/*
 * Draws repeatable random numbers from a seed of two 64-bit words, using the xorshift128+
 * generator. Every kind of draw goes through `UniformRandomUInt64`, which advances the seed, so
 * the order and kind of draws decide all later results. `GlobalRandom` shares one generator among
 * its callers.
 */
#include "core/random/pseudo_random.h"

#include <limits>

#include "core/io/byte_order.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {

TSR_TYPE(PseudoRandomSeed) {
    TSR_FIELD(x);
    TSR_FIELD(y);
}

TSR_TYPE(PseudoRandom) {
    TSR_FIELD(seed);
}

namespace {

uint64_t ReadWord(ByteView bytes, int offset) {
    return uint64_t{ByteExtension::ReadU32BE(bytes, offset)} << 32 | ByteExtension::ReadU32BE(bytes, offset + 4);
}

template <class Word>
Word DrawBelow(Word bound, PseudoRandom& generator, Word (PseudoRandom::*draw)()) {
    // For a power of two the low bits suffice: 8 keeps the lowest three. A bound of 0 also comes
    // here, and its mask keeps the whole word.
    if ((bound & (bound - 1)) == 0) {
        return (generator.*draw)() & (bound - 1);
    }
    // Not the usual unbiased limit for every bound, but saved seeds replay their draws through it.
    const Word leftOver = std::numeric_limits<Word>::max() % bound + 1;
    const Word limit = ~(leftOver & bound);
    Word raw = (generator.*draw)();
    // Redraws the top values that would favour small remainders, so one call may advance the seed
    // several times. For a 32-bit bound of 6, leftOver is 4 and the limit 4294967291, which leaves
    // a multiple of 6 accepted values.
    while (raw > limit) {
        raw = (generator.*draw)();
    }
    return raw % bound;
}

}  // namespace

PseudoRandomSeed::PseudoRandomSeed() : PseudoRandomSeed(FromTicks(Clock::UtcNow().Ticks())) {}

PseudoRandomSeed PseudoRandomSeed::FromTicks(int64_t ticks) {
    const auto time = static_cast<uint64_t>(ticks);
    uint64_t mixed = time ^ (time << 19);
    mixed ^= mixed >> 25;
    mixed ^= mixed << 5;
    return {time, mixed};
}

// Replaces both words with the first 16 bytes, read big-endian; nothing of the earlier seed
// remains.
void PseudoRandomSeed::AppendByteArray(ByteView bytes) {
    *this = {ReadWord(bytes, 0), ReadWord(bytes, 8)};
}

// Two zero words would stay zero and draw only 0, so a usable seed needs a bit set.
uint64_t PseudoRandom::UniformRandomUInt64() {
    const uint64_t s0 = seed.y;
    const uint64_t s1 = seed.x ^ (seed.x << 23);
    seed.x = s0;
    seed.y = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return seed.y + s0;
}

uint32_t PseudoRandom::UniformRandomUInt32() {
    return static_cast<uint32_t>(UniformRandomUInt64() >> 32);
}

uint64_t PseudoRandom::UniformRandomUInt64n(uint64_t u) {
    return DrawBelow(u, *this, &PseudoRandom::UniformRandomUInt64);
}

uint32_t PseudoRandom::UniformRandomUInt32n(uint32_t u) {
    return DrawBelow(u, *this, &PseudoRandom::UniformRandomUInt32);
}

float PseudoRandom::UniformRandomFloat32() {
    // 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(UniformRandomUInt64() & 0xFFFFFF) / 16777216.0f;
}

PseudoRandom& GlobalRandom::Generator() {
    static PseudoRandom random;
    return random;
}

float GlobalRandom::UniformRandomFloat32() {
    return Generator().UniformRandomFloat32();
}

uint32_t GlobalRandom::UniformRandomUInt32n(uint32_t u) {
    return Generator().UniformRandomUInt32n(u);
}

}  // namespace tsr
