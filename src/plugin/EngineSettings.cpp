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

VoiceChainSettings::BandCut bandCut(const ParameterReader& params, int module) noexcept
{
    return {params.value(moduleCutParam(module, false)), params.value(moduleCutParam(module, true))};
}

VoiceChainSettings::Detail detail(const ParameterReader& params, Param on, Param amount, Param sensitivity,
                                  Param focus) noexcept
{
    return {params.isOn(on), params.value(amount), params.value(sensitivity), params.value(focus)};
}
} // namespace

VoiceChainSettings::MasterEq readMasterEqSettings(const ParameterReader& params) noexcept
{
    VoiceChainSettings::MasterEq eq;
    eq.on = params.isOn(Param::masterEQOn);
    for (int band = 1; band <= TenBandEq::kNumBands; ++band)
    {
        auto& b = eq.bands[size_t(band - 1)];
        b.on = params.isOn(eqBandParam(band, EqField::on));
        b.frequencyHz = params.value(eqBandParam(band, EqField::freq));
        b.gainDb = params.value(eqBandParam(band, EqField::gain));
        b.q = params.value(eqBandParam(band, EqField::q));
    }
    eq.dynamicOn = params.isOn(Param::dynamicEQOn);
    eq.dynamicThresholdDb = params.value(Param::dynamicEQThreshold);
    eq.dynamicRangeDb = params.value(Param::dynamicEQRange);
    return eq;
}

VoiceChainSettings readVoiceChainSettings(const ParameterReader& params) noexcept
{
    VoiceChainSettings s;
    s.powered = params.value(Param::masterPowerOn) >= 0.5f;
    s.soloMaster = params.isOn(Param::soloMasterOn);

    s.cleanup = {params.isOn(Param::highPassOn), params.value(Param::highPassFreq),
                 params.value(Param::highPassGain), bandCut(params, ModuleBandLimits::cleanup)};
    s.compressor = {params.isOn(Param::compressorOn), params.value(Param::compressorThreshold),
                    params.value(Param::compressorRatio), params.value(Param::compressorMakeup),
                    bandCut(params, ModuleBandLimits::compressor)};
    s.deEsser = {params.isOn(Param::deEsserOn),         params.value(Param::deEsserAmount),
                 params.value(Param::deEsserFreq),      params.value(Param::deEsserRange),
                 params.value(Param::deEsserThreshold), bandCut(params, ModuleBandLimits::deEsser)};
    s.saturation = {params.isOn(Param::saturationOn), params.value(Param::saturationMix),
                    params.value(Param::saturationDrive), params.value(Param::saturationTone),
                    bandCut(params, ModuleBandLimits::saturation)};
    s.delay = {params.isOn(Param::delayOn),
               params.value(Param::delayMix),
               params.value(Param::delayTime),
               params.value(Param::delayFeedback),
               params.choice(Param::delayStyle),
               params.choice(Param::delayMode),
               params.value(Param::delayCeiling),
               params.isOn(Param::delayWetLimiterOn),
               params.isOn(Param::delayDuckOn),
               params.value(Param::delayDuck),
               params.isOn(Param::smartDelayOn),
               params.value(Param::delayTail),
               bandCut(params, ModuleBandLimits::delay)};
    s.reverb = {params.isOn(Param::reverbOn),
                params.value(Param::reverbMix),
                params.value(Param::reverbSize),
                params.value(Param::reverbDecay),
                params.choice(Param::reverbStyle),
                params.choice(Param::reverbMode),
                params.value(Param::reverbCeiling),
                params.isOn(Param::reverbWetLimiterOn),
                params.isOn(Param::reverbDuckOn),
                params.value(Param::reverbDuck),
                params.isOn(Param::smartReverbOn),
                params.value(Param::reverbTail),
                bandCut(params, ModuleBandLimits::reverb)};

    s.exciter = {params.isOn(Param::exciterOn), params.value(Param::exciterAmount),
                 params.value(Param::exciterTone), params.value(Param::exciterMix),
                 params.choice(Param::exciterStyle)};
    s.voiceCharacter = {params.isOn(Param::voiceCharacterOn), params.value(Param::voiceWarmth),
                        params.value(Param::voicePresence), params.value(Param::voiceAir)};
    s.smartS =
        detail(params, Param::smartSOn, Param::smartSAmount, Param::smartSSensitivity, Param::smartSFocus);
    s.consonant = detail(params, Param::consonantOn, Param::consonantAmount, Param::consonantSensitivity,
                         Param::consonantFocus);
    s.phraseLevel = {params.isOn(Param::phraseLevelOn), params.value(Param::phraseTarget),
                     params.value(Param::phraseMaxGain), params.value(Param::phraseSpeed)};

    s.masterEq = readMasterEqSettings(params);
    s.masterColour = {params.isOn(Param::masterColorOn),         params.value(Param::masterColorLow),
                      params.value(Param::masterColorMid),       params.value(Param::masterColorHigh),
                      params.value(Param::masterColorHarmonics), params.value(Param::masterColorMix)};
    s.outputGainDb = params.value(Param::outputGain);
    s.outputMono = params.choice(Param::outputChannelMode) == 1;

    s.multibandLimiterOn = params.isOn(Param::multibandLimiterOn);
    auto& limiter = s.multibandLimiter;
    limiter.crossoverLowHz = params.value(Param::limiterXoverLow);
    limiter.crossoverHighHz = params.value(Param::limiterXoverHigh);
    limiter.thresholdDb = {params.value(Param::limiterLow), params.value(Param::limiterMid),
                           params.value(Param::limiterHigh)};
    limiter.releaseMs = params.value(Param::limiterRelease);
    limiter.globalOn = params.isOn(Param::limiterGlobalOn);
    limiter.ceilingDb = params.value(Param::limiterMasterCeiling);
    return s;
}

} // namespace nuvela
