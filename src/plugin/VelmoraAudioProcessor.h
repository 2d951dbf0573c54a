#pragma once

#include "engine/BandAnalysis.h"
#include "engine/CleanupFilter.h"
#include "engine/DelayStage.h"
#include "engine/InputAnalysis.h"
#include "engine/MasterColour.h"
#include "engine/ModuleBandLimits.h"
#include "engine/MultibandLimiter.h"
#include "engine/NonlinearStages.h"
#include "engine/OutputStage.h"
#include "engine/OversamplerBank.h"
#include "engine/PhraseLevel.h"
#include "engine/PublishedValues.h"
#include "engine/ReverbStage.h"
#include "engine/SibilanceStages.h"
#include "engine/TenBandEq.h"
#include "engine/VoiceCharacter.h"
#include "plugin/Parameters.h"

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

    // Block driver
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    // Makes a parsed "PARAMETERS" element the live state: missing parameters
    // take their defaults, unknown properties and children are kept.
    void replaceStateFrom(const juce::XmlElement& xml);

    juce::AudioProcessorValueTreeState parameters;
    std::atomic<bool> stateRestored{false};
    std::atomic<int> selectedPresetId{2};
    PublishedValues published;

private:
    void prepareEngine(double newSampleRate, int maximumBlockSize);
    void processChunk(juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    void onMasterSectionChanged() noexcept;
    void resetStagesAfterNonFiniteOutput() noexcept;
    void publishIdleMeters(bool solo) noexcept;

    // Stages, each working on the output bus block in place.
    void analyseInput(const juce::AudioBuffer<float>& bus) noexcept;
    void analyseBands(const juce::AudioBuffer<float>& bus, BandAnalysis& state,
                      std::array<PublishedValues::Value, BandAnalysis::kNumBands>& destination) noexcept;
    void runFrontChain(juce::AudioBuffer<float>& block) noexcept;
    void runBackChain(juce::AudioBuffer<float>& block) noexcept;
    void applyMasterEq(juce::AudioBuffer<float>& block) noexcept;
    void applyVoiceCharacter(juce::AudioBuffer<float>& block, float warmthDb, float presenceDb,
                             float airDb) noexcept;
    void applyMasterColor(juce::AudioBuffer<float>& block, float lowDb, float midDb, float highDb,
                          float harmonicsPercent, float mix, bool moduleExciterRan) noexcept;
    void applyMultibandLimiter(juce::AudioBuffer<float>& block) noexcept;
    void applyPhraseLevel(juce::AudioBuffer<float>& block, float targetDb, float maxGainDb,
                          float speedMs) noexcept;
    void applyCleanupFilter(juce::AudioBuffer<float>& block, float cutoffHz) noexcept;
    void applyCompressor(juce::AudioBuffer<float>& block) noexcept;
    void applyDeEsser(juce::AudioBuffer<float>& block, float amountDb, float frequencyHz, float rangeHz,
                      float threshold) noexcept;
    void applySaturation(juce::AudioBuffer<float>& block, float mix, float drive, float toneDb) noexcept;
    void applyDelay(juce::AudioBuffer<float>& block, float wet, float timeMs, float feedback, int style,
                    int mode, float ceilingDb, bool limiterOn) noexcept;
    void applyReverb(juce::AudioBuffer<float>& block, float wet, float size, float decaySeconds, int style,
                     int mode, float ceilingDb, bool limiterOn) noexcept;
    void applyExciter(juce::AudioBuffer<float>& block, float amount, float toneHz, float mix, int style,
                      bool masterInstance) noexcept;
    void applySmartS(juce::AudioBuffer<float>& block, float amountDb, float sensitivity,
                     float focusHz) noexcept;
    void applyConsonantControl(juce::AudioBuffer<float>& block, float amountPercent, float sensitivityDb,
                               float focusHz) noexcept;
    void applyModuleBandLimit(juce::AudioBuffer<float>& block, int module, Param lowCut,
                              Param highCut) noexcept;
    void applyGain(juce::AudioBuffer<float>& block, Param gainDb) noexcept;

    // DSP state: written by prepareToPlay and processBlock only.
    ParameterReader params{parameters};
    double sampleRate = 44100.0;
    int preparedBlockSize = 0;
    bool lastSoloMaster = false;
    OversamplerBank oversamplers;
    InputAnalysis inputAnalysis;
    BandAnalysis inputBands, outputBands;
    ModuleBandLimits bandLimits;
    CleanupFilter cleanupFilter;
    juce::dsp::Compressor<float> compressor;
    DeEsser deEsser;
    Saturation saturation;
    HarmonicExciter moduleExciter, masterExciter;
    DelayStage delay;
    ReverbStage reverb;
    SmartS smartS;
    ConsonantControl consonantControl;
    bool exciterRan = false; // the module exciter ran in this block
    TenBandEq masterEq;
    VoiceCharacter voiceCharacter;
    MasterColour masterColour;
    MultibandLimiter multibandLimiter;
    PhraseLevel phraseLevel;
    OutputStage outputStage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelmoraAudioProcessor)
};

} // namespace nuvela
