// The audio-thread side of the processor: preparation and the per-block driver.
#include "engine/BlockMeters.h"
#include "engine/Primitives.h"
#include "plugin/VelmoraAudioProcessor.h"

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
    // Once set, found stays true for the rest of the scan.
    bool found = false;
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        float* x = block.getWritePointer(ch);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            if (std::isfinite(x[i]))
            {
                // Finite samples are only capped, for example 100 becomes 64 and −70 becomes −64.
                if (repair && std::abs(x[i]) > kInputLimit)
                    x[i] = std::copysign(kInputLimit, x[i]);
                continue;
            }
            found = true;
            // Without repair the buffer is left as it is, so the first non-finite sample settles
            // the answer.
            if (!repair)
                return true;
            x[i] = 0.0f;
        }
    }
    return found;
}

// A view of one bus inside the host buffer, limited to the channels the
// buffer really has (a hostile host may send fewer than it announced).
juce::AudioBuffer<float> busView(const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                                 bool isInput, int busIndex, int start, int numSamples)
{
    // Left at zero when the bus does not exist, which yields an empty view.
    int first = 0;
    int count = 0;
    if (processor.getBus(isInput, busIndex) != nullptr)
    {
        first = processor.getChannelIndexInProcessBlockBuffer(isInput, busIndex, 0);
        // Example: a 3-channel buffer, a bus starting at channel 2 and announcing 2 channels gives
        // 3 − 2 = 1 channel. A start beyond the buffer gives 0.
        count =
            std::clamp(buffer.getNumChannels() - first, 0, processor.getChannelCountOfBus(isInput, busIndex));
    }
    // With no channels the offset is not applied, so the pointer array is never stepped past its
    // end. The view refers to the host's channel memory rather than copying it.
    return {buffer.getArrayOfWritePointers() + (count > 0 ? first : 0), count, start, numSamples};
}
} // namespace

void VelmoraAudioProcessor::prepareEngine(double newSampleRate, int maximumBlockSize)
{
    // A zero, negative or non-finite rate falls back to 44100 and a non-positive block size to
    // 512, before any stage is sized from them.
    sampleRate = newSampleRate > 0.0 && std::isfinite(newSampleRate) ? newSampleRate : 44100.0;
    preparedBlockSize = maximumBlockSize > 0 ? maximumBlockSize : 512;
    published.sampleRate.store(sampleRate, std::memory_order_relaxed);

    // These stages are prepared from the rate and block size just fixed above, so this must come
    // after them.
    oversamplers.prepare(preparedBlockSize);
    delay.prepare(sampleRate, preparedBlockSize);
    masterColour.prepare(sampleRate);
    multibandLimiter.reset();
    reverb.prepare(sampleRate, preparedBlockSize);
    // Prepared for two channels whatever the layout: a host that changes the
    // layout without preparing again must not index past its channel state.
    const auto channels = juce::uint32(std::max(2, getTotalNumOutputChannels()));
    compressor.prepare({sampleRate, juce::uint32(preparedBlockSize), channels});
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
    // Fixed by the oversamplers alone, so it never changes with a parameter.
    setLatencySamples(oversamplers.reportedLatency());
    outputStage.prepare(sampleRate);
}

// Puts every published meter at rest: no reduction, limiter levels at −100 and band levels at −90,
// the floor BandAnalysis also uses.
void VelmoraAudioProcessor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    prepareEngine(newSampleRate, maximumExpectedSamplesPerBlock);

    for (auto& v : published.limiterBandReduction)
        PublishedValues::store(v, 0.0f);
    for (auto& v : published.limiterBandLevel)
        PublishedValues::store(v, -100.0f);
    for (auto& v : published.inputBandLevels)
        PublishedValues::store(v, -90.0f);
    for (auto& v : published.outputBandLevels)
        PublishedValues::store(v, -90.0f);
}

void VelmoraAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Blocks larger than announced are processed in prepared-size pieces, so
    // no stage ever runs past the buffers sized in prepareToPlay.
    const int total = buffer.getNumSamples();
    int start = 0;
    do
    {
        // Example: prepared for 512, a 1200-sample buffer runs as chunks of 512, 512 and 176. The
        // do-while still runs once with n = 0 for an empty buffer.
        const int n = std::min(preparedBlockSize, total - start);
        processChunk(buffer, start, n);
        start += n;
    } while (start < total);
}

