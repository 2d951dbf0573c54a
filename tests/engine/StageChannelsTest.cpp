// The stages whose maths is per channel run both channels in one loop. Each
// channel of a stereo block must come out exactly as that channel alone
// through a fresh instance: nothing of one channel may leak into the other,
// and no channel may use the other's memories.
#include "engine/CleanupFilter.h"
#include "engine/ModuleBandLimits.h"
#include "engine/MultibandLimiter.h"
#include "engine/NonlinearStages.h"
#include "engine/SibilanceStages.h"
#include "engine/TenBandEq.h"
#include "engine/VoiceCharacter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr double kFs = 48000.0;

// A stage under test: `make` builds a fresh instance and returns its
// processing function, which returns the stage's reported value (or 0).
struct StageCase
{
    const char* name;
    // Each call to `make` yields a new stage instance whose memories live inside the returned
    // function.
    std::function<std::function<float(juce::AudioBuffer<float>&)>()> make;
};

// Bursts of bright noise at changing levels, different on each channel, so
// that envelopes, reductions and limiters all engage.
juce::AudioBuffer<float> stereoSignal(int length)
{
    // The fixed seed makes the signal repeatable. The level is redrawn every 700 samples, up to
    // 0.9 on the left and up to 0.5 on the right, so the two channels differ.
    juce::Random random(5);
    juce::AudioBuffer<float> b(2, length);
    for (int ch = 0; ch < 2; ++ch)
    {
        float level = 0.1f;
        for (int i = 0; i < length; ++i)
        {
            if (i % 700 == 0)
                level = random.nextFloat() * (ch == 0 ? 0.9f : 0.5f);
            b.setSample(ch, i, level * (random.nextFloat() * 2.0f - 1.0f));
        }
    }
    return b;
}

// The shared_ptr keeps one instance alive across copies of the function, so its state carries from
// block to block.
template <typename Stage, typename Call> StageCase stage(const char* name, Call call)
{
    return {name, [call]
            {
                auto s = std::make_shared<Stage>();
                return std::function<float(juce::AudioBuffer<float>&)>([s, call](juce::AudioBuffer<float>& b)
                                                                       { return call(*s, b); });
            }};
}

// The nonlinear stages bring their own oversampler of the block's width.
template <typename Stage, typename Call> StageCase oversampledStage(const char* name, Call call)
{
    return {name, [call]
            {
                auto s = std::make_shared<Stage>();
                // Separate oversamplers serve mono and stereo blocks, each built for its own
                // channel count. Both are prepared for 1024 samples, the largest block in the
                // test.
                auto mono = std::make_shared<nuvela::Oversampler>(1);
                auto stereo = std::make_shared<nuvela::Oversampler>(2);
                mono->initProcessing(1024);
                stereo->initProcessing(1024);
                return std::function<float(juce::AudioBuffer<float>&)>(
                    [=](juce::AudioBuffer<float>& b)
                    {
                        call(*s, b, b.getNumChannels() == 1 ? *mono : *stereo);
                        // These stages report nothing, so 0 is returned for the max check.
                        return 0.0f;
                    });
            }};
}

