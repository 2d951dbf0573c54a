// The eight- and four-wide tanh with fused multiply-add; this file alone is
// compiled for AVX2 and FMA.
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
void tanhEightWideFma(float* x, int n) noexcept
{
    inWidthPasses<8>(x, n,
                     [](float* p) { _mm256_storeu_ps(p, Sleef_finz_tanhf8_u10avx2(_mm256_loadu_ps(p))); });
}

void tanhFourWideFma(float* x, int n) noexcept
{
    inWidthPasses<4>(x, n, [](float* p) { _mm_storeu_ps(p, Sleef_finz_tanhf4_u10avx2128(_mm_loadu_ps(p))); });
}
} // namespace nuvela
