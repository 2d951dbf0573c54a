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
#include "engine/VoiceChainSettings.h"
#include "engine/VoiceCharacter.h"

#include <juce_dsp/juce_dsp.h>

namespace nuvela
{

// The fixed chain of vocal stages and the rules that join them: what runs in
// which order, the master section, ducking, the shared oversamplers, the
// meters it publishes and the recovery after a non-finite output. It owns
// every stage's memory and knows nothing of hosts, parameters or the editor.
class VoiceChain
{
public:
    explicit VoiceChain(PublishedValues& destination) noexcept : published(destination) {}

    // Prepares every stage for a rate and the largest block `process` will
    // get (nonsense values fall back to 44.1 kHz and 512); returns the
    // chain's latency in samples, fixed by the oversamplers alone.
    int prepare(double sampleRate, int maximumBlockSize, int numChannels);

    // The meters' resting values, as a freshly prepared chain shows them.
    void clearMeters() noexcept;

    // One block of at most the prepared size. `block` holds the main input
    // and is processed in place; `input` is the main input as it arrived
    // (measured only) and `reference` the side chain (measured only).
    void process(const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& block,
                 const juce::AudioBuffer<float>& reference, const VoiceChainSettings& settings) noexcept;

    double sampleRate() const noexcept { return rate; }
    int maximumBlockSize() const noexcept { return preparedBlockSize; }

private:
    void onMasterSectionChanged() noexcept;
    void resetStagesAfterNonFiniteOutput() noexcept;
    void publishIdleMeters(const VoiceChainSettings& s) noexcept;

    // Stages, each working on the output block in place.
    void analyseInput(const juce::AudioBuffer<float>& bus) noexcept;
    void analyseBands(const juce::AudioBuffer<float>& bus, BandAnalysis& state,
                      std::array<PublishedValues::Value, BandAnalysis::kNumBands>& destination) noexcept;
    void runFrontChain(juce::AudioBuffer<float>& block, const VoiceChainSettings& s) noexcept;
    void runBackChain(juce::AudioBuffer<float>& block, const VoiceChainSettings& s) noexcept;
    void applyMasterEq(juce::AudioBuffer<float>& block, const VoiceChainSettings::MasterEq& eq) noexcept;
    void applyVoiceCharacter(juce::AudioBuffer<float>& block,
                             const VoiceCharacter::Settings& settings) noexcept;
    void applyMasterColor(juce::AudioBuffer<float>& block, const MasterColour::Settings& settings,
                          float harmonicsPercent, bool moduleExciterRan) noexcept;
    void applyMultibandLimiter(juce::AudioBuffer<float>& block,
                               const MultibandLimiter::Settings& settings) noexcept;
    void applyPhraseLevel(juce::AudioBuffer<float>& block, const PhraseLevel::Settings& settings) noexcept;
    void applyCleanupFilter(juce::AudioBuffer<float>& block, float cutoffHz) noexcept;
    void applyCompressor(juce::AudioBuffer<float>& block, float thresholdDb, float ratio) noexcept;
    void applyDeEsser(juce::AudioBuffer<float>& block, const DeEsser::Settings& settings) noexcept;
    void applySaturation(juce::AudioBuffer<float>& block, const Saturation::Settings& settings) noexcept;
    void applyDelay(juce::AudioBuffer<float>& block, const DelayStage::Settings& settings) noexcept;
    void applyReverb(juce::AudioBuffer<float>& block, const ReverbStage::Settings& settings) noexcept;
    void applyExciter(juce::AudioBuffer<float>& block, const HarmonicExciter::Settings& settings,
                      bool masterInstance) noexcept;
    void applySmartS(juce::AudioBuffer<float>& block, const SmartS::Settings& settings) noexcept;
    void applyConsonantControl(juce::AudioBuffer<float>& block,
                               const ConsonantControl::Settings& settings) noexcept;
    void applyModuleBandLimit(juce::AudioBuffer<float>& block, int module,
                              VoiceChainSettings::BandCut cut) noexcept;
    void applyGain(juce::AudioBuffer<float>& block, float gainDb) noexcept;

    PublishedValues& published;
    double rate = 44100.0;
    int preparedBlockSize = 512;
    bool lastSoloMaster = false;
    bool exciterRan = false; // the module exciter ran in this block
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
    TenBandEq masterEq;
    VoiceCharacter voiceCharacter;
    MasterColour masterColour;
    MultibandLimiter multibandLimiter;
    PhraseLevel phraseLevel;
    OutputStage outputStage;

    JUCE_DECLARE_NON_COPYABLE(VoiceChain)
};

} // namespace nuvela
