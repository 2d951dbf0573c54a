// The per-block driver: power, master-section dip, output gain, mono blend,
// non-finite removal, safety limiter and the meters it publishes itself.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Fills only the first `channels` channels with uniform noise in [-amplitude, amplitude), because
// nextFloat is in [0, 1) and 2x - 1 maps that to [-1, 1). A given seed always gives the same
// block, so two runs with one seed see equal input.
void fillNoise(juce::AudioBuffer<float>& buffer, int channels, float amplitude, int seed)
{
    juce::Random random(seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample(ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
}

// Compares raw bytes, not float values, so the check is bit for bit: a NaN equals the same NaN
// bits, while 0.0 and -0.0 differ. Only a's sample count is read, so b must be at least that long.
bool identical(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channels)
{
    for (int ch = 0; ch < channels; ++ch)
        if (std::memcmp(a.getReadPointer(ch), b.getReadPointer(ch),
                        sizeof(float) * size_t(a.getNumSamples())) != 0)
            return false;
    return true;
}

// Master-section settings that leave the level alone, so the dip is all that shows.
void neutralMasterSection(ProcessorHarness& h)
{
    // Everything is switched off first and the neutral colour settings go on top, so the master
    // section adds no level change of its own.
    switchEverythingOff(h);
    neutralMasterColour(h);
}
} // namespace

// Bad samples from the host (NaN, infinity), at the layer a host meets: with
// the power off the block passes bit for bit, bad samples and all, whatever
// the settings say (gain, mono); powered with every module off, a bad sample
// enters as silence and its neighbours pass untouched. Either way the next
// good block is measured as usual: the meters are not poisoned.
TEST(BlockDriver, BadSamplesWithThePowerOffAndOn)
{
    // The power-off case uses 3.0, far above the safety ceiling, so any limiting would break the
    // bit-exact check. The powered case stays at 0.25, below the ceiling, so its good samples must
    // pass unchanged.
    const struct
    {
        const char* what;
        bool powered;
        float amplitude;
    } cases[] = {
        {"power off, a block far above the safety ceiling, with gain and mono set", false, 3.0f},
        {"powered, every module off, a block below the ceiling", true, 0.25f},
    };
    for (const auto& c : cases)
    {
        // A new harness for each case keeps limiter and meter state from carrying over between
        // cases.
        ProcessorHarness h(2);
        if (c.powered)
            switchEverythingOff(h);
        else
        {
            // +12 dB and mono would both change the block if they were applied, so an identical
            // output shows that power off bypasses them.
            h.set("masterPowerOn", 0.0f);
            h.set("outputGain", 12.0f);
            h.set("outputChannelMode", 1.0f);
        }
        auto buffer = h.makeBuffer(512);
        fillNoise(buffer, 2, c.amplitude, 1);
        // The bad samples sit in different channels and at different positions, so each
        // replacement and its neighbour can be checked on its own.
        buffer.setSample(1, 10, std::numeric_limits<float>::quiet_NaN());
        buffer.setSample(0, 200, -std::numeric_limits<float>::infinity());
        const juce::AudioBuffer<float> original(buffer);
        h.process(buffer);

        // Bytes are compared with memcmp because a NaN never compares equal to itself. This also
        // checks that the NaN and the infinity come out exactly as they went in.
        if (!c.powered)
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_EQ(
                    std::memcmp(buffer.getReadPointer(ch), original.getReadPointer(ch), 512 * sizeof(float)),
                    0)
                    << c.what << ", channel " << ch;
        else
        {
            EXPECT_EQ(buffer.getSample(1, 10), 0.0f) << c.what;
            EXPECT_EQ(buffer.getSample(0, 200), 0.0f) << c.what;
            // The neighbours must match exactly, so nothing smooths or ramps around a replaced
            // sample.
            EXPECT_EQ(buffer.getSample(1, 11), original.getSample(1, 11)) << c.what;
            EXPECT_EQ(buffer.getSample(0, 201), original.getSample(0, 201)) << c.what;
        }

        // A clean sine at 0.3 peak, 0.0287 radians per sample, is the good block that follows the
        // bad one.
        auto good = h.makeBuffer(512);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                good.setSample(ch, i, 0.3f * std::sin(0.0287f * float(i)));
        h.process(good);
        const auto& v = h.processor->published;
        EXPECT_TRUE(std::isfinite(v.inputLevel.load())) << c.what;
        // A 0.3 peak is about -10.5 dB and its RMS about -13.5 dB. A reading above -20 therefore
        // means the meter measured this block.
        EXPECT_GT(v.inputLevel.load(), -20.0f) << c.what;
        for (size_t b = 0; b < 10; ++b)
        {
            EXPECT_TRUE(std::isfinite(v.inputBandLevels[b].load())) << c.what << ", band " << b;
            EXPECT_TRUE(std::isfinite(v.outputBandLevels[b].load())) << c.what << ", band " << b;
        }
        // ASSERT stops at the first bad sample instead of reporting up to 1024 failures.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE(std::isfinite(good.getSample(ch, i))) << c.what;
    }
}

// Noise peaks reach at most 0.95, under the ceiling. Twenty blocks with different seeds, in mono
// and stereo, must each come out bit for bit, which covers block boundaries too.
TEST(BlockDriver, EverythingOffIsIdentityBelowTheCeiling)
{
    for (int channels : {1, 2})
    {
        ProcessorHarness h(channels);
        switchEverythingOff(h);
        for (int block = 0; block < 20; ++block)
        {
            auto buffer = h.makeBuffer(512);
            fillNoise(buffer, channels, 0.95f, block);
            juce::AudioBuffer<float> original(buffer);
            h.process(buffer);
            ASSERT_TRUE(identical(buffer, original, channels)) << channels << " channels, block " << block;
        }
    }
}

TEST(BlockDriver, FullScaleSquareWaveSettlesAtMinusPointThreeDb)
{
    ProcessorHarness h(2);
    switchEverythingOff(h);
    // The sign flips every 48 samples, giving a period of 96 samples, which is 500 Hz at 48 kHz.
    auto buffer = h.makeBuffer(48000);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, i, (i / 48) % 2 == 0 ? 1.0f : -1.0f); // 500 Hz
    h.process(buffer);

    float settledPeak = 0.0f;
    // Only the second half is searched, so the limiter's settling at the start is left out.
    for (int i = 24000; i < 48000; ++i)
        settledPeak = std::max(settledPeak, std::abs(buffer.getSample(0, i)));
    // -0.3 dB is 10^(-0.3/20) ≈ 0.9661. The upper bound checks that the settled peak never goes
    // above the ceiling.
    EXPECT_NEAR(settledPeak, 0.966f, 0.003f);
    EXPECT_LE(settledPeak, 0.9661f);
    EXPECT_GT(std::abs(buffer.getSample(0, 0)), 0.966f); // no look-ahead: the first sample passes
}

