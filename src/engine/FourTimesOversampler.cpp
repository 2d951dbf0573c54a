/*
 * Fourfold up- and downsampling for up to two channels as two half-band stages in a row, reporting
 * the latency of the framework's equivalent oversampler. initProcessing sizes the 2× and 4×
 * buffers and must come first. processSamplesUp fills both and returns a view of the 4× buffer for
 * the caller to process in. processSamplesDown then filters that same 4× buffer back to the
 * output.
 */
#include "engine/FourTimesOversampler.h"

#include <algorithm>

namespace nuvela
{
namespace
{
// The framework's maximum-quality design: transition widths 0.05 / 0.06 and
// stopbands -90 / -75 dB for the first stage, 0.10 / 0.12 and -80 / -65 dB
// for the second.
float frameworkLatency(int numChannels)
{
    // A throwaway two-stage framework oversampler, built only to read its latency; it allocates,
    // so this runs in the constructor.
    return juce::dsp::Oversampling<float>(static_cast<size_t>(numChannels), 2,
                                          juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true,
                                          false)
        .getLatencyInSamples();
}
} // namespace

FourTimesOversampler::FourTimesOversampler(int numChannels)
    : channels(std::clamp(numChannels, 1, 2)), latency(frameworkLatency(channels)),
      first(0.10f * 0.5f, -90.0f, 0.12f * 0.5f, -75.0f), second(0.10f, -80.0f, 0.12f, -65.0f)
{
}

void FourTimesOversampler::initProcessing(size_t maximumNumberOfSamplesBeforeOversampling)
{
    capacity = maximumNumberOfSamplesBeforeOversampling;
    // Keeps existing memory where it suffices; both buffers hold every sample of the largest block
    // at their rate.
    twice.setSize(channels, static_cast<int>(2 * capacity), false, false, true);
    fourTimes.setSize(channels, static_cast<int>(4 * capacity), false, false, true);
    reset();
}

void FourTimesOversampler::reset() noexcept
{
    first.reset();
    second.reset();
    twice.clear();
    fourTimes.clear();
}

juce::dsp::AudioBlock<float>
FourTimesOversampler::processSamplesUp(const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const size_t n = std::min(input.getNumSamples(), capacity);
    const int numChannels = std::min(static_cast<int>(input.getNumChannels()), channels);
    if (n == 0 || numChannels == 0)
        return {};
    // With one channel both slots point at channel 0, so neither entry is left unset.
    const float* in[2] = {input.getChannelPointer(0), input.getChannelPointer(numChannels > 1 ? 1 : 0)};
    first.up(in, twice.getArrayOfWritePointers(), numChannels, n);
    const float* mid[2] = {twice.getReadPointer(0), twice.getReadPointer(numChannels > 1 ? 1 : 0)};
    second.up(mid, fourTimes.getArrayOfWritePointers(), numChannels, 2 * n);
    // For n = 128 this is a 512-sample view over the active channels only.
    return juce::dsp::AudioBlock<float>(fourTimes).getSubBlock(0, 4 * n).getSubsetChannelBlock(
        0, static_cast<size_t>(numChannels));
}

void FourTimesOversampler::processSamplesDown(juce::dsp::AudioBlock<float>& output) noexcept
{
    const size_t n = std::min(output.getNumSamples(), capacity);
    const int numChannels = std::min(static_cast<int>(output.getNumChannels()), channels);
    if (n == 0 || numChannels == 0)
        return;
    const float* top[2] = {fourTimes.getReadPointer(0), fourTimes.getReadPointer(numChannels > 1 ? 1 : 0)};
    second.down(top, twice.getArrayOfWritePointers(), numChannels, 2 * n);
    const float* mid[2] = {twice.getReadPointer(0), twice.getReadPointer(numChannels > 1 ? 1 : 0)};
    float* out[2] = {output.getChannelPointer(0), output.getChannelPointer(numChannels > 1 ? 1 : 0)};
    first.down(mid, out, numChannels, n);
}

} // namespace nuvela
