#pragma once

// A chain of biquads in transposed direct form II run over one or two
// channels, each filter's output feeding the next:
//     y = b0·x + s1;  s1 = b1·x − a1·y + s2;  s2 = b2·x − a2·y.
#include <array>

namespace nuvela
{

struct BiquadCoefficients
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

struct BiquadMemory
{
    float s1 = 0.0f, s2 = 0.0f;
};

class BiquadCascade
{
public:
    static constexpr int kMaxFilters = 10;

    // Filters the samples in place through coefficients[0..count) in order.
    // memories[k] is filter k's left and right memory; with right == nullptr
    // only the left memories are used and the right ones stay untouched.
    //
    // Each filter's recursion is a long chain of dependent operations, so
    // running the filters one after the other leaves the processor waiting.
    // Where SIMD is available the filters run as a wavefront instead: in each
    // step filter k works on sample t − k, all filters and both channels at
    // once. Every filter computes exactly the operations of the plain form in
    // the same order, so the result is bit-identical to `processPlain`.
    static void process(const BiquadCoefficients* coefficients, std::array<BiquadMemory, 2>* const* memories,
                        int count, float* left, float* right, int numSamples) noexcept;

    // One filter after the other over the whole block.
    static void processPlain(const BiquadCoefficients* coefficients,
                             std::array<BiquadMemory, 2>* const* memories, int count, float* left,
                             float* right, int numSamples) noexcept;
};

} // namespace nuvela
