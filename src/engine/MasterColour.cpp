/*
 * Applies a three-band tilt, built from 180 Hz and 2600 Hz one-pole low-passes, to at most two
 * channels. It is blended in by the mix times a linear on/off ramp, and the average ramp then
 * scales the master exciter's settings. process reads the ramp once per sample, so prepare must
 * set its rate first. The band memories persist across blocks until clearTilt.
 */
#include "engine/MasterColour.h"

#include "engine/Primitives.h"

namespace nuvela
{

HarmonicExciter::Settings MasterColour::harmonics(float harmonicsPercent, float mix, float averageRamp,
                                                  bool moduleExciterRan) noexcept
{
    // When the module exciter ran, the amount drops to 55 % and the mix to 65 %. For example, 50 %
    // harmonics at mix 1 and full ramp give amount 9 × 0.55 = 4.95 and mix 0.22 × 0.65 = 0.143.
    return {.amount = harmonicsPercent * 0.18f * (moduleExciterRan ? 0.55f : 1.0f),
            .toneHz = 5200.0f,
            .mix = mix * 0.22f * averageRamp * (moduleExciterRan ? 0.65f : 1.0f),
            .style = 0};
}

void MasterColour::prepare(double sampleRate) noexcept
{
    ramp.reset(sampleRate, 0.030);
    ramp.setCurrentAndTargetValue(0.0f);
}

MasterColour::Result MasterColour::process(juce::AudioBuffer<float>& block, const Settings& settings,
                                           double sampleRate) noexcept
{
    const float lowDb = settings.lowDb;
    const float midDb = settings.midDb;
    const float highDb = settings.highDb;
    const float mix = settings.mix;
    const float kl = 1.0f - onePoleCoefficient(180.0f, sampleRate);
    const float kh = 1.0f - onePoleCoefficient(2600.0f, sampleRate);
    const float gl = dbToGain(lowDb), gm = dbToGain(midDb), gh = dbToGain(highDb);
    // With three unity gains the bands sum back to the input: keep it exact.
    const bool flat = gl == 1.0f && gm == 1.0f && gh == 1.0f;
    const int n = block.getNumSamples();
    const int channels = std::min(block.getNumChannels(), 2);
    auto* const* x = block.getArrayOfWritePointers();

    auto mem = memories; // local copies stay in registers
    float rampSum = 0.0f, largestChange = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float e = ramp.getNextValue();
        // Dividing each value by n makes the sum the block's average ramp. max(n, 1) keeps the
        // division defined.
        rampSum += e / float(std::max(n, 1));
        const float f = clamp(0.0f, 1.0f, e * mix);
        for (int ch = 0; ch < channels; ++ch)
        {
            auto& m = mem[size_t(ch)];
            const float in = x[ch][i];
            follow(m.low, in, kl);
            follow(m.high, in, kh);
            // The followers keep running even when the tilt is skipped, so turning it on later
            // starts from current band states.
            if (flat || f == 0.0f)
                continue;
            // mid = high − low, low band = low, high band = in − high; with unit gains these three
            // sum back to in.
            const float tilted = gm * (m.high - m.low) + gl * m.low + gh * (in - m.high);
            const float y = in + f * (tilted - in);
            largestChange = std::max(largestChange, std::abs(y - in));
            x[ch][i] = y;
        }
    }
    memories = mem;
    // For example, a largest change of 0.3 reports activity 0.6, and any change of 0.5 or more
    // reports 1.
    return {rampSum, clamp(0.0f, 1.0f, 2.0f * largestChange)};
}

} // namespace nuvela
