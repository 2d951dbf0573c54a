// The editor ticking, paging and painting while the audio thread processes
// a voice, and the user dragging an EQ band: the message thread only reads
// what the audio thread publishes.
// Built with ThreadSanitizer (see the README), this is the race check.
#include "EditorTestSupport.h"
#include "MouseEvents.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
void dragEqBand(nuvela::ui::MasterEQGraph& graph, int round)
{
    const auto event = [&](juce::Point<float> at) { return mouseEventOn(graph, at, kLeftButton); };
    const auto from = graph.handlePosition(2);
    graph.mouseDown(event(from));
    for (int step = 1; step <= 8; ++step)
        graph.mouseDrag(event(from + juce::Point<float>(6.0f * float(step), float((round + step) % 5 - 2))));
    graph.mouseUp(event(from));
}
} // namespace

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
                editor.showPage(pageNo(page));
                for (int tick = 0; tick < 4; ++tick)
                    editor.timerCallback();
                if (page == 2) // the user drags an EQ band while the curve follows the audio
                    dragEqBand(editor.getPage<nuvela::editor::EqPage>().eqGraph(), round);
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
