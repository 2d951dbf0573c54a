#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nuvela
{

// Floats in order as integers, so neighbours differ by one (±0 both 0).
inline std::int64_t orderedFloat(float x)
{
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const auto magnitude = std::int64_t(bits & 0x7fffffffu);
    return (bits & 0x80000000u) != 0 ? -magnitude : magnitude;
}

// Distance in ulps; two NaNs are 0 apart, a NaN and a number infinitely far.
inline std::int64_t ulpDistance(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    return std::llabs(orderedFloat(a) - orderedFloat(b));
}

} // namespace nuvela
