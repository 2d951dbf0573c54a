// The complete audio path: every module on, each module alone, all off.
#include "ProcessorHarness.h"
#include "chains/FactoryChains.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kFs = 48000.0;

// A voice-like test signal: a gliding harmonic tone with bursts of noise.
juce::AudioBuffer<float> voiceLike(int channels, int n)
{
    juce::AudioBuffer<float> b(channels, n);
    juce::Random random(9);
    double phase = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double t = i / kFs;
        // The phase accumulates the instantaneous frequency, 160 Hz swinging ±40 Hz three times a
        // second, so the glide stays continuous; at t = 0 each step is 2π·160/48000 radians.
        phase += 2.0 * M_PI * (160.0 + 40.0 * std::sin(2.0 * M_PI * 3.0 * t)) / kFs;
        float x = float(0.3 * std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.06 * std::sin(5 * phase));
        // Noise is added in the first 70 ms of every half second, so 14 % of the signal carries
        // bursts.
        if (std::fmod(t, 0.5) < 0.07)
            x += 0.15f * (random.nextFloat() - 0.5f);
        // The envelope runs from 0 to 1 at 1.3 Hz, so the level rises and falls like phrases.
        x *= float(0.5 + 0.5 * std::sin(2.0 * M_PI * 1.3 * t));
        // The second channel is 0.9 times the first, so stereo processing sees two different
        // channels.
        for (int c = 0; c < channels; ++c)
            b.setSample(c, i, c == 0 ? x : 0.9f * x);
    }
    return b;
}

const char* const kEveryModule[] = {"highPassOn",       "compressorOn",       "deEsserOn",   "saturationOn",
                                    "delayOn",          "reverbOn",           "masterEQOn",  "exciterOn",
                                    "voiceCharacterOn", "smartSOn",           "consonantOn", "phraseLevelOn",
                                    "masterColorOn",    "multibandLimiterOn", "dynamicEQOn"};

juce::AudioBuffer<float> render(ProcessorHarness& h, const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> out(input);
    // Blocks are 512 samples and the last one is shorter: 96000 / 512 = 187.5, so it holds 256
    // samples.
    for (int start = 0; start < out.getNumSamples(); start += 512)
    {
        // The view points into out's own channel memory at the offset, so processing it writes the
        // result straight into out.
        juce::AudioBuffer<float> view(out.getArrayOfWritePointers(), out.getNumChannels(), start,
                                      std::min(512, out.getNumSamples() - start));
        h.process(view);
    }
    return out;
}
} // namespace

TEST(WholeChain, EveryModuleOnGivesAFiniteLimitedChangedVoice)
{
    for (int channels : {1, 2})
    {
        ProcessorHarness h(channels);
        nuvela::chains::applyFactoryChain(h.processor->parameters, 1);
        for (const auto* id : kEveryModule)
            h.set(id, 1.0f);
        h.set("outputGain", 9.0f); // push into the limiters
        const auto input = voiceLike(channels, 96000);
        const auto out = render(h, input);

        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < out.getNumSamples(); ++i)
            {
                ASSERT_TRUE(std::isfinite(out.getSample(c, i)));
                // The first 480 samples, 10 ms at 48 kHz, are skipped from the peak.
                if (i > 480)
                    peak = std::max(peak, std::abs(out.getSample(c, i)));
            }
        // 0.9661 is 10^(-0.3/20), the linear value of -0.3 dBFS.
        EXPECT_LE(peak, 0.9661f) << "held below -0.3 dBFS after the safety limiter's attack";
        // A peak above 0.3 shows the limiting left an audible signal.
        EXPECT_GT(peak, 0.3f);
        double difference = 0.0;
        for (int i = 0; i < out.getNumSamples(); ++i)
            difference += std::abs(out.getSample(0, i) - input.getSample(0, i));
        // This is the mean absolute difference on the first channel only.
        EXPECT_GT(difference / out.getNumSamples(), 0.01);
    }
}

TEST(WholeChain, EachModuleAloneChangesTheOutputAndAllOffIsIdentity)
{
    const auto input = voiceLike(2, 24000);
    ProcessorHarness off(2);
    switchEverythingOff(off);
    const auto identity = render(off, input);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(identity.getReadPointer(c), input.getReadPointer(c), 24000 * sizeof(float)), 0);

    for (const auto* id : kEveryModule)
    {
        if (std::string_view(id) == "dynamicEQOn")
            continue; // acts only through the EQ
        ProcessorHarness h(2);
        switchEverythingOff(h);
        h.set(id, 1.0f);
        // Settings under which each module has something to do on this signal.
        h.set("eqBand3On", 1.0f);
        h.set("eqBand3Gain", 3.0f);
        h.set("voiceWarmth", 3.0f);
        h.set("smartSSensitivity", 0.002f);
        // Only the module under test may enable the multiband limiter, so limiterLow -20 has an
        // effect only in that case.
        h.set("multibandLimiterOn", std::string_view(id) == "multibandLimiterOn" ? 1.0f : 0.0f);
        h.set("limiterLow", -20.0f);
        const auto out = render(h, input);
        EXPECT_NE(std::memcmp(out.getReadPointer(0), input.getReadPointer(0), 24000 * sizeof(float)), 0)
            << id;
    }
}
