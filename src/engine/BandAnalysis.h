#pragma once

#include "engine/PublishedValues.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Ten octave-wide analysis bands from nine one-pole low-passes (no FFT):
// below 40 Hz, 40–80, ... 5–10 kHz, above 10 kHz. Each published level is a
// smoothed RMS in dB, floor −90, moved 35 % of the way per block.
class BandAnalysis
{
public:
    static constexpr int kNumBands = 10;
    static constexpr std::array<float, kNumBands - 1> kCutoffs{40,   80,   160,  315,  630,
                                                               1250, 2500, 5000, 10000};

    void reset() noexcept { memories = {}; }

    void analyse(const juce::AudioBuffer<float>& bus, double sampleRate,
                 std::array<PublishedValues::Value, kNumBands>& destination) noexcept;

private:
    std::array<std::array<float, kNumBands - 1>, 2> memories{};
};

} // namespace nuvela
