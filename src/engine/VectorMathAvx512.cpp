// The sixteen-wide tanh; this file alone is compiled for AVX-512.
#include <immintrin.h>
#include <sleef.h>

#include <cstring>

namespace nuvela
{
void tanhSixteenWide(float* x, int n) noexcept
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_ps(x + i, Sleef_cinz_tanhf16_u10avx512fnofma(_mm512_loadu_ps(x + i)));
    if (i < n)
    {
        // The last few go through the same function, padded.
        alignas(64) float rest[16] = {};
        const auto count = size_t(n - i) * sizeof(float);
        std::memcpy(rest, x + i, count);
        _mm512_store_ps(rest, Sleef_cinz_tanhf16_u10avx512fnofma(_mm512_load_ps(rest)));
        std::memcpy(x + i, rest, count);
    }
}
} // namespace nuvela
