/*
 * Runs one voice through the engine each block. It repairs or detects non-finite input and
 * publishes the input, reference and band meters. It then sends the block through the front
 * modules (cleanup, compressor, de-esser, saturation, delay, reverb), the master EQ and the back
 * modules (exciter, voice character, smart S, consonant control, phrase level). Master colour,
 * output gain, the optional multiband limiter and the output stage follow. Readings go into
 * `published` for other code to read. prepare must run before process, because it fixes the rate
 * every stage is given.
 */
#include "engine/VoiceChain.h"

#include "engine/BlockMeters.h"
#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
// No real signal comes near +36 dBFS; anything beyond is a host fault, and
// letting it through would overflow filters and hold the limiters down for
// seconds.
constexpr float kInputLimit = 64.0f;

// True when the block held a NaN or infinity. With `repair`, each becomes 0
// and every sample is kept within ±kInputLimit.
bool sanitiseInput(juce::AudioBuffer<float>& block, bool repair) noexcept
{
    bool found = false;
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        float* x = block.getWritePointer(ch);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            if (std::isfinite(x[i]))
            {
                // With repair on, a finite sample beyond the limit takes the limit with its own
                // sign: 100 becomes 64 and −1e6 becomes −64.
                if (repair && std::abs(x[i]) > kInputLimit)
                    x[i] = std::copysign(kInputLimit, x[i]);
                continue;
            }
            found = true;
            // When bypassed, the first bad sample ends the scan and the block stays as it came.
            if (!repair)
                return true;
            x[i] = 0.0f;
        }
    }
    return found;
}
} // namespace

int VoiceChain::prepare(double newSampleRate, int maximumBlockSize, int numChannels)
{
    // A zero, negative, NaN or infinite rate falls back to 44.1 kHz, and a non-positive block size
    // falls back to 512, so every stage below gets usable sizes.
    rate = newSampleRate > 0.0 && std::isfinite(newSampleRate) ? newSampleRate : 44100.0;
    preparedBlockSize = maximumBlockSize > 0 ? maximumBlockSize : 512;
    published.sampleRate.store(rate, std::memory_order_relaxed);

    oversamplers.prepare(preparedBlockSize);
    delay.prepare(rate);
    masterColour.prepare(rate);
    multibandLimiter.reset();
    reverb.prepare(rate, preparedBlockSize);
    // Prepared for two channels whatever the layout: a host that changes the
    // layout without preparing again must not index past its channel state.
    const auto channels = juce::uint32(std::max(2, numChannels));
    compressor.prepare({rate, juce::uint32(preparedBlockSize), channels});
    compressor.reset();
    cleanupFilter.reset();
    inputAnalysis.reset();
    inputBands.reset();
    outputBands.reset();
    masterEq.reset();
    voiceCharacter.reset();
    phraseLevel.reset();
    deEsser.reset();
    saturation.reset();
    moduleExciter.reset();
    masterExciter.reset();
    smartS.reset();
    consonantControl.reset();
    outputStage.prepare(rate);
    // The reported latency comes from the oversamplers alone.
    return oversamplers.reportedLatency();
}

void VoiceChain::clearMeters() noexcept
{
    // Reductions go to 0 and levels go to their floors: −100 dB for limiter bands and −90 dB for
    // the analysed bands.
    for (auto& v : published.limiterBandReduction)
        PublishedValues::store(v, 0.0f);
    for (auto& v : published.limiterBandLevel)
        PublishedValues::store(v, -100.0f);
    for (auto& v : published.inputBandLevels)
        PublishedValues::store(v, -90.0f);
    for (auto& v : published.outputBandLevels)
        PublishedValues::store(v, -90.0f);
}

