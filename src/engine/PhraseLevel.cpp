#include "engine/PhraseLevel.h"

#include "engine/Primitives.h"
#include "engine/VectorMath.h"

namespace nuvela
{
namespace
{
constexpr int kChunk = 256; // samples per pass, on the stack
} // namespace

float PhraseLevel::riseTimeMs(float speedMs) noexcept
{
    return clamp(650.0f, 1400.0f, 1.55f * speedMs);
}

float PhraseLevel::process(juce::AudioBuffer<float>& block, const Settings& settings,
                           double sampleRate) noexcept
{
    const float targetDb = settings.targetDb;
    const float maxGainDb = settings.maxGainDb;
    const float speedMs = settings.speedMs;
    const float powerUp = timeCoefficient(0.035f, sampleRate);
    const float powerDown = timeCoefficient(0.32f, sampleRate);
    const float gainUp = timeCoefficient(riseTimeMs(speedMs) / 1000.0f, sampleRate);
    const float gainDown = timeCoefficient(0.32f, sampleRate);
    const float upperDb = std::min(maxGainDb, 6.0f);
    const int channels = std::min(block.getNumChannels(), 2);
    auto* const* x = block.getArrayOfWritePointers();

    const int n = block.getNumSamples();

    // Chunk by chunk in passes: the power detector follows the input alone
    // (the gain acts after it), so its recursion runs first; then the level
    // and wanted gain of every sample, the library calls as vector passes;
    // then the gain's recursion and the multiply.
    for (int start = 0; start < n; start += kChunk)
    {
        const int len = std::min(kChunk, n - start);
        float level[kChunk];
        for (int i = 0; i < len; ++i)
        {
            float peak = 0.0f;
            for (int c = 0; c < channels; ++c)
                peak = std::max(peak, std::abs(x[c][start + i]));
            const float q = peak * peak;
            const float k = q > power ? powerUp : powerDown;
            power = k * power + (1.0f - k) * q;
            level[i] = power;
        }
        for (int i = 0; i < len; ++i) // vectorised, outside the recursion
            level[i] = std::sqrt(std::max(1.0e-12f, level[i]));
        // The level in dB and the wanted gain of every sample, each library
        // function as one vector pass over the chunk.
        log10InPlace(level, len);
        float* const wanted = level; // each level is read once, then replaced
        for (int i = 0; i < len; ++i)
        {
            const float db = std::fmax(-100.0f, 20.0f * level[i]); // gainToDb of a positive level
            // Below the gate the gain heads for unity: 10^0 is exactly 1.
            wanted[i] = db < -52.0f ? 0.0f : 0.05f * clamp(-6.0f, upperDb, targetDb - db);
        }
        exp10InPlace(wanted, len); // dbToGain of an argument of at least −6 dB
        for (int i = 0; i < len; ++i)
        {
            const float kg = wanted[i] > gain ? gainUp : gainDown;
            gain = kg * gain + (1.0f - kg) * wanted[i];
            for (int c = 0; c < channels; ++c)
                x[c][start + i] *= gain;
        }
    }
    return gainToDb(gain);
}

} // namespace nuvela
