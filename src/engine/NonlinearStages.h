#pragma once

// The two stages that create harmonics, both run at four times the sample
// rate through an oversampler chosen by the caller (mono or stereo).
#include "engine/FourTimesOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace nuvela
{

using Oversampler = FourTimesOversampler;

// Drives the whole voice into tanh, blends with the dry signal and tilts the
// tone above about 1.2 kHz.
class Saturation
{
public:
    struct Settings
    {
        float mix = 0.0f; // 0..1
        float drive = 0.0f;
        float toneDb = 0.0f;
    };

    void reset() noexcept { toneMemories = {}; }
    void process(juce::AudioBuffer<float>& block, Oversampler& oversampler, const Settings& settings,
                 double sampleRate) noexcept;

private:
    std::array<float, 2> toneMemories{};
};

struct ExciterStyle
{
    float toneFactor;
    float driveFactor;
    float asymmetry;
};

// "AIR", "SMOOTH", "BRIGHT", "VINTAGE", "PUNCH".
inline constexpr std::array<ExciterStyle, 5> kExciterStyleTable{{
    {1.48f, 1.00f, 0.03f},
    {0.72f, 0.68f, 0.00f},
    {1.22f, 1.38f, 0.11f},
    {0.66f, 0.98f, 0.25f},
    {1.02f, 1.58f, 0.14f},
}};

// Splits off the highs above the tone frequency, shapes only them through a
// slightly asymmetric curve and adds the generated harmonics to the signal.
class HarmonicExciter
{
public:
    struct Settings
    {
        float amount = 0.0f;
        float toneHz = 5200.0f;
        float mix = 0.0f; // 0..1
        int style = 0;    // a row of kExciterStyleTable
    };

    // The split frequency at the oversampled rate: tone × the style's factor,
    // within 1200 Hz .. 0.4 × the oversampled rate.
    static float splitFrequency(float toneHz, int style, double sampleRate) noexcept;
    // The curve's drive: 1 + amount (0..100) × 0.045 × the style's drive factor.
    static float drive(float amount, int style) noexcept;

    void reset() noexcept { splitMemories = {}; }
    void process(juce::AudioBuffer<float>& block, Oversampler& oversampler, const Settings& settings,
                 double sampleRate) noexcept;

private:
    std::array<float, 2> splitMemories{};
};

} // namespace nuvela
