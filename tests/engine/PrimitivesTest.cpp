// The shared filter, follower and gain forms, against values worked out by hand.
#include "engine/Primitives.h"

#include <gtest/gtest.h>

#include <complex>

using namespace nuvela;

TEST(Primitives, LevelConversions)
{
    // Gains at or below -100 dB come out as exactly zero. Just above that, -99.9 dB still gives
    // 10^(-99.9/20) ≈ 1.0116e-5.
    EXPECT_EQ(dbToGain(-100.0f), 0.0f);
    EXPECT_EQ(dbToGain(-250.0f), 0.0f);
    EXPECT_NEAR(dbToGain(-99.9f), 1.0116e-5f, 1e-8f);
    EXPECT_EQ(dbToGain(0.0f), 1.0f);
    EXPECT_NEAR(dbToGain(6.0f), 1.9953f, 1e-4f);

    // Zero, negative and NaN gains, and gains whose level lies under the floor, all return the
    // floor. The floor is -100 dB by default or the second argument, so 1e-9, which would be -180
    // dB, is held at -100 or -90.
    EXPECT_EQ(gainToDb(0.0f), -100.0f);
    EXPECT_EQ(gainToDb(-1.0f), -100.0f);
    EXPECT_EQ(gainToDb(1e-9f), -100.0f);
    EXPECT_EQ(gainToDb(1e-9f, -90.0f), -90.0f);
    // 20 · log10(0.5) = -6.0206 dB.
    EXPECT_NEAR(gainToDb(0.5f), -6.0206f, 1e-4f);
    EXPECT_EQ(gainToDb(std::numeric_limits<float>::quiet_NaN()), -100.0f);
}

