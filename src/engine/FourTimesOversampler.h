#pragma once

// Four-times oversampling for one or two channels: two polyphase IIR
// half-band stages with the framework's maximum-quality design (the
// framework's Oversampling with filterHalfBandPolyphaseIIR, two stages,
// maximum quality, no integer-latency delay), bit-identical to it and about
// twice as fast, because both channels and both paths of each stage run in
// one vector register. The same interface, so the stages do not change.
#include "engine/HalfBandStage.h"

#include <juce_dsp/juce_dsp.h>

namespace nuvela
{

class FourTimesOversampler
{
public:
    explicit FourTimesOversampler(int numChannels);

    // Allocates the oversampled buffers (message thread).
    void initProcessing(size_t maximumNumberOfSamplesBeforeOversampling);
    void reset() noexcept;
    float getLatencyInSamples() const noexcept { return latency; }

    // Up to the prepared number of samples and the instance's channels;
    // before initProcessing, an empty block (and the way down does nothing).
    juce::dsp::AudioBlock<float> processSamplesUp(const juce::dsp::AudioBlock<const float>& input) noexcept;
    void processSamplesDown(juce::dsp::AudioBlock<float>& output) noexcept;

private:
    int channels;
    float latency;
    HalfBandStage first, second;
    juce::AudioBuffer<float> twice, fourTimes;
    size_t capacity = 0;
};

} // namespace nuvela
