#pragma once

// Runs a vector function over a run of samples in place, Width values at a
// time, the last few padded into one more full vector, so every value goes
// through the same function however the run is cut.
#include <cstring>

namespace nuvela
{

// pass(p) replaces the Width floats at p (unaligned) with their results.
template <int Width, typename Pass> inline void inWidthPasses(float* x, int n, Pass&& pass) noexcept
{
    int i = 0;
    for (; i + Width <= n; i += Width)
        pass(x + i);
    if (i < n)
    {
        alignas(64) float rest[Width] = {};
        const auto count = static_cast<std::size_t>(n - i) * sizeof(float);
        std::memcpy(rest, x + i, count);
        pass(rest);
        std::memcpy(x + i, rest, count);
    }
}

// Function (one Vector of floats to one) over a run in place. Compiled in the
// file built for the vector's instruction set.
template <typename Vector, auto Function> void inPlace(float* x, int n) noexcept
{
    inWidthPasses<int(sizeof(Vector) / sizeof(float))>(x, n,
                                                       [](float* p)
                                                       {
                                                           Vector v;
                                                           std::memcpy(&v, p, sizeof v);
                                                           v = Function(v);
                                                           std::memcpy(p, &v, sizeof v);
                                                       });
}

} // namespace nuvela
