// Voice character's band gains and phrase level's gain rider.
#include "engine/PhraseLevel.h"
#include "engine/VoiceCharacter.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
// One sample rate serves both the generated signals and every process call, and the reference
// model's filter coefficients are derived from it, so changing it keeps model and measurement in
// step.
constexpr double kFs = 48000.0;

// Every channel gets the same sine with zero phase at sample 0, so with the default two channels
// both carry identical data.
juce::AudioBuffer<float> sine(double hz, float amplitude, int n, int channels = 2)
{
    juce::AudioBuffer<float> b(channels, n);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample(c, i, amplitude * float(std::sin(2.0 * M_PI * hz * i / kFs)));
    return b;
}

// A constant's RMS equals its magnitude, so the rider sees a perfectly steady level; for example
// 10^(-30/20) ≈ 0.0316 reads as -30 dBFS.
juce::AudioBuffer<float> constant(float value, int n)
{
    juce::AudioBuffer<float> b(1, n);
    juce::FloatVectorOperations::fill(b.getWritePointer(0), value, n);
    return b;
}

// Only the second half of channel 0 is measured, which leaves out the filters' start-up from zero
// state; an RMS ratio of 2 gives about 6.02 dB.
double gainDbOfSecondHalf(const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after)
{
    const int n = before.getNumSamples();
    return 20.0 * std::log10(after.getRMSLevel(0, n / 2, n / 2) / before.getRMSLevel(0, n / 2, n / 2));
}
} // namespace

TEST(VoiceCharacter, UnityGainsAreExactIdentityAndReportNoActivity)
{
    nuvela::VoiceCharacter vc;
    auto b = sine(440.0, 0.7f, 4800);
    b.addFrom(0, 0, sine(9000.0, 0.2f, 4800), 0, 0, 4800);
    const juce::AudioBuffer<float> original(b);
    // Zero dB on every band must give back the buffer bit for bit, checked with memcmp per
    // channel, and report activity 0.
    EXPECT_EQ(vc.process(b, {.warmthDb = 0.0f, .presenceDb = 0.0f, .airDb = 0.0f}, kFs), 0.0f);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(b.getReadPointer(c), original.getReadPointer(c), 4800 * sizeof(float)), 0);
}

TEST(VoiceCharacter, WarmthLiftsTheLowsAndLeavesTheBody)
{
    // Each call uses a fresh VoiceCharacter on one second of a 0.1-amplitude sine, so no state
    // carries over between cases.
    const auto change = [](double hz, float warmth, float presence, float air)
    {
        nuvela::VoiceCharacter vc;
        auto b = sine(hz, 0.1f, 48000);
        const juce::AudioBuffer<float> original(b);
        vc.process(b, {.warmthDb = warmth, .presenceDb = presence, .airDb = air}, kFs);
        return gainDbOfSecondHalf(original, b);
    };
    // The band sum's transfer function, worked out in double: each band is a
    // difference of one-pole low-passes L(z) = k / (1 - (1 - k) z^-1).
    const auto expected = [](double hz, double warmth, double presence, double air)
    {
        // This is z^-1 evaluated on the unit circle at the test frequency.
        const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / kFs);
        const auto lowPass = [&](double fc)
        {
            // For example, fc = 180 Hz gives 2π·180/48000 ≈ 0.02356 and k ≈ 0.0233.
            const double k = 1.0 - std::exp(-2.0 * M_PI * fc / kFs);
            return k / (1.0 - (1.0 - k) * z1);
        };
        const auto la = lowPass(180.0), lb = lowPass(2200.0), lc = lowPass(7500.0);
        const auto g = [](double db) { return std::pow(10.0, db / 20.0); };
        // The bands split at 180, 2200 and 7500 Hz, and the 180–2200 Hz body is never scaled. With
        // all three gains at 1 the terms sum to exactly 1, which is 0 dB.
        return 20.0 * std::log10(std::abs((lb - la) + g(warmth) * la + g(presence) * (lc - lb) +
                                          g(air) * (1.0 - lc)));
    };
    const struct
    {
        double hz;
        float warmth, presence, air;
    } cases[] = {{60, 6, 0, 0}, {1000, 6, 0, 0}, {1000, 0, -6, -6}, {4000, 0, 6, 0}, {14000, 0, 0, -12}};
    for (const auto& c : cases)
        EXPECT_NEAR(change(c.hz, c.warmth, c.presence, c.air), expected(c.hz, c.warmth, c.presence, c.air),
                    0.05)
            << c.hz << " Hz";
    // These checks use the same measurement as the cases above but give absolute bounds that hold
    // whatever the model says.
    EXPECT_GT(change(60.0, 6.0f, 0.0f, 0.0f), 5.0) << "warmth +6 dB lifts 60 Hz by close to 6 dB";
    EXPECT_LT(change(1000.0, 6.0f, 0.0f, 0.0f), 0.6) << "... and barely moves 1 kHz";

    nuvela::VoiceCharacter vc;
    auto b = sine(60.0, 0.5f, 4800);
    // Activity is a reported value that must lie in (0, 1] once a band is boosted.
    const float activity = vc.process(b, {.warmthDb = 12.0f, .presenceDb = 0.0f, .airDb = 0.0f}, kFs);
    EXPECT_GT(activity, 0.0f);
    EXPECT_LE(activity, 1.0f);
}

