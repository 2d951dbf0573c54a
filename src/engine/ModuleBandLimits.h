#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// The low and high cut that follow each of the six front modules. Its
// memories survive prepareToPlay; only construction and a master-section
// change clear them.
class ModuleBandLimits
{
public:
    enum Module
    {
        cleanup,
        compressor,
        deEsser,
        saturation,
        delay,
        reverb,
        numModules
    };

    void clear() noexcept { memories = {}; }

    void process(juce::AudioBuffer<float>& block, int module, float lowCutHz, float highCutHz,
                 double sampleRate) noexcept;

    // Magnitude in dB of one module's low and high cut at a frequency, with
    // the same limits on the cut frequencies as process(); not below -72 dB.
    static double responseDb(float lowCutHz, float highCutHz, double frequencyHz, double sampleRate) noexcept;

private:
    struct Memory
    {
        float lp = 0.0f; // low-pass output
        float x1 = 0.0f; // previous input
        float hp = 0.0f; // high-pass output
    };
    std::array<std::array<Memory, 2>, numModules> memories{};
};

} // namespace nuvela
