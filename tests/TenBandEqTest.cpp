// The ten-band EQ: transparency, the response at each centre, the clamps and
// the dynamic cut.
#include "engine/TenBandEq.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <complex>

using nuvela::TenBandEq;

namespace
{
// Shared by the sine generator, the measurement and the cookbook formula, so all three agree on
// where Nyquist lies (24 kHz).
constexpr double kFs = 48000.0;

// Only the given band is filled in; every other band keeps its default-constructed Settings value.
TenBandEq::Settings oneBand(int index, float hz, float gainDb, float q)
{
    TenBandEq::Settings s;
    s[size_t(index)] = {true, hz, gainDb, q};
    return s;
}

// Builds one second of sine at 0.25 and compares RMS over the second half only, so the start-up
// transient from zeroed memories is left out; a -9 dB band should leave about 0.355 of the level.
double measuredGainDb(const TenBandEq::Settings& settings, double hz)
{
    TenBandEq eq;
    juce::AudioBuffer<float> b(1, 48000);
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample(0, i, 0.25f * float(std::sin(2.0 * M_PI * hz * i / kFs)));
    const double before = b.getRMSLevel(0, 24000, 24000);
    eq.process(b, settings, kFs);
    return 20.0 * std::log10(b.getRMSLevel(0, 24000, 24000) / before);
}

// The RBJ peaking filter's magnitude worked out in double.
double cookbookGainDb(double f0, double gainDb, double q, double hz)
{
    // a is 10^(gain/40), the square root of the linear gain: 12 dB gives a ≈ 1.995.
    const double a = std::pow(10.0, gainDb / 40.0), w0 = 2.0 * M_PI * f0 / kFs,
                 alpha = std::sin(w0) / (2.0 * q);
    // Evaluating the unnormalised numerator and denominator at z = e^(-jω) and taking their ratio
    // cancels a0, so no division by it is needed.
    const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / kFs), z2 = z1 * z1;
    const auto num = (1.0 + alpha * a) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha * a) * z2;
    const auto den = (1.0 + alpha / a) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha / a) * z2;
    return 20.0 * std::log10(std::abs(num) / std::abs(den));
}
} // namespace

TEST(TenBandEq, ABandAtZeroDecibelsIsTransparent)
{
    // At 0 dB a is 1, so numerator and denominator match and the test expects exact equalities,
    // not near ones.
    const auto c = TenBandEq::peakingCoefficients(1000.0f, 0.0f, 2.0f, kFs);
    EXPECT_EQ(c.b0, 1.0f);
    EXPECT_EQ(c.b1, c.a1);
    EXPECT_EQ(c.b2, c.a2);

    TenBandEq eq;
    TenBandEq::Settings all;
    for (int i = 0; i < 10; ++i)
        all[size_t(i)] = {true, 100.0f * float(i + 1), 0.0f, 0.7f};
    juce::AudioBuffer<float> b(2, 2048);
    juce::Random random(3);
    for (int c2 = 0; c2 < 2; ++c2)
        for (int i = 0; i < 2048; ++i)
            b.setSample(c2, i, random.nextFloat() - 0.5f);
    // The copy allows a bitwise comparison, proving that ten 0 dB bands leave the samples
    // untouched.
    const juce::AudioBuffer<float> original(b);
    eq.process(b, all, kFs);
    EXPECT_EQ(std::memcmp(b.getReadPointer(1), original.getReadPointer(1), 2048 * sizeof(float)), 0);
}

TEST(TenBandEq, EachBandReachesItsGainAtItsCentre)
{
    const struct
    {
        int band;
        float hz, gain, q;
    } cases[] = {
        {0, 120, 6, 1}, {2, 1000, -9, 2.5f}, {4, 10000, 12, 0.7f}, {7, 1800, -15, 5}, {9, 14000, 3, 0.3f}};
    for (const auto& c : cases)
    {
        const auto settings = oneBand(c.band, c.hz, c.gain, c.q);
        const auto coefficients = TenBandEq::peakingCoefficients(c.hz, c.gain, c.q, kFs);
        EXPECT_NEAR(TenBandEq::responseDb(coefficients, c.hz, kFs), c.gain, 0.01) << c.hz;
        // At 1.7 times the centre the response must match the double-precision formula, testing
        // the filter's skirt and not only its peak; 14000 Hz gives 23800 Hz, just below Nyquist.
        EXPECT_NEAR(TenBandEq::responseDb(coefficients, c.hz * 1.7, kFs),
                    cookbookGainDb(c.hz, c.gain, c.q, c.hz * 1.7), 0.01);
        // The float run through process gets a wider tolerance than the closed-form response.
        EXPECT_NEAR(measuredGainDb(settings, c.hz), c.gain, 0.05) << c.hz;
    }
}

