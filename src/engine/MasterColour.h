#pragma once

#include "engine/NonlinearStages.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// The finishing tilt: lows below 180 Hz, mids, highs above 2600 Hz, each with
// its own gain, blended in by the mix through a 30 ms on/off ramp. (The
// harmonics come from the master exciter pair, run by the caller.)
class MasterColour
{
public:
    // The tilt's three gains and the mix (0..1).
    struct Settings
    {
        float lowDb = 0.0f;
        float midDb = 0.0f;
        float highDb = 0.0f;
        float mix = 0.0f;
    };

    struct Result
    {
        float averageRamp; // the block's average ramp value, scales the harmonics
        float activity;    // twice the largest change to a sample, at most 1
    };

    // The master exciter's settings for the harmonics (0..100 %) at this mix
    // (0..1) and ramp: fewer when the module exciter has already added its own.
    static HarmonicExciter::Settings harmonics(float harmonicsPercent, float mix, float averageRamp,
                                               bool moduleExciterRan) noexcept;

    void prepare(double sampleRate) noexcept; // ramp at 0; the tilt memories keep their values
    void clearTilt() noexcept { memories = {}; }
    void setTarget(bool on) noexcept { ramp.setTargetValue(on ? 1.0f : 0.0f); }
    Result process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;
    struct Memory
    {
        float low = 0.0f, high = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

} // namespace nuvela
