// The audio thread never allocates, and hostile hosts get finite, bounded audio.
#include "AllocationCounter.h"
#include "MouseEvents.h"
#include "ProcessorHarness.h"
#include "engine/OutputStage.h"
#include "ui/graphs/MasterEQGraph.h"

#include <gtest/gtest.h>

namespace
{
// Fills every channel with mostly in-range noise mixed with values no host should send. The same
// seed always gives the same buffer, so a failing block can be reproduced.
void fillHostile(juce::AudioBuffer<float>& buffer, int seed)
{
    juce::Random random(seed);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const int pick = random.nextInt(100);
            // Out of 100 draws, on average one is NaN, one is +infinity and one is 1e30. The other
            // 97 are uniform in [-4, 4), up to four times full scale.
            const float x = pick == 0   ? std::numeric_limits<float>::quiet_NaN()
                            : pick == 1 ? std::numeric_limits<float>::infinity()
                            : pick == 2 ? 1.0e30f
                                        : 4.0f * (2.0f * random.nextFloat() - 1.0f);
            buffer.setSample(ch, i, x);
        }
}

// Checks only the first `channels` channels, so any extra channels in the buffer go unjudged. An
// ASSERT here returns from this helper at the first bad sample rather than reporting every sample.
void expectFiniteAndBounded(const juce::AudioBuffer<float>& buffer, int channels)
{
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample(ch, i);
            ASSERT_TRUE(std::isfinite(x)) << "channel " << ch << " sample " << i;
            // Nothing leaves louder than the output stage's absolute limit, +12 dBFS.
            ASSERT_LE(std::abs(x), nuvela::OutputStage::kAbsoluteLimit) << "channel " << ch << " sample " << i;
        }
}
} // namespace

// Covers each mix of 1 or 2 main and 0 to 2 reference channels.
TEST(RealtimeSafety, ProcessingAllocatesNothingForAnyBlockSizeOrLayout)
{
    for (int mainChannels : {1, 2})
        for (int referenceChannels : {0, 1, 2})
        {
            ProcessorHarness h(mainChannels, referenceChannels, 48000.0, 512);
            // Pre-size every buffer before counting starts.
            std::vector<juce::AudioBuffer<float>> blocks;
            // Sizes include empty, one below, at and one above the prepared 512, and blocks
            // several times larger.
            for (int n : {0, 1, 7, 64, 511, 512, 513, 2048, 5000})
                blocks.push_back(h.makeBuffer(n));

            // The toggle also changes parameters between blocks. soloMasterOn alternates,
            // outputChannelMode cycles 0, 1, 2, and power drops on every fourth block. For
            // example, toggle 3 gives solo 1, mode 0, power off.
            int toggle = 0;
            for (auto& block : blocks)
            {
                fillHostile(block, toggle);
                h.set("soloMasterOn", float(toggle % 2));
                h.set("outputChannelMode", float(toggle % 3));
                h.set("masterPowerOn", toggle % 4 == 3 ? 0.0f : 1.0f);
                ++toggle;

                // The MidiBuffer is built before the counter exists, so its construction is not
                // counted.
                juce::MidiBuffer midi;
                // Counting starts only after the buffer is filled and the parameters are set, so
                // only processBlock is judged.
                AllocationCounter counter;
                h.processor->processBlock(block, midi);
                EXPECT_EQ(counter.count(), 0)
                    << mainChannels << " main, " << referenceChannels << " reference channels, "
                    << block.getNumSamples() << " samples";
            }
        }
}

// Without this check, a counter that sees nothing would let the zero-allocation tests pass
// trivially. A 2x1024 buffer plus one make_unique must register at least two allocations.
TEST(RealtimeSafety, AllocationCounterSeesFrameworkAllocations)
{
    AllocationCounter counter;
    juce::AudioBuffer<float> buffer(2, 1024);
    auto owned = std::make_unique<int>(3);
    EXPECT_GE(counter.count(), 2);
}

TEST(RealtimeSafety, AnySampleRateAndHostileInputGiveFiniteOutput)
{
    for (double rate : {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0})
        for (int channels : {1, 2})
        {
            SCOPED_TRACE(juce::String(rate) + " Hz, " + juce::String(channels) + " ch");
            ProcessorHarness h(channels, 0, rate, 256);
            for (int block = 0; block < 8; ++block)
            {
                // Block 3 holds 1500 samples, which is more than the 256 the harness was prepared
                // with.
                auto buffer = h.makeBuffer(block == 3 ? 1500 : 256);
                fillHostile(buffer, block);
                h.process(buffer);
                expectFiniteAndBounded(buffer, channels);
            }
        }
}

TEST(RealtimeSafety, ProcessingBeforePrepareIsSafe)
{
    // The processor is never prepared, yet a 4096-sample hostile block must still come out finite
    // and bounded.
    nuvela::VelmoraAudioProcessor p;
    juce::AudioBuffer<float> buffer(2, 4096);
    fillHostile(buffer, 11);
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi);
    expectFiniteAndBounded(buffer, 2);
}

TEST(RealtimeSafety, BufferWithFewerChannelsThanTheLayoutIsSafe)
{
    ProcessorHarness h(2, 2);
    // The layout promises 2 main and 2 reference channels, but only one channel arrives, and only
    // that channel is checked.
    juce::AudioBuffer<float> buffer(1, 256); // a host that sends less than it agreed to
    fillHostile(buffer, 4);
    h.process(buffer);
    expectFiniteAndBounded(buffer, 1);
}

// Dragging a band on the EQ graph writes two parameters per mouse move; the
// blocks processed between the moves still allocate nothing.
TEST(RealtimeSafety, EqGraphDragWritesCostTheAudioThreadNoAllocation)
{
    ProcessorHarness h(2, 0, 48000.0, 256);
    h.set("masterEQOn", 1.0f);
    h.set("dynamicEQOn", 1.0f);
    nuvela::ui::MasterEQGraph graph(*h.processor, h.processor->parameters);
    graph.setBounds(0, 0, 762, 106);
    auto block = h.makeBuffer(256);
    const auto event = [&](juce::Point<float> at) { return mouseEventOn(graph, at, kLeftButton); };
    // The drag starts on a handle's own position, so the press grabs that band.
    const auto from = graph.handlePosition(3);
    graph.mouseDown(event(from));
    for (int step = 0; step < 40; ++step)
    {
        // The offsets sweep x over -150..149 and y over -16..16. For example, step 5 moves by
        // (-115, 4) from the start.
        graph.mouseDrag(
            event(from + juce::Point<float>(float(step * 7 % 300) - 150.0f, float(step % 9) * 4.0f - 16.0f)));
        fillHostile(block, step);
        juce::MidiBuffer midi;
        AllocationCounter counter;
        h.processor->processBlock(block, midi);
        EXPECT_EQ(counter.count(), 0) << "after move " << step;
    }
    graph.mouseUp(event(from));
    // This confirms the drag actually reached the parameters, so the zero counts above did not
    // come from a graph that wrote nothing.
    EXPECT_NE(h.processor->parameters.getRawParameterValue("eqBand4Freq")->load(), 3500.0f);
}
