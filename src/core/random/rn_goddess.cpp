/*
 * Turns the raw doubles of one chosen source into floats and rounded integers. The float and
 * integer draws all pass through `rand()`, which takes a value from `Draw()` and, when reseeding
 * is on, spends a second one on the next seed. A repeated sequence therefore needs the same calls
 * in the same order.
 */
#include "core/random/rn_goddess.h"

#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"

namespace tsr {
namespace {

// 64 bits wide, so that the product with a 32-bit state cannot wrap before the modulo.
constexpr uint64_t kParkMillerMultiplier = 16807;
constexpr uint64_t kParkMillerModulus = 2147483647;

// Each end of an integer range is widened by just under a half, so that rounding never leaves the range. The margins
// are single-precision numbers.
constexpr double kJustUnderHalf = 0.4999f;
constexpr double kJustOverHalf = 0.5001f;

// The engine's generator, which starts from wherever the rules' stream is.
class PlatformSource final : public RNG_Source {
public:
    void seed(uint32_t value) override { random = Random(value); }
    double rand() override { return random.Range(0, kSteps) / static_cast<double>(kSteps); }

private:
    static constexpr int kSteps = std::numeric_limits<int>::max();

    // Takes a draw from the rules' stream, so creating this source shifts what that stream gives
    // next.
    Random random{static_cast<uint64_t>(Random::Rules().Range(0, kSteps))};
};

std::unique_ptr<RNG_Source> MakeSource(RNGoddess::Algorithm algorithm) {
    switch (algorithm) {
        case RNGoddess::Algorithm::Platform: return std::make_unique<PlatformSource>();
        case RNGoddess::Algorithm::MersenneTwister: return std::make_unique<RNG_MersenneTwister>();
        case RNGoddess::Algorithm::TobinsRNG1984: return std::make_unique<RNG_Tobin1984>();
        // `Count` gives no source. The constructor accepts that unless it reseeds; otherwise the
        // first draw throws.
        default: return nullptr;
    }
}

}  // namespace

void RNG_Tobin1984::seed(uint32_t value) {
    // A state of 0 would stay 0, since each step multiplies it, so seed 0 becomes 1.
    mySeed = std::max(value, 1u);
}

double RNG_Tobin1984::rand() {
    mySeed = static_cast<uint32_t>(mySeed * kParkMillerMultiplier % kParkMillerModulus);
    return mySeed / static_cast<double>(kParkMillerModulus);
}

RNGoddess& RNGoddess::RNG() {
    static RNGoddess shared(Algorithm::MersenneTwister, false);
    return shared;
}

RNGoddess::RNGoddess(Algorithm algorithm, bool reseed) : source(MakeSource(algorithm)), reseed(reseed) {
    if (reseed) {
        PrepareNextSeed();
    }
}

void RNGoddess::seed() {
    seed(static_cast<uint32_t>(Clock::UtcNow().ToUnixSeconds()));
}

void RNGoddess::seed(uint32_t value) {
    if (source) {
        source->seed(value);
    }
    nextSeed = value;
    ++seedCount;
}

void RNGoddess::PrepareNextSeed() {
    if (!reseed) {
        throw Misuse("ony if reseeding");
    }
    // Uses `Draw()` because `rand()` would call back here without end. A draw of 0.5 gives seed
    // 2147483647.
    seed(TruncateToInt<uint32_t>(Draw() * 4294967295.0));
}

float RNGoddess::rand() {
    const double draw = Draw();
    if (reseed) {
        PrepareNextSeed();
    }
    return static_cast<float>(draw);
}

float RNGoddess::GenerateFloat(float min, float max) {
    return (max - min) * rand() + min;
}

int RNGoddess::GenerateIntExclusive(double min, double max) {
    // For 0 and 3 the span is about -0.4999 to 2.4999, which rounds to 0, 1 or 2.
    return RoundedDraw(min - kJustUnderHalf, max - kJustOverHalf);
}

int RNGoddess::GenerateIntInclusive(double min, double max) {
    return RoundedDraw(min - kJustUnderHalf, max + kJustUnderHalf);
}

double RNGoddess::Draw() {
    if (!source) {
        throw Misuse("bad alogorithm");
    }
    return source->rand();
}

int RNGoddess::RoundedDraw(double low, double high) {
    // `rand()` can return 1, so `high` itself can be reached and must still round inwards.
    return RoundHalfEvenToInt(low + (high - low) * static_cast<double>(rand()));
}

}  // namespace tsr
