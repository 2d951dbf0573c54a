/*
 * Splits at most two channels into three bands with two one-pole low-passes and holds each band
 * under its threshold with its own envelope and gain. It then optionally does the same for the
 * full band against the ceiling. All of them share one release coefficient. Envelopes and gains
 * persist per channel between blocks until reset. process returns each band's peak level and the
 * block's largest reduction for display.
 */
#include "engine/MultibandLimiter.h"

#include "engine/ChannelLoop.h"
#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
// Reduction in dB (>= 0) for a limiter gain.
float reductionOf(float gain) noexcept
{
    // The floor keeps the logarithm finite for a zero gain.
    return -gainToDb(std::max(1.0e-6f, gain));
}

// The target gain that holds a level under a threshold.
float holdingGain(float envelope, float threshold) noexcept
{
    // Above the threshold, the gain scales the envelope down to it: envelope 2 with threshold 1
    // gives 0.5. The tiny addition only guards the division.
    return envelope > threshold ? threshold / (envelope + 1.0e-12f) : 1.0f;
}
} // namespace

std::pair<float, float> MultibandLimiter::crossovers(float lowHz, float highHz) noexcept
{
    const float low = clamp(80.0f, 590.0f, lowHz);
    // The high crossover is at least 100 Hz above the low one: 500 and 300 Hz become 500 and 600
    // Hz.
    return {low, clamp(low + 100.0f, 8000.0f, highHz)};
}

void MultibandLimiter::reset() noexcept
{
    channels = {};
    globalEnvelope = 0.0f;
    globalGain = 1.0f;
}

MultibandLimiter::Display MultibandLimiter::process(juce::AudioBuffer<float>& block, const Settings& settings,
                                                    double sampleRate) noexcept
{
    const auto [low, high] = crossovers(settings.crossoverLowHz, settings.crossoverHighHz);
    const float kLow = 1.0f - onePoleCoefficient(low, sampleRate);
    const float kHigh = 1.0f - onePoleCoefficient(high, sampleRate);
    std::array<float, 3> threshold{};
    for (size_t k = 0; k < 3; ++k)
        threshold[k] = dbToGain(settings.thresholdDb[k]);
    const float ceiling = dbToGain(settings.ceilingDb);
    const float kr = timeCoefficient(settings.releaseMs / 1000.0f, sampleRate);

    // The largest reduction is the one of the smallest gain: track that and
    // take one logarithm per band at the end instead of one per sample.
    std::array<float, 3> peak{}, smallestGain{1.0f, 1.0f, 1.0f};
    const int numChannels = std::min(block.getNumChannels(), 2);
    forBothChannels(block, channels,
                    [&](float& x, ChannelMemory& m)
                    {
                        follow(m.lowLp, x, kLow);
                        // low is the low-pass at the low crossover, mid is the low-pass of the
                        // remainder at the high crossover, and high is what is left, so the three
                        // bands sum exactly to x.
                        const float rest = x - m.lowLp;
                        follow(m.midLp, rest, kHigh);
                        const std::array<float, 3> bands{m.lowLp, m.midLp, rest - m.midLp};
                        for (size_t k = 0; k < 3; ++k)
                        {
                            const float v = std::abs(bands[k]);
                            peak[k] = std::max(peak[k], v);
                            peakHold(m.envelope[k], v, kr);
                            instantFallGain(m.gain[k], holdingGain(m.envelope[k], threshold[k]), kr);
                            // smallestGain tracks the lowest gain of each band across both
                            // channels and all samples of the block.
                            smallestGain[k] = std::min(smallestGain[k], m.gain[k]);
                        }
                        // With every gain at 1 the bands sum back to the input; keep it exact.
                        if (m.gain[0] != 1.0f || m.gain[1] != 1.0f || m.gain[2] != 1.0f)
                            x = bands[0] * m.gain[0] + bands[1] * m.gain[1] + bands[2] * m.gain[2];
                    });

    float smallestGlobalGain = 1.0f;
    if (settings.globalOn)
    {
        auto* const* x = block.getArrayOfWritePointers();
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            float p = 0.0f;
            // The ceiling follows the louder channel at each sample, and one gain applies to both
            // channels.
            for (int c = 0; c < numChannels; ++c)
                p = std::max(p, std::abs(x[c][i]));
            peakHold(globalEnvelope, p, kr);
            instantFallGain(globalGain, holdingGain(globalEnvelope, ceiling), kr);
            smallestGlobalGain = std::min(smallestGlobalGain, globalGain);
            if (globalGain != 1.0f)
                for (int c = 0; c < numChannels; ++c)
                    x[c][i] *= globalGain;
        }
    }
    else
    {
        // When turned off, the global limiter clears its state, so turning it back on starts with
        // no reduction.
        globalEnvelope = 0.0f;
        globalGain = 1.0f;
    }

    Display display;
    const float globalReduction = reductionOf(smallestGlobalGain);
    for (size_t k = 0; k < 3; ++k)
    {
        // Each band shows the larger of its own reduction and the global reduction, never below 0
        // dB.
        display.reductionDb[k] = std::max({0.0f, globalReduction, reductionOf(smallestGain[k])});
        display.bandLevelDb[k] = gainToDb(peak[k]);
    }
    return display;
}

} // namespace nuvela