void VelmoraAudioProcessor::processChunk(juce::AudioBuffer<float>& buffer, int start, int n) noexcept
{
    auto input = busView(*this, buffer, true, 0, start, n);
    auto block = busView(*this, buffer, false, 0, start, n);
    const auto reference = busView(*this, buffer, true, 1, start, n);

    // Copies the input bus into the output bus channel by channel, skipping channels where the
    // host processes in place. A buffer marked as cleared is cleared rather than copied.
    for (int ch = 0; ch < std::min(input.getNumChannels(), block.getNumChannels()); ++ch)
    {
        if (input.getReadPointer(ch) == block.getReadPointer(ch))
            continue;
        if (input.hasBeenCleared())
            block.clear(ch, 0, n);
        else
            block.copyFrom(ch, 0, input, ch, 0, n);
    }

    // A NaN or infinity from the host would poison every recursive memory it
    // reached (filters, envelopes, the delay line, the reverb) and leave the
    // channel silent. Powered, such samples enter as silence (and absurd
    // levels are capped); bypassed, the block passes untouched and the meters
    // skip it.
    const bool powered = params.value(Param::masterPowerOn) >= 0.5f;
    const bool damagedInput = sanitiseInput(block, powered);
    // Powered, the input has just been repaired, so it is always measured. Bypassed, it is
    // measured only when no NaN or infinity was found.
    const bool measure = powered || !damagedInput;
    if (measure)
    {
        analyseInput(input);
        analyseBands(input, inputBands, published.inputBandLevels);
    }

    // Published every chunk, powered or not.
    PublishedValues::store(published.referenceLevel, referenceLevelDb(reference));

    // What the limiter page shows while the multiband limiter is off.
    const float outputPeak = peakLevelDb(block);
    // Taken before any stage runs. applyMultibandLimiter overwrites both values when the limiter
    // is on.
    for (int band = 0; band < 3; ++band)
    {
        PublishedValues::store(published.limiterBandLevel[size_t(band)], outputPeak);
        PublishedValues::store(published.limiterBandReduction[size_t(band)], 0.0f);
    }

    // Bypassed, the block leaves as copied from the input and no stage touches it.
    if (!powered)
    {
        if (measure)
            analyseBands(block, outputBands, published.outputBandLevels);
        return;
    }

    const bool solo = params.isOn(Param::soloMasterOn);
    // lastSoloMaster carries the previous state across chunks, so stage memories are cleared once
    // per switch and not on every chunk.
    if (solo != lastSoloMaster)
    {
        lastSoloMaster = solo;
        onMasterSectionChanged();
    }
    // Zeroes the meters of modules that will not run this chunk, since nothing else writes them
    // then.
    publishIdleMeters(solo);
    // Cleared here so applyMasterColor only counts an exciter run from this chunk.
    exciterRan = false;

    // Solo skips the front and back chains, while the master EQ and master colour are forced on,
    // leaving only those stages and the output stages.
    if (!solo)
        runFrontChain(block);
    if (solo || params.isOn(Param::masterEQOn))
        applyMasterEq(block);
    if (!solo)
        runBackChain(block);

    masterColour.setTarget(solo || params.isOn(Param::masterColorOn));
    applyMasterColor(block, params.value(Param::masterColorLow), params.value(Param::masterColorMid),
                     params.value(Param::masterColorHigh), params.value(Param::masterColorHarmonics),
                     params.value(Param::masterColorMix) / 100.0f, exciterRan);

    applyGain(block, Param::outputGain);
    // Output channel mode choice 1 sets the mono target.
    outputStage.setMonoTarget(params.choice(Param::outputChannelMode) == 1);
    if (params.isOn(Param::multibandLimiterOn))
        applyMultibandLimiter(block);

    // A stage that overflowed (an enormous input, say) is started afresh so
    // the next block is normal again; the sample itself leaves as silence.
    if (n > 0 && outputStage.process(block))
        resetStagesAfterNonFiniteOutput();

    // Reached only when powered, so the output bands are measured after every stage.
    analyseBands(block, outputBands, published.outputBandLevels);
}

