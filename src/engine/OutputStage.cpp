/*
 * Runs the last per-sample chain over a block: a ramped blend toward the average of the first two
 * channels, zeroing of non-finite samples, a linear dip-and-return gain started by startMasterDip,
 * then an envelope-driven gain that pulls peaks toward kCeiling, followed by a hard clamp. prepare
 * must run before process so the ramp, the dip length and both coefficients match the rate. The
 * limiter's envelope and gain carry over from block to block until resetLimiter.
 */
#include "engine/OutputStage.h"

#include <cmath>

namespace nuvela
{

void OutputStage::prepare(double sampleRate)
{
    const auto fs = static_cast<float>(sampleRate);
    monoRamp.reset(sampleRate, 0.020);
    monoRamp.setCurrentAndTargetValue(0.0f);
    // Each dip half lasts 8 ms, which is 384 samples at 48 kHz. It is at least one sample so the
    // ramp below never divides by zero.
    dipLength = std::max(1, static_cast<int>(std::lround(0.008 * sampleRate)));
    // Time constants of 0.25 ms and 55 ms. The envelope detector and the gain smoother both use
    // these two coefficients.
    attack = std::exp(-1.0f / (0.00025f * fs));
    release = std::exp(-1.0f / (0.055f * fs));
    resetLimiter();
}

void OutputStage::resetLimiter() noexcept
{
    safetyGain = 1.0f;
    safetyEnvelope = 0.0f;
}

bool OutputStage::process(juce::AudioBuffer<float>& block) noexcept
{
    bool replaced = false;
    const int numChannels = block.getNumChannels();
    const int n = block.getNumSamples();
    auto* const* ch = block.getArrayOfWritePointers();

    for (int i = 0; i < n; ++i)
    {
        const float m = monoRamp.getNextValue();
        // With m = 1 every channel becomes the average of the first two.
        if (numChannels >= 2 && m > 0.0f)
        {
            const float centre = (ch[0][i] + ch[1][i]) * 0.5f;
            for (int c = 0; c < numChannels; ++c)
                ch[c][i] += (centre - ch[c][i]) * m;
        }

        float peak = 0.0f;
        for (int c = 0; c < numChannels; ++c)
        {
            float& x = ch[c][i];
            if (!std::isfinite(x))
            {
                x = 0.0f;
                replaced = true;
            }
            peak = std::max(peak, std::abs(x));
        }

        float r = 1.0f;
        if (masterToggleCounter < 2 * dipLength)
        {
            const int p = masterToggleCounter++;
            // p runs from 0 to 2·dipLength − 1, falling from 1 toward 0 and then rising from 0
            // toward 1. Afterwards the counter rests at 2·dipLength and r stays 1.
            r = p < dipLength ? 1.0f - float(p) / float(dipLength) : float(p - dipLength) / float(dipLength);
            for (int c = 0; c < numChannels; ++c)
                ch[c][i] *= r;
        }

        // The detector sees the dipped peak, so a dip also lowers the level the limiter reacts to.
        const float level = r * peak;
        safetyEnvelope = level > safetyEnvelope ? safetyEnvelope * attack + level * (1.0f - attack)
                                                : safetyEnvelope * release + level * (1.0f - release);
        // An envelope of 1.2 gives a target of 0.966 / 1.2 ≈ 0.805.
        const float target = safetyEnvelope > kCeiling ? kCeiling / safetyEnvelope : 1.0f;
        const float k = safetyGain > target ? attack : release;
        safetyGain = (1.0f - k) * target + k * safetyGain;

        // The limiter has no look-ahead, so after a sudden jump in gain its
        // attack can let a sample through far above full scale; nothing
        // leaves louder than +12 dBFS, to spare ears and speakers.
        for (int c = 0; c < numChannels; ++c)
            ch[c][i] = std::clamp(ch[c][i] * safetyGain, -kAbsoluteLimit, kAbsoluteLimit);
    }
    return replaced;
}

} // namespace nuvela
