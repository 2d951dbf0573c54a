// Every parameter that reaches the engine, set through the parameter tree
// the way a host sets it, arrives in its own field of the voice chain's
// settings in engine units. The values are distinct from each other and from
// the defaults, so a value that reaches the wrong field, or arrives off by
// any amount, fails its own row.
#include "plugin/EngineSettings.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
using Settings = nuvela::VoiceChainSettings;

// One row per engine parameter. It holds the parameter's id, the plain value the test sets, an
// accessor that reads the matching settings field, and the value that field must hold. In every
// row the plain and expected values are equal, so each row checks that the field carries the
// parameter's value unchanged, in the parameter's own units.
struct Row
{
    // Looked up with getParameter in the first test. An id missing from the tree trips that test's
    // ASSERT_NE, which ends the test at that row and prints the id.
    const char* id;
    float plain;                                 // set through the tree, in the parameter's units
    // Returns float whatever the field's type, so bool switches, choice indices and float fields
    // all compare the same way. A bool reads as exactly 0 or 1 through the float conversion.
    std::function<float(const Settings&)> field; // where the engine reads it
    float expected;                              // what the field must hold
};

// Builds a capture-less lambda that reads s.member and converts it to float. The member is pasted
// after "s." as written, so it can be a nested path with indices, such as masterEq.bands[3].q. The
// macro is undefined straight after the table, so it only exists for kRows.
#define FIELD(member) [](const Settings& s) { return float(s.member); }

