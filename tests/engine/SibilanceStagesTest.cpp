// De-esser, smart S and consonant control.
#include "engine/SibilanceStages.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
constexpr double kFs = 48000.0;
constexpr int kN = 48000;

// One-pole low-pass y <- y + (x - y) k at fc, as a transfer function at hz.
std::complex<double> lowPassAt(double hz, double fc)
{
    const double c = std::exp(-2.0 * M_PI * fc / kFs);
    return (1.0 - c) / (1.0 - c * std::polar(1.0, -2.0 * M_PI * hz / kFs));
}

// Change of a tone when the part `part` of it is reduced by `reductionDb`.
double partReducedDb(std::complex<double> part, double reductionDb)
{
    return 20.0 * std::log10(std::abs(1.0 - (1.0 - std::pow(10.0, -reductionDb / 20.0)) * part));
}

// Level change of one tone over the second half second, in dB.
double toneChangeDb(const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after, double hz)
{
    // 24000 samples hold a whole number of periods of every tone used here.
    return 20.0 * std::log10(toneAmplitude(after, 0, kN / 2, kN / 2, hz, kFs) /
                             toneAmplitude(before, 0, kN / 2, kN / 2, hz, kFs));
}
} // namespace

TEST(DeEsser, BelowTheThresholdTheSignalPassesExactly)
{
    nuvela::DeEsser deEsser;
    auto b = tones({{200.0, 0.5f}, {7000.0, 0.01f}}, 2, kN, kFs);
    const juce::AudioBuffer<float> original(b);
    deEsser.process(b, {.amountDb = 12.0f, .frequencyHz = 6000.0f, .rangeHz = 2500.0f, .threshold = 0.025f},
                    kFs);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(b.getReadPointer(c), original.getReadPointer(c), sizeof(float) * kN), 0);
}

TEST(DeEsser, ALoudSibilantTurnsTheWholeVoiceDown)
{
    nuvela::DeEsser deEsser;
    // The 7 kHz tone sits in the 6000-8500 Hz detection band; its band signal
    // (about 0.15 here) keeps the envelope above threshold + 1/12 = 0.088.
    auto b = tones({{200.0, 0.05f}, {7000.0, 0.9f}}, 1, kN, kFs);
    const juce::AudioBuffer<float> original(b);
    deEsser.process(b, {.amountDb = 6.0f, .frequencyHz = 6000.0f, .rangeHz = 2500.0f, .threshold = 0.005f},
                    kFs);
    EXPECT_NEAR(toneChangeDb(original, b, 200.0), -6.0, 0.05)
        << "broadband: the low tone drops by the full amount";
    EXPECT_NEAR(toneChangeDb(original, b, 7000.0), -6.0, 0.05);
}

TEST(SmartS, OnlyTheBandAboveTheFocusIsLowered)
{
    nuvela::SmartS smartS;
    auto b = tones({{200.0, 0.2f}, {8000.0, 0.7f}}, 2, kN, kFs);
    const juce::AudioBuffer<float> original(b);
    float reduction = 0.0f;
    for (int start = 0; start < kN; start += 480)
    {
        juce::AudioBuffer<float> view(b.getArrayOfWritePointers(), 2, start, 480);
        reduction = smartS.process(view, {.amountDb = 6.0f, .sensitivity = 0.005f, .focusHz = 6500.0f}, kFs);
    }
    EXPECT_NEAR(toneChangeDb(original, b, 200.0), 0.0, 0.02) << "the low tone passes";
    // Only the band between 6500 and 8900 Hz is lowered, so the 8 kHz tone
    // loses what its band part carries.
    const auto band = lowPassAt(8000.0, 8900.0) - lowPassAt(8000.0, 6500.0);
    EXPECT_NEAR(toneChangeDb(original, b, 8000.0), partReducedDb(band, 6.0), 0.05);
    // The band envelope is far above 2.54 x the sensitivity: the full amount.
    EXPECT_FLOAT_EQ(reduction, 6.0f);
}

