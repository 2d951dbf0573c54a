#include "engine/PhraseLevel.h"

#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
constexpr int kChunk = 256; // samples per pass, on the stack

// A detector magnitude 0.1 % below −52 dBFS (10^(−52/20) = 0.00251189): its
// level is below −52 dB whatever the logarithm's last-bit rounding.
constexpr float kClearlyBelowGate = 0.00251189f * 0.999f;
} // namespace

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

    const int n = block.getNumSamples();
    float lastArgument = std::numeric_limits<float>::quiet_NaN(), lastWanted = 1.0f; // NaN matches nothing

    // Chunk by chunk in passes: the power detector follows the input alone
    // (the gain acts after it), so its recursion runs first; then the level
    // and wanted gain of every sample, the library calls without a recursion
    // in between; then the gain's recursion and the multiply. Every sample
    // gets exactly the operations of the per-sample form.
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
        // Pauses and clamped gains are common: a detector clearly below the
        // −52 dB gate needs no logarithm (the margin is far wider than the
        // logarithm's rounding), and a gain argument equal to the previous
        // one reuses its result. Both give exactly what the calls would.
        float* const wanted = level; // each level is read once, then replaced
        for (int i = 0; i < len; ++i)
        {
            if (level[i] < kClearlyBelowGate)
            {
                wanted[i] = 1.0f;
                continue;
            }
            const float levelDb = gainToDb(level[i]);
            if (levelDb < -52.0f)
            {
                wanted[i] = 1.0f;
                continue;
            }
            const float argument = clamp(-6.0f, upperDb, targetDb - levelDb);
            if (argument != lastArgument)
            {
                lastArgument = argument;
                lastWanted = dbToGain(argument);
            }
            wanted[i] = lastWanted;
        }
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
