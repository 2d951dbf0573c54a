// The master colour: tilt blend, ramp, harmonics scaling and identity cases.
#include "engine/MasterColour.h"
#include "ProcessorHarness.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

using nuvela::MasterColour;

namespace
{
constexpr double kFs = 48000.0;
} // namespace

// Two cases are checked: flat gains at full mix, and a +6 dB low at zero mix. Both must report
// zero activity and leave channel 1 bit-identical to the input, which memcmp compares over all
// 9600 samples.
TEST(MasterColour, FlatGainsOrZeroMixAreIdentity)
{
    for (const auto& [low, mix] : {std::pair{0.0f, 1.0f}, std::pair{6.0f, 0.0f}})
    {
        MasterColour colour;
        colour.prepare(kFs);
        colour.setTarget(true);
        auto b = tones({{100.0, 0.4f}, {5000.0, 0.3f}}, 2, 9600, kFs);
        const juce::AudioBuffer<float> original(b);
        const auto result = colour.process(b, {.lowDb = low, .midDb = 0.0f, .highDb = 0.0f, .mix = mix}, kFs);
        EXPECT_EQ(result.activity, 0.0f);
        EXPECT_EQ(std::memcmp(b.getReadPointer(1), original.getReadPointer(1), 9600 * sizeof(float)), 0);
    }
}

TEST(MasterColour, RampsInAndOutOver30Milliseconds)
{
    MasterColour colour;
    colour.prepare(kFs);
    colour.setTarget(true);
    // 30 ms at 48 kHz is 0.03 × 48000 = 1440 samples. Each test block is two ramps long.
    const int ramp = 1440; // 30 ms
    juce::AudioBuffer<float> b(1, 2 * ramp);
    juce::FloatVectorOperations::fill(b.getWritePointer(0), 0.1f, 2 * ramp);
    // A DC signal: the lows take all of it once the 180 Hz low-pass has settled.
    juce::AudioBuffer<float> settle(1, 48000);
    juce::FloatVectorOperations::fill(settle.getWritePointer(0), 0.1f, 48000);
    // One second of DC runs through before setTarget, so the filter state has settled while the
    // ramp is still at 0 and the output is exactly the input.
    MasterColour warm;
    warm.prepare(kFs);
    warm.process(settle, {.lowDb = 6.0f, .midDb = 0.0f, .highDb = 0.0f, .mix = 1.0f},
                 kFs); // ramp at 0: memories follow, nothing changes
    EXPECT_EQ(settle.getSample(0, 47999), 0.1f);
    warm.setTarget(true);
    const auto result = warm.process(b, {.lowDb = 6.0f, .midDb = 0.0f, .highDb = 0.0f, .mix = 1.0f}, kFs);
    // Gain of +6 dB on the DC: 0.1 × 10^(6/20) ≈ 0.1995.
    const float full = 0.1f * std::pow(10.0f, 6.0f / 20.0f);
    // Sample 719 is 15 ms in, the midpoint of the ramp, so the value sits half way from 0.1 to
    // full, at about 0.1498.
    EXPECT_NEAR(b.getSample(0, ramp / 2 - 1), 0.1f + 0.5f * (full - 0.1f), 1e-3f) << "half way after 15 ms";
    EXPECT_NEAR(b.getSample(0, 2 * ramp - 1), full, 1e-3f);
    // The ramp climbs over the first half of the block, averaging 0.5, and then holds at 1 for the
    // second half, giving 0.75.
    EXPECT_NEAR(result.averageRamp, 0.75f, 0.01f);

    // Turning the target off ramps back down over the same 30 ms.
    warm.setTarget(false);
    juce::FloatVectorOperations::fill(b.getWritePointer(0), 0.1f, 2 * ramp);
    warm.process(b, {.lowDb = 6.0f, .midDb = 0.0f, .highDb = 0.0f, .mix = 1.0f}, kFs);
    EXPECT_NEAR(b.getSample(0, ramp / 2 - 1), 0.1f + 0.5f * (full - 0.1f), 1e-3f);
    EXPECT_EQ(b.getSample(0, 2 * ramp - 1), 0.1f) << "transparent once faded out";
}

