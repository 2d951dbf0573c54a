/*
 * Turns parameter values into the voice chain's settings, one module struct at a time, and also
 * offers the ten-band EQ part alone and the test of whether that EQ runs. Each field takes the
 * ParameterReader call for its kind: value for numbers, isOn for switches, choice for lists. The
 * six front modules also get a low and a high cut through bandCut. The static_asserts tie the
 * band-limit stage's module indices to those cut parameters at compile time.
 */
#include "plugin/EngineSettings.h"

#include "engine/ModuleBandLimits.h"

namespace nuvela
{
namespace
{
// The module cut parameters come in the band-limit stage's module order.
static_assert(moduleCutParam(ModuleBandLimits::cleanup, false) == Param::eqHighPassLow);
static_assert(moduleCutParam(ModuleBandLimits::compressor, true) == Param::eqCompressorHigh);
static_assert(moduleCutParam(ModuleBandLimits::delay, false) == Param::eqDelayLow);
static_assert(moduleCutParam(ModuleBandLimits::reverb, true) == Param::eqReverbHigh);

// false selects the low cut and true the high cut, as the static_asserts above expect.
VoiceChainSettings::BandCut bandCut(const ParameterReader& params, int module) noexcept
{
    return {.lowHz = params.value(moduleCutParam(module, false)),
            .highHz = params.value(moduleCutParam(module, true))};
}

} // namespace

VoiceChainSettings::MasterEq readMasterEqSettings(const ParameterReader& params) noexcept
{
    VoiceChainSettings::MasterEq eq;
    eq.on = params.isOn(Param::masterEQOn);
    // Bands are numbered from 1 for eqBandParam but stored from 0, so band 1 fills eq.bands[0].
    for (int band = 1; band <= TenBandEq::kNumBands; ++band)
    {
        auto& b = eq.bands[size_t(band - 1)];
        b.on = params.isOn(eqBandParam(band, EqField::on));
        b.frequencyHz = params.value(eqBandParam(band, EqField::freq));
        b.gainDb = params.value(eqBandParam(band, EqField::gain));
        b.q = params.value(eqBandParam(band, EqField::q));
    }
    // The dynamic EQ fields are read regardless of eq.on.
    eq.dynamicOn = params.isOn(Param::dynamicEQOn);
    eq.dynamicThresholdDb = params.value(Param::dynamicEQThreshold);
    eq.dynamicRangeDb = params.value(Param::dynamicEQRange);
    return eq;
}

bool masterEqRuns(const ParameterReader& params) noexcept
{
    // Solo alone is enough: with soloMasterOn on and masterEQOn off this still returns true.
    return params.isOn(Param::soloMasterOn) || params.isOn(Param::masterEQOn);
}

VoiceChainSettings readVoiceChainSettings(const ParameterReader& params) noexcept
{
    VoiceChainSettings s;
    // powered compares the plain value with 0.5 directly rather than going through isOn.
    s.powered = params.value(Param::masterPowerOn) >= 0.5f;
    s.soloMaster = params.isOn(Param::soloMasterOn);

    // The highPass parameters feed the cleanup module, whose cuts come from the
    // ModuleBandLimits::cleanup slot (eqHighPassLow and its high partner).
    s.cleanup = {.on = params.isOn(Param::highPassOn),
                 .cutoffHz = params.value(Param::highPassFreq),
                 .gainDb = params.value(Param::highPassGain),
                 .cut = bandCut(params, ModuleBandLimits::cleanup)};
    s.compressor = {.on = params.isOn(Param::compressorOn),
                    .thresholdDb = params.value(Param::compressorThreshold),
                    .ratio = params.value(Param::compressorRatio),
                    .makeupDb = params.value(Param::compressorMakeup),
                    .cut = bandCut(params, ModuleBandLimits::compressor)};
    s.deEsser = {.on = params.isOn(Param::deEsserOn),
                 .amountDb = params.value(Param::deEsserAmount),
                 .frequencyHz = params.value(Param::deEsserFreq),
                 .rangeHz = params.value(Param::deEsserRange),
                 .threshold = params.value(Param::deEsserThreshold),
                 .cut = bandCut(params, ModuleBandLimits::deEsser)};
    s.saturation = {.on = params.isOn(Param::saturationOn),
                    .mixPercent = params.value(Param::saturationMix),
                    .drive = params.value(Param::saturationDrive),
                    .toneDb = params.value(Param::saturationTone),
                    .cut = bandCut(params, ModuleBandLimits::saturation)};
    // Ducking sits in a nested struct; its smart flag comes from the separate smartDelayOn switch,
    // not from a delay ducking parameter.
    s.delay = {.on = params.isOn(Param::delayOn),
               .mixPercent = params.value(Param::delayMix),
               .timeMs = params.value(Param::delayTime),
               .feedbackPercent = params.value(Param::delayFeedback),
               .style = params.choice(Param::delayStyle),
               .mode = params.choice(Param::delayMode),
               .ceilingDb = params.value(Param::delayCeiling),
               .wetLimiterOn = params.isOn(Param::delayWetLimiterOn),
               .ducking = {.on = params.isOn(Param::delayDuckOn),
                           .depthPercent = params.value(Param::delayDuck),
                           .smart = params.isOn(Param::smartDelayOn),
                           .tailMs = params.value(Param::delayTail)},
               .cut = bandCut(params, ModuleBandLimits::delay)};
    s.reverb = {.on = params.isOn(Param::reverbOn),
                .mixPercent = params.value(Param::reverbMix),
                .size = params.value(Param::reverbSize),
                .decaySeconds = params.value(Param::reverbDecay),
                .style = params.choice(Param::reverbStyle),
                .mode = params.choice(Param::reverbMode),
                .ceilingDb = params.value(Param::reverbCeiling),
                .wetLimiterOn = params.isOn(Param::reverbWetLimiterOn),
                .ducking = {.on = params.isOn(Param::reverbDuckOn),
                            .depthPercent = params.value(Param::reverbDuck),
                            .smart = params.isOn(Param::smartReverbOn),
                            .tailMs = params.value(Param::reverbTail)},
                .cut = bandCut(params, ModuleBandLimits::reverb)};

    // The modules from here on take no band cut; only the six front modules have cut parameters.
    s.exciter = {.on = params.isOn(Param::exciterOn),
                 .amount = params.value(Param::exciterAmount),
                 .toneHz = params.value(Param::exciterTone),
                 .mixPercent = params.value(Param::exciterMix),
                 .style = params.choice(Param::exciterStyle)};
    s.voiceCharacter = {.on = params.isOn(Param::voiceCharacterOn),
                        .warmthDb = params.value(Param::voiceWarmth),
                        .presenceDb = params.value(Param::voicePresence),
                        .airDb = params.value(Param::voiceAir)};
    s.smartS = {.on = params.isOn(Param::smartSOn),
                .amountDb = params.value(Param::smartSAmount),
                .sensitivity = params.value(Param::smartSSensitivity),
                .focusHz = params.value(Param::smartSFocus)};
    s.consonant = {.on = params.isOn(Param::consonantOn),
                   .amountPercent = params.value(Param::consonantAmount),
                   .sensitivityDb = params.value(Param::consonantSensitivity),
                   .focusHz = params.value(Param::consonantFocus)};
    s.phraseLevel = {.on = params.isOn(Param::phraseLevelOn),
                     .targetDb = params.value(Param::phraseTarget),
                     .maxGainDb = params.value(Param::phraseMaxGain),
                     .speedMs = params.value(Param::phraseSpeed)};

    // The ten-band EQ goes through readMasterEqSettings so the chain and any caller needing only
    // the EQ read it the same way.
    s.masterEq = readMasterEqSettings(params);
    s.masterColour = {.on = params.isOn(Param::masterColorOn),
                      .lowDb = params.value(Param::masterColorLow),
                      .midDb = params.value(Param::masterColorMid),
                      .highDb = params.value(Param::masterColorHigh),
                      .harmonicsPercent = params.value(Param::masterColorHarmonics),
                      .mixPercent = params.value(Param::masterColorMix)};
    s.outputGainDb = params.value(Param::outputGain);
    // Choice index 1 selects mono; index 0, the default, or any other index sets outputMono to
    // false.
    s.outputMono = params.choice(Param::outputChannelMode) == 1;

    s.multibandLimiterOn = params.isOn(Param::multibandLimiterOn);
    auto& limiter = s.multibandLimiter;
    limiter.crossoverLowHz = params.value(Param::limiterXoverLow);
    limiter.crossoverHighHz = params.value(Param::limiterXoverHigh);
    // Thresholds go in low, mid, high order, with the bands split at crossoverLowHz and
    // crossoverHighHz (defaults 180 Hz and 3200 Hz).
    limiter.thresholdDb = {params.value(Param::limiterLow), params.value(Param::limiterMid),
                           params.value(Param::limiterHigh)};
    limiter.releaseMs = params.value(Param::limiterRelease);
    // globalOn switches the full-band stage, on by default, and ceilingDb is its ceiling.
    limiter.globalOn = params.isOn(Param::limiterGlobalOn);
    limiter.ceilingDb = params.value(Param::limiterMasterCeiling);
    return s;
}

} // namespace nuvela
