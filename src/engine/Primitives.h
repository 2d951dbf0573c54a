#pragma once

// The filter, follower, gain and clipping forms every stage is built from,
// written once. Single-precision throughout; the sample rate arrives as a
// double and is converted where a coefficient is formed.
#include <algorithm>
#include <cmath>

namespace nuvela
{

inline constexpr float kTwoPi = 6.2831855f;

// Gain from decibels; −100 dB and below is treated as true silence.
inline float dbToGain(float db) noexcept
{
    return db <= -100.0f ? 0.0f : std::pow(10.0f, 0.05f * db);
}

// Decibels from a linear magnitude, never below the floor (silence reads as the floor).
inline float gainToDb(float gain, float floorDb = -100.0f) noexcept
{
    return gain > 0.0f ? std::fmax(floorDb, 20.0f * std::log10(gain)) : floorDb;
}

// lo when v < lo, otherwise min(hi, v): with hi < lo the result is hi unless v < lo.
constexpr float clamp(float lo, float hi, float v) noexcept
{
    return v < lo ? lo : (hi < v ? hi : v);
}

// Pole of a one-pole filter at f Hz: exp(−2π f / fs).
inline float onePoleCoefficient(float hz, double sampleRate) noexcept
{
    return std::exp(-kTwoPi * hz / static_cast<float>(sampleRate));
}

// Per-sample smoothing coefficient for a time constant in seconds.
inline float timeCoefficient(float seconds, double sampleRate) noexcept
{
    return std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

// Coefficient for a value updated once per block of n samples.
inline float blockTimeCoefficient(float seconds, int numSamples, double sampleRate) noexcept
{
    return std::exp(-static_cast<float>(numSamples) /
                    std::max(1.0f, seconds * static_cast<float>(sampleRate)));
}

// One-pole low-pass, y ← (1 − c)·x + c·y, with c from onePoleCoefficient.
inline float lowPass(float& y, float x, float c) noexcept
{
    y = (1.0f - c) * x + c * y;
    return y;
}

// The same low-pass written as a follower, y ← y + (x − y)·k with k = 1 − c.
inline float follow(float& y, float x, float k) noexcept
{
    y += (x - y) * k;
    return y;
}

// x minus its one-pole low-pass.
inline float complementaryHighPass(float& lowPassMemory, float x, float c) noexcept
{
    return x - lowPass(lowPassMemory, x, c);
}

// First-order DC blocker, y ← c·(y + x − x1): unity gain at fs/2. The input
// difference is formed first: (y + x) − x1 would round small y against a large
// x and leave a DC input stuck near −93 dB instead of decaying to silence.
inline float leakyHighPass(float& y, float& x1, float x, float c) noexcept
{
    y = c * (y + (x - x1));
    x1 = x;
    return y;
}

// Band between f1 < f2: low-pass at f2 minus low-pass at f1, both fed x.
inline float band(float& lowMemory, float& highMemory, float x, float cLow, float cHigh) noexcept
{
    return lowPass(highMemory, x, cHigh) - lowPass(lowMemory, x, cLow);
}

// Envelope follower with separate attack and release coefficients.
inline float envelopeFollow(float& e, float v, float attack, float release) noexcept
{
    const float k = v > e ? attack : release;
    e = k * e + (1.0f - k) * v;
    return e;
}

// Jumps up to a new peak at once, falls with the release coefficient.
inline float peakHold(float& e, float v, float release) noexcept
{
    e = v > e ? v : release * e + (1.0f - release) * v;
    return e;
}

// Gain smoother: the attack coefficient while the gain falls, release while it rises.
inline float smoothGain(float& g, float target, float attack, float release) noexcept
{
    const float k = target < g ? attack : release;
    g = k * g + (1.0f - k) * target;
    return g;
}

// Gain smoother that falls at once and rises with the release coefficient.
inline float instantFallGain(float& g, float target, float release) noexcept
{
    g = target < g ? target : release * g + (1.0f - release) * target;
    return g;
}

// c · tanh(x / c) for a linear ceiling c: smooth, never beyond ±c.
inline float softCeiling(float x, float ceiling) noexcept
{
    return ceiling * std::tanh(x / std::max(ceiling, 0.001f));
}

} // namespace nuvela
