#pragma once

#include "RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace nuvela::render
{

// Applies a --set value through the same normalised path a host uses.
// Unknown ids and non-numbers throw; out-of-range values are clamped and
// reported through warn.
void applySetting(juce::AudioProcessor& processor, const ParameterSetting& setting,
                  const std::function<void(const juce::String&)>& warn);

// Sets the buses (the Reference disabled when it has no channels), offline
// mode, and prepares the processor.
void prepareOffline(juce::AudioProcessor& processor, int mainChannels, int referenceChannels,
                    double sampleRate, int blockSize);

// The block of `length` samples from `position`: the input's channels, then
// the Reference's, silence past either one's end.
void fillBlock(juce::AudioBuffer<float>& block, int length, const juce::AudioBuffer<float>& input,
               const juce::AudioBuffer<float>& reference, int position);

struct RenderResult
{
    juce::AudioBuffer<float> output;
    int latency = 0;
    double processingSeconds = 0.0;
};

// Runs the processor over the input (and the Reference, if it has channels)
// plus the tail, in blocks of blockSize, removing the reported latency when
// asked. progress receives 0..1; afterBlock, if set, the start time in
// seconds of each block just processed (input time: 0 is the first input sample).
RenderResult renderOffline(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                           const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                           bool compensateLatency, const std::function<void(double)>& progress,
                           const std::function<void(double)>& afterBlock = {});

} // namespace nuvela::render
