#include "engine/VectorMath.h"

#include <cmath>

#if NUVELA_HAVE_SLEEF
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>
#endif

namespace nuvela
{

#if NUVELA_HAVE_SLEEF

// SLEEF's "cinz" functions use no fused multiply-add and give the same bits
// at every vector width, so the sixteen-wide form (on processors with
// AVX-512), the eight-wide form (AVX) and the four-wide form (every x86-64)
// agree to the bit; a render is the same on every machine.
// In VectorMathAvx512.cpp and VectorMathAvx.cpp, each compiled for its
// instruction set and called only where the processor has it.
void tanhSixteenWide(float* x, int n) noexcept;
void tanhEightWide(float* x, int n) noexcept;

namespace
{
void tanhFourWide(float* x, int n) noexcept
{
    inWidthPasses<4>(x, n, [](float* p) { _mm_storeu_ps(p, Sleef_cinz_tanhf4_u10sse2(_mm_loadu_ps(p))); });
}

using TanhRun = void (*)(float*, int) noexcept;
const TanhRun tanhRun = []
{
    __builtin_cpu_init(); // this may run before the library's own constructor
    if (__builtin_cpu_supports("avx512f"))
        return tanhSixteenWide;
    return __builtin_cpu_supports("avx") ? tanhEightWide : tanhFourWide;
}();
} // namespace

void tanhInPlace(float* x, int n) noexcept
{
    tanhRun(x, n);
}

void tanhInPlaceFourWide(float* x, int n) noexcept
{
    tanhFourWide(x, n);
}

float vectorTanh(float x) noexcept
{
    return _mm_cvtss_f32(Sleef_cinz_tanhf4_u10sse2(_mm_set1_ps(x)));
}

#else

void tanhInPlace(float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = std::tanh(x[i]);
}

void tanhInPlaceFourWide(float* x, int n) noexcept
{
    tanhInPlace(x, n);
}

float vectorTanh(float x) noexcept
{
    return std::tanh(x);
}

#endif

} // namespace nuvela