void VoiceChain::process(const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& block,
                         const juce::AudioBuffer<float>& reference, const VoiceChainSettings& s) noexcept
{
    // A NaN or infinity from the host would poison every recursive memory it
    // reached (filters, envelopes, the delay line, the reverb) and leave the
    // channel silent. Powered, such samples enter as silence (and absurd
    // levels are capped); bypassed, the block passes untouched and the meters
    // skip it.
    const bool damagedInput = sanitiseInput(block, s.powered);
    // Metering is skipped only for a bypassed block that held a non-finite sample. The analysers
    // read `input`, which sanitising does not touch, while the chain processes `block`.
    const bool measure = s.powered || !damagedInput;
    if (measure)
    {
        analyseInput(input);
        analyseBands(input, inputBands, published.inputBandLevels);
    }

    // The reference level is published even when the chain is bypassed or the input is damaged.
    PublishedValues::store(published.referenceLevel, referenceLevelDb(reference));

    // What the limiter page shows while the multiband limiter is off.
    const float outputPeak = peakLevelDb(block);
    // The peak is taken before any stage runs. applyMultibandLimiter overwrites these three bands
    // later in the block when the limiter is on.
    for (int band = 0; band < 3; ++band)
    {
        PublishedValues::store(published.limiterBandLevel[size_t(band)], outputPeak);
        PublishedValues::store(published.limiterBandReduction[size_t(band)], 0.0f);
    }

    if (!s.powered)
    {
        // When bypassed, the output bands measure the untouched block and nothing else runs.
        if (measure)
            analyseBands(block, outputBands, published.outputBandLevels);
        return;
    }

    // Toggling solo master clears the master section's state once per change, not on every block.
    if (s.soloMaster != lastSoloMaster)
    {
        lastSoloMaster = s.soloMaster;
        onMasterSectionChanged();
    }
    // Meters of modules that will not run this block are zeroed first.
    publishIdleMeters(s);
    // This flag is cleared every block. runBackChain sets it and applyMasterColor passes it on, so
    // the master harmonics know whether the module exciter ran.
    exciterRan = false;

    if (!s.soloMaster)
        runFrontChain(block, s);
    // The master EQ sits between the two module chains, and solo master runs it even when it is
    // switched off.
    if (s.soloMaster || s.masterEq.on)
        applyMasterEq(block, s.masterEq);
    if (!s.soloMaster)
        runBackChain(block, s);

    const auto& colour = s.masterColour;
    // The colour stage runs every block; only its target follows the switch, and solo master
    // forces the target on.
    masterColour.setTarget(s.soloMaster || colour.on);
    applyMasterColor(block,
                     {.lowDb = colour.lowDb,
                      .midDb = colour.midDb,
                      .highDb = colour.highDb,
                      .mix = colour.mixPercent / 100.0f},
                     colour.harmonicsPercent, exciterRan);

    applyGain(block, s.outputGainDb);
    outputStage.setMonoTarget(s.outputMono);
    if (s.multibandLimiterOn)
        applyMultibandLimiter(block, s.multibandLimiter);

    // A stage that overflowed (an enormous input, say) is started afresh so
    // the next block is normal again; the sample itself leaves as silence.
    if (block.getNumSamples() > 0 && outputStage.process(block))
        resetStagesAfterNonFiniteOutput();

    // Output bands are measured after the output stage, on what leaves the chain.
    analyseBands(block, outputBands, published.outputBandLevels);
}

void VoiceChain::resetStagesAfterNonFiniteOutput() noexcept
{
    // Unlike onMasterSectionChanged, this clears every processing stage, including the module
    // stages and the oversamplers. The input and band analysers keep their state, so metering
    // carries on.
    cleanupFilter.reset();
    compressor.reset();
    bandLimits.clear();
    deEsser.reset();
    saturation.reset();
    oversamplers.reset();
    moduleExciter.reset();
    masterExciter.reset();
    delay.clearAll();
    reverb.clearTail();
    masterEq.reset();
    voiceCharacter.reset();
    smartS.reset();
    consonantControl.reset();
    phraseLevel.reset();
    masterColour.clearTilt();
    multibandLimiter.reset();
}

