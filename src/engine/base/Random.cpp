/*
 * Spreads a 64-bit seed over four state words and steps them once per number drawn, so the same
 * seed and the same order of calls repeat the same results.
 */
#include "engine/base/Random.h"

namespace Brakk::Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed);
    std::uint64_t b = SplitMix(seed);
    mState[0] = static_cast<std::uint32_t>(a);
    mState[1] = static_cast<std::uint32_t>(a >> 32);
    mState[2] = static_cast<std::uint32_t>(b);
    mState[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever, as the step only shifts, rotates and xors.
    if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0) mState[0] = 1;
}

std::uint32_t Random::NextU32() {
    std::uint32_t result = Rotl(mState[1] * 5, 7) * 9;
    std::uint32_t t = mState[1] << 9;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    // Returns without drawing, so the sequence does not move on.
    if (max <= min) return min;
    float v = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * v;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened, since the span can exceed an int. The product's high half is the offset: span 6 and
    // draw 0x80000000 give 3.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

}  // namespace Brakk::Engine
