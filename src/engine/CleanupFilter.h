#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Gentle first-order high-pass that removes rumble below the voice.
class CleanupFilter
{
public:
    void reset() noexcept { memories = {}; }
    void process(juce::AudioBuffer<float>& block, float cutoffHz, double sampleRate) noexcept;

private:
    struct Memory
    {
        float x1 = 0.0f;
        float y = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

} // namespace nuvela
