// The delay: times, feedback, stereo modes, ducking, the wet ceiling and echoes.
#include "engine/DelayStage.h"
#include "ProcessorHarness.h"
#include "SignalMeasures.h"
#include "engine/VectorMath.h"

#include <gtest/gtest.h>

using nuvela::DelayStage;

namespace
{
// The sample rate used throughout, which is also the one-second limit on delay length.
constexpr double kFs = 48000.0;
// Style values are indexes into kDelayStyleTable, as the reference test shows.
enum Style
{
    natural = 0,
    analog = 2,
    tape = 3,
    slapback = 8,
    wide = 9
};
// The values passed as .mode: stereo keeps channels apart unless the style crosses them, mono sums
// them, and ping-pong crosses the feedback.
enum Mode
{
    stereo = 0,
    mono = 1,
    pingPong = 2
};

} // namespace

TEST(Delay, TimeAndFeedbackPerStyle)
{
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(350.0f, natural, kFs), 16800.0f);
    // Slapback shortens 350 ms to 98 ms, and 0.098 × 48000 = 4704 samples.
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(350.0f, slapback, kFs), 4704.0f); // 98 ms
    // Analog stretches 1000 ms to 1020 ms, or 48960 samples, which the clamp cuts to 48000.
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(1000.0f, analog, kFs), 48000.0f); // 1020 ms, limited to 1 s
    // Zero time is clamped up to a one-sample delay.
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(0.0f, natural, kFs), 1.0f);
    // Tape raises 0.85 to 0.935, which is above the 0.88 cap, so the cap applies.
    EXPECT_FLOAT_EQ(DelayStage::feedbackGain(0.85f, tape), 0.88f); // 0.935 limited
    // 0.5 becomes 0.11, so slapback scales the feedback by 0.22.
    EXPECT_FLOAT_EQ(DelayStage::feedbackGain(0.5f, slapback), 0.11f);
}

TEST(Delay, ImpulseEchoesArriveOnTimeAndDecayByTheFeedback)
{
    DelayStage delay;
    delay.prepare(kFs);
    juce::AudioBuffer<float> b(1, 48000);
    b.clear();
    b.setSample(0, 0, 0.01f); // small: tanh stays linear
    for (int start = 0; start < 48000; start += 512)
    {
        // The view aliases b's memory at the given offset, so processing writes the echoes
        // straight into b. The last block is 48000 − 46592 = 384 samples.
        juce::AudioBuffer<float> view(b.getArrayOfWritePointers(), 1, start, std::min(512, 48000 - start));
        delay.process(view,
                      {.wet = 1.0f,
                       .timeMs = 200.0f,
                       .feedback = 0.5f,
                       .style = natural,
                       .mode = stereo,
                       .ceilingDb = 0.0f,
                       .limiterOn = false},
                      kFs);
    }
    // 200 ms × 48 samples per ms = 9600 samples.
    const int d = 9600; // 200 ms
    double previousSum = 0.0;
    for (int echo = 1; echo <= 4; ++echo)
    {
        // The damping low-pass smears each echo over a few samples but keeps its sum.
        double sum = 0.0;
        // The window runs from just before each echo to 200 samples after, which is wide enough to
        // hold the smeared echo. The dry impulse at sample 0 lies outside every window.
        for (int i = echo * d - 2; i < echo * d + 200; ++i)
            sum += b.getSample(0, i);
        EXPECT_EQ(b.getSample(0, echo * d - 1), 0.0f) << "nothing before echo " << echo;
        EXPECT_NE(b.getSample(0, echo * d), 0.0f) << "echo " << echo << " on time";
        if (echo == 1)
            EXPECT_NEAR(sum, 0.01, 1e-5);
        else
            EXPECT_NEAR(sum / previousSum, 0.5, 1e-3) << "echo " << echo;
        previousSum = sum;
    }
}

TEST(Delay, MonoModeGivesIdenticalChannels)
{
    DelayStage delay;
    delay.prepare(kFs);
    // The dry sample sits in the output even before any echo arrives.
    auto b = noise(2, 512, 1);
    const juce::AudioBuffer<float> original(b);
    delay.process(b,
                  {.wet = 0.5f,
                   .timeMs = 1.0f,
                   .feedback = 0.4f,
                   .style = natural,
                   .mode = mono,
                   .ceilingDb = 0.0f,
                   .limiterOn = false},
                  kFs);
    // The channels must match bit for bit, not just closely.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(b.getSample(0, i), b.getSample(1, i)) << i;
    // Before the first echo the output is the mono average of the inputs.
    EXPECT_EQ(b.getSample(0, 0), (original.getSample(0, 0) + original.getSample(1, 0)) * 0.5f);
}