TEST(BlockDriver, NonFiniteSamplesLeaveAsSilenceWithoutDisturbingTheLimiter)
{
    // Noise at 2.0 keeps the limiter working throughout. Channel 1 is set to 0 at the injected
    // index, so in the clean run both channels are silent there.
    const auto run = [](float injected)
    {
        ProcessorHarness h(2);
        switchEverythingOff(h);
        auto buffer = h.makeBuffer(4096);
        fillNoise(buffer, 2, 2.0f, 3);
        buffer.setSample(0, 1000, injected);
        buffer.setSample(1, 1000, 0.0f);
        h.process(buffer);
        return buffer;
    };
    const auto clean = run(0.0f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        const auto out = run(bad);
        EXPECT_EQ(out.getSample(0, 1000), 0.0f);
        // The whole output must match the clean run, where a 0 was injected. A bad sample must
        // therefore act on the limiter exactly like a 0, and not only be silenced on its way out.
        EXPECT_TRUE(identical(out, clean, 2)) << bad;
    }
}

TEST(BlockDriver, MasterSectionChangeDipsToSilenceAndBackOver8Milliseconds)
{
    ProcessorHarness h(1, 0, 48000.0, 256);
    neutralMasterSection(h);
    auto warmUp = h.makeBuffer(256);
    warmUp.clear();
    // One silent block first puts the neutral settings into effect, so the switch below is a
    // change from a settled state.
    h.process(warmUp);

    h.set("soloMasterOn", 1.0f);
    auto buffer = h.makeBuffer(1024);
    for (int i = 0; i < 1024; ++i)
        buffer.setSample(0, i, 0.5f);
    h.process(buffer); // processed as four 256-sample pieces: the dip spans them

    // The dip's halves are N = round(0.008 × 48000) = 384 samples: down to
    // silence at 384, full again at 768.
    const struct
    {
        int index;
        float gain;
    } expected[] = {{0, 1.0f},   {96, 0.75f},         {192, 0.5f}, {383, 1.0f / 384}, {384, 0.0f},
                    {576, 0.5f}, {767, 383.0f / 384}, {768, 1.0f}, {1000, 1.0f}};
    // Going down, the gain is 1 - i/384: at 96 that is 1 - 96/384 = 0.75. Coming back up it is (i
    // - 384)/384: at 576 that is 0.5.
    for (const auto& e : expected)
        EXPECT_NEAR(buffer.getSample(0, e.index), 0.5f * e.gain, 1e-5f) << "sample " << e.index;

    // Switching back dips again.
    h.set("soloMasterOn", 0.0f);
    for (int i = 0; i < 1024; ++i)
        buffer.setSample(0, i, 0.5f);
    h.process(buffer);
    // Switching back gives the same dip, silent at 384 and full again well before 900.
    EXPECT_NEAR(buffer.getSample(0, 384), 0.0f, 1e-6f);
    EXPECT_NEAR(buffer.getSample(0, 900), 0.5f, 1e-6f);
}

