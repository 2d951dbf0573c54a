// The factory chains against the worked results and the rules' promises.
#include "chains/FactoryChains.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using nuvela::chains::applyFactoryChain;

namespace
{
// Returns the current plain value in the parameter's own units, loaded from the atomic that
// getRawParameterValue returns. The tests compare it directly with range ends, steps and worked
// values.
float value(nuvela::VelmoraAudioProcessor& p, const juce::String& id)
{
    return p.parameters.getRawParameterValue(id)->load();
}

// One parameter's worked result per chain, as computed by the rules (before
// the parameter lands it on its step), with the parameter's range and step.
struct WorkedRow
{
    // Every parameter named in kWorked must exist in the tree, because value() reads it without
    // checking.
    const char* id;
    // start and end are the parameter's range and step is its interval. The first test uses all
    // three to derive both the clamp and the grid.
    float start, end, step;
    // Columns follow the order of the chains array in the first test, so column 2 is chain 28 and
    // column 3 is chain 31.
    float computed[6]; // chains 1, 16, 28, 31, 32, 33
};

const WorkedRow kWorked[] = {
    {"highPassFreq", 40, 250, 1, 85, 97, 312, 75, 135, 85},
    {"highPassGain", -12, 12, 0.1f, 0.125f, 0.125f, 0.5f, 0.25f, -0.5f, 0.125f},
    {"compressorThreshold", -36, 0, 0.1f, -20, -22.5f, -24.5f, -19, -23, -20},
    {"compressorRatio", 1, 12, 0.1f, 2.4f, 3.4f, 5, 3, 2.8f, 2.4f},
    {"compressorMakeup", 0, 18, 0.1f, 0.5f, 1, 2.5f, 1, 1, 0.5f},
    {"deEsserAmount", 0, 18, 0.1f, 4, 5.5f, 7.5f, 5, 10, 4},
    {"deEsserRange", 500, 6000, 50, 1980, 1980, 2220, 2100, 2100, 1980},
    {"saturationDrive", 1, 12, 0.01f, 1.4f, 2.2f, 2.8f, 2.4f, 2.4f, 1.4f},
    {"saturationMix", 0, 100, 0.1f, 18, 14.04f, 15.6f, 28, 8, 18},
    {"saturationTone", -12, 12, 0.1f, -1.5f, -1.5f, 0, -1, -1, -3.1f},
    {"delayTime", 50, 1000, 1, 360, 360, 240, 50, 50, 504},
    {"delayFeedback", 0, 85, 0.1f, 18, 18, 10, 5, 5, 18},
    {"delayMix", 0, 100, 0.1f, 6.8f, 5.76f, 0, 18, 0, 10.625f},
    {"delayStyle", 0, 9, 1, 1, 1, 8, 1, 1, 1},
    {"reverbMix", 0, 100, 0.1f, 5.46f, 4.55f, 0, 12.48f, 2, 5.46f},
    {"reverbSize", 0.1f, 0.95f, 0.01f, 0.364f, 0.364f, 0.28f, 0.472f, 0.472f, 0.364f},
    {"reverbDecay", 0.2f, 8, 0.1f, 1.27f, 1.27f, 0.5f, 2.26f, 2.26f, 1.27f},
    {"reverbStyle", 0, 9, 1, 0, 0, 0, 1, 1, 0},
    {"eqBand1Freq", 30, 18000, 1, 120, 120, 160, 90, 120, 120},
    {"eqBand1Gain", -15, 15, 0.1f, 0, 0.675f, -4, -3, -2, 0.5f},
    {"eqBand1Q", 0.3f, 5, 0.01f, 1, 1, 0.85f, 0.8f, 1, 1},
    {"eqBand2Freq", 30, 18000, 1, 350, 350, 400, 280, 350, 350},
    {"eqBand2Gain", -15, 15, 0.1f, 0, -0.8775f, -1.5f, -1.5f, -1, 0},
    {"eqBand2Q", 0.3f, 5, 0.01f, 1, 1, 0.85f, 1.25f, 1, 1},
    {"eqBand3Freq", 30, 18000, 1, 1000, 1000, 1000, 900, 1000, 1000},
    {"eqBand3Gain", -15, 15, 0.1f, 0.5f, 0.0275f, 2, 0.5f, 0, 1},
    {"eqBand3Q", 0.3f, 5, 0.01f, 1, 1, 0.85f, 1.25f, 1, 1},
    {"eqBand4Freq", 30, 18000, 1, 3500, 3500, 2800, 3200, 3500, 3500},
    {"eqBand4Gain", -15, 15, 0.1f, 0.5f, 1.445f, -1, 2.5f, 0.5f, 0.5f},
    {"eqBand4Q", 0.3f, 5, 0.01f, 1, 1, 0.85f, 1.25f, 1, 1},
    {"eqBand5Freq", 30, 18000, 1, 10000, 10000, 7000, 9000, 10000, 10000},
    {"eqBand5Gain", -15, 15, 0.1f, -1, -1.4725f, -6, -1.5f, -2, -1},
    {"eqBand5Q", 0.3f, 5, 0.01f, 1, 1, 0.85f, 0.8f, 1, 1},
    {"eqHighPassLow", 20, 800, 1, 55, 55, 280, 20, 85, 45},
    {"eqHighPassHigh", 1000, 20000, 10, 18500, 18500, 3600, 14000, 19000, 18500},
    {"eqCompressorLow", 20, 800, 1, 55, 55, 20, 20, 60, 45},
    {"eqCompressorHigh", 1000, 20000, 10, 18500, 18500, 20000, 14000, 14000, 18500},
};
} // namespace