TEST(Delay, PingPongOnOneChannelIsStereo)
{
    for (int style : {natural, wide})
    {
        DelayStage a, b;
        a.prepare(kFs);
        b.prepare(kFs);
        // Both stages get identical input, and their outputs are compared byte for byte below.
        auto x = noise(1, 4096, 2), y = x;
        for (int start = 0; start < 4096; start += 512)
        {
            juce::AudioBuffer<float> va(x.getArrayOfWritePointers(), 1, start, 512);
            juce::AudioBuffer<float> vb(y.getArrayOfWritePointers(), 1, start, 512);
            a.process(va,
                      {.wet = 0.5f,
                       .timeMs = 20.0f,
                       .feedback = 0.6f,
                       .style = style,
                       .mode = pingPong,
                       .ceilingDb = 0.0f,
                       .limiterOn = false},
                      kFs);
            b.process(vb,
                      {.wet = 0.5f,
                       .timeMs = 20.0f,
                       .feedback = 0.6f,
                       .style = style,
                       .mode = stereo,
                       .ceilingDb = 0.0f,
                       .limiterOn = false},
                      kFs);
        }
        // On one channel there is no other channel to cross feedback into, so ping-pong must equal
        // stereo exactly.
        EXPECT_EQ(std::memcmp(x.getReadPointer(0), y.getReadPointer(0), 4096 * sizeof(float)), 0);
    }
}

TEST(Delay, WideInStereoModeCrossesTheFeedback)
{
    // An echo fed only from the left comes back on the right after two trips.
    DelayStage delay;
    delay.prepare(kFs);
    // 4800 samples hold five 960-sample trips.
    juce::AudioBuffer<float> b(2, 4800);
    b.clear();
    b.setSample(0, 0, 0.01f);
    delay.process(b,
                  {.wet = 1.0f,
                   .timeMs = 20.0f,
                   .feedback = 0.5f,
                   .style = wide,
                   .mode = stereo,
                   .ceilingDb = 0.0f,
                   .limiterOn = false},
                  kFs); // 960 samples
    double leftSecond = 0.0, rightSecond = 0.0;
    // The second echo arrives at 2 × 960 = 1920. In crossed mode the left echo feeds the right
    // line, so the left window stays silent.
    for (int i = 1920; i < 2400; ++i)
    {
        leftSecond += b.getSample(0, i);
        rightSecond += b.getSample(1, i);
    }
    EXPECT_NEAR(leftSecond, 0.0, 1e-7);
    EXPECT_GT(rightSecond, 0.001);
}

TEST(Delay, TheWetCeilingHoldsWithTheLimiterOn)
{
    DelayStage delay;
    delay.prepare(kFs);
    float largestWet = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        // Noise scaled by 3.0 drives the wet path hard into the ceiling.
        auto b = noise(2, 512, block, 3.0f);
        const juce::AudioBuffer<float> original(b);
        delay.process(b,
                      {.wet = 1.0f,
                       .timeMs = 5.0f,
                       .feedback = 0.85f,
                       .style = tape,
                       .mode = stereo,
                       .ceilingDb = -6.0f,
                       .limiterOn = true},
                      kFs);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                largestWet = std::max(largestWet, std::abs(b.getSample(c, i) - original.getSample(c, i)));
    }
    // −6 dB is 10^(−0.3) ≈ 0.50119. With wet at 1 the wet part is cl·tanh(…), which cannot exceed
    // that.
    EXPECT_LE(largestWet, 0.50119f + 1e-5f);
    // The lower bound shows the wet level actually reaches near the ceiling, so the test is not
    // passing on quiet output.
    EXPECT_GT(largestWet, 0.4f);
}

TEST(Delay, DuckingFallsFastAndRecoversWithTheTailTime)
{
    DelayStage delay;
    delay.prepare(kFs);
    // The fields are: ducking on, a 55 % depth, smart delay off, and a 650 ms tail.
    const DelayStage::Ducking ducking{true, 55.0f, false, 650.0f};
    // Each update covers 480 samples, or 10 ms, so ten updates are 100 ms.
    for (int block = 0; block < 10; ++block) // 100 ms of voice at -18 dBFS
        delay.updateDucking(-18.0f, 480, ducking, kFs);
    // A depth of 55 % leaves a gain of 1 − 0.55 = 0.45.
    EXPECT_NEAR(delay.duckingGain(), 0.45f, 0.01f);

    float gain = 0.0f;
    for (int block = 0; block < 65; ++block) // 650 ms after the voice stops
        delay.updateDucking(-100.0f, 480, ducking, kFs);
    gain = delay.duckingGain();
    // After 65 × 10 ms = 650 ms, one time constant, the gain recovers to 1 − 0.55·e⁻¹ ≈ 0.80.
    EXPECT_NEAR(gain, 1.0f - 0.55f * std::exp(-1.0f), 0.01f) << "one tail time constant";

    DelayStage off;
    off.prepare(kFs);
    for (int block = 0; block < 10; ++block)
        off.updateDucking(-18.0f, 480, {false, 55.0f, true, 650.0f}, kFs);
    EXPECT_EQ(off.duckingGain(), 1.0f) << "ducking off ignores smart delay";

    DelayStage smart;
    smart.prepare(kFs);
    for (int block = 0; block < 20; ++block)
        smart.updateDucking(-18.0f, 480, {true, 10.0f, true, 650.0f}, kFs);
    // A 10 % depth with smart delay on still ends at 0.45, the 55 % floor.
    EXPECT_NEAR(smart.duckingGain(), 0.45f, 0.01f) << "smart delay ducks at least 55 %";
}

