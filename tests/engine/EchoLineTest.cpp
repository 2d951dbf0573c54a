// The delay's line against the framework's linearly interpolating delay line:
// the same samples bit for bit, for whole, fractional, zero and too long
// delays changing from block to block, on both channels.
#include "engine/EchoLine.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

TEST(EchoLine, MatchesTheFrameworkDelayLineBitForBit)
{
    for (double rate : {8000.0, 44100.0, 192000.0})
    {
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> framework{192000};
        framework.prepare({rate, 512, 2});
        framework.setMaximumDelayInSamples(int(rate));
        nuvela::EchoLine ours;
        ours.prepare(int(rate));

        std::mt19937 random(3);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        const float delays[] = {1.0f, 192.37f, 0.0f, float(rate) - 0.25f, float(rate) + 10.0f, 3.5f, 4000.9f};
        for (int block = 0; block < 60; ++block)
        {
            const float delay = delays[size_t(block) % std::size(delays)];
            ours.setDelay(delay);
            for (int i = 0; i < 700; ++i)
                for (int c = 0; c < 2; ++c)
                {
                    const float expected = framework.popSample(c, delay);
                    const float actual = ours.pop(c);
                    ASSERT_EQ(std::memcmp(&expected, &actual, sizeof(float)), 0)
                        << rate << " Hz, delay " << delay << ", block " << block << ", sample " << i;
                    const float x = sample(random) + 0.5f * actual;
                    framework.pushSample(c, x);
                    ours.push(c, x);
                }
        }
    }
}
