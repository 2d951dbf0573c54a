// The eight-wide tanh without fused multiply-add; this file alone is compiled
// for AVX.
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
void tanhEightWide(float* x, int n) noexcept
{
    inWidthPasses<8>(x, n,
                     [](float* p) { _mm256_storeu_ps(p, Sleef_cinz_tanhf8_u10avx(_mm256_loadu_ps(p))); });
}
} // namespace nuvela
