// What a host asks the processor before it ever processes audio.
#include "BusLayoutCases.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;
}

// Fixed answers a host reads before playback: the name, a 3-second tail, no MIDI, and a single
// program called "Default". Out-of-range program calls are either ignored or answered with an
// empty name. A new processor starts unrestored, with preset 2.
TEST(ProcessorShell, AnswersTheHostsFixedQuestions)
{
    nuvela::VelmoraAudioProcessor p;
    EXPECT_EQ(p.getName(), "NUVELA ROZER EVE VANTU");
    EXPECT_DOUBLE_EQ(p.getTailLengthSeconds(), 3.0);
    EXPECT_FALSE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_FALSE(p.isMidiEffect());
    EXPECT_FALSE(p.supportsDoublePrecisionProcessing());
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getNumPrograms(), 1);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0), "Default");
    EXPECT_EQ(p.getProgramName(3), "");
    p.setCurrentProgram(5);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_FALSE(p.stateRestored.load());
    EXPECT_EQ(p.selectedPresetId.load(), 2);
    EXPECT_EQ(p.parameters.state.getType().toString(), "PARAMETERS");
}

// There are two inputs and one output. The Reference bus starts disabled, yet its default layout
// is stereo for a host that enables it. Buses can be neither added nor removed.
TEST(ProcessorShell, DeclaresThreeNamedBusesWithTheReferenceOff)
{
    nuvela::VelmoraAudioProcessor p;
    ASSERT_EQ(p.getBusCount(true), 2);
    ASSERT_EQ(p.getBusCount(false), 1);
    EXPECT_EQ(p.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(p.getBus(true, 1)->getName(), "Reference");
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
    EXPECT_TRUE(p.getBus(true, 0)->isEnabled());
    EXPECT_FALSE(p.getBus(true, 1)->isEnabled());
    EXPECT_EQ(p.getBus(true, 1)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ(p.getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE(p.canAddBus(true));
    EXPECT_FALSE(p.canRemoveBus(false));
}

TEST(ProcessorShell, AcceptsMatchingMonoOrStereoMainBusesWithAnyReference)
{
    nuvela::VelmoraAudioProcessor p;
    expectDocumentedBusLayouts(p);
}

TEST(ProcessorShell, LatencyComesFromTheOversamplersAloneAndIgnoresEveryParameter)
{
    // The saturation and the two module-exciter oversamplers in series.
    juce::dsp::Oversampling<float> reference(2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                             true, false);
    reference.initProcessing(512);
    // The expected latency is three oversampler stages in series, each built like the reference
    // one, summed and rounded up, because each stage's latency need not be a whole number of
    // samples.
    const int expected = int(std::ceil(3.0f * reference.getLatencyInSamples()));

    ProcessorHarness h(2, 0, 48000.0, 512);
    EXPECT_EQ(h.processor->getLatencySamples(), expected);
    EXPECT_GT(expected, 0);

    juce::Random random(7);
    for (auto* p : h.processor->getParameters())
        p->setValueNotifyingHost(random.nextFloat());
    // Random parameter values and rates from 8 kHz to 384 kHz, with 64-sample blocks, must leave
    // the latency unchanged.
    for (double rate : {8000.0, 44100.0, 96000.0, 384000.0})
    {
        h.processor->prepareToPlay(rate, 64);
        EXPECT_EQ(h.processor->getLatencySamples(), expected) << rate;
    }
}

// Before prepare, the level meters read -90 and the rest read 0. prepareToPlay moves the limiter
// band levels to -100 and the band meters to -90.
TEST(ProcessorShell, PublishedValuesStartAsDocumentedAndPrepareResetsTheLimiterAndBands)
{
    nuvela::VelmoraAudioProcessor p;
    const auto& v = p.published;
    for (const auto* level :
         {&v.inputLevel, &v.bassLevel, &v.sibilanceLevel, &v.referenceLevel, &v.peakLevel})
        EXPECT_EQ(level->load(), -90.0f);
    for (const auto* zero : {&v.phraseVariation, &v.phraseLevelGain, &v.masterColorActivity,
                             &v.voiceCharacterActivity, &v.smartSReduction, &v.consonantReduction})
        EXPECT_EQ(zero->load(), 0.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(v.limiterBandLevel[size_t(i)].load(), 0.0f);
        EXPECT_EQ(v.limiterBandReduction[size_t(i)].load(), 0.0f);
    }
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(v.inputBandLevels[size_t(b)].load() + v.outputBandLevels[size_t(b)].load(), 0.0f);

    p.prepareToPlay(48000.0, 256);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(v.limiterBandLevel[size_t(i)].load(), -100.0f);
    for (int b = 0; b < 10; ++b)
    {
        EXPECT_EQ(v.inputBandLevels[size_t(b)].load(), -90.0f);
        EXPECT_EQ(v.outputBandLevels[size_t(b)].load(), -90.0f);
    }
    EXPECT_EQ(v.inputLevel.load(), -90.0f);
}
