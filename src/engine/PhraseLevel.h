#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace nuvela
{

// Automatic gain rider: a smoothed peak-power detector and one gain, within
// ±6 dB, that moves phrases towards a target level. It rises at the user's
// speed, falls in 320 ms, and drifts back to unity in pauses.
class PhraseLevel
{
public:
    struct Settings
    {
        float targetDb = -18.0f;
        float maxGainDb = 6.0f;
        float speedMs = 300.0f;
    };

    void reset() noexcept
    {
        power = 0.0f;
        gain = 1.0f;
    }

    // Rise time in ms for a speed setting: 1.55 × speed, within 650..1400 ms.
    static float riseTimeMs(float speedMs) noexcept;

    // Returns the gain applied at the end of the block, in dB.
    float process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    float power = 0.0f;
    float gain = 1.0f;
};

} // namespace nuvela