void VoiceChain::runFrontChain(juce::AudioBuffer<float>& block, const VoiceChainSettings& s) noexcept
{
    using M = ModuleBandLimits;
    // Each module applies its own band cut after its processing. The cleanup's gain comes after
    // its cut, while the compressor's makeup comes before it.
    if (const auto& c = s.cleanup; c.on)
    {
        applyCleanupFilter(block, c.cutoffHz);
        applyModuleBandLimit(block, M::cleanup, c.cut);
        applyGain(block, c.gainDb);
    }
    if (const auto& c = s.compressor; c.on)
    {
        applyCompressor(block, c.thresholdDb, c.ratio);
        applyGain(block, c.makeupDb);
        applyModuleBandLimit(block, M::compressor, c.cut);
    }
    if (const auto& d = s.deEsser; d.on)
    {
        applyDeEsser(block, {.amountDb = d.amountDb,
                             .frequencyHz = d.frequencyHz,
                             .rangeHz = d.rangeHz,
                             .threshold = d.threshold});
        applyModuleBandLimit(block, M::deEsser, d.cut);
    }
    if (const auto& sat = s.saturation; sat.on)
    {
        applySaturation(block, {.mix = sat.mixPercent / 100.0f, .drive = sat.drive, .toneDb = sat.toneDb});
        applyModuleBandLimit(block, M::saturation, sat.cut);
    }
    const int n = block.getNumSamples();
    // This reads the value analyseInput stored earlier in this block, or in an earlier block if
    // that analysis produced no result.
    const float inputLevel = published.inputLevel.load(std::memory_order_relaxed);
    if (const auto& d = s.delay; d.on)
    {
        // Ducking is updated first so its gain scales this block's wet level: a 40 % mix at a duck
        // gain of 0.5 gives wet 0.2.
        delay.updateDucking(inputLevel, n, d.ducking, rate);
        applyDelay(block, {.wet = d.mixPercent * delay.duckingGain() / 100.0f,
                           .timeMs = d.timeMs,
                           .feedback = d.feedbackPercent / 100.0f,
                           .style = d.style,
                           .mode = d.mode,
                           .ceilingDb = d.ceilingDb,
                           .limiterOn = d.wetLimiterOn});
        applyModuleBandLimit(block, M::delay, d.cut);
    }
    if (const auto& r = s.reverb; r.on)
    {
        // The reverb ducks on the input's sibilance level as well as its overall level.
        reverb.updateDucking(inputLevel, published.sibilanceLevel.load(std::memory_order_relaxed), n,
                             r.ducking, rate);
        applyReverb(block, {.wet = r.mixPercent * reverb.duckingGain() / 100.0f,
                            .size = r.size,
                            .decaySeconds = r.decaySeconds,
                            .style = r.style,
                            .mode = r.mode,
                            .ceilingDb = r.ceilingDb,
                            .limiterOn = r.wetLimiterOn});
        applyModuleBandLimit(block, M::reverb, r.cut);
    }
}

void VoiceChain::runBackChain(juce::AudioBuffer<float>& block, const VoiceChainSettings& s) noexcept
{
    // An exciter that is on but has its amount or mix at 0.01 or below is skipped, and exciterRan
    // stays false.
    if (const auto& e = s.exciter; e.on && e.amount > 0.01f && e.mixPercent > 0.01f)
    {
        applyExciter(block,
                     {.amount = e.amount, .toneHz = e.toneHz, .mix = e.mixPercent / 100.0f, .style = e.style},
                     false);
        exciterRan = true;
    }
    if (const auto& v = s.voiceCharacter; v.on)
        applyVoiceCharacter(block, {.warmthDb = v.warmthDb, .presenceDb = v.presenceDb, .airDb = v.airDb});
    if (const auto& d = s.smartS; d.on)
        applySmartS(block, {.amountDb = d.amountDb, .sensitivity = d.sensitivity, .focusHz = d.focusHz});
    if (const auto& d = s.consonant; d.on)
        applyConsonantControl(
            block,
            {.amountPercent = d.amountPercent, .sensitivityDb = d.sensitivityDb, .focusHz = d.focusHz});
    if (const auto& p = s.phraseLevel; p.on)
        applyPhraseLevel(block, {.targetDb = p.targetDb, .maxGainDb = p.maxGainDb, .speedMs = p.speedMs});
}