TEST(TenBandEq, FrequencyAndQAreClamped)
{
    const auto same = [](const TenBandEq::Coefficients& a, const TenBandEq::Coefficients& b)
    { return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2; };
    // Each pair must give identical coefficients: 20 Hz acts as 30 Hz, 18000 Hz at 32 kHz as 14400
    // Hz (0.45 of the rate), Q 9 as 5 and Q 0.1 as 0.3.
    EXPECT_TRUE(same(TenBandEq::peakingCoefficients(20.0f, 6.0f, 1.0f, kFs),
                     TenBandEq::peakingCoefficients(30.0f, 6.0f, 1.0f, kFs)));
    EXPECT_TRUE(same(TenBandEq::peakingCoefficients(18000.0f, 6.0f, 1.0f, 32000.0),
                     TenBandEq::peakingCoefficients(14400.0f, 6.0f, 1.0f, 32000.0)));
    EXPECT_TRUE(same(TenBandEq::peakingCoefficients(1000.0f, 6.0f, 9.0f, kFs),
                     TenBandEq::peakingCoefficients(1000.0f, 6.0f, 5.0f, kFs)));
    EXPECT_TRUE(same(TenBandEq::peakingCoefficients(1000.0f, 6.0f, 0.1f, kFs),
                     TenBandEq::peakingCoefficients(1000.0f, 6.0f, 0.3f, kFs)));
}

TEST(TenBandEq, DynamicCutFollowsTheMatchingInputBand)
{
    const struct
    {
        float hz;
        int band;
    } mapping[] = {{30, 1}, {100, 2}, {1000, 5}, {10000, 8}, {20000, 9}, {20, 0}};
    for (const auto& m : mapping)
        EXPECT_EQ(TenBandEq::analysisBandFor(m.hz), m.band) << m.hz;

    // -24 dB threshold, 4 dB range, the band at -10 dB: 0.55 x 14 = 7.7 dB, limited to 4.
    EXPECT_FLOAT_EQ(TenBandEq::dynamicReductionDb(-10.0f, -24.0f, 4.0f), 4.0f);
    // A 3 dB boost less the full 4 dB reduction leaves -1 dB, so the dynamic cut can turn a boost
    // into a cut.
    EXPECT_FLOAT_EQ(3.0f - TenBandEq::dynamicReductionDb(-10.0f, -24.0f, 4.0f), -1.0f);
    // -20 dB is 4 dB over the threshold: 0.55 × 4 = 2.2 dB, under the 4 dB limit.
    EXPECT_NEAR(TenBandEq::dynamicReductionDb(-20.0f, -24.0f, 4.0f), 2.2f, 1e-5f);
    EXPECT_EQ(TenBandEq::dynamicReductionDb(-90.0f, -24.0f, 4.0f), 0.0f) << "silence: no cut";
}

TEST(TenBandEq, ABandSwitchedOffKeepsItsMemories)
{
    auto noise = [](int seed)
    {
        juce::AudioBuffer<float> b(1, 512);
        juce::Random random(seed);
        for (int i = 0; i < 512; ++i)
            b.setSample(0, i, random.nextFloat() - 0.5f);
        return b;
    };
    const auto on = oneBand(3, 500.0f, 9.0f, 2.0f);
    TenBandEq::Settings off = on;
    off[3].on = false;

    // Both instances get the same first block; only paused sees the block with band 3 off.
    TenBandEq paused, continuous;
    auto a1 = noise(1), b1 = noise(1);
    paused.process(a1, on, kFs);
    continuous.process(b1, on, kFs);
    auto a2 = noise(2);
    const juce::AudioBuffer<float> original(a2);
    paused.process(a2, off, kFs);
    // A band switched off passes its block bit for bit.
    EXPECT_EQ(std::memcmp(a2.getReadPointer(0), original.getReadPointer(0), 512 * sizeof(float)), 0);
    auto a3 = noise(3), b3 = noise(3);
    paused.process(a3, on, kFs);
    continuous.process(b3, on, kFs); // resumes as if the paused block never happened
    // Continuous never saw noise(2), so matching it exactly shows the off block neither advanced
    // nor cleared band 3's memories.
    EXPECT_EQ(std::memcmp(a3.getReadPointer(0), b3.getReadPointer(0), 512 * sizeof(float)), 0);
}

