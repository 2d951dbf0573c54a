#pragma once

namespace nuvela
{

// tanh over a run of samples in place. On x86-64 Linux it is SLEEF's
// single-precision tanh with at most 1 ulp of error, sixteen at a time where
// the processor has AVX-512, eight with AVX and four otherwise, the same bits
// every way;
// elsewhere it is the C library's tanhf. Every sample passes through the same
// function, however the run is cut, so results never depend on block sizes.
void tanhInPlace(float* x, int n) noexcept;

// The four-wide form alone (for checking that both forms agree).
void tanhInPlaceFourWide(float* x, int n) noexcept;

// The same function for one value.
float vectorTanh(float x) noexcept;

} // namespace nuvela
