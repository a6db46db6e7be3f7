// Random generators. `PlayRandom` is the play's seeded generator and gives the same numbers on every
// compiler and standard library; `CosmeticRandom` is for choices that never affect play.
#pragma once

#include <cstdint>

namespace brixelo::rt {

// xoshiro128** seeded through splitmix32-style mixing of the 32-bit seed. Next(min, max) draws an
// integer in [min, max) by Lemire's multiply-shift, without rejection, so the sequence is fixed by the
// algorithm alone.
class PlayRandom {
public:
    static constexpr int32_t kDefaultSeed = 1337;

    explicit PlayRandom(int32_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(int32_t seed);
    uint32_t NextUInt();
    // An integer in [min, max); min when max <= min.
    int32_t Next(int32_t min, int32_t max);
    // A float in [0, 1).
    float NextFloat();

private:
    uint32_t s_[4] = {};
};

class CosmeticRandom {
public:
    explicit CosmeticRandom(uint64_t seed = 0x9E3779B97F4A7C15ULL) : state_(seed) {}
    uint64_t NextU64();
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0F, 1.0F); }

private:
    uint64_t state_;
};

} // namespace brixelo::rt