TEST(BlockDriver, MonoModeBlendsBothChannelsToTheirMiddleOver20Milliseconds)
{
    ProcessorHarness h(2, 0, 48000.0, 480);
    switchEverythingOff(h);
    h.set("outputChannelMode", 1.0f);
    // The channels are opposite, so their middle is 0 and the blend shows as a fade of both
    // channels towards silence.
    auto buffer = h.makeBuffer(1440);
    for (int i = 0; i < 1440; ++i)
    {
        buffer.setSample(0, i, 0.5f);
        buffer.setSample(1, i, -0.5f);
    }
    h.process(buffer);
    const int ramp = 960; // 20 ms at 48 kHz
    for (int i : {0, 239, 479, 719, 958})
    {
        // The first sample already counts as step 1 of 960: at i = 479, m = 480/960 = 0.5, so the
        // output is 0.25.
        const float m = float(i + 1) / ramp;
        EXPECT_NEAR(buffer.getSample(0, i), 0.5f * (1.0f - m), 1e-5f) << i;
        EXPECT_NEAR(buffer.getSample(1, i), -0.5f * (1.0f - m), 1e-5f) << i;
    }
    // The ramp ends at sample 959. At 1000, 0.5 and -0.5 have blended to exactly 0.
    EXPECT_EQ(buffer.getSample(0, 1000), 0.0f);

    h.set("outputChannelMode", 0.0f); // back to "Neutral": the image returns over 20 ms
    for (int i = 0; i < 1440; ++i)
    {
        buffer.setSample(0, i, 0.5f);
        buffer.setSample(1, i, -0.5f);
    }
    h.process(buffer);
    EXPECT_NEAR(buffer.getSample(0, 479), 0.25f, 1e-5f);
    EXPECT_EQ(buffer.getSample(0, 1000), 0.5f);
    EXPECT_EQ(buffer.getSample(1, 1000), -0.5f);
}

