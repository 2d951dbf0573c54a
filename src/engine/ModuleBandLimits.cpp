#include "engine/ModuleBandLimits.h"

#include "engine/Primitives.h"

namespace nuvela
{

void ModuleBandLimits::process(juce::AudioBuffer<float>& block, int module, float lowCutHz, float highCutHz,
                               double sampleRate) noexcept
{
    const auto fs = static_cast<float>(sampleRate);
    const float low = clamp(20.0f, 0.4f * fs, lowCutHz);
    const float high = clamp(low + 100.0f, 0.45f * fs, highCutHz);
    const float a = onePoleCoefficient(low, sampleRate);
    const float b = onePoleCoefficient(high, sampleRate);

    for (int ch = 0; ch < std::min(block.getNumChannels(), 2); ++ch)
    {
        auto m = memories[size_t(module)][size_t(ch)]; // a local copy stays in registers
        float* x = block.getWritePointer(ch);
        for (int i = 0; i < block.getNumSamples(); ++i)
            x[i] = lowPass(m.lp, leakyHighPass(m.hp, m.x1, x[i], a), b);
        memories[size_t(module)][size_t(ch)] = m;
    }
}

} // namespace nuvela