TEST(SmartS, FocusIsLimitedAtLowSampleRates)
{
    // At 8 kHz a 10 kHz focus sits at 0.4 fs = 3200 Hz; the band is 3200-3680 Hz.
    nuvela::SmartS limited, explicitFocus;
    auto a = tones({{3400.0, 0.4f}}, 1, 8000, 8000.0), b = a;
    limited.process(a, {.amountDb = 9.0f, .sensitivity = 0.01f, .focusHz = 10000.0f}, 8000.0);
    explicitFocus.process(b, {.amountDb = 9.0f, .sensitivity = 0.01f, .focusHz = 3200.0f}, 8000.0);
    EXPECT_EQ(std::memcmp(a.getReadPointer(0), b.getReadPointer(0), sizeof(float) * 8000), 0);
}

TEST(ConsonantControl, LowersOnlyTheHighsAndReportsTheReduction)
{
    nuvela::ConsonantControl consonant;
    auto b = tones({{150.0, 0.3f}, {9000.0, 0.3f}}, 1, kN, kFs);
    const juce::AudioBuffer<float> original(b);
    const float reduction =
        consonant.process(b, {.amountPercent = 50.0f, .sensitivityDb = -30.0f, .focusHz = 5200.0f}, kFs);
    EXPECT_FLOAT_EQ(reduction, 4.0f) << "50 % allows 4 dB, reached far above 0.127";
    EXPECT_NEAR(toneChangeDb(original, b, 9000.0), partReducedDb(1.0 - lowPassAt(9000.0, 5200.0), 4.0), 0.05);
    EXPECT_NEAR(toneChangeDb(original, b, 150.0), 0.0, 0.25) << "the focus's one-pole split leaks a little";
}

TEST(ConsonantControl, ZeroAmountIsIdentity)
{
    nuvela::ConsonantControl consonant;
    auto b = tones({{150.0, 0.3f}, {9000.0, 0.5f}}, 2, 4800, kFs);
    const juce::AudioBuffer<float> original(b);
    EXPECT_EQ(consonant.process(b, {.amountPercent = 0.0f, .sensitivityDb = -48.0f, .focusHz = 5200.0f}, kFs),
              0.0f);
    EXPECT_EQ(std::memcmp(b.getReadPointer(1), original.getReadPointer(1), sizeof(float) * 4800), 0);
}

// Around the threshold the reduction follows its knee: 12 × (envelope −
// threshold) × amount, limited to the amount. The envelope a steady
// sibilant holds is read from a run with the threshold at 0 (a partial
// reduction, in the knee); thresholds just under and just over it must then
// give what the formula predicts.
TEST(DeEsser, TheReductionFollowsTheKneeAroundTheThreshold)
{
    constexpr float amount = 1.0f;
    const auto reductionWith = [](float threshold)
    {
        nuvela::DeEsser deEsser;
        auto b = tones({{200.0, 0.05f}, {7000.0, 0.3f}}, 1, kN, kFs);
        const juce::AudioBuffer<float> original(b);
        deEsser.process(
            b, {.amountDb = amount, .frequencyHz = 6000.0f, .rangeHz = 2500.0f, .threshold = threshold}, kFs);
        return -toneChangeDb(original, b, 200.0);
    };
    const double r0 = reductionWith(0.0f);
    ASSERT_GT(r0, 0.2 * amount);
    ASSERT_LT(r0, 0.9 * amount) << "the sibilant must keep the envelope inside the knee";
    const double envelope = r0 / (12.0 * amount);

    // Just under the envelope: 12 × 0.02 × amount.
    EXPECT_NEAR(reductionWith(float(envelope - 0.02)), 12.0 * 0.02 * amount, 0.01);
    EXPECT_NEAR(reductionWith(float(envelope - 0.01)), 12.0 * 0.01 * amount, 0.01);
    // Just over it, nothing is touched.
    EXPECT_NEAR(reductionWith(float(envelope + 0.01)), 0.0, 1e-6);
}
