// The eight-wide tanh; this file alone is compiled for AVX.
#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
void tanhFourWideTail(float* x, int n) noexcept;

void tanhEightWide(float* x, int n) noexcept
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(x + i, Sleef_cinz_tanhf8_u10avx(_mm256_loadu_ps(x + i)));
    if (i < n)
        tanhFourWideTail(x + i, n - i);
}
} // namespace nuvela