// Clears the memory of each processing stage, a wider set than onMasterSectionChanged resets.
void VelmoraAudioProcessor::resetStagesAfterNonFiniteOutput() noexcept
{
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

// Runs the switched-on modules in a fixed order: cleanup filter, compressor, de-esser, saturation,
// delay, reverb. Each is followed by its band limit, whose module index keeps its filter state
// apart from the others. The cleanup gain comes after its band limit, while the compressor's
// makeup comes before.
void VelmoraAudioProcessor::runFrontChain(juce::AudioBuffer<float>& block) noexcept
{
    using M = ModuleBandLimits;
    if (params.isOn(Param::highPassOn))
    {
        applyCleanupFilter(block, params.value(Param::highPassFreq));
        applyModuleBandLimit(block, M::cleanup, Param::eqHighPassLow, Param::eqHighPassHigh);
        applyGain(block, Param::highPassGain);
    }
    if (params.isOn(Param::compressorOn))
    {
        applyCompressor(block);
        applyGain(block, Param::compressorMakeup);
        applyModuleBandLimit(block, M::compressor, Param::eqCompressorLow, Param::eqCompressorHigh);
    }
    if (params.isOn(Param::deEsserOn))
    {
        applyDeEsser(block, params.value(Param::deEsserAmount), params.value(Param::deEsserFreq),
                     params.value(Param::deEsserRange), params.value(Param::deEsserThreshold));
        applyModuleBandLimit(block, M::deEsser, Param::eqDeEsserLow, Param::eqDeEsserHigh);
    }
    if (params.isOn(Param::saturationOn))
    {
        applySaturation(block, params.value(Param::saturationMix) / 100.0f,
                        params.value(Param::saturationDrive), params.value(Param::saturationTone));
        applyModuleBandLimit(block, M::saturation, Param::eqSaturationLow, Param::eqSaturationHigh);
    }
    const int n = block.getNumSamples();
    // The level analyseInput last published, used by both delay and reverb ducking.
    const float inputLevel = published.inputLevel.load(std::memory_order_relaxed);
    if (params.isOn(Param::delayOn))
    {
        delay.updateDucking(inputLevel, n,
                            {params.isOn(Param::delayDuckOn), params.value(Param::delayDuck),
                             params.isOn(Param::smartDelayOn), params.value(Param::delayTail)},
                            sampleRate);
        // The mix percentage is scaled by the ducking gain, so a mix of 50 with a ducking gain of
        // 0.5 gives a wet level of 0.25.
        applyDelay(block, params.value(Param::delayMix) * delay.duckingGain() / 100.0f,
                   params.value(Param::delayTime), params.value(Param::delayFeedback) / 100.0f,
                   params.choice(Param::delayStyle), params.choice(Param::delayMode),
                   params.value(Param::delayCeiling), params.isOn(Param::delayWetLimiterOn));
        applyModuleBandLimit(block, M::delay, Param::eqDelayLow, Param::eqDelayHigh);
    }
    if (params.isOn(Param::reverbOn))
    {
        reverb.updateDucking(inputLevel, published.sibilanceLevel.load(std::memory_order_relaxed), n,
                             {params.isOn(Param::reverbDuckOn), params.value(Param::reverbDuck),
                              params.isOn(Param::smartReverbOn), params.value(Param::reverbTail)},
                             sampleRate);
        applyReverb(block, params.value(Param::reverbMix) * reverb.duckingGain() / 100.0f,
                    params.value(Param::reverbSize), params.value(Param::reverbDecay),
                    params.choice(Param::reverbStyle), params.choice(Param::reverbMode),
                    params.value(Param::reverbCeiling), params.isOn(Param::reverbWetLimiterOn));
        applyModuleBandLimit(block, M::reverb, Param::eqReverbLow, Param::eqReverbHigh);
    }
}

// Runs the exciter, voice character, smart S, consonant control and phrase level, in that order,
// each only when switched on.
void VelmoraAudioProcessor::runBackChain(juce::AudioBuffer<float>& block) noexcept
{
    // The exciter is skipped when its amount or mix is at or below 0.01, and exciterRan is then
    // left false.
    if (params.isOn(Param::exciterOn) && params.value(Param::exciterAmount) > 0.01f &&
        params.value(Param::exciterMix) > 0.01f)
    {
        applyExciter(block, params.value(Param::exciterAmount), params.value(Param::exciterTone),
                     params.value(Param::exciterMix) / 100.0f, params.choice(Param::exciterStyle), false);
        exciterRan = true;
    }
    if (params.isOn(Param::voiceCharacterOn))
        applyVoiceCharacter(block, params.value(Param::voiceWarmth), params.value(Param::voicePresence),
                            params.value(Param::voiceAir));
    if (params.isOn(Param::smartSOn))
        applySmartS(block, params.value(Param::smartSAmount), params.value(Param::smartSSensitivity),
                    params.value(Param::smartSFocus));
    if (params.isOn(Param::consonantOn))
        applyConsonantControl(block, params.value(Param::consonantAmount),
                              params.value(Param::consonantSensitivity), params.value(Param::consonantFocus));
    if (params.isOn(Param::phraseLevelOn))
        applyPhraseLevel(block, params.value(Param::phraseTarget), params.value(Param::phraseMaxGain),
                         params.value(Param::phraseSpeed));
}

// Fills the settings of every EQ band from its parameters. Band parameters are numbered from 1, so
// band b lands in settings[b − 1], and each frequency is clamped against the given rate. With
// includeDynamicCut false, the dynamic switch is ignored and the static gains are returned.
TenBandEq::Settings VelmoraAudioProcessor::masterEqSettings(bool includeDynamicCut,
                                                            double rate) const noexcept
{
    const bool dynamic = includeDynamicCut && params.isOn(Param::dynamicEQOn);
    const float threshold = params.value(Param::dynamicEQThreshold);
    const float range = params.value(Param::dynamicEQRange);

    TenBandEq::Settings settings;
    for (int band = 1; band <= TenBandEq::kNumBands; ++band)
    {
        auto& s = settings[size_t(band - 1)];
        s.on = params.isOn(eqBandParam(band, EqField::on));
        s.frequencyHz = TenBandEq::clampedFrequency(params.value(eqBandParam(band, EqField::freq)), rate);
        s.gainDb = params.value(eqBandParam(band, EqField::gain));
        s.q = params.value(eqBandParam(band, EqField::q));
        if (dynamic)
        {
            // Each band's cut follows the input analysis band that holds its centre frequency,
            // using the level published for this chunk.
            const auto& level = published.inputBandLevels[size_t(TenBandEq::analysisBandFor(s.frequencyHz))];
            s.gainDb -=
                TenBandEq::dynamicReductionDb(level.load(std::memory_order_relaxed), threshold, range);
        }
    }
    return settings;
}

void VelmoraAudioProcessor::applyMasterEq(juce::AudioBuffer<float>& block) noexcept
{
    masterEq.process(block, masterEqSettings(true, sampleRate), sampleRate);
}

void VelmoraAudioProcessor::applyVoiceCharacter(juce::AudioBuffer<float>& block, float warmthDb,
                                                float presenceDb, float airDb) noexcept
{
    PublishedValues::store(published.voiceCharacterActivity,
                           voiceCharacter.process(block, warmthDb, presenceDb, airDb, sampleRate));
}

void VelmoraAudioProcessor::applyMasterColor(juce::AudioBuffer<float>& block, float lowDb, float midDb,
                                             float highDb, float harmonicsPercent, float mix,
                                             bool moduleExciterRan) noexcept
{
    const auto result = masterColour.process(block, lowDb, midDb, highDb, mix, sampleRate);
    // Added harmonics need a harmonics amount, a mix and a colour ramp above small thresholds.
    // Example: 50 % harmonics, mix 1 and ramp 1 give an amount of 9 and a mix of 0.22. After the
    // module exciter they drop to 50 × 0.18 × 0.55 = 4.95 and 1 × 0.22 × 0.65 = 0.143.
    if (harmonicsPercent > 0.01f && mix > 0.001f && result.averageRamp > 0.0001f)
    {
        // Fewer harmonics when the module exciter has already added its own.
        const float amount = harmonicsPercent * 0.18f * (moduleExciterRan ? 0.55f : 1.0f);
        const float harmonicsMix = mix * 0.22f * result.averageRamp * (moduleExciterRan ? 0.65f : 1.0f);
        applyExciter(block, amount, 5200.0f, harmonicsMix, 0, true);
    }
    PublishedValues::store(published.masterColorActivity, result.activity);
}

// Copies the release, ceiling, crossovers and per-band thresholds from the parameters each chunk,
// then publishes each band's level and reduction over the values stored at the chunk's start.
void VelmoraAudioProcessor::applyMultibandLimiter(juce::AudioBuffer<float>& block) noexcept
{
    MultibandLimiter::Settings settings;
    settings.crossoverLowHz = params.value(Param::limiterXoverLow);
    settings.crossoverHighHz = params.value(Param::limiterXoverHigh);
    settings.thresholdDb = {params.value(Param::limiterLow), params.value(Param::limiterMid),
                            params.value(Param::limiterHigh)};
    settings.releaseMs = params.value(Param::limiterRelease);
    settings.globalOn = params.isOn(Param::limiterGlobalOn);
    settings.ceilingDb = params.value(Param::limiterMasterCeiling);

    const auto display = multibandLimiter.process(block, settings, sampleRate);
    for (size_t k = 0; k < 3; ++k)
    {
        PublishedValues::store(published.limiterBandLevel[k], display.bandLevelDb[k]);
        PublishedValues::store(published.limiterBandReduction[k], display.reductionDb[k]);
    }
}

void VelmoraAudioProcessor::applyPhraseLevel(juce::AudioBuffer<float>& block, float targetDb, float maxGainDb,
                                             float speedMs) noexcept
{
    PublishedValues::store(published.phraseLevelGain,
                           phraseLevel.process(block, targetDb, maxGainDb, speedMs, sampleRate));
}

void VelmoraAudioProcessor::analyseInput(const juce::AudioBuffer<float>& bus) noexcept
{
    // Published only when the analysis returns a result; otherwise the previous values stay.
    if (const auto r = inputAnalysis.analyse(bus, sampleRate))
    {
        PublishedValues::store(published.inputLevel, r->inputLevel);
        PublishedValues::store(published.bassLevel, r->bassLevel);
        PublishedValues::store(published.sibilanceLevel, r->sibilanceLevel);
        PublishedValues::store(published.peakLevel, r->peakLevel);
        PublishedValues::store(published.phraseVariation, r->phraseVariation);
    }
}

void VelmoraAudioProcessor::analyseBands(
    const juce::AudioBuffer<float>& bus, BandAnalysis& state,
    std::array<PublishedValues::Value, BandAnalysis::kNumBands>& destination) noexcept
{
    state.analyse(bus, sampleRate, destination);
}

void VelmoraAudioProcessor::applyCleanupFilter(juce::AudioBuffer<float>& block, float cutoffHz) noexcept
{
    cleanupFilter.process(block, cutoffHz, sampleRate);
}

void VelmoraAudioProcessor::applyCompressor(juce::AudioBuffer<float>& block) noexcept
{
    // An empty chunk returns before the compressor is touched. Threshold and ratio are read from
    // parameters each chunk, while attack and release are fixed.
    if (block.getNumSamples() == 0)
        return;
    compressor.setThreshold(params.value(Param::compressorThreshold));
    compressor.setRatio(params.value(Param::compressorRatio));
    compressor.setAttack(8.0f);
    compressor.setRelease(100.0f);
    juce::dsp::AudioBlock<float> audio(block);
    compressor.process(juce::dsp::ProcessContextReplacing<float>(audio));
}

void VelmoraAudioProcessor::applyDeEsser(juce::AudioBuffer<float>& block, float amountDb, float frequencyHz,
                                         float rangeHz, float threshold) noexcept
{
    deEsser.process(block, amountDb, frequencyHz, rangeHz, threshold, sampleRate);
}

void VelmoraAudioProcessor::applySaturation(juce::AudioBuffer<float>& block, float mix, float drive,
                                            float toneDb) noexcept
{
    // The oversampler is picked for the block's channel count.
    saturation.process(block, oversamplers.saturation(block.getNumChannels()), mix, drive, toneDb,
                       sampleRate);
}

void VelmoraAudioProcessor::applyDelay(juce::AudioBuffer<float>& block, float wet, float timeMs,
                                       float feedback, int style, int mode, float ceilingDb,
                                       bool limiterOn) noexcept
{
    delay.process(block, wet, timeMs, feedback, style, mode, ceilingDb, limiterOn, sampleRate);
}

void VelmoraAudioProcessor::applyReverb(juce::AudioBuffer<float>& block, float wet, float size,
                                        float decaySeconds, int style, int mode, float ceilingDb,
                                        bool limiterOn) noexcept
{
    reverb.process(block, wet, size, decaySeconds, style, mode, ceilingDb, limiterOn);
}

void VelmoraAudioProcessor::applyExciter(juce::AudioBuffer<float>& block, float amount, float toneHz,
                                         float mix, int style, bool masterInstance) noexcept
{
    const int channels = block.getNumChannels();
    // The master colour and the module exciter use separate instances, each with its own
    // oversampler, so their memories never mix.
    if (masterInstance)
        masterExciter.process(block, oversamplers.masterExciter(channels), amount, toneHz, mix, style,
                              sampleRate);
    else
        moduleExciter.process(block, oversamplers.moduleExciter(channels), amount, toneHz, mix, style,
                              sampleRate);
}

void VelmoraAudioProcessor::applySmartS(juce::AudioBuffer<float>& block, float amountDb, float sensitivity,
                                        float focusHz) noexcept
{
    PublishedValues::store(published.smartSReduction,
                           smartS.process(block, amountDb, sensitivity, focusHz, sampleRate));
}

void VelmoraAudioProcessor::applyConsonantControl(juce::AudioBuffer<float>& block, float amountPercent,
                                                  float sensitivityDb, float focusHz) noexcept
{
    PublishedValues::store(
        published.consonantReduction,
        consonantControl.process(block, amountPercent, sensitivityDb, focusHz, sampleRate));
}

void VelmoraAudioProcessor::applyModuleBandLimit(juce::AudioBuffer<float>& block, int module, Param lowCut,
                                                 Param highCut) noexcept
{
    // The module index selects which stage's band-limit state is used, and the low and high cuts
    // are read from that stage's own parameters.
    bandLimits.process(block, module, params.value(lowCut), params.value(highCut), sampleRate);
}

void VelmoraAudioProcessor::applyGain(juce::AudioBuffer<float>& block, Param gainDb) noexcept
{
    const float gain = dbToGain(params.value(gainDb));
    // A gain of exactly 1 leaves the block untouched. A 0 dB parameter gives that.
    if (gain != 1.0f)
        block.applyGain(gain);
}

// Runs when the solo master state switches. It clears the stages whose input changes with the
// switch, starts the output stage's dip and resets its limiter.
void VelmoraAudioProcessor::onMasterSectionChanged() noexcept
{
    compressor.reset();
    bandLimits.clear();
    masterEq.reset();
    delay.clearLine();
    reverb.clearTail();
    outputStage.startMasterDip();
    outputStage.resetLimiter();
}

void VelmoraAudioProcessor::publishIdleMeters(bool solo) noexcept
{
    // In solo the back-chain modules are skipped whatever their switches say, so their meters are
    // zeroed too.
    const auto idle = [&](Param module, PublishedValues::Value& value)
    {
        if (solo || !params.isOn(module))
            PublishedValues::store(value, 0.0f);
    };
    idle(Param::smartSOn, published.smartSReduction);
    idle(Param::voiceCharacterOn, published.voiceCharacterActivity);
    idle(Param::consonantOn, published.consonantReduction);
    idle(Param::phraseLevelOn, published.phraseLevelGain);
}

} // namespace nuvela