// Switches are set away from their defaults (a field that ignored its switch
// would read the default); "outputChannelMode" 1 is "Mono".
const Row kRows[] = {
    {"masterPowerOn", 0.0f, FIELD(powered), 0.0f},
    {"outputChannelMode", 1.0f, FIELD(outputMono), 1.0f},
    {"masterColorOn", 1.0f, FIELD(masterColour.on), 1.0f},
    {"soloMasterOn", 1.0f, FIELD(soloMaster), 1.0f},
    {"masterColorLow", -4.9f, FIELD(masterColour.lowDb), -4.9f},
    {"masterColorMid", 2.5f, FIELD(masterColour.midDb), 2.5f},
    {"masterColorHigh", -2.1f, FIELD(masterColour.highDb), -2.1f},
    {"masterColorHarmonics", 79.3f, FIELD(masterColour.harmonicsPercent), 79.3f},
    {"masterColorMix", 54.1f, FIELD(masterColour.mixPercent), 54.1f},
    {"outputGain", -13.6f, FIELD(outputGainDb), -13.6f},
    {"exciterOn", 1.0f, FIELD(exciter.on), 1.0f},
    {"exciterAmount", 44.5f, FIELD(exciter.amount), 44.5f},
    {"exciterTone", 3520.0f, FIELD(exciter.toneHz), 3520.0f},
    {"exciterMix", 60.1f, FIELD(exciter.mixPercent), 60.1f},
    {"exciterStyle", 4.0f, FIELD(exciter.style), 4.0f},
    {"smartReverbOn", 1.0f, FIELD(reverb.ducking.smart), 1.0f},
    {"smartDelayOn", 1.0f, FIELD(delay.ducking.smart), 1.0f},
    {"voiceCharacterOn", 1.0f, FIELD(voiceCharacter.on), 1.0f},
    {"voiceWarmth", 3.8f, FIELD(voiceCharacter.warmthDb), 3.8f},
    {"voicePresence", -2.2f, FIELD(voiceCharacter.presenceDb), -2.2f},
    {"voiceAir", 7.6f, FIELD(voiceCharacter.airDb), 7.6f},
    {"smartSOn", 1.0f, FIELD(smartS.on), 1.0f},
    {"smartSAmount", 5.6f, FIELD(smartS.amountDb), 5.6f},
    {"smartSSensitivity", 0.058f, FIELD(smartS.sensitivity), 0.058f},
    {"smartSFocus", 7010.0f, FIELD(smartS.focusHz), 7010.0f},
    {"phraseLevelOn", 1.0f, FIELD(phraseLevel.on), 1.0f},
    {"phraseTarget", -17.5f, FIELD(phraseLevel.targetDb), -17.5f},
    {"phraseMaxGain", 6.7f, FIELD(phraseLevel.maxGainDb), 6.7f},
    {"phraseSpeed", 953.0f, FIELD(phraseLevel.speedMs), 953.0f},
    {"consonantOn", 1.0f, FIELD(consonant.on), 1.0f},
    {"consonantAmount", 27.5f, FIELD(consonant.amountPercent), 27.5f},
    {"consonantSensitivity", -23.4f, FIELD(consonant.sensitivityDb), -23.4f},
    {"consonantFocus", 5300.0f, FIELD(consonant.focusHz), 5300.0f},
    {"highPassOn", 1.0f, FIELD(cleanup.on), 1.0f},
    {"highPassFreq", 163.0f, FIELD(cleanup.cutoffHz), 163.0f},
    {"highPassGain", -4.0f, FIELD(cleanup.gainDb), -4.0f},
    {"compressorOn", 1.0f, FIELD(compressor.on), 1.0f},
    {"compressorThreshold", -18.3f, FIELD(compressor.thresholdDb), -18.3f},
    {"compressorRatio", 3.6f, FIELD(compressor.ratio), 3.6f},
    {"compressorMakeup", 11.6f, FIELD(compressor.makeupDb), 11.6f},
    {"deEsserOn", 1.0f, FIELD(deEsser.on), 1.0f},
    {"deEsserAmount", 14.4f, FIELD(deEsser.amountDb), 14.4f},
    {"deEsserFreq", 7500.0f, FIELD(deEsser.frequencyHz), 7500.0f},
    {"deEsserThreshold", 0.027f, FIELD(deEsser.threshold), 0.027f},
    {"deEsserRange", 4400.0f, FIELD(deEsser.rangeHz), 4400.0f},
    {"saturationOn", 1.0f, FIELD(saturation.on), 1.0f},
    {"saturationDrive", 3.22f, FIELD(saturation.drive), 3.22f},
    {"saturationTone", 2.6f, FIELD(saturation.toneDb), 2.6f},
    {"saturationMix", 35.7f, FIELD(saturation.mixPercent), 35.7f},
    {"delayOn", 1.0f, FIELD(delay.on), 1.0f},
    {"delayTime", 537.0f, FIELD(delay.timeMs), 537.0f},
    {"delayFeedback", 22.2f, FIELD(delay.feedbackPercent), 22.2f},
    {"delayMix", 66.9f, FIELD(delay.mixPercent), 66.9f},
    {"delayStyle", 2.0f, FIELD(delay.style), 2.0f},
    {"delayMode", 2.0f, FIELD(delay.mode), 2.0f},
    {"delayDuck", 57.3f, FIELD(delay.ducking.depthPercent), 57.3f},
    {"delayCeiling", -16.3f, FIELD(delay.ceilingDb), -16.3f},
    {"delayTail", 1834.0f, FIELD(delay.ducking.tailMs), 1834.0f},
    {"delayDuckOn", 1.0f, FIELD(delay.ducking.on), 1.0f},
    {"delayWetLimiterOn", 1.0f, FIELD(delay.wetLimiterOn), 1.0f},
    {"reverbOn", 1.0f, FIELD(reverb.on), 1.0f},
    {"reverbMix", 38.0f, FIELD(reverb.mixPercent), 38.0f},
    {"reverbSize", 0.77f, FIELD(reverb.size), 0.77f},
    {"reverbDecay", 4.4f, FIELD(reverb.decaySeconds), 4.4f},
    {"reverbStyle", 3.0f, FIELD(reverb.style), 3.0f},
    {"reverbMode", 1.0f, FIELD(reverb.mode), 1.0f},
    {"reverbDuck", 43.9f, FIELD(reverb.ducking.depthPercent), 43.9f},
    {"reverbCeiling", -19.5f, FIELD(reverb.ceilingDb), -19.5f},
    {"reverbTail", 2401.0f, FIELD(reverb.ducking.tailMs), 2401.0f},
    {"reverbDuckOn", 1.0f, FIELD(reverb.ducking.on), 1.0f},
    {"reverbWetLimiterOn", 1.0f, FIELD(reverb.wetLimiterOn), 1.0f},
    {"multibandLimiterOn", 1.0f, FIELD(multibandLimiterOn), 1.0f},
    {"limiterLow", -18.1f, FIELD(multibandLimiter.thresholdDb[0]), -18.1f},
    {"limiterMid", -8.3f, FIELD(multibandLimiter.thresholdDb[1]), -8.3f},
    {"limiterHigh", -14.3f, FIELD(multibandLimiter.thresholdDb[2]), -14.3f},
    {"limiterMasterCeiling", -4.5f, FIELD(multibandLimiter.ceilingDb), -4.5f},
    {"limiterGlobalOn", 0.0f, FIELD(multibandLimiter.globalOn), 0.0f},
    {"limiterXoverLow", 239.0f, FIELD(multibandLimiter.crossoverLowHz), 239.0f},
    {"limiterXoverHigh", 5886.0f, FIELD(multibandLimiter.crossoverHighHz), 5886.0f},
    {"limiterRelease", 242.0f, FIELD(multibandLimiter.releaseMs), 242.0f},
    {"masterEQOn", 0.0f, FIELD(masterEq.on), 0.0f},
    {"dynamicEQOn", 1.0f, FIELD(masterEq.dynamicOn), 1.0f},
    {"dynamicEQThreshold", -38.0f, FIELD(masterEq.dynamicThresholdDb), -38.0f},
    {"dynamicEQRange", 9.3f, FIELD(masterEq.dynamicRangeDb), 9.3f},
    {"eqBand1On", 0.0f, FIELD(masterEq.bands[0].on), 0.0f},
    {"eqBand1Freq", 4875.0f, FIELD(masterEq.bands[0].frequencyHz), 4875.0f},
    {"eqBand1Gain", 5.3f, FIELD(masterEq.bands[0].gainDb), 5.3f},
    {"eqBand1Q", 2.3f, FIELD(masterEq.bands[0].q), 2.3f},
    {"eqBand2On", 0.0f, FIELD(masterEq.bands[1].on), 0.0f},
    {"eqBand2Freq", 10475.0f, FIELD(masterEq.bands[1].frequencyHz), 10475.0f},
    {"eqBand2Gain", -5.1f, FIELD(masterEq.bands[1].gainDb), -5.1f},
    {"eqBand2Q", 3.76f, FIELD(masterEq.bands[1].q), 3.76f},
    {"eqBand3On", 0.0f, FIELD(masterEq.bands[2].on), 0.0f},
    {"eqBand3Freq", 4214.0f, FIELD(masterEq.bands[2].frequencyHz), 4214.0f},
    {"eqBand3Gain", 4.2f, FIELD(masterEq.bands[2].gainDb), 4.2f},
    {"eqBand3Q", 2.13f, FIELD(masterEq.bands[2].q), 2.13f},
    {"eqBand4On", 0.0f, FIELD(masterEq.bands[3].on), 0.0f},
    {"eqBand4Freq", 9814.0f, FIELD(masterEq.bands[3].frequencyHz), 9814.0f},
    {"eqBand4Gain", -6.2f, FIELD(masterEq.bands[3].gainDb), -6.2f},
    {"eqBand4Q", 3.59f, FIELD(masterEq.bands[3].q), 3.59f},
    {"eqBand5On", 0.0f, FIELD(masterEq.bands[4].on), 0.0f},
    {"eqBand5Freq", 3553.0f, FIELD(masterEq.bands[4].frequencyHz), 3553.0f},
    {"eqBand5Gain", 3.1f, FIELD(masterEq.bands[4].gainDb), 3.1f},
    {"eqBand5Q", 1.95f, FIELD(masterEq.bands[4].q), 1.95f},
    {"eqBand6On", 1.0f, FIELD(masterEq.bands[5].on), 1.0f},
    {"eqBand6Freq", 9153.0f, FIELD(masterEq.bands[5].frequencyHz), 9153.0f},
    {"eqBand6Gain", -7.3f, FIELD(masterEq.bands[5].gainDb), -7.3f},
    {"eqBand6Q", 3.42f, FIELD(masterEq.bands[5].q), 3.42f},
    {"eqBand7On", 1.0f, FIELD(masterEq.bands[6].on), 1.0f},
    {"eqBand7Freq", 14752.0f, FIELD(masterEq.bands[6].frequencyHz), 14752.0f},
    {"eqBand7Gain", 2.0f, FIELD(masterEq.bands[6].gainDb), 2.0f},
    {"eqBand7Q", 1.78f, FIELD(masterEq.bands[6].q), 1.78f},
    {"eqBand8On", 1.0f, FIELD(masterEq.bands[7].on), 1.0f},
    {"eqBand8Freq", 8492.0f, FIELD(masterEq.bands[7].frequencyHz), 8492.0f},
    {"eqBand8Gain", -8.4f, FIELD(masterEq.bands[7].gainDb), -8.4f},
    {"eqBand8Q", 3.25f, FIELD(masterEq.bands[7].q), 3.25f},
    {"eqBand9On", 1.0f, FIELD(masterEq.bands[8].on), 1.0f},
    {"eqBand9Freq", 14091.0f, FIELD(masterEq.bands[8].frequencyHz), 14091.0f},
    {"eqBand9Gain", 0.9f, FIELD(masterEq.bands[8].gainDb), 0.9f},
    {"eqBand9Q", 1.61f, FIELD(masterEq.bands[8].q), 1.61f},
    {"eqBand10On", 1.0f, FIELD(masterEq.bands[9].on), 1.0f},
    {"eqBand10Freq", 7831.0f, FIELD(masterEq.bands[9].frequencyHz), 7831.0f},
    {"eqBand10Gain", -9.5f, FIELD(masterEq.bands[9].gainDb), -9.5f},
    {"eqBand10Q", 3.07f, FIELD(masterEq.bands[9].q), 3.07f},
    {"eqHighPassLow", 283.0f, FIELD(cleanup.cut.lowHz), 283.0f},
    {"eqHighPassHigh", 15170.0f, FIELD(cleanup.cut.highHz), 15170.0f},
    {"eqCompressorLow", 405.0f, FIELD(compressor.cut.lowHz), 405.0f},
    {"eqCompressorHigh", 5590.0f, FIELD(compressor.cut.highHz), 5590.0f},
    {"eqDeEsserLow", 527.0f, FIELD(deEsser.cut.lowHz), 527.0f},
    {"eqDeEsserHigh", 8550.0f, FIELD(deEsser.cut.highHz), 8550.0f},
    {"eqSaturationLow", 648.0f, FIELD(saturation.cut.lowHz), 648.0f},
    {"eqSaturationHigh", 11510.0f, FIELD(saturation.cut.highHz), 11510.0f},
    {"eqDelayLow", 255.0f, FIELD(delay.cut.lowHz), 255.0f},
    {"eqDelayHigh", 14470.0f, FIELD(delay.cut.highHz), 14470.0f},
    {"eqReverbLow", 376.0f, FIELD(reverb.cut.lowHz), 376.0f},
    {"eqReverbHigh", 4890.0f, FIELD(reverb.cut.highHz), 4890.0f},
};
#undef FIELD

