// The chain's own rules, with typed settings: power and bad samples, the
// master-section switch, ducking, recovery after a non-finite output, and
// mono and stereo blocks.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using nuvela::VoiceChainSettings;

namespace
{
constexpr double kFs = 48000.0;
constexpr int kBlock = 480;

// A delay or reverb clearly audible: full wet, long echoes, no ceiling.
VoiceChainSettings withSpace(bool delay, bool duck)
{
    VoiceChainSettings s;
    if (delay)
        s.delay = {.on = true,
                   .mixPercent = 100.0f,
                   .timeMs = 120.0f,
                   .feedbackPercent = 70.0f,
                   .ducking = {.on = duck, .depthPercent = 100.0f, .tailMs = 50.0f}};
    else
        s.reverb = {.on = true,
                    .mixPercent = 100.0f,
                    .size = 0.8f,
                    .decaySeconds = 3.0f,
                    .ducking = {.on = duck, .depthPercent = 100.0f, .tailMs = 50.0f}};
    return s;
}

// Every module on with settings under which each does something.
VoiceChainSettings everythingOn()
{
    VoiceChainSettings s = withSpace(true, true);
    s.reverb = withSpace(false, false).reverb;
    s.reverb.mixPercent = 30.0f;
    s.cleanup = {.on = true, .cutoffHz = 100.0f, .gainDb = 0.0f, .cut = {.lowHz = 30.0f, .highHz = 18000.0f}};
    s.compressor = {.on = true, .thresholdDb = -30.0f, .ratio = 4.0f, .makeupDb = 3.0f};
    s.deEsser = {
        .on = true, .amountDb = 6.0f, .frequencyHz = 6500.0f, .rangeHz = 4000.0f, .threshold = 0.005f};
    s.saturation = {.on = true, .mixPercent = 40.0f, .drive = 6.0f, .toneDb = 1.0f};
    s.exciter = {.on = true, .amount = 50.0f, .toneHz = 5000.0f, .mixPercent = 40.0f, .style = 2};
    s.voiceCharacter = {.on = true, .warmthDb = 3.0f, .presenceDb = 2.0f, .airDb = 2.0f};
    s.smartS = {.on = true, .amountDb = 6.0f, .sensitivity = 0.002f, .focusHz = 6500.0f};
    s.consonant = {.on = true, .amountPercent = 40.0f, .sensitivityDb = -48.0f, .focusHz = 3000.0f};
    s.phraseLevel.on = true;
    s.masterEq.on = true;
    s.masterEq.bands[2] = {true, 300.0f, 4.0f, 1.0f};
    s.masterEq.dynamicOn = true;
    s.masterEq.dynamicThresholdDb = -30.0f;
    s.masterEq.dynamicRangeDb = 6.0f;
    s.masterColour = {.on = true,
                      .lowDb = 1.0f,
                      .midDb = -1.0f,
                      .highDb = 2.0f,
                      .harmonicsPercent = 30.0f,
                      .mixPercent = 100.0f};
    s.multibandLimiterOn = true;
    return s;
}

bool identical(const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b,
               int channelB)
{
    return std::memcmp(a.getReadPointer(channelA), b.getReadPointer(channelB),
                       sizeof(float) * size_t(a.getNumSamples())) == 0;
}
} // namespace

TEST(VoiceChain, PreparesWithAnyHostValuesAndReportsTheOversamplersLatency)
{
    const struct
    {
        double rate;
        int block;
        double expectedRate;
        int expectedBlock;
    } cases[] = {{48000.0, 480, 48000.0, 480},
                 {0.0, 0, 44100.0, 512},
                 {-1.0, -64, 44100.0, 512},
                 {std::numeric_limits<double>::quiet_NaN(), 64, 44100.0, 64},
                 {std::numeric_limits<double>::infinity(), 64, 44100.0, 64},
                 {384000.0, 8192, 384000.0, 8192}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        ChainUnderTest t(c.rate, c.block);
        EXPECT_EQ(t.chain.sampleRate(), c.expectedRate);
        EXPECT_EQ(t.chain.maximumBlockSize(), c.expectedBlock);
        EXPECT_EQ(t.published.sampleRate.load(), c.expectedRate);
        EXPECT_GT(t.latency, 0);

        // Empty and mono blocks through every module.
        juce::AudioBuffer<float> empty(2, 0);
        t.process(empty, everythingOn());
        auto mono = sine(1, 3 * c.expectedBlock + 7, 440.0, 0.5f, c.expectedRate);
        t.process(mono, everythingOn());
        EXPECT_TRUE(allFinite(mono));
    }
}