// Each of the six chains gets its own fresh processor, so no chain's result depends on another
// chain having run first.
TEST(FactoryChains, WorkedResultsLandOnTheNearestStepInsideTheRange)
{
    const int chains[] = {1, 16, 28, 31, 32, 33};
    for (int column = 0; column < 6; ++column)
    {
        nuvela::VelmoraAudioProcessor p;
        // The argument differs per column. Each chain's worked values must hold after whatever
        // state randomise leaves, not only from the defaults.
        randomise(p, column);
        applyFactoryChain(p.parameters, chains[column]);
        for (const auto& row : kWorked)
        {
            const float computed = row.computed[column];
            // Clamping first means an out-of-range result is checked against the range end. For
            // highPassFreq in chain 28, 312 becomes 250, and the actual value must be within 0.5
            // Hz (plus 1e-4) of it.
            const float expected = std::clamp(computed, row.start, row.end);
            const float actual = value(p, row.id);
            // Landed within half a step of the computed value (the last bit of a
            // float product may tip a value sitting exactly between two steps) ...
            EXPECT_LE(std::abs(actual - expected), row.step * 0.5f + 1e-4f)
                << "chain " << chains[column] << ": " << row.id << " = " << actual << ", computed "
                << computed;
            // ... and exactly on the step grid.
            const float steps = (actual - row.start) / row.step;
            // steps counts intervals from start. For example, deEsserRange computes 1980, which is
            // 29.6 steps above 500, so it must land on step 30 at 2000, where (2000 − 500) / 50 is
            // 30 within 1e-3.
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << row.id;
        }
    }
}

TEST(FactoryChains, SpotValuesAfterLanding)
{
    nuvela::VelmoraAudioProcessor p;
    // The fresh processor is not randomised here, so the spot values hold starting from the
    // defaults.
    applyFactoryChain(p.parameters, 28);
    EXPECT_EQ(value(p, "highPassFreq"), 250.0f); // 312 Hz asked, top of the range
    // Applied to the same processor after chain 28. The values checked are chain 16's own, so a
    // chain overwrites these parameters rather than leaving chain 28's values behind.
    applyFactoryChain(p.parameters, 16);
    // Chain 16 computes 14.04 and lands on the 0.1 grid at 14.0. eqBand1Gain computes 0.675, which
    // is 156.75 steps above −15, so it rounds to 157 steps, which is 0.7.
    EXPECT_NEAR(value(p, "saturationMix"), 14.0f, 1e-5f);
    EXPECT_NEAR(value(p, "eqBand1Gain"), 0.7f, 1e-5f);
}

