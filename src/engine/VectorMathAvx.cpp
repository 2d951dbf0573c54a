// The eight-wide functions without fused multiply-add; this file alone is
// compiled for AVX.
#include "engine/VectorMath.h"
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
extern const VectorFunctions eightWide{inPlace<__m256, Sleef_cinz_tanhf8_u10avx>,
                                       inPlace<__m256, Sleef_cinz_log10f8_u10avx>,
                                       inPlace<__m256, Sleef_cinz_exp10f8_u10avx>};
} // namespace nuvela
