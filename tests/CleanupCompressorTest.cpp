// The first two front modules: cleanup high-pass with its trim, and the compressor.
#include "ProcessorHarness.h"
#include "engine/CleanupFilter.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
// Runs one second of a sine through the processor in 512-sample blocks and
// returns the output RMS of the last half second relative to the input, in dB.
double levelChangeDb(ProcessorHarness& h, double hz, float amplitude)
{
    const double fs = 48000.0;
    double in = 0.0, out = 0.0;
    for (int block = 0; block < 94; ++block)
    {
        auto buffer = h.makeBuffer(512);
        for (int i = 0; i < 512; ++i)
            for (int ch = 0; ch < h.mainChannels; ++ch)
                buffer.setSample(ch, i,
                                 amplitude * float(std::sin(2.0 * M_PI * hz * (block * 512 + i) / fs)));
        juce::AudioBuffer<float> original(buffer);
        h.process(buffer);
        if (block >= 47)
            for (int i = 0; i < 512; ++i)
            {
                in += double(original.getSample(0, i)) * original.getSample(0, i);
                out += double(buffer.getSample(0, i)) * buffer.getSample(0, i);
            }
    }
    return 10.0 * std::log10(out / in);
}

double cleanupFilterGainDb(double hz, float cutoff, double fs)
{
    nuvela::CleanupFilter filter;
    juce::AudioBuffer<float> b(1, int(fs));
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample(0, i, float(std::sin(2.0 * M_PI * hz * i / fs)));
    const double before = b.getRMSLevel(0, b.getNumSamples() / 2, b.getNumSamples() / 2);
    filter.process(b, cutoff, fs);
    return 20.0 * std::log10(b.getRMSLevel(0, b.getNumSamples() / 2, b.getNumSamples() / 2) / before);
}

double leakyHighPassDb(double hz, double cutoff, double fs)
{
    const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / fs);
    const double c = std::exp(-2.0 * M_PI * cutoff / fs);
    return 20.0 * std::log10(std::abs(c * (1.0 - z1) / (1.0 - c * z1)));
}

// The module's own band limit at its default 20 Hz / 20 kHz, as a dB change.
double defaultBandLimitDb(double hz)
{
    const double fs = 48000.0;
    const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / fs);
    const double b = std::exp(-2.0 * M_PI * 20000.0 / fs);
    return leakyHighPassDb(hz, 20.0, fs) + 20.0 * std::log10(std::abs((1.0 - b) / (1.0 - b * z1)));
}
} // namespace

TEST(Cleanup, HighPassRemovesRumbleAndLeavesTheVoice)
{
    EXPECT_NEAR(cleanupFilterGainDb(40.0, 80.0f, 48000.0), leakyHighPassDb(40.0, 80.0, 48000.0), 0.02);
    EXPECT_NEAR(cleanupFilterGainDb(40.0, 80.0f, 48000.0), -7.0, 0.3);
    EXPECT_GT(cleanupFilterGainDb(1000.0, 80.0f, 48000.0), -0.1);
    // The cutoff is limited to 0.45 fs.
    EXPECT_NEAR(cleanupFilterGainDb(1000.0, 9000.0f, 16000.0), leakyHighPassDb(1000.0, 7200.0, 16000.0),
                0.02);
}

TEST(Cleanup, TrimGainActsEvenWhereTheFilterDoesNot)
{
    ProcessorHarness h(2);
    switchEverythingOff(h);
    h.set("highPassOn", 1.0f);
    h.set("highPassFreq", 40.0f);
    h.set("highPassGain", -12.0f);
    const double expected = -12.0 + leakyHighPassDb(1000.0, 40.0, 48000.0) + defaultBandLimitDb(1000.0);
    EXPECT_NEAR(levelChangeDb(h, 1000.0, 0.5f), expected, 0.02);
}

TEST(Compressor, TransparentBelowThresholdAndAtRatioOne)
{
    struct Case
    {
        float threshold, ratio, makeup, amplitude;
    };
    const Case cases[] = {
        {0.0f, 12.0f, 0.0f, 0.1f},  // -20 dBFS under a 0 dB threshold
        {-36.0f, 1.0f, 6.0f, 0.4f}, // far above the threshold, but ratio 1
    };
    for (const auto& c : cases)
    {
        ProcessorHarness h(2);
        switchEverythingOff(h);
        h.set("compressorOn", 1.0f);
        h.set("compressorThreshold", c.threshold);
        h.set("compressorRatio", c.ratio);
        h.set("compressorMakeup", c.makeup);
        EXPECT_NEAR(levelChangeDb(h, 1000.0, c.amplitude), c.makeup + defaultBandLimitDb(1000.0), 0.02)
            << c.threshold << " dB, ratio " << c.ratio;
    }
}

TEST(Compressor, ReducesALoudVoiceTowardsItsRatio)
{
    ProcessorHarness h(2);
    switchEverythingOff(h);
    h.set("compressorOn", 1.0f);
    h.set("compressorThreshold", -30.0f);
    h.set("compressorRatio", 4.0f);
    // A sine at -10 dBFS peak sits 20 dB over the threshold: about 15 dB of reduction.
    const double change = levelChangeDb(h, 1000.0, std::pow(10.0f, -10.0f / 20.0f));
    EXPECT_LT(change, -10.0);
    EXPECT_GT(change, -18.0);
}
