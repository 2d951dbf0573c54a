// The sixteen-wide functions (with fused multiply-add); this file alone is
// compiled for AVX-512.
#include "engine/VectorMath.h"
#include "engine/WidthPasses.h"

#include <immintrin.h>
#include <sleef.h>

namespace nuvela
{
extern const VectorFunctions sixteenWideFma{inPlace<__m512, Sleef_finz_tanhf16_u10avx512f>,
                                            inPlace<__m512, Sleef_finz_log10f16_u10avx512f>,
                                            inPlace<__m512, Sleef_finz_exp10f16_u10avx512f>};
} // namespace nuvela