std::vector<StageCase> perChannelStages()
{
    using nuvela::MultibandLimiter;
    nuvela::TenBandEq::Settings eq;
    for (size_t k = 0; k < eq.size(); ++k)
        eq[k] = {k != 3, 60.0f * float(k + 1) * float(k + 1), k % 2 == 0 ? 6.0f : -4.0f,
                 0.7f + 0.3f * float(k)};
    return {
        stage<nuvela::CleanupFilter>("cleanup",
                                     [](auto& s, auto& b) { return s.process(b, 120.0f, kFs), 0.0f; }),
        stage<nuvela::ModuleBandLimits>("band limits", [](auto& s, auto& b)
                                        { return s.process(b, 2, 150.0f, 9000.0f, kFs), 0.0f; }),
        stage<nuvela::DeEsser>(
            "de-esser",
            [](auto& s, auto& b)
            {
                return s.process(
                           b,
                           {.amountDb = 9.0f, .frequencyHz = 5000.0f, .rangeHz = 3000.0f, .threshold = 0.01f},
                           kFs),
                       0.0f;
            }),
        stage<nuvela::SmartS>(
            "smart S", [](auto& s, auto& b)
            { return s.process(b, {.amountDb = 12.0f, .sensitivity = 0.01f, .focusHz = 6000.0f}, kFs); }),
        stage<nuvela::ConsonantControl>(
            "consonant control",
            [](auto& s, auto& b) {
                return s.process(b, {.amountPercent = 80.0f, .sensitivityDb = -30.0f, .focusHz = 3000.0f},
                                 kFs);
            }),
        stage<nuvela::VoiceCharacter>(
            "voice character", [](auto& s, auto& b)
            { return s.process(b, {.warmthDb = 4.0f, .presenceDb = -3.0f, .airDb = 5.0f}, kFs); }),
        stage<MultibandLimiter>("multiband limiter bands",
                                [](auto& s, auto& b)
                                {
                                    MultibandLimiter::Settings settings;
                                    settings.thresholdDb = {-12.0f, -18.0f, -20.0f};
                                    settings.globalOn = false; // the global stage links the channels
                                    const auto d = s.process(b, settings, kFs);
                                    // Weights of 1, 10 and 100 fold the three band reductions into
                                    // one reported number.
                                    return d.reductionDb[0] + 10.0f * d.reductionDb[1] +
                                           100.0f * d.reductionDb[2];
                                }),
        stage<nuvela::TenBandEq>("ten-band EQ",
                                 [eq](auto& s, auto& b) { return s.process(b, eq, kFs), 0.0f; }),
        oversampledStage<nuvela::HarmonicExciter>(
            "exciter", [](auto& s, auto& b, auto& o)
            { s.process(b, o, {.amount = 70.0f, .toneHz = 3000.0f, .mix = 0.8f, .style = 2}, kFs); }),
        oversampledStage<nuvela::Saturation>(
            "saturation", [](auto& s, auto& b, auto& o)
            { s.process(b, o, {.mix = 0.7f, .drive = 6.0f, .toneDb = 3.0f}, kFs); }),
    };
}
} // namespace

TEST(PerChannelStages, EachChannelOfAStereoBlockEqualsThatChannelAlone)
{
    // The sizes cover a single-sample block, an empty block and the 1024-sample maximum. They
    // total 1914 samples.
    const int sizes[] = {512, 1, 77, 0, 1024, 300};
    int total = 0;
    for (int n : sizes)
        total += n;
    const auto signal = stereoSignal(total);

    for (const auto& c : perChannelStages())
    {
        // There are three independent instances: one for the stereo block and one for each channel
        // on its own.
        auto stereo = c.make();
        std::array<std::function<float(juce::AudioBuffer<float>&)>, 2> alone{c.make(), c.make()};
        int start = 0;
        for (int n : sizes)
        {
            juce::AudioBuffer<float> both(2, n);
            std::array<juce::AudioBuffer<float>, 2> single{juce::AudioBuffer<float>(1, n),
                                                           juce::AudioBuffer<float>(1, n)};
            for (int ch = 0; ch < 2; ++ch)
            {
                // Both paths get the very same slice of the signal.
                both.copyFrom(ch, 0, signal, ch, start, n);
                single[size_t(ch)].copyFrom(0, 0, signal, ch, start, n);
            }
            const float reported = stereo(both);
            const float left = alone[0](single[0]);
            const float right = alone[1](single[1]);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(both.getSample(ch, i), single[size_t(ch)].getSample(0, i))
                        << c.name << ", block at " << start << ", channel " << ch << ", sample " << i;
            // Reported values are the largest over the channels (per band for the limiter).
            if (std::string(c.name) != "multiband limiter bands")
                EXPECT_EQ(reported, std::max(left, right)) << c.name;
            // Each stage keeps its memories across the blocks, so later blocks check continuity as
            // well.
            start += n;
        }
    }
}
