/*
 * Runs a one-pole leaky high-pass into a one-pole low-pass over a block, with separate memories
 * for each module and channel. It also computes the magnitude of the same filter pair for display.
 * Both paths limit the cut frequencies through cutFrequencies.
 */
#include "engine/ModuleBandLimits.h"

#include "engine/ChannelLoop.h"
#include "engine/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nuvela
{

namespace
{
// The cut frequencies as the filters use them.
std::pair<float, float> cutFrequencies(float lowCutHz, float highCutHz, double sampleRate) noexcept
{
    const auto fs = static_cast<float>(sampleRate);
    // The low cut stays within 20 Hz to 0.4·fs, and the high cut at least 100 Hz above it, up to
    // 0.45·fs. At 48 kHz, cuts of 10 Hz and 30 kHz become 20 Hz and 21.6 kHz.
    const float low = clamp(20.0f, 0.4f * fs, lowCutHz);
    return {low, clamp(low + 100.0f, 0.45f * fs, highCutHz)};
}
} // namespace

double ModuleBandLimits::responseDb(float lowCutHz, float highCutHz, double frequencyHz,
                                    double sampleRate) noexcept
{
    // |a (1 - z^-1) / (1 - a z^-1)| |(1 - b) / (1 - b z^-1)| on the unit circle.
    const auto [low, high] = cutFrequencies(lowCutHz, highCutHz, sampleRate);
    const double a = onePoleCoefficient(low, sampleRate), b = onePoleCoefficient(high, sampleRate);
    const double c = std::cos(2.0 * juce::MathConstants<double>::pi * frequencyHz / sampleRate);
    // The floors keep the square roots and the division defined. At 0 Hz, c = 1 makes s = 0, so
    // the magnitude is zero and −72 dB is returned.
    const double m1 = std::sqrt(std::max(a * a + 1.0 - 2.0 * a * c, 1e-18));
    const double m2 = std::sqrt(std::max(b * b + 1.0 - 2.0 * b * c, 1e-18));
    const double s = std::sqrt(std::max(2.0 - 2.0 * c, 0.0));
    const double magnitude = (1.0 - b) * s * a / (m1 * m2);
    return magnitude > 0.0 ? std::max(-72.0, 20.0 * std::log10(magnitude)) : -72.0;
}

void ModuleBandLimits::process(juce::AudioBuffer<float>& block, int module, float lowCutHz, float highCutHz,
                               double sampleRate) noexcept
{
    const auto [low, high] = cutFrequencies(lowCutHz, highCutHz, sampleRate);
    const float a = onePoleCoefficient(low, sampleRate);
    const float b = onePoleCoefficient(high, sampleRate);

    // The high-pass output feeds the low-pass. module must be below numModules.
    forBothChannels(block, memories[size_t(module)],
                    [a, b](float& x, Memory& m) { x = lowPass(m.lp, leakyHighPass(m.hp, m.x1, x, a), b); });
}

} // namespace nuvela