void VoiceChain::applyMasterEq(juce::AudioBuffer<float>& block,
                               const VoiceChainSettings::MasterEq& eq) noexcept
{
    masterEq.process(block, eq.resolved(rate, &published), rate);
}

void VoiceChain::applyVoiceCharacter(juce::AudioBuffer<float>& block,
                                     const VoiceCharacter::Settings& settings) noexcept
{
    // The value process returns is published as the module's activity meter.
    PublishedValues::store(published.voiceCharacterActivity, voiceCharacter.process(block, settings, rate));
}

void VoiceChain::applyMasterColor(juce::AudioBuffer<float>& block, const MasterColour::Settings& settings,
                                  float harmonicsPercent, bool moduleExciterRan) noexcept
{
    const float mix = settings.mix;
    const auto result = masterColour.process(block, settings, rate);
    // Harmonics are added only when requested and mixed in, and while the colour stage's average
    // ramp stays above 0.0001. Once that ramp falls to near zero, nothing is added.
    if (harmonicsPercent > 0.01f && mix > 0.001f && result.averageRamp > 0.0001f)
    {
        applyExciter(block, MasterColour::harmonics(harmonicsPercent, mix, result.averageRamp, moduleExciterRan),
                     true);
    }
    PublishedValues::store(published.masterColorActivity, result.activity);
}

void VoiceChain::applyMultibandLimiter(juce::AudioBuffer<float>& block,
                                       const MultibandLimiter::Settings& settings) noexcept
{
    const auto display = multibandLimiter.process(block, settings, rate);
    // These replace the placeholder levels and zero reductions stored earlier in process.
    for (size_t k = 0; k < 3; ++k)
    {
        PublishedValues::store(published.limiterBandLevel[k], display.bandLevelDb[k]);
        PublishedValues::store(published.limiterBandReduction[k], display.reductionDb[k]);
    }
}

void VoiceChain::applyPhraseLevel(juce::AudioBuffer<float>& block,
                                  const PhraseLevel::Settings& settings) noexcept
{
    PublishedValues::store(published.phraseLevelGain, phraseLevel.process(block, settings, rate));
}

void VoiceChain::analyseInput(const juce::AudioBuffer<float>& bus) noexcept
{
    // When the analysis returns no result, nothing is published and the previous readings remain.
    if (const auto r = inputAnalysis.analyse(bus, rate))
    {
        PublishedValues::store(published.inputLevel, r->inputLevel);
        PublishedValues::store(published.bassLevel, r->bassLevel);
        PublishedValues::store(published.sibilanceLevel, r->sibilanceLevel);
        PublishedValues::store(published.peakLevel, r->peakLevel);
        PublishedValues::store(published.phraseVariation, r->phraseVariation);
    }
}

void VoiceChain::analyseBands(
    const juce::AudioBuffer<float>& bus, BandAnalysis& state,
    std::array<PublishedValues::Value, BandAnalysis::kNumBands>& destination) noexcept
{
    state.analyse(bus, rate, destination);
}

void VoiceChain::applyCleanupFilter(juce::AudioBuffer<float>& block, float cutoffHz) noexcept
{
    cleanupFilter.process(block, cutoffHz, rate);
}

