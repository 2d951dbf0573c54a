// The eight-wide tanh; this file alone is compiled for AVX.
#include <immintrin.h>
#include <sleef.h>

#include <cstring>

namespace nuvela
{
void tanhEightWide(float* x, int n) noexcept
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(x + i, Sleef_cinz_tanhf8_u10avx(_mm256_loadu_ps(x + i)));
    if (i < n)
    {
        // The last few go through the same function, padded.
        alignas(32) float rest[8] = {};
        const auto count = size_t(n - i) * sizeof(float);
        std::memcpy(rest, x + i, count);
        _mm256_store_ps(rest, Sleef_cinz_tanhf8_u10avx(_mm256_load_ps(rest)));
        std::memcpy(x + i, rest, count);
    }
}
} // namespace nuvela
