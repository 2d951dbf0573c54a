// Stages with memories (the delay line, the reverb's tail, the module band
// limits) keep them while switched off or re-prepared, so switching back
// resumes the sound; a change of the master section clears them, so nothing
// of the old chain sounds after it. One row per stage, each run both ways.
#include "ProcessorHarness.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr double kFs = 48000.0;

struct MemoryCase
{
    const char* stage;
    int channels, blockSize;
    std::function<void(ProcessorHarness&)> fill;   // switch on and fill the memory
    std::function<void(ProcessorHarness&)> pause;  // what must not lose it
    std::function<void(ProcessorHarness&)> resume; // switch back
    int listen;                                    // samples heard afterwards
    float remembered;                              // the level the memory still gives without a master change
};

void processSilence(ProcessorHarness& h, int samples)
{
    auto b = h.makeBuffer(samples);
    h.process(b);
}

const MemoryCase kCases[] = {
    {"delay: switched off, the echo stays in the line", 1, 480,
     [](ProcessorHarness& h)
     {
         h.set("delayOn", 1.0f);
         h.set("delayTime", 100.0f); // 4800 samples, "Modern" style by default
         h.set("delayMix", 100.0f);
         h.set("delayFeedback", 0.0f);
         auto first = h.makeBuffer(480);
         first.setSample(0, 0, 0.5f);
         h.process(first);
     },
     [](ProcessorHarness& h)
     {
         h.set("delayOn", 0.0f);
         for (int block = 0; block < 4; ++block)
             processSilence(h, 480);
     },
     [](ProcessorHarness& h) { h.set("delayOn", 1.0f); }, 9600, 0.05f},
    {"reverb: switched off, it stops at once and keeps its tail", 2, 480,
     [](ProcessorHarness& h)
     {
         h.set("reverbOn", 1.0f);
         h.set("reverbMix", 100.0f);
         auto burst = noise(2, 480, 7);
         h.process(burst);
     },
     [](ProcessorHarness& h)
     {
         h.set("reverbOn", 0.0f);
         auto quiet = h.makeBuffer(480);
         h.process(quiet);
         EXPECT_EQ(quiet.getMagnitude(0, 480), 0.0f) << "switched off, the tail stops at once";
     },
     [](ProcessorHarness& h) { h.set("reverbOn", 1.0f); }, 4800, 1e-3f},
    {"band limits: a new prepare clears the cleanup filter, not the band limit", 1, 512,
     [](ProcessorHarness& h)
     {
         h.set("highPassOn", 1.0f);
         auto dc = h.makeBuffer(512);
         juce::FloatVectorOperations::fill(dc.getWritePointer(0), 0.5f, 512);
         h.process(dc);
     },
     [](ProcessorHarness& h) { h.processor->prepareToPlay(kFs, 512); }, [](ProcessorHarness&) {}, 2048,
     1e-4f},
};
} // namespace

TEST(MasterSectionMemory, OffKeepsAStagesMemoryAndAMasterSectionChangeClearsIt)
{
    for (const auto& c : kCases)
    {
        const auto heardAfterPause = [&c](bool toggleMasterSection)
        {
            ProcessorHarness h(c.channels, 0, kFs, c.blockSize);
            switchEverythingOff(h);
            neutralMasterColour(h);
            c.fill(h);
            c.pause(h);
            if (toggleMasterSection)
            {
                h.set("soloMasterOn", 1.0f);
                processSilence(h, c.blockSize);
                h.set("soloMasterOn", 0.0f);
            }
            c.resume(h);
            auto later = h.makeBuffer(c.listen);
            h.process(later);
            return later.getMagnitude(0, c.listen);
        };
        EXPECT_GT(heardAfterPause(false), c.remembered) << c.stage;
        EXPECT_EQ(heardAfterPause(true), 0.0f) << c.stage << ": the master-section change cleared it";
    }
}
