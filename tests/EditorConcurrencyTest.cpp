// The editor ticking, paging and painting while the audio thread processes
// a voice: the message thread only reads what the audio thread publishes.
// Built with ThreadSanitizer (see the README), this is the race check.
#include "EditorTestSupport.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

TEST(EditorConcurrency, TicksPagesAndPaintsWhileAudioRuns)
{
    ScratchFolder appearance;
    ProcessorHarness h(2, 2, 48000.0, 256);
    auto& processor = *h.processor;
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::thread audio(
        [&]
        {
            auto buffer = h.makeBuffer(256);
            juce::MidiBuffer midi;
            long n = 0;
            while (!stop.load())
            {
                for (int c = 0; c < buffer.getNumChannels(); ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample(c, i, 0.3f * std::sin(0.02f * float(n * 256 + i)));
                processor.processBlock(buffer, midi);
                ++n;
                ++blocks;
            }
        });

    {
        nuvela::editor::VelmoraEditor editor(processor, appearance.folder);
        juce::Image image(juce::Image::ARGB, 800, 600, true);
        for (int round = 0; round < 3; ++round)
            for (int page : {0, 2, 3, 4, 5, 6, 7})
            {
                editor.showPage(page);
                for (int tick = 0; tick < 4; ++tick)
                    editor.timerCallback();
                juce::Graphics g(image);
                editor.paintEntireComponent(g, false);
                runPendingMessages();
            }
    }
    stop = true;
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_TRUE(std::isfinite(processor.published.inputLevel.load()));
}
