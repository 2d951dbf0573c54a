#pragma once

#include "engine/BiquadCascade.h"
#include "engine/PublishedValues.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Ten cascaded RBJ peaking filters in transposed direct form II, each with
// its own switch, and an optional dynamic cut driven by the input's level in
// the matching analysis band.
class TenBandEq
{
public:
    static constexpr int kNumBands = 10;

    struct Band
    {
        bool on = false;
        float frequencyHz = 1000.0f;
        float gainDb = 0.0f;
        float q = 1.0f;
    };
    using Settings = std::array<Band, kNumBands>;

    using Coefficients = BiquadCoefficients;

    // A band's frequency as the filter uses it: 30 Hz .. 0.45 fs.
    static float clampedFrequency(float frequencyHz, double sampleRate) noexcept;

    // The frequency clamped as above and the Q to 0.3 .. 5.
    static Coefficients peakingCoefficients(float frequencyHz, float gainDb, float q,
                                            double sampleRate) noexcept;

    // Magnitude in dB of one band's filter at a frequency.
    static double responseDb(const Coefficients& c, double frequencyHz, double sampleRate) noexcept;

    // Magnitude in dB of the switched-on bands together at a frequency: what
    // the EQ graph draws and the renderer's --eq-curve writes.
    static double settingsResponseDb(const Settings& settings, double frequencyHz,
                                     double sampleRate) noexcept;

    // Index of the analysis band (0..9) that watches a frequency.
    static int analysisBandFor(float frequencyHz) noexcept;

    // Cut in dB (>= 0) for a band, from the input level of its analysis band.
    static float dynamicReductionDb(float inputBandLevelDb, float thresholdDb, float rangeDb) noexcept;

    void reset() noexcept { memories = {}; }

    void process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    std::array<std::array<BiquadMemory, 2>, kNumBands> memories{};
};

} // namespace nuvela
