// The reverb: style parameters, mix, stereo modes and ducking.
#include "engine/ReverbStage.h"
#include "ProcessorHarness.h"
#include "SignalMeasures.h"
#include "engine/VectorMath.h"

#include <gtest/gtest.h>

using nuvela::ReverbStage;

namespace
{
// Style indices as the stage takes them. Only the styles these tests use are named.
enum Style
{
    natural = 0,
    lofi = 4,
    future = 5,
    slapback = 8,
    wide = 9
};

} // namespace

// The test expects natural to pass the room size through unchanged. Slapback's sizes are
// consistent with 0.52 × 0.35 = 0.182, but 0.2 gives 0.1 rather than 0.07. Wide's size equals
// 0.95² = 0.9025.
TEST(Reverb, RoomSizeAndDampingPerStyle)
{
    EXPECT_FLOAT_EQ(ReverbStage::reverbParameters(0.52f, 2.8f, natural, 0).roomSize, 0.52f);
    EXPECT_NEAR(ReverbStage::reverbParameters(0.52f, 2.8f, slapback, 0).roomSize, 0.182f, 1e-6f);
    EXPECT_FLOAT_EQ(ReverbStage::reverbParameters(0.2f, 2.8f, slapback, 0).roomSize, 0.1f);
    EXPECT_NEAR(ReverbStage::reverbParameters(0.95f, 2.8f, wide, 0).roomSize, 0.9025f, 1e-6f);
    EXPECT_FLOAT_EQ(ReverbStage::reverbParameters(0.5f, 8.0f, future, 0).damping, 0.15f);
    EXPECT_NEAR(ReverbStage::reverbParameters(0.5f, 0.2f, lofi, 0).damping, 0.893f, 1e-6f);
    // In mono mode the framework reverb gets no width, and it returns wet only (wet 1, dry 0). The
    // stage mixes the dry signal itself, as the per-sample form below does.
    const auto p = ReverbStage::reverbParameters(0.5f, 1.0f, wide, 1);
    EXPECT_EQ(p.width, 0.0f) << "mono mode";
    EXPECT_EQ(p.wetLevel, 1.0f);
    EXPECT_EQ(p.dryLevel, 0.0f);
    EXPECT_EQ(ReverbStage::reverbParameters(0.5f, 1.0f, slapback, 2).width, 0.32f);
}

// With wet at 0, channel 1 must stay bit-identical over five blocks, even with the limiter on and
// a -6 dB ceiling. So the ceiling acts on the wet part only.
TEST(Reverb, MixZeroIsIdentity)
{
    ReverbStage reverb;
    reverb.prepare(48000.0, 512);
    for (int block = 0; block < 5; ++block)
    {
        auto b = noise(2, 512, block);
        const juce::AudioBuffer<float> original(b);
        reverb.process(b, {.wet = 0.0f,
                           .size = 0.8f,
                           .decaySeconds = 3.0f,
                           .style = natural,
                           .mode = 0,
                           .ceilingDb = -6.0f,
                           .limiterOn = true});
        EXPECT_EQ(std::memcmp(b.getReadPointer(1), original.getReadPointer(1), 512 * sizeof(float)), 0);
    }
}

TEST(Reverb, MonoModeGivesIdenticalChannelsAroundTheMonoAverage)
{
    ReverbStage reverb;
    reverb.prepare(48000.0, 512);
    auto b = noise(2, 512, 3);
    const juce::AudioBuffer<float> original(b);
    reverb.process(b, {.wet = 0.3f,
                       .size = 0.6f,
                       .decaySeconds = 2.0f,
                       .style = natural,
                       .mode = 1,
                       .ceilingDb = 0.0f,
                       .limiterOn = false});
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(b.getSample(0, i), b.getSample(1, i)) << i;

    // The dry part is the mono average: with the wet level at 0 that is all that is left.
    ReverbStage dryOnly;
    dryOnly.prepare(48000.0, 512);
    auto c = original;
    dryOnly.process(c, {.wet = 0.0f,
                        .size = 0.6f,
                        .decaySeconds = 2.0f,
                        .style = natural,
                        .mode = 1,
                        .ceilingDb = 0.0f,
                        .limiterOn = false});
    for (int i = 0; i < 512; i += 17)
    {
        // The dry part must equal (L + R) / 2 exactly, checked on every 17th sample.
        const float average = (original.getSample(0, i) + original.getSample(1, i)) * 0.5f;
        EXPECT_EQ(c.getSample(0, i), average);
        EXPECT_EQ(c.getSample(1, i), average);
    }
}

