// The host-visible parameter set checked against a table written out here,
// independently of the plug-in's own list.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// One row per host parameter, written by hand. kind picks the JUCE parameter class the row is
// checked against. min, max, step and skew describe the NormalisableRange. defaultValue is in
// plain units, not 0..1.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    // Any other letter reaches the default branch of the switch and fails the test.
    char kind; // F float, B bool, C choice, I int
    // Step and skew are compared only for 'F' rows. Bool, int and choice rows hold 1 in both, and
    // only their start and end are checked.
    float min, max, step, skew, defaultValue;
    const char* label;
    // Compared with the parameter's choice list joined by '|', so both the order and the spelling
    // of each entry count. Empty for every non-choice row.
    const char* choices; // '|' separated
};

// Row order matters: the first test compares row i with the i-th parameter the processor creates.
// A row added or moved here must match the creation order, and the count must stay at the 138
// asserted below.
const ExpectedParameter kExpected[] = {
    {"uiThemeIndex", "Interface Theme", 'I', 0, 8, 1, 1, 0, "", ""},
    {"uiAnimationIndex", "Interface Animation", 'I', 0, 9, 1, 1, 0, "", ""},
    {"masterPowerOn", "Plugin Power", 'B', 0, 1, 1, 1, 1, "", ""},
    {"outputChannelMode", "Output Channel Mode", 'C', 0, 2, 1, 1, 0, "", "Neutral|Mono|Stereo"},
    {"masterColorOn", "Nuvela Master On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"soloMasterOn", "Solo Master On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"masterColorLow", "Nuvela Master Low", 'F', -9, 9, 0.1, 1, 1, "dB", ""},
    {"masterColorMid", "Nuvela Master Mid", 'F', -9, 9, 0.1, 1, 0.5, "dB", ""},
    {"masterColorHigh", "Nuvela Master High", 'F', -9, 9, 0.1, 1, 0.8, "dB", ""},
    {"masterColorHarmonics", "Nuvela Master Harmonics", 'F', 0, 100, 0.1, 1, 30, "%", ""},
    {"masterColorMix", "Nuvela Master Mix", 'F', 0, 100, 0.1, 1, 50, "%", ""},
    {"outputGain", "Output", 'F', -24, 12, 0.01, 1, 0, "dB", ""},
    {"exciterOn", "Harmonic Exciter On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"exciterAmount", "Harmonic Amount", 'F', 0, 100, 0.1, 1, 22, "%", ""},
    {"exciterTone", "Harmonic Tone", 'F', 1500, 12000, 10, 1, 7600, "Hz", ""},
    {"exciterMix", "Harmonic Mix", 'F', 0, 100, 0.1, 1, 28, "%", ""},
    {"exciterStyle", "Harmonic Character", 'C', 0, 4, 1, 1, 0, "", "AIR|SMOOTH|BRIGHT|VINTAGE|PUNCH"},
    {"smartReverbOn", "Smart Reverb On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"smartDelayOn", "Smart Delay On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"voiceCharacterOn", "Voice Character On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"voiceWarmth", "Voice Warmth", 'F', -12, 12, 0.1, 1, 0, "dB", ""},
    {"voicePresence", "Voice Presence", 'F', -12, 12, 0.1, 1, 0, "dB", ""},
    {"voiceAir", "Voice Air", 'F', -12, 12, 0.1, 1, 0, "dB", ""},
    {"smartSOn", "Smart S Control On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"smartSAmount", "Smart S Amount", 'F', 0, 18, 0.1, 1, 6, "dB", ""},
    {"smartSSensitivity", "Smart S Sensitivity", 'F', 0.002, 0.08, 0.001, 1, 0.018, "", ""},
    {"smartSFocus", "Smart S Focus", 'F', 3500, 11000, 10, 1, 6500, "Hz", ""},
    {"phraseLevelOn", "Phrase Level On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"phraseTarget", "Phrase Target", 'F', -30, -10, 0.1, 1, -19, "dBFS", ""},
    {"phraseMaxGain", "Phrase Max Gain", 'F', 0, 18, 0.1, 1, 9, "dB", ""},
    {"phraseSpeed", "Phrase Level Speed", 'F', 80, 1200, 1, 1, 420, "ms", ""},
    {"consonantOn", "Consonant Control On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"consonantAmount", "Consonant Control", 'F', 0, 100, 0.1, 1, 35, "%", ""},
    {"consonantSensitivity", "Consonant Sensitivity", 'F', -48, -12, 0.1, 1, -30, "dBFS", ""},
    {"consonantFocus", "Consonant Focus", 'F', 2500, 9000, 10, 1, 5200, "Hz", ""},
    {"highPassOn", "High Pass On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"highPassFreq", "High Pass Frequency", 'F', 40, 250, 1, 1, 80, "Hz", ""},
    {"highPassGain", "Cleanup Gain", 'F', -12, 12, 0.1, 1, 0, "dB", ""},
    {"compressorOn", "Compressor On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"compressorThreshold", "Compressor Threshold", 'F', -36, 0, 0.1, 1, -18, "dB", ""},
    {"compressorRatio", "Compressor Ratio", 'F', 1, 12, 0.1, 1, 3, ":1", ""},
    {"compressorMakeup", "Compressor Makeup", 'F', 0, 18, 0.1, 1, 0, "dB", ""},
    {"deEsserOn", "De-Esser On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"deEsserAmount", "De-Esser Amount", 'F', 0, 18, 0.1, 1, 6, "dB", ""},
    {"deEsserFreq", "De-Esser Frequency", 'F', 2000, 12000, 10, 1, 6000, "Hz", ""},
    {"deEsserThreshold", "De-Esser Sensitivity", 'F', 0.005, 0.08, 0.001, 1, 0.025, "", ""},
    {"deEsserRange", "De-Esser Range", 'F', 500, 6000, 50, 1, 2500, "Hz", ""},
    {"saturationOn", "Saturation On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"saturationDrive", "Saturation Drive", 'F', 1, 12, 0.01, 1, 2.5, "x", ""},
    {"saturationTone", "Saturation Tone", 'F', -12, 12, 0.1, 1, 0, "dB", ""},
    {"saturationMix", "Saturation Mix", 'F', 0, 100, 0.1, 1, 35, "%", ""},
    {"delayOn", "Delay On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"delayTime", "Delay Time", 'F', 50, 1000, 1, 1, 350, "ms", ""},
    {"delayFeedback", "Delay Feedback", 'F', 0, 85, 0.1, 1, 30, "%", ""},
    {"delayMix", "Delay Mix", 'F', 0, 100, 0.1, 1, 20, "%", ""},
    {"delayStyle", "Delay Style", 'C', 0, 9, 1, 1, 1, "",
     "Natural|Modern|Analog|Tape|Lo-Fi|Future|1970s|1980s|Slapback|Wide"},
    {"delayMode", "Delay Stereo Mode", 'C', 0, 2, 1, 1, 0, "", "Stereo|Mono|Ping-Pong"},
    {"delayDuck", "Delay Ducking", 'F', 0, 100, 0.1, 1, 55, "%", ""},
    {"delayCeiling", "Delay Wet Ceiling", 'F', -24, 0, 0.1, 1, -6, "dB", ""},
    {"delayTail", "Delay Tail Release", 'F', 50, 2500, 1, 1, 650, "ms", ""},
    {"delayDuckOn", "Delay Ducking Enabled", 'B', 0, 1, 1, 1, 0, "", ""},
    {"delayWetLimiterOn", "Delay Wet Limiter Enabled", 'B', 0, 1, 1, 1, 0, "", ""},
    {"reverbOn", "Reverb On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"reverbMix", "Reverb Mix", 'F', 0, 100, 0.1, 1, 10, "%", ""},
    {"reverbSize", "Reverb Size", 'F', 0.1, 0.95, 0.01, 1, 0.52, "", ""},
    {"reverbDecay", "Reverb Decay", 'F', 0.2, 8, 0.1, 1, 2.8, "s", ""},
    {"reverbStyle", "Reverb Style", 'C', 0, 9, 1, 1, 0, "",
     "Natural|Modern|Analog|Tape|Lo-Fi|Future|1970s|1980s|Slapback|Wide"},
    {"reverbMode", "Reverb Stereo Mode", 'C', 0, 2, 1, 1, 0, "", "Stereo|Mono|Ping-Pong"},
    {"reverbDuck", "Reverb Ducking", 'F', 0, 100, 0.1, 1, 60, "%", ""},
    {"reverbCeiling", "Reverb Wet Ceiling", 'F', -24, 0, 0.1, 1, -6, "dB", ""},
    {"reverbTail", "Reverb Tail Release", 'F', 50, 4000, 1, 1, 900, "ms", ""},
    {"reverbDuckOn", "Reverb Ducking Enabled", 'B', 0, 1, 1, 1, 0, "", ""},
    {"reverbWetLimiterOn", "Reverb Wet Limiter Enabled", 'B', 0, 1, 1, 1, 0, "", ""},
    {"multibandLimiterOn", "Multiband Limiter On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"limiterLow", "Limiter Low Threshold", 'F', -24, 0, 0.1, 1, -3, "dB", ""},
    {"limiterMid", "Limiter Mid Threshold", 'F', -24, 0, 0.1, 1, -2, "dB", ""},
    {"limiterHigh", "Limiter High Threshold", 'F', -24, 0, 0.1, 1, -2, "dB", ""},
    {"limiterMasterCeiling", "Limiter Global Ceiling", 'F', -24, 0, 0.1, 1, -1, "dB", ""},
    {"limiterGlobalOn", "Limiter Global Full Band", 'B', 0, 1, 1, 1, 1, "", ""},
    {"limiterXoverLow", "Limiter Low Crossover", 'F', 80, 600, 1, 1, 180, "Hz", ""},
    {"limiterXoverHigh", "Limiter High Crossover", 'F', 600, 8000, 1, 1, 3200, "Hz", ""},
    {"limiterRelease", "Limiter Release", 'F', 20, 500, 1, 1, 110, "ms", ""},
    {"masterEQOn", "Master EQ On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"dynamicEQOn", "Dynamic EQ On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"dynamicEQThreshold", "Dynamic EQ Threshold", 'F', -60, 0, 0.1, 1, -24, "dB", ""},
    {"dynamicEQRange", "Dynamic EQ Range", 'F', 0, 12, 0.1, 1, 4, "dB", ""},
    {"eqBand1On", "EQ Low On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"eqBand1Freq", "EQ Low Frequency", 'F', 30, 18000, 1, 0.35, 120, "Hz", ""},
    {"eqBand1Gain", "EQ Low Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand1Q", "EQ Low Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand2On", "EQ Low Mid On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"eqBand2Freq", "EQ Low Mid Frequency", 'F', 30, 18000, 1, 0.35, 350, "Hz", ""},
    {"eqBand2Gain", "EQ Low Mid Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand2Q", "EQ Low Mid Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand3On", "EQ Mid On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"eqBand3Freq", "EQ Mid Frequency", 'F', 30, 18000, 1, 0.35, 1000, "Hz", ""},
    {"eqBand3Gain", "EQ Mid Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand3Q", "EQ Mid Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand4On", "EQ High Mid On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"eqBand4Freq", "EQ High Mid Frequency", 'F', 30, 18000, 1, 0.35, 3500, "Hz", ""},
    {"eqBand4Gain", "EQ High Mid Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand4Q", "EQ High Mid Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand5On", "EQ Air On", 'B', 0, 1, 1, 1, 1, "", ""},
    {"eqBand5Freq", "EQ Air Frequency", 'F', 30, 18000, 1, 0.35, 10000, "Hz", ""},
    {"eqBand5Gain", "EQ Air Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand5Q", "EQ Air Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand6On", "EQ 6 On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"eqBand6Freq", "EQ 6 Frequency", 'F', 30, 18000, 1, 0.35, 180, "Hz", ""},
    {"eqBand6Gain", "EQ 6 Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand6Q", "EQ 6 Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand7On", "EQ 7 On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"eqBand7Freq", "EQ 7 Frequency", 'F', 30, 18000, 1, 0.35, 700, "Hz", ""},
    {"eqBand7Gain", "EQ 7 Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand7Q", "EQ 7 Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand8On", "EQ 8 On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"eqBand8Freq", "EQ 8 Frequency", 'F', 30, 18000, 1, 0.35, 1800, "Hz", ""},
    {"eqBand8Gain", "EQ 8 Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand8Q", "EQ 8 Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand9On", "EQ 9 On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"eqBand9Freq", "EQ 9 Frequency", 'F', 30, 18000, 1, 0.35, 6000, "Hz", ""},
    {"eqBand9Gain", "EQ 9 Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand9Q", "EQ 9 Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqBand10On", "EQ 10 On", 'B', 0, 1, 1, 1, 0, "", ""},
    {"eqBand10Freq", "EQ 10 Frequency", 'F', 30, 18000, 1, 0.35, 14000, "Hz", ""},
    {"eqBand10Gain", "EQ 10 Gain", 'F', -15, 15, 0.1, 1, 0, "dB", ""},
    {"eqBand10Q", "EQ 10 Q", 'F', 0.3, 5, 0.01, 1, 1, "Q", ""},
    {"eqHighPassLow", "Cleanup EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqHighPassHigh", "Cleanup EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
    {"eqCompressorLow", "Compressor EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqCompressorHigh", "Compressor EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
    {"eqDeEsserLow", "De-Esser EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqDeEsserHigh", "De-Esser EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
    {"eqSaturationLow", "Saturation EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqSaturationHigh", "Saturation EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
    {"eqDelayLow", "Delay EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqDelayHigh", "Delay EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
    {"eqReverbLow", "Reverb EQ Low Cut", 'F', 20, 800, 1, 1, 20, "Hz", ""},
    {"eqReverbHigh", "Reverb EQ High Cut", 'F', 1000, 20000, 10, 1, 20000, "Hz", ""},
};

// Each test gets its own processor at its construction defaults. It is never prepared, because
// these tests only touch parameters and their state.
class ParameterTable : public testing::Test
{
protected:
    nuvela::VelmoraAudioProcessor processor;

    // Looks the id up in the processor's value tree state. A missing id adds a failure that names
    // it.
    juce::RangedAudioParameter& param(const char* id)
    {
        auto* p = processor.parameters.getParameter(id);
        EXPECT_NE(p, nullptr) << id;
        return *p;
    }
    // Writes a plain value the way the editor and hosts do, reads back the plain value.
    float writeAndRead(const char* id, float plain)
    {
        // Conversion to 0..1 through the range snaps and clamps before the write. The raw atomic
        // then holds the plain result, e.g. 0.675 on eqBand1Gain (step 0.1) reads back as 0.7.
        auto& p = param(id);
        p.setValueNotifyingHost(p.convertTo0to1(plain));
        return processor.parameters.getRawParameterValue(id)->load();
    }
};
} // namespace

TEST_F(ParameterTable, EveryParameterMatchesTheTableInCreationOrder)
{
    const auto& params = processor.getParameters();
    // The two asserts together check that the table tracks the processor and that the count itself
    // is pinned. A parameter added to both the plug-in and the table still fails at 138.
    ASSERT_EQ(params.size(), int(std::size(kExpected)));
    ASSERT_EQ(params.size(), 138);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& e = kExpected[i];
        SCOPED_TRACE(e.id);
        // getParameters yields base-class pointers. Every host parameter is required to be a
        // RangedAudioParameter, or the test stops here.
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(params[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParameterID(), e.id);
        EXPECT_EQ(p->getVersionHint(), 1);
        // A length of 100 keeps the name from being shortened, so the whole name is compared.
        EXPECT_EQ(p->getName(100), e.name);
        EXPECT_EQ(p->getLabel(), e.label);
        EXPECT_TRUE(p->isAutomatable());
        // The default is checked twice: converted back from the parameter's own normalised
        // default, and as the raw value the state holds after construction. The second catches a
        // constructor that moves a value away from its default.
        EXPECT_FLOAT_EQ(p->convertFrom0to1(p->getDefaultValue()), e.defaultValue);
        EXPECT_FLOAT_EQ(processor.parameters.getRawParameterValue(e.id)->load(), e.defaultValue);

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, e.min);
        EXPECT_FLOAT_EQ(range.end, e.max);
        // Every range must use the ordinary, one-sided skew.
        EXPECT_FALSE(range.symmetricSkew);

        switch (e.kind)
        {
        case 'F':
            // ASSERT here ends the whole test, not just this row, if a float row finds another
            // class.
            ASSERT_NE(dynamic_cast<juce::AudioParameterFloat*>(p), nullptr);
            EXPECT_FLOAT_EQ(range.interval, e.step);
            EXPECT_FLOAT_EQ(range.skew, e.skew);
            break;
        case 'B':
            EXPECT_NE(dynamic_cast<juce::AudioParameterBool*>(p), nullptr);
            break;
        case 'I':
            EXPECT_NE(dynamic_cast<juce::AudioParameterInt*>(p), nullptr);
            break;
        case 'C':
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*>(p);
            ASSERT_NE(choice, nullptr);
            // The choice list is joined with the same '|' separator the table uses, so one string
            // comparison covers both the count and the order of the entries.
            EXPECT_EQ(choice->choices.joinIntoString("|"), e.choices);
            break;
        }
        default:
            FAIL() << "bad kind in table";
        }
    }
}

// Collects the ids of the boolean parameters whose default is on, in creation order. A new switch
// that starts on, or any reordering of these switches, changes the joined string and fails the
// test.
TEST_F(ParameterTable, OnlyTheDocumentedSwitchesStartOn)
{
    juce::StringArray on;
    for (auto* p : processor.getParameters())
        if (auto* b = dynamic_cast<juce::AudioParameterBool*>(p); b != nullptr && b->get())
            on.add(b->getParameterID());
    EXPECT_EQ(on.joinIntoString(","),
              "masterPowerOn,limiterGlobalOn,masterEQOn,eqBand1On,eqBand2On,eqBand3On,eqBand4On,eqBand5On");
}

// Snapping counts from the range start: value = start + step * round((v - start) / step). For
// example, deEsserRange 2530 gives (2530 - 500) / 50 = 40.6, which rounds to 41, so 500 + 2050 =
// 2550. Values outside the range clamp: 25 becomes 15 and 12 becomes 8. A value already at the
// maximum, like 9 for uiAnimationIndex, stays put.
TEST_F(ParameterTable, WrittenValuesSnapToTheStepAndClampToTheRange)
{
    struct Case
    {
        const char* id;
        float written, expected;
    };
    const Case cases[] = {
        {"eqBand1Gain", 0.675f, 0.7f}, {"saturationMix", 14.04f, 14.0f},
        {"eqBand1Gain", 25.0f, 15.0f}, {"eqBand1Gain", -40.0f, -15.0f},
        {"delayTime", 350.4f, 350.0f}, {"deEsserRange", 2530.0f, 2550.0f},
        {"outputGain", 1.234f, 1.23f}, {"smartSSensitivity", 0.0184f, 0.018f},
        {"uiThemeIndex", 12.0f, 8.0f}, {"uiAnimationIndex", 9.0f, 9.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(writeAndRead(c.id, c.written), c.expected, 1e-4f) << c.id << " <- " << c.written;
}

// A skew below 1 maps normalised n to start + span * n^(1/skew). Half the travel therefore reaches
// only about 2.5 kHz of the 30 to 18000 Hz range.
TEST_F(ParameterTable, EqFrequencySkewGivesTheLowFrequenciesMostOfTheTravel)
{
    auto& freq = param("eqBand1Freq");
    // 30 + 17970 * 0.5^(1/0.35) = 2510.3, snapped to the 1 Hz step.
    EXPECT_FLOAT_EQ(freq.convertFrom0to1(0.5f), 2510.0f);
    // The inverse is ((v - start) / span)^skew. For 1000 Hz: 970 / 17970 = 0.054, and 0.054^0.35
    // is about 0.36, so 1 kHz sits at 36% of the travel.
    EXPECT_NEAR(freq.convertTo0to1(1000.0f), std::pow((1000.0f - 30.0f) / 17970.0f, 0.35f), 1e-5f);
    EXPECT_NEAR(freq.convertTo0to1(1000.0f), 0.36f, 0.005f);
}

TEST_F(ParameterTable, HostTextShowsAsManyDecimalsAsTheStep)
{
    struct Case
    {
        const char* id;
        float plain;
        const char* text;
    };
    const Case cases[] = {
        {"eqBand3Gain", 0.7f, "0.7"},           {"outputGain", -1.25f, "-1.25"},
        {"smartSSensitivity", 0.018f, "0.018"}, {"delayTime", 350.0f, "350"},
        {"delayStyle", 9.0f, "Wide"},           {"reverbStyle", 8.0f, "Slapback"},
        {"outputChannelMode", 1.0f, "Mono"},    {"exciterStyle", 3.0f, "VINTAGE"},
    };
    for (const auto& c : cases)
    {
        auto& p = param(c.id);
        // getText takes a normalised value, so the plain value is converted first. 100 is the
        // longest text allowed.
        EXPECT_EQ(p.getText(p.convertTo0to1(c.plain), 100), c.text) << c.id;
    }
}
