#pragma once

// One loop over the first two channels of a block for the stages whose maths
// is per channel: step(sample, memory) runs for the left and then the right
// sample of each index. A one-pole recursion is a chain of dependent
// operations; with both channels' chains in the same loop the processor
// overlaps them, and each channel still computes exactly what it would alone.
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

template <typename Memory, typename Step>
void forBothChannels(juce::AudioBuffer<float>& block, std::array<Memory, 2>& memories, Step&& step) noexcept
{
    const int n = block.getNumSamples();
    const int channels = std::min(block.getNumChannels(), 2);
    if (channels <= 0 || n <= 0)
        return;
    auto left = memories[0]; // local copies the compiler keeps in registers
    float* l = block.getWritePointer(0);
    if (channels == 1)
    {
        for (int i = 0; i < n; ++i)
            step(l[i], left);
        memories[0] = left;
        return;
    }
    auto right = memories[1];
    float* r = block.getWritePointer(1);
    for (int i = 0; i < n; ++i)
    {
        step(l[i], left);
        step(r[i], right);
    }
    memories[0] = left;
    memories[1] = right;
}

} // namespace nuvela
