// Conversions to pixel integers that saturate instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace chart_detail {

// trunc(v) within [lo, hi]; NaN gives nanValue. A 32-bit result: the 32-bit build converts
// to 32 bits with one instruction, to 64 bits only through the x87 unit and its control word.
inline int32_t TruncWithin(double v, int32_t lo, int32_t hi, int32_t nanValue) {
    if (std::isnan(v)) return nanValue;
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<int32_t>(v);
}

inline int32_t TruncToInt32(double v) {
    return TruncWithin(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0);
}

inline int32_t ClampToInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace chart_detail
