/*
 * Checks that the random generators repeat their sequences exactly, since any change in the
 * arithmetic or in the number of raw draws would change the results for a given seed. It covers
 * the single algorithms, the RNGoddess service that wraps them with optional reseeding, and
 * PseudoRandom with its bounded draws, seeds and saved form. Many expectations depend on the draws
 * before them, so statements within a test cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "core/random/pseudo_random.h"
#include "core/random/rn_goddess.h"
#include "engine/base/checked.h"
#include "engine/json/serializer.h"

namespace tsr {
namespace {

using Algorithm = RNGoddess::Algorithm;
// This is 2^32. The twister returns its 32-bit word divided by it, so multiplying gives the word
// back.
constexpr double kWords = 4294967296.0;

TEST(Generators, GiveTheirPublishedSequences) {
    RNG_MersenneTwister twister;
    EXPECT_EQ(twister.rand() * kWords, 2357136044);
    twister.seed(5489);
    EXPECT_EQ(twister.rand() * kWords, 3499211612);

    RNG_Tobin1984 parkMiller;
    // A multiplicative generator would stay at 0 for ever, so seed 0 has to act as another seed;
    // the result is the well-known 10000th value for seed 1. The loop makes 9999 draws and the
    // check makes the last.
    parkMiller.seed(0);
    for (int i = 1; i < 10000; ++i) {
        parkMiller.rand();
    }
    EXPECT_EQ(parkMiller.rand(), 1043618065 / 2147483647.0);
}

TEST(RNGoddess, TheSharedServiceDrawsTheSameIntegersInEveryRun) {
    for (const int expected : {54, 59, 71, 84}) {
        EXPECT_EQ(RNGoddess::RNG().Range(0, 100), expected);
    }
    // This loop goes on from the state that the first one left, and the upper bound 6 can itself
    // be drawn.
    for (const int expected : {4, 6, 4, 6}) {
        EXPECT_EQ(RNGoddess::RNG().RangeInclusive(1, 6), expected);
    }
    EXPECT_THROW(RNGoddess::RNG().PrepareNextSeed(), Misuse);
}

TEST(RNGoddess, ReseedsFromItsOwnOutputAtCreationAndAfterEachDraw) {
    RNGoddess rng(Algorithm::MersenneTwister, true);
    // Creation has already used one draw, the word 2357136044. Scaled by 2^32 - 1 instead of 2^32
    // it loses about 0.55, and cutting off gives 2357136043. The draw below reseeds again, which
    // makes two seeds.
    EXPECT_EQ(rng.GetNextSeed(), 2357136043u);
    EXPECT_EQ(rng.rand(), 0.9596788883209229f);
    EXPECT_EQ(rng.GetNextSeed(), 3697495423u);
    EXPECT_EQ(rng.GetSeedCount(), 2);
}

TEST(RNGoddess, EveryAlgorithmRepeatsFromASeedAndStaysInRange) {
    for (const Algorithm algorithm : {Algorithm::Platform, Algorithm::MersenneTwister, Algorithm::TobinsRNG1984}) {
        RNGoddess a(algorithm, false), b(algorithm, false);
        a.seed(77);
        b.seed(77);
        int seen[3] = {};
        // The upper bound 8 is excluded, so draws 5 to 7 map to slots 0 to 2. About 300 of the 900
        // should fall in each slot, and 250 leaves room for chance.
        for (int i = 0; i < 900; ++i) {
            const int draw = a.Range(5, 8);
            ASSERT_EQ(draw, b.Range(5, 8));
            ++At(seen, draw - 5);
        }
        EXPECT_GT(std::ranges::min(seen), 250);
    }
    EXPECT_THROW(RNGoddess(Algorithm::Count, false).rand(), Misuse);
}

TEST(PseudoRandom, StepsAsXorshift128Plus) {
    PseudoRandom random{{1, 2}};
    // The draw is made on a copy, so random still starts from {1, 2} below. The float is the low
    // 24 bits of the raw draw over 2^24.
    EXPECT_EQ(PseudoRandom(random).UniformRandomFloat32(), 8388677 / 16777216.0f);
    // First step by hand: 1 ^ 1 << 23 is 8388609, its shift by 17 adds 64, the old y = 2 is mixed
    // in to give 8388675, and adding y once more gives 8388677.
    for (const uint64_t expected : {8388677ull, 33554692ull, 70368777736387ull}) {
        EXPECT_EQ(random.UniformRandomUInt64(), expected);
    }
    EXPECT_EQ(random.seed, PseudoRandomSeed(25166017, 70368752570370));
}

TEST(PseudoRandom, BoundedDrawsReplayExactly) {
    // Bound 0 returns the raw draw. The others take a remainder, as in 1259875821 % 10 = 1, and
    // 3577964746 is reduced by 3000000001 to 577964745.
    const struct {
        int bits;
        uint64_t bound, draws[4];
    } cases[] = {
        {32, 10, {1, 0, 9, 6}},
        {32, 1, {0, 0, 0, 0}},
        {32, 16, {13, 10, 1, 10}},
        {32, 0, {1259875821, 1259875850, 389606689, 3577964746}},
        // The usual unbiased limit would refuse the fourth draw of these two.
        {32, 3000000001, {1259875821, 1259875850, 389606689, 577964745}},
        {64, 0x8000000000000001, {5411125452199041287, 5411125573960050055, 1673347991207915948, 6143869534463526973}},
        {64, 10, {7, 5, 8, 2}},
        {64, 16, {7, 7, 12, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        PseudoRandom random{{0x0123456789ABCDEF, 0xFEDCBA9876543210}};
        for (const uint64_t expected : c.draws) {
            EXPECT_EQ(c.bits == 32 ? random.UniformRandomUInt32n(c.bound) : random.UniformRandomUInt64n(c.bound),
                      expected);
        }
        // The same final state in every row proves that each draw took exactly one step and none
        // was repeated.
        EXPECT_EQ(random.seed.y, 0xBCE7365D32551522);
    }
}

TEST(PseudoRandom, DrawsAgainOnlyAboveTheLimit) {
    // From {x, 0} the first raw draw is x ^ x << 23 ^ (x ^ x << 23) >> 17, which this undoes.
    const auto firstDrawing = [](uint64_t raw) {
        // Shifts by multiples of 17 undo r ^ r >> 17, ending at 51 because 68 would push out all
        // 64 bits. The next line does the same for the shift by 23.
        uint64_t x = raw ^ raw >> 17 ^ raw >> 34 ^ raw >> 51;
        return PseudoRandom{{x ^ x << 23 ^ x << 46, 0}};
    };
    PseudoRandom accepted = firstDrawing(4294967293ull << 32);
    EXPECT_EQ(accepted.UniformRandomUInt32n(10), 3u);
    // Each step moves y into x. After one step x is the old y, 0; after a second it is the y made
    // by the first, which here equals the refused raw value. So seed.x tells how many steps were
    // taken.
    EXPECT_EQ(accepted.seed.x, 0u);
    PseudoRandom refused = firstDrawing(4294967294ull << 32);
    refused.UniformRandomUInt32n(10);
    EXPECT_EQ(refused.seed.x, 4294967294ull << 32);
}

TEST(PseudoRandom, SeedsFromTheClockADigestOrItsSavedForm) {
    PseudoRandom random{PseudoRandomSeed::FromTicks(637000000000000000)};
    const std::string saved = ToJsonText(random);
    // Both halves must be written as whole 64-bit integers. The y shown here exceeds the signed
    // range, and going through a double could lose low digits.
    EXPECT_EQ(saved, R"({"seed":{"x":637000000000000000,"y":10607236121895461376}})");
    EXPECT_EQ(FromJsonText<PseudoRandom>(saved).seed, random.seed);

    // The first 16 bytes replace the old seed, high byte first, and the 17th, "g", is ignored.
    // Fifteen bytes are too few; that call throws and leaves the seed as it was.
    random.seed.AppendByteArray(AsBytes("0123456789abcdefg"));
    EXPECT_THROW(random.seed.AppendByteArray(AsBytes("fifteen letters")), Misuse);
    EXPECT_EQ(random.seed, PseudoRandomSeed(0x3031323334353637, 0x3839616263646566));
}

}  // namespace
}  // namespace tsr
