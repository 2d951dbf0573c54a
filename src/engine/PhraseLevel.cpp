#include "engine/PhraseLevel.h"

#include "engine/Primitives.h"

namespace nuvela
{

float PhraseLevel::riseTimeMs(float speedMs) noexcept
{
    return clamp(650.0f, 1400.0f, 1.55f * speedMs);
}

float PhraseLevel::process(juce::AudioBuffer<float>& block, float targetDb, float maxGainDb, float speedMs,
                           double sampleRate) noexcept
{
    const float powerUp = timeCoefficient(0.035f, sampleRate);
    const float powerDown = timeCoefficient(0.32f, sampleRate);
    const float gainUp = timeCoefficient(riseTimeMs(speedMs) / 1000.0f, sampleRate);
    const float gainDown = timeCoefficient(0.32f, sampleRate);
    const float upperDb = std::min(maxGainDb, 6.0f);
    const int channels = std::min(block.getNumChannels(), 2);
    auto* const* x = block.getArrayOfWritePointers();

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(x[c][i]));
        const float q = peak * peak;
        const float k = q > power ? powerUp : powerDown;
        power = k * power + (1.0f - k) * q;

        const float levelDb = gainToDb(std::sqrt(std::max(1.0e-12f, power)));
        const float wanted = levelDb < -52.0f ? 1.0f : dbToGain(clamp(-6.0f, upperDb, targetDb - levelDb));
        const float kg = wanted > gain ? gainUp : gainDown;
        gain = kg * gain + (1.0f - kg) * wanted;

        for (int c = 0; c < channels; ++c)
            x[c][i] *= gain;
    }
    return gainToDb(gain);
}

} // namespace nuvela
