// The per-module low and high cut, against its closed-form response.
#include "engine/ModuleBandLimits.h"

#include <gtest/gtest.h>

#include <complex>

using nuvela::ModuleBandLimits;

namespace
{
juce::AudioBuffer<float> sine(double hz, double fs, int n, int channels = 1)
{
    juce::AudioBuffer<float> b(channels, n);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < n; ++i)
            b.setSample(ch, i, float(std::sin(2.0 * M_PI * hz * i / fs)));
    return b;
}

double rmsOfSecondHalf(const juce::AudioBuffer<float>& b)
{
    const int n = b.getNumSamples();
    return b.getRMSLevel(0, n / 2, n - n / 2);
}

// |leaky high-pass at low| x |one-pole low-pass at high|, in dB, worked out in double.
double expectedGainDb(double hz, double fs, double low, double high)
{
    const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / fs);
    const double a = std::exp(-2.0 * M_PI * low / fs), b = std::exp(-2.0 * M_PI * high / fs);
    return 20.0 *
           std::log10(std::abs(a * (1.0 - z1) / (1.0 - a * z1)) * std::abs((1.0 - b) / (1.0 - b * z1)));
}

double measuredGainDb(double hz, double fs, float low, float high)
{
    ModuleBandLimits limits;
    auto b = sine(hz, fs, int(fs));
    const double before = rmsOfSecondHalf(b);
    limits.process(b, ModuleBandLimits::delay, low, high, fs);
    return 20.0 * std::log10(rmsOfSecondHalf(b) / before);
}
} // namespace

TEST(ModuleBandLimits, AtTheirDefaultsTheCutsBarelyTouchTheVoice)
{
    const double fs = 48000.0;
    EXPECT_NEAR(measuredGainDb(1000.0, fs, 20.0f, 20000.0f), expectedGainDb(1000.0, fs, 20.0, 20000.0),
                0.005);
    EXPECT_NEAR(measuredGainDb(10000.0, fs, 20.0f, 20000.0f), expectedGainDb(10000.0, fs, 20.0, 20000.0),
                0.005);
    // What the defaults cost the voice, as the stage does it.
    EXPECT_NEAR(measuredGainDb(1000.0, fs, 20.0f, 20000.0f), -0.02, 0.01);
    EXPECT_NEAR(measuredGainDb(10000.0, fs, 20.0f, 20000.0f), -0.5, 0.05);
    EXPECT_NEAR(measuredGainDb(300.0, fs, 200.0f, 3000.0f), expectedGainDb(300.0, fs, 200.0, 3000.0), 0.01);

    ModuleBandLimits limits;
    juce::AudioBuffer<float> dc(2, 96000);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill(dc.getWritePointer(ch), 1.0f, 96000);
    limits.process(dc, ModuleBandLimits::cleanup, 20.0f, 20000.0f, fs);
    EXPECT_LT(std::abs(dc.getSample(0, 95999)), 1e-30f); // decays all the way, no rounding floor
    EXPECT_LT(std::abs(dc.getSample(1, 95999)), 1e-30f);
}

TEST(ModuleBandLimits, CutFrequenciesAreClampedToTheSampleRate)
{
    // Requests that clamp to the same cuts give the very same samples.
    struct Case
    {
        double fs;
        float low, high, effectiveLow, effectiveHigh;
    };
    const Case cases[] = {
        {48000.0, 20.0f, 20000.0f, 20.0f, 20000.0f},       // 20 kHz is below 0.45 fs = 21600
        {48000.0, 20.0f, 23000.0f, 20.0f, 21600.0f},       // high cut limited to 0.45 fs
        {48000.0, 5.0f, 20000.0f, 20.0f, 20000.0f},        // low cut never below 20 Hz
        {48000.0, 500.0f, 300.0f, 500.0f, 600.0f},         // high cut at least low cut + 100 Hz
        {44100.0, 20000.0f, 17000.0f, 17640.0f, 17740.0f}, // low cut at 0.4 fs, high cut just above it
        {44100.0, 20000.0f, 25000.0f, 17640.0f, 19845.0f}, // ... and at most 0.45 fs
    };
    for (const auto& c : cases)
    {
        ModuleBandLimits requested, effective;
        auto a = sine(5000.0, c.fs, 4096, 2), b = sine(5000.0, c.fs, 4096, 2);
        requested.process(a, ModuleBandLimits::saturation, c.low, c.high, c.fs);
        effective.process(b, ModuleBandLimits::saturation, c.effectiveLow, c.effectiveHigh, c.fs);
        EXPECT_EQ(std::memcmp(a.getReadPointer(1), b.getReadPointer(1), 4096 * sizeof(float)), 0)
            << c.fs << " Hz: " << c.low << " / " << c.high;
    }
}

TEST(ModuleBandLimits, EachModuleAndChannelKeepsItsOwnMemory)
{
    ModuleBandLimits shared, alone;
    auto noise = sine(3000.0, 48000.0, 512, 2);
    auto other = noise;
    shared.process(other, ModuleBandLimits::reverb, 300.0f, 1200.0f, 48000.0); // warms the reverb slot only
    auto a = noise, b = noise;
    shared.process(a, ModuleBandLimits::delay, 300.0f, 1200.0f, 48000.0);
    alone.process(b, ModuleBandLimits::delay, 300.0f, 1200.0f, 48000.0);
    EXPECT_EQ(std::memcmp(a.getReadPointer(0), b.getReadPointer(0), 512 * sizeof(float)), 0);

    shared.clear();
    auto c = noise, d = noise;
    shared.process(c, ModuleBandLimits::reverb, 300.0f, 1200.0f, 48000.0);
    ModuleBandLimits fresh;
    fresh.process(d, ModuleBandLimits::reverb, 300.0f, 1200.0f, 48000.0);
    EXPECT_EQ(std::memcmp(c.getReadPointer(1), d.getReadPointer(1), 512 * sizeof(float)), 0);
}
