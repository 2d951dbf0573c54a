// The multiband limiter: exact crossover sum, clamps, instant hold, release,
// the global ceiling and what the limiter page is told.
#include "engine/MultibandLimiter.h"
#include "ProcessorHarness.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

#include <complex>

using nuvela::MultibandLimiter;

namespace
{
constexpr double kFs = 48000.0;
} // namespace

TEST(MultibandLimiter, UnderEveryThresholdTheSignalPassesExactly)
{
    MultibandLimiter limiter;
    limiter.reset();
    auto b = tones({{100.0, 0.2f}, {1000.0, 0.2f}, {6000.0, 0.2f}}, 2, 4800, kFs);
    const juce::AudioBuffer<float> original(b);
    MultibandLimiter::Settings s;
    s.thresholdDb = {0.0f, 0.0f, 0.0f};
    s.ceilingDb = 0.0f;
    const auto display = limiter.process(b, s, kFs);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(b.getReadPointer(c), original.getReadPointer(c), 4800 * sizeof(float)), 0);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(display.reductionDb[k], 0.0f);
        EXPECT_GT(display.bandLevelDb[k], -40.0f);
    }
}

TEST(MultibandLimiter, CrossoversAreClamped)
{
    EXPECT_EQ(MultibandLimiter::crossovers(600.0f, 600.0f), std::make_pair(590.0f, 690.0f));
    EXPECT_EQ(MultibandLimiter::crossovers(50.0f, 9000.0f), std::make_pair(80.0f, 8000.0f));
    EXPECT_EQ(MultibandLimiter::crossovers(180.0f, 3200.0f), std::make_pair(180.0f, 3200.0f));
}

TEST(MultibandLimiter, ABandIsHeldAtItsThresholdAtOnceAndRecoversWithTheRelease)
{
    MultibandLimiter limiter;
    limiter.reset();
    MultibandLimiter::Settings s;
    s.thresholdDb = {-12.0f, 0.0f, 0.0f};
    s.globalOn = false;
    s.releaseMs = 100.0f;
    // A low tone 6 dB over the low band's threshold.
    const float amplitude = std::pow(10.0f, -6.0f / 20.0f);
    auto loud = tones({{60.0, amplitude}}, 1, 48000, kFs);
    const auto display = limiter.process(loud, s, kFs);
    // The low band is the tone through a one-pole low-pass at 180 Hz; it is
    // held at -12 dB, so the published reduction is its excess over that.
    const double c = std::exp(-2.0 * M_PI * 180.0 / kFs);
    const double bandGain = std::abs((1.0 - c) / (1.0 - c * std::polar(1.0, -2.0 * M_PI * 60.0 / kFs)));
    const double excess = 20.0 * std::log10(amplitude * bandGain) + 12.0;
    EXPECT_NEAR(display.reductionDb[0], excess, 0.05) << "the excess is published";
    EXPECT_EQ(display.reductionDb[2], 0.0f);
    EXPECT_LT(loud.getMagnitude(0, 24000, 24000), amplitude * 0.8f);

    // Quiet again: the gain returns with the 100 ms release.
    auto quiet = tones({{60.0, 0.01f}}, 1, 4800, kFs); // 100 ms
    limiter.process(quiet, s, kFs);
    auto after = tones({{60.0, 0.01f}}, 1, 48000, kFs);
    const auto later = limiter.process(after, s, kFs);
    EXPECT_LT(later.reductionDb[0], 3.0f);
    EXPECT_NEAR(after.getMagnitude(0, 24000, 24000), 0.01f, 0.0015f);
}

// After the loud part the reduction returns along the release: the held
// level E falls towards the band's level with the release's time constant,
// E[n] = k E[n-1] + (1 - k) v[n], k = e^(-1/(release fs)), and the gain
// follows E's target with the same constant, g[n] = k g[n-1] + (1 - k) thr / E[n].
// A steady level (a constant, which is all low band) makes the start exact;
// when it stops, the low band v dies away through its 180 Hz one-pole.
TEST(MultibandLimiter, TheReductionReturnsAlongTheRelease)
{
    for (const float releaseMs : {50.0f, 200.0f})
    {
        MultibandLimiter limiter;
        limiter.reset();
        MultibandLimiter::Settings s;
        s.thresholdDb = {-12.0f, 0.0f, 0.0f};
        s.globalOn = false;
        s.releaseMs = releaseMs;
        const double level = 0.5, threshold = std::pow(10.0, -12.0 / 20.0);
        juce::AudioBuffer<float> loud(1, 9600);
        for (int i = 0; i < loud.getNumSamples(); ++i)
            loud.setSample(0, i, float(level));
        limiter.process(loud, s, kFs);

        // The expected reduction at each sample of the quiet part.
        const double k = std::exp(-1.0 / (releaseMs / 1000.0 * kFs));
        const double lowPass = std::exp(-2.0 * M_PI * 180.0 / kFs);
        std::vector<double> expected;
        double held = level, g = threshold / level, band = level;
        for (int n = 1; n <= int(6.0f * releaseMs / 1000.0f * float(kFs)); ++n)
        {
            band *= lowPass;
            held = k * held + (1.0 - k) * band;
            g = k * g + (1.0 - k) * std::min(1.0, threshold / held);
            expected.push_back(-20.0 * std::log10(g));
        }
        // The published reduction of each 1 ms block is its largest: its first sample's.
        constexpr int block = 48;
        std::vector<float> shown;
        for (int start = 0; start + block <= int(expected.size()); start += block)
        {
            juce::AudioBuffer<float> quiet(1, block);
            quiet.clear();
            shown.push_back(limiter.process(quiet, s, kFs).reductionDb[0]);
            EXPECT_NEAR(shown.back(), expected[size_t(start)], 0.02)
                << "release " << releaseMs << " ms, at " << 1000.0 * start / kFs << " ms";
        }
        // Half a release in, much of the 6 dB is still there; after six, none.
        EXPECT_GT(shown[size_t(releaseMs / 2.0f)], 3.0f) << releaseMs;
        EXPECT_LT(shown.back(), 0.05f) << releaseMs;
    }
}

TEST(MultibandLimiter, GlobalCeilingHoldsSamplePeaksAndShowsInEveryBand)
{
    MultibandLimiter limiter;
    limiter.reset();
    MultibandLimiter::Settings s;
    s.thresholdDb = {0.0f, 0.0f, 0.0f};
    s.globalOn = true;
    s.ceilingDb = -1.0f;
    auto b = tones({{1000.0, 0.5f}, {150.0, 0.6f}}, 2, 9600, kFs);
    const auto display = limiter.process(b, s, kFs);
    EXPECT_LE(b.getMagnitude(0, 9600), std::pow(10.0f, -1.0f / 20.0f) + 1e-6f);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_GT(display.reductionDb[k], 0.5f) << "band " << k << " shows the global reduction";
}

TEST(MultibandLimiter, DriverPublishesBandLevelsAndReductions)
{
    ProcessorHarness h(2);
    switchEverythingOff(h);
    h.set("multibandLimiterOn", 1.0f);
    h.set("limiterGlobalOn", 1.0f);
    h.set("limiterMasterCeiling", -6.0f);
    auto b = tones({{440.0, 0.9f}}, 2, 4800, kFs);
    h.process(b);
    const auto& v = h.processor->published;
    EXPECT_GT(v.limiterBandReduction[1].load(), 4.0f);
    EXPECT_GT(v.limiterBandLevel[1].load(), -3.0f);
    EXPECT_LE(b.getMagnitude(0, 4800), 0.502f);
}
