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

// SLEEF's deterministic functions come in two families: "finz" (with fused
// multiply-add) and "cinz" (without). Within a family every vector width gives
// the same bits. Processors with FMA (every x86-64 since 2013) run the finz
// family, sixteen-wide on AVX-512 and eight-wide on AVX2, almost twice as fast
// as the cinz family; older ones run the cinz family, eight-wide with AVX and
// four-wide otherwise. Both are within 1 ulp of the exact result, so renders
// on the two kinds of processor may differ in last bits.
// In VectorMathAvx512.cpp, VectorMathAvx2.cpp and VectorMathAvx.cpp, each
// compiled for its instruction set and called only where the processor has it.
void tanhSixteenWideFma(float* x, int n) noexcept;
void tanhEightWideFma(float* x, int n) noexcept;
void tanhFourWideFma(float* x, int n) noexcept;
void tanhEightWide(float* x, int n) noexcept;

namespace
{
void tanhFourWide(float* x, int n) noexcept
{
    inWidthPasses<4>(x, n, [](float* p) { _mm_storeu_ps(p, Sleef_cinz_tanhf4_u10sse2(_mm_loadu_ps(p))); });
}

using TanhRun = void (*)(float*, int) noexcept;
struct Forms
{
    TanhRun widest, fourWide;
    bool fma;
};

const Forms forms = []
{
    __builtin_cpu_init(); // this may run before the library's own constructor
    if (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2"))
        return Forms{__builtin_cpu_supports("avx512f") ? tanhSixteenWideFma : tanhEightWideFma,
                     tanhFourWideFma, true};
    return Forms{__builtin_cpu_supports("avx") ? tanhEightWide : tanhFourWide, tanhFourWide, false};
}();
} // namespace

void tanhInPlace(float* x, int n) noexcept
{
    forms.widest(x, n);
}

void tanhInPlaceFourWide(float* x, int n) noexcept
{
    forms.fourWide(x, n);
}

void tanhInPlaceWithoutFma(float* x, int n) noexcept
{
    tanhFourWide(x, n);
}

bool tanhUsesFma() noexcept
{
    return forms.fma;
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

void tanhInPlaceWithoutFma(float* x, int n) noexcept
{
    tanhInPlace(x, n);
}

bool tanhUsesFma() noexcept
{
    return false;
}

#endif

float vectorTanh(float x) noexcept
{
    tanhInPlace(&x, 1);
    return x;
}

} // namespace nuvela
