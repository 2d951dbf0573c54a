#pragma once

// The reverb's two kinds of delay line, run over a stretch of samples: eight
// damped feedback combs in parallel (their outputs summed) and allpasses in
// series. The arithmetic is the framework reverb's, value for value; the
// combs run four at a time across SIMD lanes and the allpasses four samples
// at a time, which is possible because every line is longer than the
// stretches it is given (a sample written now is read again only a whole
// line length later).
#include <array>
#include <cstddef>
#include <vector>

namespace nuvela
{

struct ReverbLine
{
    std::vector<float> buffer;
    std::size_t index = 0; // the next read and write position
    float last = 0.0f;     // the comb's damping memory

    void resize(int size);
    void clear() noexcept;
};

using CombBank = std::array<ReverbLine, 8>;
using AllpassChain = std::array<ReverbLine, 4>;

// Per sample t of n: out[t] = the sum of the eight combs' outputs (in comb
// order, from zero), each comb fed input[t] with damping damp[t] (oneMinusDamp
// = 1 - damp[t]) and feedback feedback[t].
void runCombs(CombBank& combs, const float* input, const float* damp, const float* oneMinusDamp,
              const float* feedback, float* out, int n) noexcept;

// x through the four allpasses in series, in place.
void runAllpasses(AllpassChain& allpasses, float* x, int n) noexcept;

} // namespace nuvela
