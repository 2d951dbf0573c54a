// Opening and closing the editor while the audio thread runs.
#include "AllocationCounter.h"
#include "AudioThread.h"
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace
{
void openAndClose(nuvela::VelmoraAudioProcessor& processor, const juce::File& folder)
{
    {
        nuvela::editor::VelmoraEditor editor(processor, folder);
        for (int page : {0, 2, 3, 4, 5, 6, 7})
        {
            editor.showPage(pageNo(page));
            editor.timerCallback();
        }
        // The delay card's two popups, left open when the editor closes.
        editor.showPage(pageNo(0));
        auto& delay = editor.getCard(nuvela::editor::CardId::delay);
        delay.eqButton().triggerClick();
        delay.fxButton().triggerClick();
        runPendingMessages();
        juce::Image image(juce::Image::ARGB, 800, 600, true);
        juce::Graphics g(image);
        editor.paintEntireComponent(g, false);
    }
    runPendingMessages();
}
} // namespace

TEST(EditorLifetime, OpeningAndClosingWhileAudioRunsLeaksNothingAndNeverStallsTheAudioThread)
{
    ScratchFolder appearance;
    ProcessorHarness h(2, 2, 48000.0, 256);
    auto& processor = *h.processor;

    juce::Random random(7);
    AudioThread audio(h, 256,
                      [&random](juce::AudioBuffer<float>& block, long)
                      {
                          for (int c = 0; c < block.getNumChannels(); ++c)
                              for (int i = 0; i < block.getNumSamples(); ++i)
                                  block.setSample(c, i, 0.3f * (random.nextFloat() - 0.5f));
                      });

    // Caches (fonts, the renderer's glyph cache, the timer thread) fill over
    // the first couple of dozen editors. After that, two runs of cycles: a
    // bounded cache that still grows once shows in one of them, a leak in both.
    for (int i = 0; i < 24; ++i)
        openAndClose(processor, appearance.folder);
    constexpr int kCycles = 12;
    std::array<long, 2> growth{};
    const long blocksBefore = audio.blocks();
    for (auto& g : growth)
    {
        const long liveBefore = liveHeapBlocks();
        for (int i = 0; i < kCycles; ++i)
            openAndClose(processor, appearance.folder);
        g = liveHeapBlocks() - liveBefore;
    }
    const long blocksDuring = audio.blocks() - blocksBefore;

    audio.stop();
    EXPECT_EQ(audio.allocations(), 0);
    EXPECT_GT(blocksDuring, 0) << "the audio thread made no progress while editors opened and closed";
    // An editor is hundreds of heap blocks; a leaked one would show as at least that per cycle.
    EXPECT_LT(std::min(growth[0], growth[1]), 50)
        << "heap blocks left behind by " << kCycles << " editors: " << growth[0] << ", then " << growth[1];
}
