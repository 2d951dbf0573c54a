#include "engine/CleanupFilter.h"

#include "engine/Primitives.h"

namespace nuvela
{

void CleanupFilter::process(juce::AudioBuffer<float>& block, float cutoffHz, double sampleRate) noexcept
{
    const float c = onePoleCoefficient(clamp(20.0f, 0.45f * float(sampleRate), cutoffHz), sampleRate);
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto m = memories[size_t(std::min(ch, 1))]; // a local copy stays in registers
        float* x = block.getWritePointer(ch);
        for (int i = 0; i < block.getNumSamples(); ++i)
            x[i] = leakyHighPass(m.y, m.x1, x[i], c);
        memories[size_t(std::min(ch, 1))] = m;
    }
}

} // namespace nuvela
