// A state saved while audio runs and parameters change on other threads
// restores to a complete, legal set of values.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

TEST(StateConcurrency, SavingWhileProcessingAndAutomatingGivesALegalState)
{
    nuvela::VelmoraAudioProcessor p;
    p.prepareToPlay(48000.0, 256);
    std::atomic<bool> running{true};

    // The audio thread loops a fixed 2×256 buffer of noise in [-0.5, 0.5) through processBlock
    // until running clears, so every save below overlaps live processing.
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            juce::Random random(1);
            while (running)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample(ch, i, random.nextFloat() - 0.5f);
                p.processBlock(buffer, midi);
            }
        });
    std::thread automation(
        [&]
        {
            juce::Random random(2);
            const auto& params = p.getParameters();
            // Random normalised values land on random parameters for the whole test, so each save
            // races with parameter writes from a third thread.
            while (running)
                params[random.nextInt(params.size())]->setValueNotifyingHost(random.nextFloat());
        });

    // Each of the 200 rounds restores into a fresh processor and expects a restored flag, in-range
    // values and 138 children in the parameter tree.
    for (int i = 0; i < 200; ++i)
    {
        juce::MemoryBlock block;
        p.getStateInformation(block);
        nuvela::VelmoraAudioProcessor restored;
        restored.setStateInformation(block.getData(), int(block.getSize()));
        ASSERT_TRUE(restored.stateRestored.load());
        ASSERT_TRUE(allParametersLegal(restored));
        ASSERT_EQ(restored.parameters.state.getNumChildren(), 138);
    }
    // Cleared before the joins, which would otherwise wait forever on both loops.
    running = false;
    audio.join();
    automation.join();
}
