// A NaN or infinity from the host, or an overflow inside a stage, never
// leaves a channel silent or noisy: the next block is normal again.
#include "ProcessorHarness.h"
#include "SignalMeasures.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kFs = 48000.0;
constexpr int kBlock = 480;

// Each module on its own, with settings under which it does something.
const std::vector<std::vector<std::pair<const char*, float>>> kModules = {
    {{"highPassOn", 1}},
    {{"compressorOn", 1}, {"compressorThreshold", -30}},
    {{"deEsserOn", 1}, {"deEsserThreshold", 0.005f}},
    {{"saturationOn", 1}},
    {{"delayOn", 1}, {"delayTime", 50}, {"delayFeedback", 60}},
    {{"reverbOn", 1}, {"reverbMix", 50}},
    {{"masterEQOn", 1}, {"eqBand3On", 1}, {"eqBand3Gain", 6}, {"dynamicEQOn", 1}},
    {{"exciterOn", 1}},
    {{"voiceCharacterOn", 1}, {"voiceWarmth", 4}},
    {{"smartSOn", 1}, {"smartSSensitivity", 0.002f}},
    {{"consonantOn", 1}, {"consonantSensitivity", -48}},
    {{"phraseLevelOn", 1}},
    {{"masterColorOn", 1}},
    {{"multibandLimiterOn", 1}, {"limiterLow", -20}},
};

juce::AudioBuffer<float> block(int index, int channels)
{
    juce::AudioBuffer<float> b(channels, kBlock);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < kBlock; ++i)
        {
            const double t = (index * kBlock + i) / kFs;
            b.setSample(
                c, i,
                float(0.3 * std::sin(2.0 * M_PI * 220.0 * t) + 0.1 * std::sin(2.0 * M_PI * 6100.0 * t)));
        }
    return b;
}

// Renders `blocks` blocks of 10 ms; `spoil` may damage block 3 before it goes in.
std::vector<juce::AudioBuffer<float>> render(const std::vector<std::pair<const char*, float>>& module,
                                             const std::function<void(juce::AudioBuffer<float>&)>& spoil,
                                             int blocks = 12)
{
    ProcessorHarness h(2, 0, kFs, kBlock);
    switchEverythingOff(h);
    for (const auto& [id, value] : module)
        h.set(id, value);
    std::vector<juce::AudioBuffer<float>> out;
    for (int index = 0; index < blocks; ++index)
    {
        auto b = block(index, 2);
        if (index == 3)
            spoil(b);
        h.process(b);
        out.push_back(b);
    }
    return out;
}
} // namespace

TEST(Recovery, BadInputSamplesEnterAsSilenceInEveryStage)
{
    for (size_t m = 0; m < kModules.size(); ++m)
    {
        SCOPED_TRACE(kModules[m].front().first);
        const auto clean = render(kModules[m], [](auto& b) { b.setSample(0, 100, 0.0f); });
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
        {
            const auto spoiled = render(kModules[m], [bad](auto& b) { b.setSample(0, 100, bad); });
            for (size_t i = 0; i < clean.size(); ++i)
                for (int c = 0; c < 2; ++c)
                    ASSERT_EQ(std::memcmp(clean[i].getReadPointer(c), spoiled[i].getReadPointer(c),
                                          kBlock * sizeof(float)),
                              0)
                        << "block " << i;
        }
    }
}

TEST(Recovery, EnormousInputNeitherBreaksNorSilencesAnyStageForLong)
{
    for (size_t m = 0; m < kModules.size(); ++m)
    {
        SCOPED_TRACE(kModules[m].front().first);
        // Enormous but finite samples: enough to overflow a filter or the
        // reverb, and to hold a limiter down for seconds, were they let in.
        const auto spoil = [](auto& b)
        {
            for (int i = 0; i < 40; ++i)
                b.setSample(i % 2, 200 + i, (i % 3 == 0 ? -1.0f : 1.0f) * 3.0e38f);
        };
        const auto out = render(kModules[m], spoil, 100);
        for (const auto& b : out)
            ASSERT_TRUE(allFinite(b));
        // Within a second the tone is back at a normal level on both channels
        // (the limiters release from a +36 dBFS peak at most).
        const auto clean = render(
            kModules[m], [](auto&) {}, 100);
        for (int c = 0; c < 2; ++c)
        {
            const float level = out[99].getRMSLevel(c, 0, kBlock),
                        reference = clean[99].getRMSLevel(c, 0, kBlock);
            EXPECT_GT(level, 0.5f * reference) << "channel " << c;
            EXPECT_LT(level, 2.0f * reference + 0.01f) << "channel " << c;
        }
    }
}