TEST(PhraseLevel, RiseTimeFollowsTheSpeedWithinItsLimits)
{
    // Speeds from 80 up to 419 all give the 650 ms floor, 600 gives 930 ms, and 1200 gives the
    // 1400 ms ceiling.
    for (float speed : {80.0f, 200.0f, 419.0f})
        EXPECT_EQ(nuvela::PhraseLevel::riseTimeMs(speed), 650.0f) << speed;
    EXPECT_NEAR(nuvela::PhraseLevel::riseTimeMs(600.0f), 930.0f, 1e-3f);
    EXPECT_EQ(nuvela::PhraseLevel::riseTimeMs(1200.0f), 1400.0f);
}

TEST(PhraseLevel, QuietVoiceIsRaisedAtMostSixDecibels)
{
    for (float maxGain : {9.0f, 18.0f})
    {
        nuvela::PhraseLevel rider;
        float publishedDb = 0.0f;
        float gainAfterRise = 0.0f;
        // A voice steady at -30 dBFS for 6 s; the target -19 asks for +11.
        for (int block = 0; block < 600; ++block)
        {
            // The target asks for +11 dB but the rider clamps at +6, whether maxGain is 9 or 18.
            auto b = constant(std::pow(10.0f, -30.0f / 20.0f), 480);
            publishedDb = rider.process(b, {.targetDb = -19.0f, .maxGainDb = maxGain, .speedMs = 80.0f}, kFs);
            // Block index 64 is the 65th block of 480 samples, so it ends at 31200 samples, which
            // is 0.65 s.
            if (block == 64) // 0.65 s: one rise time constant
                gainAfterRise = publishedDb;
        }
        EXPECT_NEAR(publishedDb, 6.0f, 0.05f) << maxGain;
        // After one time constant the linear gain has covered 1 - 1/e of the way.
        const float expected =
            20.0f * std::log10(1.0f + (std::pow(10.0f, 0.3f) - 1.0f) * (1.0f - std::exp(-1.0f)));
        // The linear gain goes from 1 toward 10^0.3 ≈ 1.995. After 63.2 % of the way it is ≈
        // 1.629, about 4.24 dB, checked to within 0.4 dB.
        EXPECT_NEAR(gainAfterRise, expected, 0.4f);
    }
    nuvela::PhraseLevel limited;
    float db = 0.0f;
    for (int block = 0; block < 600; ++block)
    {
        auto b = constant(std::pow(10.0f, -30.0f / 20.0f), 480);
        // A maxGain of 2.5 dB lies under the ±6 dB clamp, so it becomes the limit.
        db = limited.process(b, {.targetDb = -19.0f, .maxGainDb = 2.5f, .speedMs = 80.0f}, kFs);
    }
    EXPECT_NEAR(db, 2.5f, 0.05f) << "the max-gain parameter still caps below 6 dB";
}

TEST(PhraseLevel, LoudVoiceIsCutAtMostSixDecibelsInAbout320Milliseconds)
{
    nuvela::PhraseLevel rider;
    float db = 0.0f, afterTimeConstant = 0.0f;
    for (int block = 0; block < 300; ++block)
    {
        auto b = constant(std::pow(10.0f, -10.0f / 20.0f), 480);
        // -10 dBFS against a target of -19 asks for -9 dB, clamped to -6. The expected value after
        // 32 blocks (15360 samples, 320 ms) is 1 - 0.499·0.632 ≈ 0.685, about -3.3 dB.
        db = rider.process(b, {.targetDb = -19.0f, .maxGainDb = 9.0f, .speedMs = 420.0f}, kFs);
        if (block == 31) // 320 ms
            afterTimeConstant = db;
    }
    EXPECT_NEAR(db, -6.0f, 0.05f);
    const float expected =
        20.0f * std::log10(1.0f + (std::pow(10.0f, -0.3f) - 1.0f) * (1.0f - std::exp(-1.0f)));
    EXPECT_NEAR(afterTimeConstant, expected, 0.4f);
}