TEST(Primitives, ClampKeepsItsArgumentOrderAndInvertedRangeRule)
{
    EXPECT_EQ(clamp(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_EQ(clamp(0.0f, 1.0f, -2.0f), 0.0f);
    EXPECT_EQ(clamp(0.0f, 1.0f, 3.0f), 1.0f);
    // hi < lo: hi unless v < lo
    EXPECT_EQ(clamp(10.0f, 5.0f, 7.0f), 10.0f);
    // Once v is not below lo the result is hi, even when v lies above both bounds: 12 gives 5.
    EXPECT_EQ(clamp(10.0f, 5.0f, 12.0f), 5.0f);
    EXPECT_EQ(clamp(10.0f, 5.0f, 3.0f), 10.0f);
}

TEST(Primitives, Coefficients)
{
    // 1000 Hz at 48 kHz gives exp(-0.1309) ≈ 0.8773.
    EXPECT_NEAR(onePoleCoefficient(1000.0f, 48000.0), std::exp(-2.0 * M_PI * 1000.0 / 48000.0), 1e-6);
    // 10 ms at 48 kHz is 480 samples, so the per-sample coefficient is exp(-1/480).
    EXPECT_NEAR(timeCoefficient(0.010f, 48000.0), std::exp(-1.0 / 480.0), 1e-7);
    // The per-block form equals the per-sample coefficient raised to the block length:
    // exp(-512/480) for 512 samples.
    EXPECT_NEAR(blockTimeCoefficient(0.010f, 512, 48000.0), std::exp(-512.0 / 480.0), 1e-6);
    // A time shorter than one sample counts as one sample.
    EXPECT_NEAR(blockTimeCoefficient(0.0f, 4, 48000.0), std::exp(-4.0), 1e-6);
}

TEST(Primitives, FirstOrderFiltersMatchTheirClosedFormResponse)
{
    const double fs = 48000.0;
    const float c = onePoleCoefficient(1000.0f, fs);
    // Measures the RMS ratio of output to input over the second half second only, after the
    // filter's start-up transient has died away.
    const auto steadyGain = [&](auto&& filter, double hz)
    {
        double in = 0.0, out = 0.0;
        for (int i = 0; i < 48000; ++i)
        {
            const float x = float(std::sin(2.0 * M_PI * hz * i / fs));
            const float y = filter(x);
            if (i >= 24000)
            {
                in += double(x) * x;
                out += double(y) * y;
            }
        }
        return std::sqrt(out / in);
    };
    const auto z = [&](double hz) { return std::polar(1.0, -2.0 * M_PI * hz / fs); }; // z^-1
    for (double hz : {100.0, 1000.0, 8000.0})
    {
        // Each filter gets its own fresh state for every test frequency.
        float lp = 0.0f, hpMemory = 0.0f, leakyY = 0.0f, leakyX1 = 0.0f;
        const double cd = c;
        const double lowPassGain = std::abs((1.0 - cd) / (1.0 - cd * z(hz)));
        const double leakyGain = std::abs(cd * (1.0 - z(hz)) / (1.0 - cd * z(hz)));
        // The complementary high-pass is checked against one minus the low-pass response, that is,
        // the input minus its own low-pass.
        const double complementaryGain = std::abs(1.0 - (1.0 - cd) / (1.0 - cd * z(hz)));
        EXPECT_NEAR(steadyGain([&](float x) { return lowPass(lp, x, c); }, hz), lowPassGain, 1e-3) << hz;
        EXPECT_NEAR(steadyGain([&](float x) { return leakyHighPass(leakyY, leakyX1, x, c); }, hz), leakyGain,
                    1e-3)
            << hz;
        EXPECT_NEAR(steadyGain([&](float x) { return complementaryHighPass(hpMemory, x, c); }, hz),
                    complementaryGain, 1e-3)
            << hz;
    }
}

TEST(Primitives, FollowersAndSmoothersMoveAsDocumented)
{
    float e = 0.0f;
    // From 0, the attack coefficient 0.9 gives 0.9·0 + 0.1·1 = 0.1. Release 0.99 then gives
    // 0.99·0.1 = 0.099.
    EXPECT_FLOAT_EQ(envelopeFollow(e, 1.0f, 0.9f, 0.99f), 0.1f);   // rising: attack
    EXPECT_FLOAT_EQ(envelopeFollow(e, 0.0f, 0.9f, 0.99f), 0.099f); // falling: release

    float p = 0.2f;
    // A higher input is taken at once. A lower one lets the held value decay by the coefficient:
    // 0.8 · 0.9 = 0.72.
    EXPECT_EQ(peakHold(p, 0.8f, 0.9f), 0.8f);
    EXPECT_FLOAT_EQ(peakHold(p, 0.0f, 0.9f), 0.72f);

    float g = 1.0f;
    // 0.5·1 + 0.5·0 = 0.5, then 0.9·0.5 + 0.1·1 = 0.55.
    EXPECT_FLOAT_EQ(smoothGain(g, 0.0f, 0.5f, 0.9f), 0.5f);  // falling: attack
    EXPECT_FLOAT_EQ(smoothGain(g, 1.0f, 0.5f, 0.9f), 0.55f); // rising: release

    float h = 1.0f;
    // A lower target is taken at once. Rising then uses the coefficient: 0.9·0.25 + 0.1·1 = 0.325.
    EXPECT_EQ(instantFallGain(h, 0.25f, 0.9f), 0.25f);
    EXPECT_FLOAT_EQ(instantFallGain(h, 1.0f, 0.9f), 0.325f);

    float lo = 0.0f, hi = 0.0f;
    // Two one-pole low-passes on the same input: 0.9 leaves 0.1 after one sample and 0.5 leaves
    // 0.5. The band is their difference.
    EXPECT_FLOAT_EQ(band(lo, hi, 1.0f, 0.9f, 0.5f), 0.5f - 0.1f);
}

TEST(Primitives, SoftCeilingNeverPassesTheCeiling)
{
    EXPECT_NEAR(softCeiling(0.01f, 0.5f), 0.01f, 1e-5f);
    EXPECT_LT(softCeiling(100.0f, 0.5f), 0.5f + 1e-6f);
    EXPECT_NEAR(softCeiling(100.0f, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(softCeiling(-100.0f, 0.5f), -0.5f, 1e-6f);
    // Checks that a zero ceiling returns zero for a nonzero input.
    EXPECT_EQ(softCeiling(1.0f, 0.0f), 0.0f); // a zero ceiling silences instead of dividing by zero
}
