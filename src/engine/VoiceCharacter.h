#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Warmth (below 180 Hz), presence (2.2–7.5 kHz) and air (above 7.5 kHz) as
// separate gains, with the body of the voice between 180 Hz and 2.2 kHz left
// alone. The four bands come from three one-pole low-passes and sum back to
// the input.
class VoiceCharacter
{
public:
    struct Settings
    {
        float warmthDb = 0.0f;
        float presenceDb = 0.0f;
        float airDb = 0.0f;
    };

    void reset() noexcept { memories = {}; }

    // Returns the activity: twice the largest change made to a sample, at most 1.
    float process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    struct Memory
    {
        float la = 0.0f, lb = 0.0f, lc = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

} // namespace nuvela
