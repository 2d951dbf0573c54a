#pragma once

#include "engine/PublishedValues.h"
#include "engine/TenBandEq.h"
#include "engine/VoiceChain.h"
#include "plugin/Parameters.h"
#include "plugin/UndoHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace nuvela
{

class VelmoraAudioProcessor : public juce::AudioProcessor
{
public:
    VelmoraAudioProcessor();

    // The ten-band EQ's settings from the parameters at a sample rate, with
    // the dynamic cut of this moment when the dynamic EQ is on; also used to
    // draw the curve. It reads only atomics, so any thread may call it.
    TenBandEq::Settings masterEqSettings(bool includeDynamicCut, double rate) const noexcept;
    bool masterEqRuns() const noexcept; // EQ GLOBAL on, or the master section soloed
    ~VelmoraAudioProcessor() override = default;

    // Shell
    const juce::String getName() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool canAddBus(bool) const override { return false; }
    bool canRemoveBus(bool) const override { return false; }
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int index) override;
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    // Audio
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    // Makes a parsed "PARAMETERS" element the live state: missing parameters
    // take their defaults, as do values that do not read as a number (their
    // count is returned); unknown properties and children are kept.
    int replaceStateFrom(const juce::XmlElement& xml);

    juce::AudioProcessorValueTreeState parameters;
    std::atomic<bool> stateRestored{false};
    std::atomic<int> selectedPresetId{2};
    PublishedValues published;
    // The user's edits and the A/B slots; it outlives any editor window. Not
    // saved with projects, except the slot not shown.
    UndoHistory history{*this};

private:
    void processChunk(juce::AudioBuffer<float>& buffer, int start, int numSamples,
                      const VoiceChainSettings& settings) noexcept;

    // Audio-thread state: written by prepareToPlay and processBlock only.
    ParameterReader params{parameters};
    VoiceChain engine{published};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelmoraAudioProcessor)
};

} // namespace nuvela
