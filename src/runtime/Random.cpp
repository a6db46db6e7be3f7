/*
 * Implements two generators that share no state: PlayRandom steps four 32-bit words,
 * CosmeticRandom a single 64-bit counter whose value is mixed. The range and float draws each
 * consume exactly one raw number, except that an empty integer range consumes none.
 */
#include "runtime/Random.h"

namespace brixelo::rt {

namespace {
uint32_t Rotl(uint32_t x, int k) {
    // k must stay within 1 to 31, since a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix32(uint32_t& state) {
    uint32_t z = (state += 0x9E3779B9U);
    z = (z ^ (z >> 16)) * 0x85EBCA6BU;
    z = (z ^ (z >> 13)) * 0xC2B2AE35U;
    return z ^ (z >> 16);
}
} // namespace

void PlayRandom::Seed(int32_t seed) {
    auto state = static_cast<uint32_t>(seed);
    // The mixing is one-to-one and state differs at each call, so the four words differ and cannot
    // all be zero, a state NextUInt could never leave.
    for (auto& word : s_)
        word = SplitMix32(state);
}

uint32_t PlayRandom::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t PlayRandom::Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    const auto range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Keeps the high half of the product: with range 6, a draw of 0x80000000 gives 3.
    const uint64_t scaled = (static_cast<uint64_t>(NextUInt()) * range) >> 32;
    return static_cast<int32_t>(min + static_cast<int64_t>(scaled));
}

float PlayRandom::NextFloat() {
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0F / 16777216.0F);
}

uint64_t CosmeticRandom::NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int CosmeticRandom::Range(int min, int max) {
    if (max <= min) return min;
    const auto range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % range));
}

float CosmeticRandom::Range(float min, float max) {
    const float unit = static_cast<float>(NextU64() >> 40) * (1.0F / 16777215.0F);
    return min + (max - min) * unit;
}

} // namespace brixelo::rt