TEST(Reverb, PingPongSendsALeftOnlyWetSignal35To65)
{
    // Dry is cleared, so the output is the wet part alone.
    juce::AudioBuffer<float> wet(2, 4), dry(2, 4);
    wet.clear();
    dry.clear();
    for (int i = 0; i < 4; ++i)
        wet.setSample(0, i, 0.2f * float(i + 1));
    auto expected = wet;
    // Full wet level, ping-pong mode, 0 dB ceiling and no limiter. With only the left channel fed,
    // the left keeps 35 % and the right gets 65 %. For example, tanh(0.2) ≈ 0.1974 gives 0.0691
    // left and 0.1283 right.
    ReverbStage::mixWet(wet, dry, 1.0f, natural, 2, 0.0f, false);
    for (int i = 0; i < 4; ++i)
    {
        const float w = std::tanh(expected.getSample(0, i));
        EXPECT_FLOAT_EQ(wet.getSample(0, i), 0.35f * w);
        EXPECT_FLOAT_EQ(wet.getSample(1, i), 0.65f * w);
    }
}

TEST(Reverb, CeilingAndDriveShapeTheWetSignal)
{
    juce::AudioBuffer<float> wet(1, 3), dry(1, 3);
    dry.clear();
    wet.setSample(0, 0, 5.0f);
    wet.setSample(0, 1, -5.0f);
    wet.setSample(0, 2, 0.1f);
    // Lofi style with a -6 dB ceiling (about 0.501 linear). The ±5 peaks must stay under the
    // ceiling. For 0.1: tanh(0.132) ≈ 0.1312, divided by 0.501 gives 0.2618, tanh of that is
    // 0.2560, and times 0.501 gives about 0.1283.
    ReverbStage::mixWet(wet, dry, 1.0f, lofi, 0, -6.0f, true);
    const float ceiling = std::pow(10.0f, -6.0f / 20.0f);
    EXPECT_LE(std::abs(wet.getSample(0, 0)), ceiling);
    EXPECT_LE(std::abs(wet.getSample(0, 1)), ceiling);
    EXPECT_NEAR(wet.getSample(0, 2), ceiling * std::tanh(std::tanh(1.32f * 0.1f) / ceiling), 1e-6f);
}

TEST(Reverb, SibilanceDrivesTheDuckTarget)
{
    // Sibilance at the input level: S = 1, the target is 1 - 0.6 x max(0.65, L).
    EXPECT_NEAR(ReverbStage::duckTarget(-40.0f, -40.0f, 0.6f), 1.0f - 0.6f * 0.65f, 1e-6f);
    const float loud = ReverbStage::duckTarget(-20.0f, -20.0f, 0.6f); // L = 28/30
    EXPECT_NEAR(loud, 1.0f - 0.6f * (28.0f / 30.0f), 1e-6f);
    // A quiet input with sibilance far below it gives a target of 1, meaning no ducking.
    EXPECT_NEAR(ReverbStage::duckTarget(-60.0f, -90.0f, 0.6f), 1.0f, 1e-6f);

    ReverbStage reverb;
    reverb.prepare(48000.0, 480);
    // Twenty 480-sample blocks make 200 ms, enough for the gain to settle within 0.01 of 0.61.
    for (int block = 0; block < 20; ++block)
        reverb.updateDucking(-40.0f, -40.0f, 480, {true, 10.0f, true, 900.0f}, 48000.0);
    EXPECT_NEAR(reverb.duckingGain(), 1.0f - 0.6f * 0.65f, 0.01f) << "smart reverb ducks at least 60 %";
}

