// The engine's reverb against the framework's: bit for bit at any rate, in
// mono and stereo, through parameter changes (the smoothed gains and
// damping), freeze, a reset and a second preparation.
#include "engine/RoomReverb.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Wet and dry are fixed at 0.8 and 0.3, so the changes only move room size, damping, width and
// freeze.
juce::Reverb::Parameters parameters(float room, float damping, float width, float freeze)
{
    juce::Reverb::Parameters p;
    p.roomSize = room;
    p.damping = damping;
    p.wetLevel = 0.8f;
    p.dryLevel = 0.3f;
    p.width = width;
    p.freezeMode = freeze;
    return p;
}
} // namespace

TEST(RoomReverb, MatchesTheFrameworkReverbBitForBit)
{
    // Freeze turns on at the third setting and off at the fourth. The fifth repeats the fourth, so
    // setting unchanged parameters is compared too.
    const juce::Reverb::Parameters changes[] = {
        parameters(0.5f, 0.5f, 1.0f, 0.0f),   parameters(0.95f, 0.1f, 0.76f, 0.0f),
        parameters(0.95f, 0.1f, 0.76f, 1.0f), parameters(0.2f, 0.9f, 0.32f, 0.0f),
        parameters(0.2f, 0.9f, 0.32f, 0.0f),
    };
    // The rates range from 8 kHz to 192 kHz because the delay-line lengths depend on the rate.
    for (double rate : {8000.0, 22050.0, 48000.0, 96000.0, 192000.0})
        for (int channels : {1, 2})
        {
            juce::dsp::Reverb framework;
            nuvela::RoomReverb ours;
            // The second pass follows a reset of both reverbs and prepares them again, so any
            // state left behind by the first pass would show up as a mismatch.
            for (int preparation = 0; preparation < 2; ++preparation)
            {
                framework.prepare({rate, 512, juce::uint32(channels)});
                ours.prepare(rate);
                // Resetting the seed for each preparation feeds both passes the same five noise
                // takes, seeds 2 to 6.
                int seed = 1;
                for (const auto& p : changes)
                {
                    framework.setParameters(p);
                    ours.setParameters(p);
                    // Both reverbs start from identical copies of the noise and must leave
                    // identical bytes.
                    auto expected = noise(channels, 3000, ++seed), actual = expected;
                    juce::dsp::AudioBlock<float> e(expected), a(actual);
                    framework.process(juce::dsp::ProcessContextReplacing<float>(e));
                    ours.process(a);
                    for (int c = 0; c < channels; ++c)
                        ASSERT_EQ(std::memcmp(expected.getReadPointer(c), actual.getReadPointer(c),
                                              sizeof(float) * 3000),
                                  0)
                            << rate << " Hz, " << channels << " channels, preparation " << preparation;
                }
                framework.reset();
                ours.reset();
            }
        }
}
