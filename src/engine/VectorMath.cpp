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
// multiply-add) and "cinz" (without). Processors with FMA run the finz family,
// almost twice as fast; both are within 1 ulp of the exact result, so renders
// on the two kinds of processor may differ in last bits.
// In VectorMathAvx512.cpp, VectorMathAvx2.cpp and VectorMathAvx.cpp, each
// compiled for its instruction set and used only where the processor has it.
extern const VectorFunctions sixteenWideFma, eightWideFma, fourWideFma, eightWide;

namespace
{
const VectorFunctions fourWide{inPlace<__m128, Sleef_cinz_tanhf4_u10sse2>,
                               inPlace<__m128, Sleef_cinz_log10f4_u10sse2>,
                               inPlace<__m128, Sleef_cinz_exp10f4_u10sse2>};

struct Forms
{
    const VectorFunctions *widest, *fourWide, *widestWithoutFma;
    bool fma;
};

const Forms forms = []
{
    __builtin_cpu_init(); // this may run before the library's own constructor
    const VectorFunctions* withoutFma = __builtin_cpu_supports("avx") ? &eightWide : &fourWide;
    if (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2"))
        return Forms{__builtin_cpu_supports("avx512f") ? &sixteenWideFma : &eightWideFma, &fourWideFma,
                     withoutFma, true};
    return Forms{withoutFma, &fourWide, withoutFma, false};
}();
} // namespace

const VectorFunctions& vectorFunctions(VectorForm form) noexcept
{
    switch (form)
    {
    case VectorForm::fourWide:
        return *forms.fourWide;
    case VectorForm::withoutFma:
        return fourWide;
    case VectorForm::widestWithoutFma:
        return *forms.widestWithoutFma;
    case VectorForm::widest:
        break;
    }
    return *forms.widest;
}

bool vectorMathUsesFma() noexcept
{
    return forms.fma;
}

#else

namespace
{
template <float (*Function)(float)> void eachValue(float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = Function(x[i]);
}
float tanhOf(float x)
{
    return std::tanh(x);
}
float log10Of(float x)
{
    return std::log10(x);
}
float exp10Of(float x)
{
    return std::pow(10.0f, x);
}
const VectorFunctions library{eachValue<tanhOf>, eachValue<log10Of>, eachValue<exp10Of>};
} // namespace

const VectorFunctions& vectorFunctions(VectorForm) noexcept
{
    return library;
}

bool vectorMathUsesFma() noexcept
{
    return false;
}

#endif

void tanhInPlace(float* x, int n) noexcept
{
    vectorFunctions().tanh(x, n);
}

void log10InPlace(float* x, int n) noexcept
{
    vectorFunctions().log10(x, n);
}

void exp10InPlace(float* x, int n) noexcept
{
    vectorFunctions().exp10(x, n);
}

float vectorTanh(float x) noexcept
{
    tanhInPlace(&x, 1);
    return x;
}

} // namespace nuvela
