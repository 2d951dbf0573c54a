#pragma once

namespace nuvela
{

// Single-precision functions over runs of samples in place. On x86-64 Linux
// they are SLEEF's, each within 1 ulp of the exact result: with fused
// multiply-add where the processor has FMA and AVX2 (sixteen at a time with
// AVX-512, eight otherwise), without on older processors (eight at a time
// with AVX, four otherwise); every width of a family gives the same bits.
// Elsewhere they are the C library's. Every sample passes through the same
// function however the run is cut, so results never depend on block sizes.
using VectorRun = void (*)(float* x, int n) noexcept;

struct VectorFunctions
{
    VectorRun tanh, log10, exp10;
};

enum class VectorForm
{
    widest,           // what the engine runs
    fourWide,         // the same family four at a time (the widths must agree)
    withoutFma,       // the family older processors run, four at a time (every x86-64 can run it)
    widestWithoutFma, // that family as wide as this processor runs it (what an older one like it would run)
};

const VectorFunctions& vectorFunctions(VectorForm form = VectorForm::widest) noexcept;

// Whether the engine runs the family with fused multiply-add.
bool vectorMathUsesFma() noexcept;

void tanhInPlace(float* x, int n) noexcept;
void log10InPlace(float* x, int n) noexcept;
void exp10InPlace(float* x, int n) noexcept;

// The engine's tanh for one value.
float vectorTanh(float x) noexcept;

} // namespace nuvela
