#pragma once
// Amounts are computed in 64 bits and stored in 32: the nearest 32-bit value, so arithmetic
// at the edges of the range saturates instead of wrapping.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Truncated toward zero, 0 when not a number and held at the ends of the int range, where a
// plain conversion of a float would be undefined.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is the first float past the int range; every float below it truncates into range.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held at the ends of the 64-bit range instead of overflowing.
inline int64_t AddSaturated(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}