void VoiceChain::applyCompressor(juce::AudioBuffer<float>& block, float thresholdDb, float ratio) noexcept
{
    // Zero-length blocks are skipped. Threshold and ratio are set every block, while attack stays
    // fixed at 8 ms and release at 100 ms.
    if (block.getNumSamples() == 0)
        return;
    compressor.setThreshold(thresholdDb);
    compressor.setRatio(ratio);
    compressor.setAttack(8.0f);
    compressor.setRelease(100.0f);
    juce::dsp::AudioBlock<float> audio(block);
    compressor.process(juce::dsp::ProcessContextReplacing<float>(audio));
}

void VoiceChain::applyDeEsser(juce::AudioBuffer<float>& block, const DeEsser::Settings& settings) noexcept
{
    deEsser.process(block, settings, rate);
}

void VoiceChain::applySaturation(juce::AudioBuffer<float>& block,
                                 const Saturation::Settings& settings) noexcept
{
    saturation.process(block, oversamplers.saturation(block.getNumChannels()), settings, rate);
}

void VoiceChain::applyDelay(juce::AudioBuffer<float>& block, const DelayStage::Settings& settings) noexcept
{
    delay.process(block, settings, rate);
}

void VoiceChain::applyReverb(juce::AudioBuffer<float>& block, const ReverbStage::Settings& settings) noexcept
{
    reverb.process(block, settings);
}

void VoiceChain::applyExciter(juce::AudioBuffer<float>& block, const HarmonicExciter::Settings& settings,
                              bool masterInstance) noexcept
{
    const int channels = block.getNumChannels();
    // Module and master exciters keep separate state and separate oversamplers, so the master
    // harmonics never disturb the module exciter's memory.
    if (masterInstance)
        masterExciter.process(block, oversamplers.masterExciter(channels), settings, rate);
    else
        moduleExciter.process(block, oversamplers.moduleExciter(channels), settings, rate);
}

void VoiceChain::applySmartS(juce::AudioBuffer<float>& block, const SmartS::Settings& settings) noexcept
{
    PublishedValues::store(published.smartSReduction, smartS.process(block, settings, rate));
}

void VoiceChain::applyConsonantControl(juce::AudioBuffer<float>& block,
                                       const ConsonantControl::Settings& settings) noexcept
{
    PublishedValues::store(published.consonantReduction, consonantControl.process(block, settings, rate));
}

void VoiceChain::applyModuleBandLimit(juce::AudioBuffer<float>& block, int module,
                                      VoiceChainSettings::BandCut cut) noexcept
{
    bandLimits.process(block, module, cut.lowHz, cut.highHz, rate);
}

void VoiceChain::applyGain(juce::AudioBuffer<float>& block, float gainDb) noexcept
{
    const float gain = dbToGain(gainDb);
    // A gain of 0 dB gives exactly 1 and skips the pass over the block.
    if (gain != 1.0f)
        block.applyGain(gain);
}

void VoiceChain::onMasterSectionChanged() noexcept
{
    // A solo-master change clears the stages whose memory would carry the old section into the new
    // one, starts the output stage's master dip and restarts its limiter.
    compressor.reset();
    bandLimits.clear();
    masterEq.reset();
    delay.clearLine();
    reverb.clearTail();
    outputStage.startMasterDip();
    outputStage.resetLimiter();
}

void VoiceChain::publishIdleMeters(const VoiceChainSettings& s) noexcept
{
    const auto idle = [&](bool moduleOn, PublishedValues::Value& value)
    {
        // These four modules store their meters only from their apply functions, so when they do
        // not run the values are zeroed here rather than left holding stale readings.
        if (s.soloMaster || !moduleOn)
            PublishedValues::store(value, 0.0f);
    };
    idle(s.smartS.on, published.smartSReduction);
    idle(s.voiceCharacter.on, published.voiceCharacterActivity);
    idle(s.consonant.on, published.consonantReduction);
    idle(s.phraseLevel.on, published.phraseLevelGain);
}

} // namespace nuvela