TEST(VoiceChain, MasterSectionSwitchClearsTheEchoesAndDipsTheOutput)
{
    // A short burst, then silence while the echoes repeat; in one run the
    // master section is soloed for one block and switched back.
    const auto run = [](bool toggle)
    {
        ChainUnderTest t;
        auto s = withSpace(true, false);
        auto audio = sine(2, 48000, 440.0, 0.5f);
        audio.clear(960, 48000 - 960);
        juce::AudioBuffer<float> first(audio.getArrayOfWritePointers(), 2, 0, 9600);
        t.process(first, s);
        juce::AudioBuffer<float> soloBlock(audio.getArrayOfWritePointers(), 2, 9600, kBlock);
        s.soloMaster = toggle;
        t.process(soloBlock, s);
        s.soloMaster = false;
        juce::AudioBuffer<float> rest(audio.getArrayOfWritePointers(), 2, 9600 + kBlock,
                                      48000 - 9600 - kBlock);
        t.process(rest, s);
        return audio;
    };
    const auto steady = run(false);
    const auto switched = run(true);
    const int after = 9600 + 2 * kBlock;
    EXPECT_GT(steady.getRMSLevel(0, after, 9600), 1.0e-3f) << "the echoes go on without a switch";
    EXPECT_EQ(switched.getRMSLevel(0, after, 48000 - after), 0.0f) << "the delay line starts over";

    // The dip: a steady level falls to silence over 8 ms and comes back over 8 ms.
    ChainUnderTest t;
    juce::AudioBuffer<float> level(1, 1024);
    VoiceChainSettings s;
    level.clear();
    t.process(level, s);
    for (int i = 0; i < 1024; ++i)
        level.setSample(0, i, 0.5f);
    s.soloMaster = true;
    t.process(level, s);
    EXPECT_NEAR(level.getSample(0, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(level.getSample(0, 192), 0.25f, 1e-5f);
    EXPECT_NEAR(level.getSample(0, 384), 0.0f, 1e-5f);
    EXPECT_NEAR(level.getSample(0, 576), 0.25f, 1e-5f);
    EXPECT_NEAR(level.getSample(0, 900), 0.5f, 1e-5f);
}

TEST(VoiceChain, DuckingLowersTheSpaceWhileTheVoiceSingsAndReleasesAfter)
{
    for (const bool delay : {true, false})
    {
        SCOPED_TRACE(delay ? "delay" : "reverb");
        const auto render = [](const VoiceChainSettings& s)
        {
            ChainUnderTest t;
            auto audio = sine(2, 96000, 300.0, 0.3f);
            audio.clear(48000, 48000);
            t.process(audio, s);
            return audio;
        };
        VoiceChainSettings dryOnly;
        const auto dry = render(dryOnly);
        const auto ducked = render(withSpace(delay, true));
        const auto open = render(withSpace(delay, false));

        // The wet part alone while the voice sings (its second half).
        juce::AudioBuffer<float> wetDucked(ducked), wetOpen(open);
        for (int c = 0; c < 2; ++c)
        {
            wetDucked.addFrom(c, 0, dry, c, 0, 96000, -1.0f);
            wetOpen.addFrom(c, 0, dry, c, 0, 96000, -1.0f);
        }
        EXPECT_LT(wetDucked.getRMSLevel(0, 24000, 24000), 0.05f * wetOpen.getRMSLevel(0, 24000, 24000));
        // Once the voice has stopped (and the input meter has fallen), the
        // delay is back in full; the reverb keeps the sibilance share of its
        // ducking (meters equal at their floor count as all sibilance): 1 - 0.65.
        EXPECT_NEAR(ducked.getRMSLevel(0, 60000, 9600) / open.getRMSLevel(0, 60000, 9600),
                    delay ? 1.0f : 0.35f, 0.05f);
    }
}

TEST(VoiceChain, RecoversAfterANonFiniteOutput)
{
    // An output gain no control allows overflows the limiters for one block;
    // every stage starts afresh and the next blocks are normal again.
    const auto render = [](bool overflow)
    {
        ChainUnderTest t;
        auto s = everythingOn();
        std::vector<juce::AudioBuffer<float>> blocks;
        for (int index = 0; index < 100; ++index)
        {
            auto b = sine(2, kBlock, 220.0, 0.3f);
            s.outputGainDb = overflow && index == 3 ? 900.0f : 0.0f;
            t.process(b, s);
            blocks.push_back(b);
        }
        return blocks;
    };
    const auto spoiled = render(true);
    const auto clean = render(false);
    for (const auto& b : spoiled)
        ASSERT_TRUE(allFinite(b));
    EXPECT_LT(spoiled[3].getRMSLevel(0, 0, kBlock), 2.0f) << "the overflow left as silence or capped";
    for (int c = 0; c < 2; ++c)
    {
        const float level = spoiled[99].getRMSLevel(c, 0, kBlock),
                    reference = clean[99].getRMSLevel(c, 0, kBlock);
        EXPECT_GT(level, 0.5f * reference) << "channel " << c;
        EXPECT_LT(level, 2.0f * reference) << "channel " << c;
    }
}

TEST(VoiceChain, MonoBlockEqualsEachChannelOfAStereoBlockThroughPerChannelStages)
{
    VoiceChainSettings s;
    s.cleanup = {true, 120.0f, 1.0f, {40.0f, 16000.0f}};
    s.compressor = {true, -24.0f, 3.0f, 2.0f, {20.0f, 20000.0f}};
    s.saturation = {true, 50.0f, 8.0f, 2.0f, {20.0f, 20000.0f}};
    s.masterEq.on = true;
    s.masterEq.bands[4] = {true, 2500.0f, 5.0f, 2.0f};
    s.voiceCharacter = {true, 2.0f, 3.0f, 4.0f};

    ChainUnderTest mono(kFs, kBlock, 1), stereo(kFs, kBlock, 2);
    auto one = sine(1, 9600, 180.0, 0.4f);
    auto two = sine(2, 9600, 180.0, 0.4f);
    mono.process(one, s);
    stereo.process(two, s);
    EXPECT_TRUE(identical(one, 0, two, 0));
    EXPECT_TRUE(identical(one, 0, two, 1));

    // The output's mono mode blends two different channels to their middle.
    ChainUnderTest blended;
    VoiceChainSettings monoOut;
    monoOut.outputMono = true;
    auto apart = sine(2, 9600, 500.0, 0.4f);
    apart.applyGain(1, 0, 9600, 0.25f);
    blended.process(apart, monoOut);
    for (int i = 4800; i < 9600; i += 97)
        EXPECT_FLOAT_EQ(apart.getSample(0, i), apart.getSample(1, i)) << i;
    EXPECT_GT(apart.getRMSLevel(0, 4800, 4800), 0.1f);
}