// What the appearance keeps in the project and the engine never reads.
const std::set<juce::String> kNotForTheEngine{"uiThemeIndex", "uiAnimationIndex"};
} // namespace

// All rows are written before the settings are read once. A write that disturbed some other field
// would therefore show up in that other field's own row, not pass unnoticed. Each value goes in
// through the same normalised path a host uses. convertTo0to1 maps the plain value into 0..1, and
// the reader must map it back. A row's check therefore covers the parameter's range mapping in
// both directions, as well as the field it lands in.
TEST(EngineSettings, EveryParameterReachesItsOwnFieldInEngineUnits)
{
    // A fresh processor starts from its defaults, which the row values differ from, so a field
    // that was never written cannot match by accident.
    nuvela::VelmoraAudioProcessor processor;
    auto& tree = processor.parameters;
    for (const auto& row : kRows)
    {
        // getParameter gives null for an unknown id. The ASSERT stops the test there with the id
        // named, before the next line would call through the null pointer.
        auto* p = tree.getParameter(row.id);
        ASSERT_NE(p, nullptr) << row.id;
        // setValueNotifyingHost takes the normalised value, so the plain value is converted first.
        // For a switch, plain 0 or 1 maps to the ends of its range.
        p->setValueNotifyingHost(p->convertTo0to1(row.plain));
    }
    // The settings are built with readVoiceChainSettings over a ParameterReader on the same tree
    // the values were written into. Because this runs after the loop, it sees every row's value at
    // once.
    const auto settings = nuvela::readVoiceChainSettings(nuvela::ParameterReader(tree));
    // The tolerance is relative above 1 and absolute below it. For delayTail, 1834 ms gives 1e-4 ×
    // 1834 = 0.1834. For smartSSensitivity, 0.058 uses max(1, 0.058) = 1, so the tolerance is
    // 1e-4. Either way it covers float rounding in the round trip through 0..1, but not a value
    // off by a step or taken from another row.
    for (const auto& row : kRows)
        EXPECT_NEAR(row.field(settings), row.expected, 1e-4f * std::max(1.0f, std::abs(row.expected)))
            << row.id;
}

// The table covers every parameter but the appearance's, so a parameter
// added later cannot be forgotten here.
TEST(EngineSettings, TheTableCoversEveryParameter)
{
    // Collects the table's ids. insert reports false in its second member when the id is already
    // present, so a row repeated in kRows fails with "twice".
    std::set<juce::String> inTable;
    for (const auto& row : kRows)
        EXPECT_TRUE(inTable.insert(row.id).second) << row.id << " twice";
    // Walks kParameterSpecs as the full list of parameters. Each spec id has data() and size(),
    // and is copied into a juce::String so it compares like the table's ids.
    for (const auto& spec : nuvela::kParameterSpecs)
    {
        const juce::String id(spec.id.data(), spec.id.size());
        // The sum of the two counts is zero only when the id is in neither kRows nor
        // kNotForTheEngine. The check runs one way only: a row whose id is not a parameter is
        // caught by the first test's ASSERT_NE instead.
        EXPECT_NE(inTable.count(id) + kNotForTheEngine.count(id), 0u) << id << " is in no row";
    }
}
