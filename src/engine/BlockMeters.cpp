/*
 * Level meters over at most the first two channels: an RMS level for a reference buffer and a peak
 * level for a block, both in dBFS.
 */
#include "engine/BlockMeters.h"

#include "engine/Primitives.h"

#include <cmath>

namespace nuvela
{

float referenceLevelDb(const juce::AudioBuffer<float>& reference) noexcept
{
    const int channels = std::min(2, reference.getNumChannels());
    const int n = reference.getNumSamples();
    if (channels <= 0 || n <= 0)
        return -90.0f;

    double sum = 0.0;
    for (int c = 0; c < channels; ++c)
    {
        const float* x = reference.getReadPointer(c);
        for (int i = 0; i < n; ++i)
            sum += double(x[i]) * double(x[i]);
    }
    const double rms = std::sqrt(sum / double(channels * n));
    // Silence gives −100, below the −90 of an empty bus; an RMS of 0.1 gives 20·log10(0.1) = −20
    // dB.
    return rms > 0.0 ? std::fmax(-100.0f, float(20.0 * std::log10(rms))) : -100.0f;
}

float peakLevelDb(const juce::AudioBuffer<float>& block) noexcept
{
    const int channels = std::min(2, block.getNumChannels());
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c)
        peak = std::max(peak, block.getMagnitude(c, 0, block.getNumSamples()));
    return gainToDb(peak);
}

} // namespace nuvela
