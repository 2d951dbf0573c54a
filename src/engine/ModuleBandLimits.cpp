#include "engine/ModuleBandLimits.h"

#include "engine/ChannelLoop.h"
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

    forBothChannels(block, memories[size_t(module)],
                    [a, b](float& x, Memory& m) { x = lowPass(m.lp, leakyHighPass(m.hp, m.x1, x, a), b); });
}

} // namespace nuvela
