// The eight- and four-wide functions with fused multiply-add; this file alone
// is compiled for AVX2 and FMA.
#include "engine/VectorMath.h"
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
extern const VectorFunctions eightWideFma{inPlace<__m256, Sleef_finz_tanhf8_u10avx2>,
                                          inPlace<__m256, Sleef_finz_log10f8_u10avx2>,
                                          inPlace<__m256, Sleef_finz_exp10f8_u10avx2>};

extern const VectorFunctions fourWideFma{inPlace<__m128, Sleef_finz_tanhf4_u10avx2128>,
                                         inPlace<__m128, Sleef_finz_log10f4_u10avx2128>,
                                         inPlace<__m128, Sleef_finz_exp10f4_u10avx2128>};
} // namespace nuvela
