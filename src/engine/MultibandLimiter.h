#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Three bands from two first-order crossovers that sum back to the input,
// each held under its own threshold by an instant-attack limiter, then an
// optional full-band ceiling the same way.
class MultibandLimiter
{
public:
    struct Settings
    {
        float crossoverLowHz = 180.0f;
        float crossoverHighHz = 3200.0f;
        std::array<float, 3> thresholdDb{-3.0f, -2.0f, -2.0f};
        float releaseMs = 110.0f;
        bool globalOn = true;
        float ceilingDb = -1.0f;
    };

    // What the limiter page shows for the block.
    struct Display
    {
        std::array<float, 3> bandLevelDb{};
        std::array<float, 3> reductionDb{}; // each band's own or the global reduction, whichever is larger
    };

    // The crossovers as used: low within 80..590 Hz, high within low + 100 .. 8000 Hz.
    static std::pair<float, float> crossovers(float lowHz, float highHz) noexcept;

    void reset() noexcept;
    Display process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    struct ChannelMemory
    {
        float lowLp = 0.0f, midLp = 0.0f;
        std::array<float, 3> envelope{0.0f, 0.0f, 0.0f};
        std::array<float, 3> gain{1.0f, 1.0f, 1.0f};
    };
    std::array<ChannelMemory, 2> channels{};
    float globalEnvelope = 0.0f;
    float globalGain = 1.0f;
};

} // namespace nuvela
