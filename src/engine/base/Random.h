#pragma once
// The seeded random source. Every chance in the game comes from one of these, so a seed repeats a run.
// The generator is xoshiro128** with its own float and range mapping, the same on every platform.

#include <cstdint>

namespace Brakk::Engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // A float in [0, 1).
    float Value();
    // A float in [min, max]; min when max <= min.
    float Range(float min, float max);
    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    bool Chance(float probability) { return Value() < probability; }

  private:
    std::uint32_t mState[4] = {};
};

}  // namespace Brakk::Engine
