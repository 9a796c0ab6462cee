/*
 * Runs the xoshiro256** generator and maps its draws onto integers and floats. Seeding spreads one
 * number over the four state words, and both mappings take the high bits of Next, so a result
 * depends on the seed and on every draw made before it.
 */
#include "platform/random/Random.h"

#include <cmath>
#include <random>

namespace platform {

namespace {

// Spreads a seed over the generator's state; the recommended seeding for xoshiro.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr uint32_t kUnitBits = 24;
constexpr uint32_t kUnitMax = (1u << kUnitBits) - 1;

}  // namespace

Random Random::FromEntropy() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return Random(seed);
}

void Random::Seed(uint64_t seed) {
    // SplitMix64 advances the local seed at each call, so the four words come from different
    // inputs; as it maps distinct inputs to distinct outputs, at most one word can be zero, even
    // for seed 0.
    for (uint64_t& word : m_state) word = SplitMix64(seed);
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

// An empty range returns without a draw, leaving the sequence where it was.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t product = (Next() >> 32) * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span, 4 for a span of 6: low halves below 4 are redrawn, and the high
        // half then gives 0 to 5 evenly. As it is below span, the division is skipped for larger
        // low halves.
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = (Next() >> 32) * span;
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(bits & kUnitMax) / static_cast<float>(kUnitMax);
}

float Random::Value() { return UnitFromBits(static_cast<uint32_t>(Next() >> 40)); }

float Random::Range(float min, float max) {
    // std::lerp gives exactly max at 1, never leaves the two ends and does not overflow.
    return std::lerp(min, max, Value());
}

}  // namespace platform