TEST(PhraseLevel, SilenceLetsTheGainReturnToUnity)
{
    nuvela::PhraseLevel rider;
    for (int block = 0; block < 600; ++block)
    {
        auto b = constant(std::pow(10.0f, -30.0f / 20.0f), 480);
        rider.process(b, {.targetDb = -19.0f, .maxGainDb = 9.0f, .speedMs = 80.0f}, kFs);
    }
    float db = 0.0f;
    // Silence falls under the -52 dBFS gate, where the wanted gain is unity, so the built-up boost
    // decays back to 0 dB.
    for (int block = 0; block < 400; ++block) // 4 s of silence
    {
        auto b = constant(0.0f, 480);
        db = rider.process(b, {.targetDb = -19.0f, .maxGainDb = 9.0f, .speedMs = 80.0f}, kFs);
    }
    EXPECT_NEAR(db, 0.0f, 0.01f);

    nuvela::PhraseLevel fresh;
    for (int block = 0; block < 100; ++block)
    {
        // Because the level starts under the gate, the gain never moves from exactly 1, hence the
        // exact equality check.
        auto b = constant(std::pow(10.0f, -70.0f / 20.0f), 480); // under -52 dBFS: a pause
        db = fresh.process(b, {.targetDb = -19.0f, .maxGainDb = 9.0f, .speedMs = 80.0f}, kFs);
    }
    EXPECT_EQ(db, 0.0f) << "no boost builds up during pauses";
}

// The rider works chunk by chunk in passes; every sample and the reported gain
// must be exactly those of the per-sample form written out here, through
// pauses, quiet and loud phrases, mono and stereo, across block lengths
// around the chunk size.
TEST(PhraseLevel, PassesEqualThePerSampleFormExactly)
{
    // The coefficients are attack 35 ms and release 320 ms for the power detector, 775 ms for the
    // gain rising, and the release value for the gain falling. Sizes cover 0, 1, both sides of 256
    // and 512, and 4096.
    const float target = -19.0f, maxGain = 9.0f, speed = 500.0f;
    const auto coefficient = [](double seconds) { return float(std::exp(-1.0 / (seconds * kFs))); };
    const float pa = coefficient(0.035), pr = coefficient(0.32), gu = coefficient(0.775), gd = pr;
    const int sizes[] = {512, 1, 256, 257, 0, 700, 100, 4096, 513};

    for (int channels : {1, 2})
    {
        nuvela::PhraseLevel rider;
        // The reference keeps its power and gain across blocks just as the rider does, starting
        // from silence and unity.
        float power = 0.0f, gain = 1.0f;
        juce::Random random(channels);
        for (int n : sizes)
        {
            juce::AudioBuffer<float> ours(channels, n);
            // 10^(-3.5·r) for r in [0, 1) gives amplitudes from 0 down to -70 dBFS, so blocks land
            // both above and below the gate.
            const float amplitude = std::pow(10.0f, -3.5f * random.nextFloat()); // 0 to -70 dBFS
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    ours.setSample(c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
            auto expected = ours;
            const float reported =
                rider.process(ours, {.targetDb = target, .maxGainDb = maxGain, .speedMs = speed}, kFs);

            for (int i = 0; i < n; ++i)
            {
                // The detector takes the largest magnitude across channels, and one gain is
                // applied to every channel, so stereo stays linked.
                float peak = 0.0f;
                for (int c = 0; c < channels; ++c)
                    peak = std::max(peak, std::abs(expected.getSample(c, i)));
                const float k = peak * peak > power ? pa : pr;
                power = k * power + (1.0f - k) * (peak * peak);
                // A power floor of 1e-12 would read -120 dB, and the -100 floor caps it first.
                const float level =
                    std::max(-100.0f, 20.0f * std::log10(std::sqrt(std::max(1.0e-12f, power))));
                const float wanted =
                    level < -52.0f ? 1.0f : std::pow(10.0f, 0.05f * std::clamp(target - level, -6.0f, 6.0f));
                const float kg = wanted > gain ? gu : gd;
                gain = kg * gain + (1.0f - kg) * wanted;
                for (int c = 0; c < channels; ++c)
                    expected.setSample(c, i, expected.getSample(c, i) * gain);
            }
            // The comparison is byte-exact, so any change in the order of float operations inside
            // the rider fails here.
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(std::memcmp(ours.getReadPointer(c), expected.getReadPointer(c),
                                      sizeof(float) * size_t(n)),
                          0)
                    << channels << " channels, block of " << n;
            // The reported value is the gain after the block's last sample, in dB, floored at
            // -100. An empty block reports the carried-over gain.
            EXPECT_EQ(reported, std::max(-100.0f, 20.0f * std::log10(gain)));
        }
    }
}
