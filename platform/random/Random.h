#pragma once
// The game's dice: one seedable source of uniform numbers, the same sequence for the same seed
// on every machine (its generator and its mappings are our own, not the standard library's).
//
// There is no global instance. The engine context owns the one shared source and hands it to
// whatever draws (a scene controller, the guest-name maker, the enemy spawner) as a reference;
// tests and the runner seed it, the game seeds it from the system's entropy.

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }
    // Seeded from the operating system's entropy: a different sequence every run.
    static Random FromEntropy();

    // Restarts the sequence as a new source with this seed would.
    void Seed(uint64_t seed);

    // Uniform over min <= r < max; min when max <= min.
    int Range(int min, int max);
    // Uniform over min <= r <= max, both ends included (in either order of the two).
    float Range(float min, float max);
    // Uniform over 0 <= r <= 1.
    float Value();

    // The mapping behind the real ranges: the low 24 bits of a draw onto 0..1, so that 0 gives
    // exactly 0 and 0xFFFFFF exactly 1 (the float has 24 bits of precision, each step is exact).
    static float UnitFromBits(uint32_t bits);

private:
    uint64_t Next();  // one raw 64-bit draw

    uint64_t m_state[4] = {};  // xoshiro256** state, never all zero
};

}  // namespace platform
