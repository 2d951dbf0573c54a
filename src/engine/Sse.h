#pragma once

// SSE2 is part of every x86-64 processor; the stages that use it keep a
// plain path for other processors.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define NUVELA_SSE2 1
#else
#define NUVELA_SSE2 0
#endif
