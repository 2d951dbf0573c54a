// The engine's four-times oversampler against the framework's Oversampling
// (two polyphase IIR half-band stages, maximum quality): the same samples,
// bit for bit, on the way up and on the way down, whatever the signal and
// the block sizes.
#include "engine/FourTimesOversampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using Framework = juce::dsp::Oversampling<float>;

bool sameSample(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A take that visits what the filters meet: speech-like noise, a loud sine,
// near-silence that decays into the denormal range (the memories' snap to
// zero), huge values, and a burst of NaN and infinities followed by audio.
juce::AudioBuffer<float> hostileTake(int channels, int n)
{
    juce::AudioBuffer<float> b(channels, n);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            float x = noise(random);
            if (t > 0.2f && t < 0.4f)
                x = 0.9f * std::sin(0.05f * static_cast<float>(i) + static_cast<float>(c));
            else if (t > 0.4f && t < 0.55f)
                x = 1.0e-39f * static_cast<float>(i % 5);
            else if (t > 0.55f && t < 0.6f)
                x = 0.0f;
            else if (t > 0.6f && t < 0.62f)
                x = 3.0e37f * (i % 2 == 0 ? 1.0f : -1.0f);
            else if (i == n * 7 / 10)
                x = std::numeric_limits<float>::quiet_NaN();
            else if (i == n * 7 / 10 + 3)
                x = std::numeric_limits<float>::infinity();
            b.setSample(c, i, x);
        }
    return b;
}

// Runs the take through an oversampler in pieces of the given sizes (cycled),
// with a curve applied at the oversampled rate, and returns what came down;
// the oversampled samples of every piece are appended to `upSamples`.
template <typename Oversampler>
juce::AudioBuffer<float> roundTrip(Oversampler& o, const juce::AudioBuffer<float>& take,
                                   const std::vector<int>& pieces, std::vector<float>& upSamples)
{
    juce::AudioBuffer<float> out(take);
    int start = 0;
    for (size_t p = 0; start < take.getNumSamples(); ++p)
    {
        const int n = std::min(pieces[p % pieces.size()], take.getNumSamples() - start);
        juce::dsp::AudioBlock<float> block(out.getArrayOfWritePointers(), size_t(out.getNumChannels()),
                                           size_t(start), size_t(n));
        auto up = o.processSamplesUp(block);
        for (size_t c = 0; c < up.getNumChannels(); ++c)
            for (size_t i = 0; i < up.getNumSamples(); ++i)
            {
                float& s = up.getChannelPointer(c)[i];
                upSamples.push_back(s);
                s = s / (1.0f + std::abs(s)); // any curve: the way down sees new samples
            }
        o.processSamplesDown(block);
        start += n;
    }
    return out;
}

struct Case
{
    int channels;
    std::vector<int> pieces;
};

TEST(FourTimesOversampler, MatchesTheFrameworkBitForBit)
{
    const Case cases[] = {
        {1, {512}}, {2, {512}}, {1, {1, 7, 64, 33, 512}}, {2, {480, 1, 2, 3, 100}}, {2, {4096}},
    };
    for (const auto& c : cases)
    {
        const int maximum = *std::max_element(c.pieces.begin(), c.pieces.end());
        Framework reference(size_t(c.channels), 2, Framework::filterHalfBandPolyphaseIIR, true, false);
        reference.initProcessing(size_t(maximum));
        nuvela::FourTimesOversampler ours(c.channels);
        ours.initProcessing(size_t(maximum));
        EXPECT_EQ(ours.getLatencyInSamples(), reference.getLatencyInSamples());

        const auto take = hostileTake(c.channels, 24000);
        std::vector<float> upReference, upOurs;
        const auto expected = roundTrip(reference, take, c.pieces, upReference);
        const auto actual = roundTrip(ours, take, c.pieces, upOurs);

        ASSERT_EQ(upOurs.size(), upReference.size());
        int upDiffering = 0, downDiffering = 0;
        for (size_t i = 0; i < upOurs.size(); ++i)
            upDiffering += sameSample(upOurs[i], upReference[i]) ? 0 : 1;
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < take.getNumSamples(); ++i)
                downDiffering += sameSample(actual.getSample(ch, i), expected.getSample(ch, i)) ? 0 : 1;
        EXPECT_EQ(upDiffering, 0) << c.channels << " channels, first piece " << c.pieces[0];
        EXPECT_EQ(downDiffering, 0) << c.channels << " channels, first piece " << c.pieces[0];
    }
}

TEST(FourTimesOversampler, ResetForgetsEverythingAndAnEmptyBlockDoesNothing)
{
    const auto take = hostileTake(2, 4800);
    nuvela::FourTimesOversampler used(2), fresh(2);
    used.initProcessing(480);
    fresh.initProcessing(480);
    std::vector<float> ignored, upUsed, upFresh;
    roundTrip(used, take, {480}, ignored);
    used.reset();

    juce::AudioBuffer<float> empty(2, 0);
    juce::dsp::AudioBlock<float> nothing(empty);
    EXPECT_EQ(used.processSamplesUp(nothing).getNumSamples(), 0u);
    used.processSamplesDown(nothing);

    const auto a = roundTrip(used, take, {480}, upUsed);
    const auto b = roundTrip(fresh, take, {480}, upFresh);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < take.getNumSamples(); ++i)
            ASSERT_TRUE(sameSample(a.getSample(ch, i), b.getSample(ch, i))) << ch << " " << i;

    nuvela::FourTimesOversampler unprepared(2);
    juce::AudioBuffer<float> block(2, 64);
    block.clear();
    juce::dsp::AudioBlock<float> audio(block);
    EXPECT_EQ(unprepared.processSamplesUp(audio).getNumSamples(), 0u);
    unprepared.processSamplesDown(audio);
}

} // namespace
