// Everything a hostile host can do at once, at every sample rate.
#include "AllocationCounter.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

// Covers eight rates, mono and stereo, and reference 0 or 2, which is 32 configurations. Each one
// runs 60 blocks with random sizes and random automation, solo and power toggles, state save and
// restore, and a re-prepare at step 30. Every block must allocate nothing, keep each sample finite
// and within ±4, and leave the latency as first reported.
TEST(HostTorture, RandomBlocksAutomationRestartsAndRestores)
{
    const double rates[] = {8000, 22050, 44100, 48000, 88200, 96000, 192000, 384000};
    // The fixed seed makes a failure reproducible. One generator serves all configurations, so
    // each configuration's random sequence also depends on the configurations run before it.
    juce::Random random(2026);
    for (double rate : rates)
        for (int channels : {1, 2})
            for (int reference : {0, 2})
            {
                SCOPED_TRACE(juce::String(rate) + " Hz, " + juce::String(channels) + " ch, reference " +
                             juce::String(reference));
                const int announced = 256;
                ProcessorHarness h(channels, reference, rate, announced);
                const int latency = h.processor->getLatencySamples();
                auto& params = h.processor->getParameters();
                juce::MemoryBlock saved;
                for (int step = 0; step < 60; ++step)
                {
                    // Random automation, switch and choice edges included.
                    for (int k = 0; k < 12; ++k)
                    {
                        // In one draw out of four the value is exactly 0 or 1, hitting the ends of
                        // switches and choices. The other draws are uniform in 0..1.
                        const float v =
                            random.nextInt(4) == 0 ? float(random.nextInt(2)) : random.nextFloat();
                        params[random.nextInt(params.size())]->setValueNotifyingHost(v);
                    }
                    if (step % 9 == 4)
                        h.set("soloMasterOn", float(random.nextInt(2)));
                    if (step % 13 == 6)
                        h.set("masterPowerOn", float(random.nextInt(2)));
                    // Saves happen at steps 8, 25, 42 and 59. Restores happen at 16, 33 and 50,
                    // each using the most recent save.
                    if (step % 17 == 8)
                        h.processor->getStateInformation(saved);
                    if (step % 17 == 16 && saved.getSize() > 0)
                        h.processor->setStateInformation(saved.getData(), int(saved.getSize()));
                    if (step == 30)
                    {
                        // Prepares at a different rate and then back. 48000 switches to 44100,
                        // because it would otherwise be prepared at its own rate.
                        h.processor->prepareToPlay(rate == 48000 ? 44100 : 48000, announced);
                        h.processor->prepareToPlay(rate, announced);
                    }

                    // n ranges from 0 to 512, twice the announced 256, so empty blocks and blocks
                    // longer than announced both occur.
                    const int n = random.nextInt(2 * announced + 1);
                    auto b = h.makeBuffer(n);
                    for (int c = 0; c < b.getNumChannels(); ++c)
                        for (int i = 0; i < n; ++i)
                            b.setSample(c, i, 1.2f * (random.nextFloat() - 0.5f));
                    juce::MidiBuffer midi;
                    {
                        // The counter's scope covers only processBlock, so buffer and MIDI setup
                        // outside it may allocate.
                        AllocationCounter counter;
                        h.processor->processBlock(b, midi);
                        ASSERT_EQ(counter.count(), 0) << "step " << step << ", " << n << " samples";
                    }
                    for (int c = 0; c < channels; ++c)
                        for (int i = 0; i < n; ++i)
                        {
                            const float x = b.getSample(c, i);
                            ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 4.0f) << x << " at step " << step;
                        }
                    // The latency must stay the same through automation, restores and the
                    // re-prepare.
                    ASSERT_EQ(h.processor->getLatencySamples(), latency);
                }
            }
}