TEST(BlockDriver, OutputGainScalesTheBlock)
{
    ProcessorHarness h(1);
    switchEverythingOff(h);
    h.set("outputGain", -6.0f);
    auto buffer = h.makeBuffer(64);
    for (int i = 0; i < 64; ++i)
        buffer.setSample(0, i, 0.8f);
    h.process(buffer);
    // -6 dB gives 0.8 × 0.5012 ≈ 0.401, checked at the block's last sample.
    EXPECT_NEAR(buffer.getSample(0, 63), 0.8f * std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
}

TEST(BlockDriver, BlocksLargerThanAnnouncedMatchTheSameAudioInAnnouncedBlocks)
{
    // Both harnesses announce 128-sample blocks. `big` then gets all 1000 samples at once, while
    // `small` gets seven 128-sample pieces and a final one of 104.
    ProcessorHarness big(2, 0, 48000.0, 128), small(2, 0, 48000.0, 128);
    for (auto* h : {&big, &small})
    {
        switchEverythingOff(*h);
        h->set("outputGain", 9.0f); // engage the limiter, so its state matters
    }
    auto one = big.makeBuffer(1000);
    fillNoise(one, 2, 1.0f, 5);
    juce::AudioBuffer<float> pieces(one);
    big.process(one);
    for (int start = 0; start < 1000; start += 128)
    {
        const int n = std::min(128, 1000 - start);
        // The view aliases the memory of `pieces` at an offset, so processing it writes the result
        // into `pieces` in place.
        juce::AudioBuffer<float> view(pieces.getArrayOfWritePointers(), 2, start, n);
        small.process(view);
    }
    EXPECT_TRUE(identical(one, pieces, 2));
}

TEST(BlockDriver, PublishesTheReferenceLevelAndTheLimiterDisplayDefaults)
{
    // Four channels: 0 and 1 are the main signal, 2 and 3 the Reference, as filled below.
    ProcessorHarness h(2, 2);
    auto buffer = h.makeBuffer(4800);
    for (int i = 0; i < 4800; ++i)
    {
        const float s = std::sin(2.0f * juce::MathConstants<float>::pi * 1000.0f * float(i) / 48000.0f);
        buffer.setSample(0, i, 0.25f * s);
        buffer.setSample(1, i, 0.25f * s);
        buffer.setSample(2, i, 0.5f * s); // Reference, both channels
        buffer.setSample(3, i, 0.5f * s);
    }
    h.process(buffer);
    const auto& v = h.processor->published;
    // The Reference RMS is 0.5/√2 ≈ 0.354, which is about -9.03 dB.
    EXPECT_NEAR(v.referenceLevel.load(), 20.0f * std::log10(0.5f / std::sqrt(2.0f)), 0.01f);
    for (int band = 0; band < 3; ++band)
    {
        // Each of the three limiter bands reads the main signal's 0.25 peak, about -12.04 dB, with
        // no reduction because the signal is below the ceiling.
        EXPECT_NEAR(v.limiterBandLevel[size_t(band)].load(), 20.0f * std::log10(0.25f), 0.01f);
        EXPECT_EQ(v.limiterBandReduction[size_t(band)].load(), 0.0f);
    }
    // sin(2π·100/48) is the same value as sin(2π·1000·100/48000), so this compares the Reference
    // channel with its exact input.
    EXPECT_EQ(buffer.getSample(2, 100),
              0.5f * std::sin(2.0f * juce::MathConstants<float>::pi * 100.0f / 48.0f))
        << "the Reference is measured only";

    auto silent = h.makeBuffer(256);
    h.process(silent);
    EXPECT_EQ(v.referenceLevel.load(), -100.0f);
    EXPECT_EQ(v.limiterBandLevel[0].load(), -100.0f);

    auto empty = h.makeBuffer(0);
    h.process(empty);
    // After an empty block the Reference reads -90 while the limiter band keeps -100.
    EXPECT_EQ(v.referenceLevel.load(), -90.0f);
    EXPECT_EQ(v.limiterBandLevel[2].load(), -100.0f);

    ProcessorHarness noReference(2, 0);
    auto block = noReference.makeBuffer(256);
    fillNoise(block, 2, 0.5f, 9);
    noReference.process(block);
    // Without a Reference bus the reading is also -90.
    EXPECT_EQ(noReference.processor->published.referenceLevel.load(), -90.0f);
}
