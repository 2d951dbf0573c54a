/*
 * High-passes the first two channels with a one-pole filter, its cutoff held between 20 Hz and
 * 0.45 of the sample rate.
 */
#include "engine/CleanupFilter.h"

#include "engine/ChannelLoop.h"
#include "engine/Primitives.h"

namespace nuvela
{

void CleanupFilter::process(juce::AudioBuffer<float>& block, float cutoffHz, double sampleRate) noexcept
{
    const float c = onePoleCoefficient(clamp(20.0f, 0.45f * float(sampleRate), cutoffHz), sampleRate);
    forBothChannels(block, memories, [c](float& x, Memory& m) { x = leakyHighPass(m.y, m.x1, x, c); });
}

} // namespace nuvela
