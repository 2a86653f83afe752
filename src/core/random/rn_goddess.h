#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace tsr {

// A source of doubles in [0, 1) that can be restarted from a seed.
class RNG_Source {
public:
    virtual ~RNG_Source() = default;
    virtual void seed(uint32_t value) = 0;
    virtual double rand() = 0;
};

// MT19937, starting from seed 0.
class RNG_MersenneTwister final : public RNG_Source {
public:
    void seed(uint32_t value) override { twister.seed(value); }
    double rand() override { return static_cast<double>(twister()) / 4294967296.0; }

private:
    std::mt19937 twister{0};
};

// The Park-Miller minimal standard generator, starting from seed 1.
class RNG_Tobin1984 final : public RNG_Source {
public:
    void seed(uint32_t value) override;
    double rand() override;

private:
    uint32_t mySeed = 1;
};

// Turns the draws of one algorithm into floats, integers and flags, and can reseed itself after every draw.
class RNGoddess {
public:
    enum class Algorithm { Platform, MersenneTwister, TobinsRNG1984, Count };

    // The shared service: a Mersenne Twister that nothing seeds, so every run sees the same sequence.
    static RNGoddess& RNG();

    RNGoddess(Algorithm algorithm, bool reseed);

    // Seeds with the current Unix time.
    void seed();
    void seed(uint32_t value);

    // Reseeds from the generator's own next draw. Throws unless reseeding is on.
    void PrepareNextSeed();
    uint32_t GetNextSeed() const { return nextSeed; }
    int GetSeedCount() const { return seedCount; }

    // In [0, 1]: the highest draws round up to 1.
    float rand();
    float GenerateFloat(float min, float max);
    float Range(float min, float max) { return GenerateFloat(min, max); }

    // In [min, max). An empty range gives min or min - 1.
    int GenerateIntExclusive(double min, double max);
    int Range(int min, int max) { return GenerateIntExclusive(min, max); }

    // In [min, max].
    int GenerateIntInclusive(double min, double max);
    int RangeInclusive(int min, int max) { return GenerateIntInclusive(min, max); }

    bool RandBool() { return GenerateIntInclusive(0, 1) == 1; }

private:
    double Draw();
    int RoundedDraw(double low, double high);

    std::unique_ptr<RNG_Source> source;
    bool reseed;
    uint32_t nextSeed = 0;
    int seedCount = 0;
};

}  // namespace tsr