// The wet signal is coloured in passes over the block; every output sample
// must be exactly that of the per-sample form written out here (the
// framework reverb itself run alike), for each stereo mode, with and without
// the ceiling, mono and stereo.
TEST(Reverb, PassesEqualThePerSampleFormExactly)
{
    struct Case
    {
        int channels, style, mode;
        bool limiter;
    };
    const Case cases[] = {{2, natural, 0, true}, {2, lofi, 1, true},     {2, future, 2, false},
                          {2, wide, 2, true},    {1, slapback, 0, true}, {1, natural, 2, false}};
    const float wet = 0.7f, size = 0.6f, decay = 2.5f, ceilingDb = -8.0f;
    // Sizes 1, 0 and 77 split the stream at odd places. Both reverbs keep their state across the
    // calls, so the stage must carry its tail across blocks exactly as the framework does.
    const int sizes[] = {512, 1, 300, 0, 77};

    for (const auto& c : cases)
    {
        ReverbStage reverb;
        reverb.prepare(48000.0, 512);
        juce::dsp::Reverb framework;
        framework.prepare({48000.0, 512, 2});
        framework.reset();
        const float drive = nuvela::kReverbStyleTable[size_t(c.style)].drive;
        // At -8 dB the ceiling is about 0.398 linear.
        const float cl = std::pow(10.0f, 0.05f * ceilingDb);

        int seed = 10;
        for (int n : sizes)
        {
            auto ours = noise(c.channels, n, ++seed);
            auto expected = ours;
            reverb.process(ours, {.wet = wet,
                                  .size = size,
                                  .decaySeconds = decay,
                                  .style = c.style,
                                  .mode = c.mode,
                                  .ceilingDb = ceilingDb,
                                  .limiterOn = c.limiter});

            // In stereo mono mode the input is averaged before the reverb, and the dry copy is
            // taken after that.
            if (c.mode == 1 && c.channels == 2)
                for (int i = 0; i < n; ++i)
                {
                    const float m = (expected.getSample(0, i) + expected.getSample(1, i)) * 0.5f;
                    expected.setSample(0, i, m);
                    expected.setSample(1, i, m);
                }
            const juce::AudioBuffer<float> dry(expected);
            framework.setParameters(ReverbStage::reverbParameters(size, decay, c.style, c.mode));
            // The framework is not run on an empty block. For n = 0 the comparison below covers
            // zero bytes.
            if (n > 0)
            {
                juce::dsp::AudioBlock<float> block(expected);
                framework.process(juce::dsp::ProcessContextReplacing<float>(block));
            }
            for (int i = 0; i < n; ++i)
            {
                std::array<float, 2> w{};
                for (int j = 0; j < c.channels; ++j)
                    w[size_t(j)] = nuvela::vectorTanh(drive * expected.getSample(j, i));
                // Crossfeed for ping-pong: each side keeps 35 % of itself and takes 65 % of the
                // other side. With one channel, neither branch applies.
                if (c.channels == 2 && c.mode == 2)
                    w = {0.35f * w[0] + 0.65f * w[1], 0.35f * w[1] + 0.65f * w[0]};
                else if (c.channels == 2 && c.mode == 1)
                    w[0] = w[1] = (w[0] + w[1]) * 0.5f;
                for (int j = 0; j < c.channels; ++j)
                {
                    const float v = c.limiter ? cl * nuvela::vectorTanh(w[size_t(j)] / std::max(cl, 0.001f))
                                              : w[size_t(j)];
                    expected.setSample(j, i, v * wet + dry.getSample(j, i));
                }
            }
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ(std::memcmp(ours.getReadPointer(ch), expected.getReadPointer(ch),
                                      sizeof(float) * size_t(n)),
                          0)
                    << "style " << c.style << " mode " << c.mode << " channels " << c.channels << " block of "
                    << n;
        }
    }
}
