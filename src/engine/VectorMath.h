#pragma once

namespace nuvela
{

// tanh over a run of samples in place. On x86-64 Linux it is SLEEF's
// single-precision tanh with at most 1 ulp of error: with fused multiply-add
// where the processor has it (sixteen at a time with AVX-512, eight with
// AVX2), without on older processors (eight at a time with AVX, four
// otherwise); every width of a family gives the same bits. Elsewhere it is the
// C library's tanhf. Every sample passes through the same function, however
// the run is cut, so results never depend on block sizes.
void tanhInPlace(float* x, int n) noexcept;

// The four-wide form of the same family (for checking that the widths agree).
void tanhInPlaceFourWide(float* x, int n) noexcept;

// The family without fused multiply-add, which every x86-64 processor runs
// (for measuring both families).
void tanhInPlaceWithoutFma(float* x, int n) noexcept;

// Whether tanhInPlace is the family with fused multiply-add.
bool tanhUsesFma() noexcept;

// The same function as tanhInPlace for one value.
float vectorTanh(float x) noexcept;

} // namespace nuvela