// Zero, 40, a negative number and a far-out number must all leave every parameter as it was. Each
// case is compared against a snapshot taken after randomise, so a write of any value would be
// noticed.
TEST(FactoryChains, OutsideOneToThirtyNineNothingIsWritten)
{
    for (int n : {0, 40, -1, 1000})
    {
        nuvela::VelmoraAudioProcessor p;
        randomise(p, n + 5);
        const auto before = snapshot(p);
        applyFactoryChain(p.parameters, n);
        EXPECT_EQ(snapshot(p), before) << n;
    }
}

// Only the cleanup module's cut band narrows, to 280 to 3600 Hz, with highPassFreq at its 250 top.
// The other five modules' cuts must sit at 20 and 20000 Hz, whatever randomise set before.
TEST(FactoryChains, TelephoneChainNarrowsOnlyTheCleanupCuts)
{
    nuvela::VelmoraAudioProcessor p;
    randomise(p, 13);
    applyFactoryChain(p.parameters, 13);
    EXPECT_EQ(value(p, "highPassFreq"), 250.0f);
    EXPECT_EQ(value(p, "eqHighPassLow"), 280.0f);
    EXPECT_EQ(value(p, "eqHighPassHigh"), 3600.0f);
    // The ids are built by concatenation, such as eqDeEsserLow, so each module name must match the
    // id spelling exactly.
    for (const char* module : {"Compressor", "DeEsser", "Saturation", "Delay", "Reverb"})
    {
        EXPECT_EQ(value(p, juce::String("eq") + module + "Low"), 20.0f) << module;
        EXPECT_EQ(value(p, juce::String("eq") + module + "High"), 20000.0f) << module;
    }
}

// The rules checked here hold for all 39 chains. Band 5's gain ends at −1 dB or lower, which
// agrees with every band-5 column in kWorked. Bands 6 to 10 end with gain 0, while their On, Freq
// and Q keep their earlier values.
TEST(FactoryChains, EveryChainKeepsBandFiveCutAndBandsSixToTenUntouchedButFlat)
{
    for (int n = 1; n <= 39; ++n)
    {
        nuvela::VelmoraAudioProcessor p;
        randomise(p, 100 + n);
        const auto before = snapshot(p);
        applyFactoryChain(p.parameters, n);
        const auto after = snapshot(p);
        EXPECT_LE(after.at("eqBand5Gain"), -1.0f) << n;
        for (int band = 6; band <= 10; ++band)
        {
            const juce::String b = "eqBand" + juce::String(band);
            EXPECT_EQ(after.at(b + "Gain"), 0.0f) << n;
            for (const char* field : {"On", "Freq", "Q"})
                EXPECT_EQ(after.at(b + field), before.at(b + field)) << n << " " << b << field;
        }
        // These parameters must come back exactly as they were before the chain was applied. The
        // list includes uiThemeIndex, which the engine never reads either.
        for (const char* untouched : {"exciterAmount", "voiceCharacterOn", "outputGain", "masterPowerOn",
                                      "soloMasterOn", "multibandLimiterOn", "uiThemeIndex", "deEsserFreq"})
            EXPECT_EQ(after.at(untouched), before.at(untouched)) << n << " " << untouched;
        // Every one of these switches must end on, even when randomise left it off.
        for (const char* on :
             {"highPassOn", "compressorOn", "deEsserOn", "saturationOn", "delayOn", "reverbOn", "exciterOn",
              "masterEQOn", "eqBand1On", "eqBand5On", "limiterGlobalOn"})
            EXPECT_EQ(after.at(on), 1.0f) << n << " " << on;
    }
}