// The stage works chunk by chunk in passes; every output sample must be
// exactly that of the per-sample form written out here, for every stereo
// mode, with and without the ceiling, mono and stereo, across block lengths
// around the chunk size.
TEST(Delay, PassesEqualThePerSampleFormExactly)
{
    struct Case
    {
        int channels, style, mode;
        bool limiter;
    };
    const Case cases[] = {{2, natural, stereo, false},   {2, tape, stereo, true},
                          {2, wide, stereo, true},       {2, analog, mono, true},
                          {2, natural, pingPong, false}, {1, tape, pingPong, true},
                          {1, slapback, mono, false}};
    // The lengths include 0 and 1 and straddle 256 and 512. The stage and the reference keep their
    // state across blocks, so every block boundary is also checked.
    const int sizes[] = {600, 1, 256, 257, 100, 513, 0, 300};
    const float wet = 0.8f, timeMs = 4.0f, feedback = 0.7f, ceilingDb = -9.0f;

    for (const auto& c : cases)
    {
        DelayStage delay;
        delay.prepare(kFs);
        // An independent JUCE delay line with linear interpolation, holding at most one second,
        // carries the reference feedback.
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line{192000};
        line.prepare({kFs, 600, 2});
        line.setMaximumDelayInSamples(int(kFs));
        std::array<float, 2> filter{};

        const auto& row = nuvela::kDelayStyleTable[size_t(c.style)];
        // Crossing needs two channels, so one-channel ping-pong behaves like stereo.
        const bool cross = (c.mode == pingPong || (c.mode == stereo && c.style == wide)) && c.channels == 2;
        const bool monoSum = c.mode == mono && c.channels == 2;
        const float d = std::clamp(timeMs * row.timeFactor * float(kFs) / 1000.0f, 1.0f, float(kFs));
        const float fb = std::clamp(feedback * row.feedbackFactor, 0.0f, 0.88f);
        // The damping is a one-pole low-pass with pole exp(−2π·f/fs). Its gain at DC is (1 −
        // cd)/(1 − cd) = 1.
        const float cd = std::exp(-6.2831855f * row.dampingHz / float(kFs));
        // −9 dB is about 0.355 linear.
        const float cl = std::pow(10.0f, 0.05f * ceilingDb);

        int seed = 0;
        for (int n : sizes)
        {
            auto ours = noise(c.channels, n, ++seed, 0.9f);
            auto expected = ours;
            delay.process(ours,
                          {.wet = wet,
                           .timeMs = timeMs,
                           .feedback = feedback,
                           .style = c.style,
                           .mode = c.mode,
                           .ceilingDb = ceilingDb,
                           .limiterOn = c.limiter},
                          kFs);

            auto* x = expected.getArrayOfWritePointers();
            for (int i = 0; i < n; ++i)
            {
                // All channels are read from the line before any is written, so crossed feedback
                // uses this sample's filtered echo from both sides.
                for (int j = 0; j < c.channels; ++j)
                    filter[size_t(j)] = line.popSample(j, d) * (1.0f - cd) + cd * filter[size_t(j)];
                // With one channel the mono values go unused, because monoSum is false.
                const float monoDry = (c.channels == 2 ? x[0][i] + x[1][i] : 0.0f) * 0.5f;
                const float monoWet = (filter[0] + filter[1]) * 0.5f;
                for (int k = 0; k < c.channels; ++k)
                {
                    const float dry = monoSum ? monoDry : x[k][i];
                    const float w = monoSum ? monoWet : filter[size_t(k)];
                    float coloured = nuvela::vectorTanh(w * row.drive);
                    if (c.limiter)
                        coloured = cl * nuvela::vectorTanh(coloured / std::max(cl, 0.001f));
                    // Feedback is taken from the filtered echo before tanh colouring. In mono mode
                    // both channels push the same summed signal.
                    line.pushSample(k, (cross ? filter[size_t(1 - k)] : w) * fb + dry);
                    x[k][i] = coloured * wet + dry;
                }
            }
            // Comparing with memcmp demands the stage reproduce these float operations in the same
            // order.
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ(std::memcmp(ours.getReadPointer(ch), expected.getReadPointer(ch),
                                      sizeof(float) * size_t(n)),
                          0)
                    << "style " << c.style << " mode " << c.mode << " channels " << c.channels << " block of "
                    << n;
        }
    }
}
