// The sixteen-wide tanh (with fused multiply-add); this file alone is
// compiled for AVX-512.
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
void tanhSixteenWideFma(float* x, int n) noexcept
{
    inWidthPasses<16>(
        x, n, [](float* p) { _mm512_storeu_ps(p, Sleef_finz_tanhf16_u10avx512f(_mm512_loadu_ps(p))); });
}
} // namespace nuvela