// Chains 31 and 32 must agree on these seven values, which match columns 31 and 32 of kWorked.
// Chain 31 alone must also have highPassFreq at 75 and all six module cut lows at 20.
TEST(FactoryChains, SpecialChainsBorrowBaseRecordFifteen)
{
    for (int n : {31, 32})
    {
        nuvela::VelmoraAudioProcessor p;
        applyFactoryChain(p.parameters, n);
        EXPECT_EQ(value(p, "compressorMakeup"), 1.0f);
        EXPECT_NEAR(value(p, "saturationDrive"), 2.4f, 1e-5f);
        EXPECT_EQ(value(p, "delayTime"), 50.0f);
        EXPECT_EQ(value(p, "delayFeedback"), 5.0f);
        EXPECT_EQ(value(p, "delayStyle"), 1.0f);
        EXPECT_EQ(value(p, "reverbStyle"), 1.0f);
        EXPECT_EQ(value(p, "saturationTone"), -1.0f);
    }
    nuvela::VelmoraAudioProcessor deep;
    applyFactoryChain(deep.parameters, 31);
    EXPECT_EQ(value(deep, "highPassFreq"), 75.0f);
    for (const char* module : {"HighPass", "Compressor", "DeEsser", "Saturation", "Delay", "Reverb"})
        EXPECT_EQ(value(deep, juce::String("eq") + module + "Low"), 20.0f) << module;
}

// Before chain 8, solo is turned on and four switches are turned off. The masterRestore_ keys are
// then written only when masterRestoreValid was set before the chain. When it was, each listed key
// reads true afterwards, including reverbOn, which was seeded false. When it wasn't, none of those
// keys is created.
TEST(FactoryChains, RewriteTheMasterSectionStoreOnlyWhileItExists)
{
    for (bool storeExists : {true, false})
    {
        nuvela::VelmoraAudioProcessor p;
        // Values passed to setValueNotifyingHost are normalised, so 1.0 is on and 0.0 is off for a
        // switch.
        p.parameters.getParameter("soloMasterOn")->setValueNotifyingHost(1.0f);
        for (const char* id : {"highPassOn", "reverbOn", "exciterOn", "masterEQOn"})
            p.parameters.getParameter(id)->setValueNotifyingHost(0.0f);
        if (storeExists)
        {
            p.parameters.state.setProperty("masterRestoreValid", true, nullptr);
            // Seeded false, so reading true afterwards shows the chain rewrote the key rather than
            // keeping it.
            p.parameters.state.setProperty("masterRestore_reverbOn", false, nullptr);
        }
        applyFactoryChain(p.parameters, 8);
        const auto& state = p.parameters.state;
        for (const char* id :
             {"highPassOn", "compressorOn", "deEsserOn", "saturationOn", "delayOn", "reverbOn", "exciterOn",
              "masterEQOn", "eqBand1On", "eqBand2On", "eqBand3On", "eqBand4On", "eqBand5On"})
        {
            const juce::Identifier key("masterRestore_" + juce::String(id));
            if (storeExists)
                EXPECT_TRUE(bool(state[key])) << id;
            else
                EXPECT_FALSE(state.hasProperty(key)) << id;
        }
        // voiceCharacterOn's key is absent in both cases.
        EXPECT_FALSE(state.hasProperty("masterRestore_voiceCharacterOn"));
    }
}

// A chain is found by its number written as a decimal string, limited to 1 to 39, or by its exact,
// case-sensitive name. "pop - suave" finds nothing, while "Pop - Suave" finds 8. The empty string
// finds nothing, and factoryChainName gives an empty name for 40.
TEST(FactoryChains, FoundByNumberOrExactName)
{
    using nuvela::chains::findFactoryChain;
    EXPECT_EQ(findFactoryChain("5"), 5);
    EXPECT_EQ(findFactoryChain("Pop - Suave"), 8);
    EXPECT_EQ(findFactoryChain("R&B - Sedoso"), 10);
    EXPECT_EQ(findFactoryChain("Pop Urbano - Aireado"), 39);
    EXPECT_FALSE(findFactoryChain("0"));
    EXPECT_FALSE(findFactoryChain("40"));
    EXPECT_FALSE(findFactoryChain("pop - suave"));
    EXPECT_FALSE(findFactoryChain(""));
    EXPECT_EQ(nuvela::chains::factoryChainName(1), "Nuvela - Voz Natural");
    EXPECT_EQ(nuvela::chains::factoryChainName(40), "");
}