TEST(TenBandEq, RunsInTheMasterSectionEvenWithItsSwitchOff)
{
    ProcessorHarness h(1);
    // With masterEQOn off and soloMasterOn on, band 3 is still expected to cut a 1 kHz sine by 12
    // dB.
    switchEverythingOff(h); // masterEQOn off
    neutralMasterColour(h);
    h.set("eqBand3On", 1.0f);
    h.set("eqBand3Freq", 1000.0f);
    h.set("eqBand3Gain", -12.0f);
    h.set("soloMasterOn", 1.0f);
    double in = 0.0, out = 0.0;
    for (int block = 0; block < 40; ++block)
    {
        auto b = h.makeBuffer(480);
        for (int i = 0; i < 480; ++i)
            b.setSample(0, i, 0.25f * float(std::sin(2.0 * M_PI * 1000.0 * (block * 480 + i) / kFs)));
        const juce::AudioBuffer<float> original(b);
        h.process(b);
        // Only the last 20 of 40 blocks count, keeping the start-up transient out; equal block
        // lengths make the summed RMS ratio an average ratio.
        if (block >= 20)
        {
            in += original.getRMSLevel(0, 0, 480);
            out += b.getRMSLevel(0, 0, 480);
        }
    }
    EXPECT_NEAR(20.0 * std::log10(out / in), -12.0, 0.1);
}

// The bands run as a wavefront (each band a sample behind the one before it,
// all bands and both channels at once); the result must be exactly that of
// the straightforward path, one band after the other over the whole block,
// for any set of bands switched on, across blocks, for blocks shorter than
// the cascade and for mono blocks between stereo ones (the right memories
// then wait untouched).
TEST(TenBandEq, CascadeEqualsBandAfterBandExactly)
{
    juce::Random random(11);
    TenBandEq eq;
    struct Memory
    {
        float s1 = 0.0f, s2 = 0.0f;
    };
    // Per band and channel, the reference keeps its own transposed direct form II memories across
    // blocks, as the EQ must.
    std::array<std::array<Memory, 2>, TenBandEq::kNumBands> reference{};

    // Sizes include 0, 1 and lengths under the ten-band cascade depth, so the wavefront's fill and
    // drain are exercised in partial blocks.
    const int sizes[] = {64, 1, 2, 3, 7, 9, 10, 11, 161, 0, 5, 258, 1024, 4, 355, 452, 549, 646, 743, 840};
    for (int blockIndex = 0; blockIndex < int(std::size(sizes)); ++blockIndex)
    {
        TenBandEq::Settings settings;
        // About 70% of bands are on; the product of two uniforms skews frequencies towards 30 Hz,
        // with gains ±15 dB and Q 0.3 to 5.
        for (auto& band : settings)
            band = {random.nextFloat() < 0.7f, 30.0f + 15000.0f * random.nextFloat() * random.nextFloat(),
                    -15.0f + 30.0f * random.nextFloat(), 0.3f + 4.7f * random.nextFloat()};
        // Every third block is mono, so the right channel's reference memories sit untouched
        // between stereo blocks.
        const int channels = blockIndex % 3 == 2 ? 1 : 2;
        juce::AudioBuffer<float> ours(channels, sizes[blockIndex]);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < ours.getNumSamples(); ++i)
                ours.setSample(ch, i, random.nextFloat() - 0.5f);
        juce::AudioBuffer<float> straightforward(ours);

        eq.process(ours, settings, kFs);
        for (size_t band = 0; band < settings.size(); ++band)
        {
            if (!settings[band].on)
                continue;
            const auto c = TenBandEq::peakingCoefficients(settings[band].frequencyHz, settings[band].gainDb,
                                                          settings[band].q, kFs);
            for (int ch = 0; ch < channels; ++ch)
            {
                auto& m = reference[band][size_t(ch)];
                float* x = straightforward.getWritePointer(ch);
                for (int i = 0; i < straightforward.getNumSamples(); ++i)
                {
                    // s1 must be updated before s2, since it reads the old s2.
                    const float y = c.b0 * x[i] + m.s1;
                    m.s1 = c.b1 * x[i] - c.a1 * y + m.s2;
                    m.s2 = c.b2 * x[i] - c.a2 * y;
                    x[i] = y;
                }
            }
        }
        // memcmp demands bit equality, so the wavefront has to perform the same float operations
        // in the same order per sample.
        for (int ch = 0; ch < channels; ++ch)
            ASSERT_EQ(std::memcmp(ours.getReadPointer(ch), straightforward.getReadPointer(ch),
                                  sizeof(float) * size_t(ours.getNumSamples())),
                      0)
                << "block " << blockIndex << " channel " << ch;
    }
}
