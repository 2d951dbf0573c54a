#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

namespace nuvela
{

// Block measurements of the input bus: RMS level, bass (below 180 Hz),
// sibilance (above 5 kHz), peak, and the level's change against its 2 s
// average.
class InputAnalysis
{
public:
    struct Result
    {
        float inputLevel;
        float bassLevel;
        float sibilanceLevel;
        float peakLevel;
        float phraseVariation;
    };

    void reset() noexcept;

    // Nothing is measured (and nothing changes) for a bus with no channel or no sample.
    std::optional<Result> analyse(const juce::AudioBuffer<float>& bus, double sampleRate) noexcept;

private:
    std::array<float, 2> bass{};
    std::array<float, 2> lowPass5k{};
    float slowAverage = -36.0f;
};

} // namespace nuvela
