#pragma once

#include <cmath>

namespace nuvela
{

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

} // namespace nuvela
