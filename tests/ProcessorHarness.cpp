/*
 * Builds a processor the way a host would: a layout of main input, Reference input and main
 * output, then the sample rate and prepareToPlay, all in the constructor, so every later call
 * finds it prepared. Parameters are written through the normalised, host-notifying path. Blocks
 * run with an empty MIDI buffer. Buffers are sized to main plus Reference channels, matching the
 * layout chosen at construction. Two free helpers set fixed groups of parameters to 0 to quiet the
 * processing.
 */
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// 0 gives a disabled bus, 1 mono, and any other count stereo, so 6 channels would still ask for
// stereo.
juce::AudioChannelSet setFor(int channels)
{
    switch (channels)
    {
    case 0:
        return juce::AudioChannelSet::disabled();
    case 1:
        return juce::AudioChannelSet::mono();
    default:
        return juce::AudioChannelSet::stereo();
    }
}
} // namespace

ProcessorHarness::ProcessorHarness(int mainCh, int refCh, double sampleRate, int maxBlock)
    : processor(std::make_unique<nuvela::VelmoraAudioProcessor>()), mainChannels(mainCh),
      referenceChannels(refCh)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(setFor(mainCh));
    layout.inputBuses.add(setFor(refCh));
    layout.outputBuses.add(setFor(mainCh));
    // EXPECT rather than ASSERT: a refused layout is reported but construction goes on to prepare
    // the processor anyway.
    EXPECT_TRUE(processor->setBusesLayout(layout));
    processor->setRateAndBufferSizeDetails(sampleRate, maxBlock);
    processor->prepareToPlay(sampleRate, maxBlock);
}

void ProcessorHarness::set(const char* id, float plainValue)
{
    auto* parameter = processor->parameters.getParameter(id);
    ASSERT_NE(parameter, nullptr) << id;
    // The plain value goes through the range's convertTo0to1, so it is snapped to the step and
    // clamped exactly as the editor's writes are.
    parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
}

void ProcessorHarness::process(juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
}

juce::AudioBuffer<float> ProcessorHarness::makeBuffer(int numSamples) const
{
    // One buffer holds main channels first, then Reference channels, e.g. 2 + 2 = 4. It is cleared
    // because a new AudioBuffer's contents are not zeroed.
    juce::AudioBuffer<float> buffer(mainChannels + referenceChannels, numSamples);
    buffer.clear();
    return buffer;
}

void switchEverythingOff(ProcessorHarness& h)
{
    for (const auto* id : {"masterEQOn", "masterColorOn", "limiterGlobalOn", "eqBand1On", "eqBand2On",
                           "eqBand3On", "eqBand4On", "eqBand5On"})
        h.set(id, 0.0f);
}

void neutralMasterColour(ProcessorHarness& h)
{
    for (const auto* id : {"masterColorLow", "masterColorMid", "masterColorHigh", "masterColorHarmonics"})
        h.set(id, 0.0f);
}