TEST(MasterColour, DefaultsBlendHalfTheTiltAndScaleTheHarmonics)
{
    // Defaults: mix 50 % gives F = 0.5; harmonics 30 % give the master exciter
    // amount 5.4 and mix 0.11, or 2.97 and 0.0715 after the module exciter.
    using nuvela::MasterColour;
    // At 30 % harmonics and F = 0.5, the master colour's exciter gets amount 5.4, mix 0.11 and a
    // 5200 Hz tone. With the module exciter on, the amount scales by 0.55 to give 2.97 and the mix
    // by 0.65 to give 0.0715. The third argument scales the mix, so 0.11 × 0.25 gives 0.0275.
    const auto single = MasterColour::harmonics(30.0f, 0.5f, 1.0f, false);
    EXPECT_NEAR(single.amount, 5.4f, 1e-5f);
    EXPECT_NEAR(single.mix, 0.11f, 1e-6f);
    EXPECT_EQ(single.toneHz, 5200.0f);
    EXPECT_EQ(single.style, 0) << "\"AIR\"";
    const auto withExciter = MasterColour::harmonics(30.0f, 0.5f, 1.0f, true);
    EXPECT_NEAR(withExciter.amount, 2.97f, 1e-5f);
    EXPECT_NEAR(withExciter.mix, 0.0715f, 1e-6f);
    EXPECT_NEAR(MasterColour::harmonics(30.0f, 0.5f, 0.25f, false).mix, 0.0275f, 1e-6f) << "scaled by the ramp";
    EXPECT_NEAR(nuvela::HarmonicExciter::drive(single.amount, single.style), 1.243f, 1e-6f)
        << "the drive that amount gives with \"AIR\"";

    // Through the processor: with the colour on, the harmonics run (the output
    // gains energy above the 7696 Hz split) and less so after the module exciter.
    const auto highEnergy = [](bool moduleExciter)
    {
        ProcessorHarness h(1);
        switchEverythingOff(h);
        h.set("masterColorOn", 1.0f);
        h.set("masterColorLow", 0.0f);
        h.set("masterColorMid", 0.0f);
        h.set("masterColorHigh", 0.0f);
        if (moduleExciter)
        {
            h.set("exciterOn", 1.0f);
            h.set("exciterAmount", 0.1f); // the smallest step that still runs it
            h.set("exciterMix", 0.1f);
        }
        double harmonics = 0.0;
        // Twenty blocks of 4800 samples make two seconds. Only the last ten are measured, so the
        // ramp-in is left out. The 9 kHz reading is the third harmonic of the 3 kHz tone.
        for (int block = 0; block < 20; ++block)
        {
            auto b = tones({{3000.0, 0.5f}}, 1, 4800, kFs);
            h.process(b);
            if (block >= 10)
                harmonics += toneAmplitude(b, 0, 0, 4800, 9000.0, kFs);
        }
        return harmonics;
    };
    const double alone = highEnergy(false), afterExciter = highEnergy(true);
    EXPECT_GT(alone, 1e-4);
    EXPECT_LT(afterExciter, alone);
}

TEST(MasterColour, TheMasterSectionFadesItIn)
{
    ProcessorHarness h(1);
    switchEverythingOff(h); // masterColorOn off
    h.set("masterColorLow", 6.0f);
    h.set("masterColorMix", 100.0f);
    h.set("masterColorHarmonics", 0.0f);
    h.set("soloMasterOn", 1.0f);
    float activity = 0.0f;
    for (int block = 0; block < 10; ++block)
    {
        auto b = tones({{80.0, 0.2f}}, 1, 480, kFs);
        h.process(b);
        activity = h.processor->published.masterColorActivity.load();
    }
    EXPECT_GT(activity, 0.05f);
}
