// The editor ticking, paging and painting while the audio thread processes
// a voice, and the user dragging an EQ band: the message thread only reads
// what the audio thread publishes.
// Built with ThreadSanitizer (see the README), this is the race check.
#include "AudioThread.h"
#include "EditorTestSupport.h"
#include "MouseEvents.h"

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
    AudioThread audio(h, 256,
                      [](juce::AudioBuffer<float>& block, long n)
                      {
                          for (int c = 0; c < block.getNumChannels(); ++c)
                              for (int i = 0; i < block.getNumSamples(); ++i)
                                  block.setSample(c, i, 0.3f * std::sin(0.02f * float(n * 256 + i)));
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
    audio.stop();
    EXPECT_GT(audio.blocks(), 0);
    EXPECT_TRUE(std::isfinite(processor.published.inputLevel.load()));
}
