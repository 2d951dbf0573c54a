// Saturation and the harmonic exciter at four times the sample rate.
#include "engine/NonlinearStages.h"
#include "ProcessorHarness.h"
#include "SignalMeasures.h"
#include "engine/OversamplerBank.h"
#include "engine/Primitives.h"
#include "engine/VectorMath.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
constexpr double kFs = 48000.0;

std::unique_ptr<nuvela::Oversampler> makeOversampler(int channels, int maxBlock = 512)
{
    auto o = std::make_unique<nuvela::Oversampler>(channels);
    o->initProcessing(size_t(maxBlock));
    return o;
}

// Runs a stage over a buffer in 512-sample blocks.
template <typename Stage> void inBlocks(juce::AudioBuffer<float>& b, Stage&& stage)
{
    for (int start = 0; start < b.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> view(b.getArrayOfWritePointers(), b.getNumChannels(), start,
                                      std::min(512, b.getNumSamples() - start));
        stage(view);
    }
}

double peakOfSecondHalf(const juce::AudioBuffer<float>& b)
{
    return b.getMagnitude(0, b.getNumSamples() / 2, b.getNumSamples() / 2);
}
} // namespace

TEST(Saturation, FullScaleStaysFullScaleAtAnyDrive)
{
    for (float drive : {1.0f, 2.5f, 12.0f})
    {
        nuvela::Saturation saturation;
        auto oversampler = makeOversampler(1);
        juce::AudioBuffer<float> dc(1, 9600);
        juce::FloatVectorOperations::fill(dc.getWritePointer(0), 1.0f, 9600);
        inBlocks(dc,
                 [&](auto& v) {
                     saturation.process(v, *oversampler, {.mix = 1.0f, .drive = drive, .toneDb = 0.0f}, kFs);
                 });
        EXPECT_NEAR(dc.getSample(0, 9599), 1.0f, 1e-3f) << drive;
    }
}

TEST(Saturation, HeavyDriveFlattensASmallSine)
{
    nuvela::Saturation saturation;
    auto oversampler = makeOversampler(1);
    auto b = tones({{200.0, 0.1f}}, 1, 48000, kFs);
    inBlocks(b, [&](auto& v)
             { saturation.process(v, *oversampler, {.mix = 1.0f, .drive = 12.0f, .toneDb = 0.0f}, kFs); });
    EXPECT_NEAR(peakOfSecondHalf(b), std::tanh(1.2) / std::tanh(12.0), 0.01); // about 0.83
}

TEST(Saturation, ToneTiltsAboveAbout1200Hz)
{
    // With mix 0 only the tone stage acts: (1 - L) * t + L, L a one-pole
    // low-pass at 1200 Hz running at 4 fs.
    const auto expectedDb = [](double hz, double toneDb)
    {
        const double f = 4.0 * kFs, c = std::exp(-2.0 * M_PI * 1200.0 / f);
        const auto z1 = std::polar(1.0, -2.0 * M_PI * hz / f);
        const auto low = (1.0 - c) / (1.0 - c * z1);
        return 20.0 * std::log10(std::abs((1.0 - low) * std::pow(10.0, toneDb / 20.0) + low));
    };
    for (double hz : {100.0, 1200.0, 6000.0})
    {
        nuvela::Saturation saturation;
        auto oversampler = makeOversampler(1);
        auto b = tones({{hz, 0.3f}}, 1, 48000, kFs);
        const juce::AudioBuffer<float> original(b);
        inBlocks(b,
                 [&](auto& v) {
                     saturation.process(v, *oversampler, {.mix = 0.0f, .drive = 2.5f, .toneDb = -12.0f}, kFs);
                 });
        const double change = 20.0 * std::log10(toneAmplitude(b, 0, 24000, 24000, hz, kFs) /
                                                toneAmplitude(original, 0, 24000, 24000, hz, kFs));
        EXPECT_NEAR(change, expectedDb(hz, -12.0), 0.1) << hz;
    }
}

TEST(Saturation, OversamplingKeepsFoldedHarmonicsDown)
{
    // A 10 kHz sine through the default drive: at the base rate its 3rd
    // harmonic (30 kHz) would fold to 18 kHz and its 5th (50 kHz) to 2 kHz.
    // (Hard clipping of a top-octave tone still folds its highest harmonics
    // at 4x; that is the limit of the chosen factor.)
    nuvela::Saturation saturation;
    auto oversampler = makeOversampler(1);
    auto b = tones({{10000.0, 0.5f}}, 1, 48000, kFs);
    inBlocks(b, [&](auto& v)
             { saturation.process(v, *oversampler, {.mix = 1.0f, .drive = 2.5f, .toneDb = 0.0f}, kFs); });
    const double fundamental = toneAmplitude(b, 0, 24000, 24000, 10000.0, kFs);
    for (double folded : {18000.0, 2000.0})
        EXPECT_LT(20.0 * std::log10(toneAmplitude(b, 0, 24000, 24000, folded, kFs) / fundamental), -60.0)
            << folded;
}

TEST(HarmonicExciter, SplitFrequencyFollowsTheStyle)
{
    using nuvela::HarmonicExciter;
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(7600.0f, 0, kFs), 11248.0f); // "AIR"
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(7600.0f, 3, kFs), 5016.0f);  // "VINTAGE"
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(1500.0f, 1, kFs), 1200.0f);  // floor
    // 12000 x 1.02 = 12240 Hz, but at 16 kHz the split is capped at 0.4 x 64 kHz = 25600: 12240 stays.
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(12000.0f, 4, 16000.0), 12240.0f);
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(12000.0f, 0, 8000.0),
                    12800.0f); // 17760 capped at 0.4 x 32 kHz
    EXPECT_FLOAT_EQ(HarmonicExciter::splitFrequency(7600.0f, 9, kFs),
                    HarmonicExciter::splitFrequency(7600.0f, 4, kFs));
}

TEST(HarmonicExciter, SmoothMakesOddHarmonicsOnlyAndVintageAddsEvenOnes)
{
    const auto harmonicsDb = [](int style)
    {
        nuvela::HarmonicExciter exciter;
        auto oversampler = makeOversampler(1);
        auto b = tones({{3000.0, 0.5f}}, 1, 48000, kFs);
        inBlocks(b,
                 [&](auto& v)
                 {
                     exciter.process(v, *oversampler,
                                     {.amount = 20.0f, .toneHz = 1500.0f, .mix = 1.0f, .style = style}, kFs);
                 });
        const double f = toneAmplitude(b, 0, 24000, 24000, 3000.0, kFs);
        return std::pair{20.0 * std::log10(toneAmplitude(b, 0, 24000, 24000, 6000.0, kFs) / f),
                         20.0 * std::log10(toneAmplitude(b, 0, 24000, 24000, 9000.0, kFs) / f)};
    };
    const auto [smoothSecond, smoothThird] = harmonicsDb(1);
    const auto [vintageSecond, vintageThird] = harmonicsDb(3);
    EXPECT_LT(smoothSecond, -70.0);
    EXPECT_GT(smoothThird, -40.0);
    EXPECT_GT(vintageSecond, -40.0);
    EXPECT_GT(vintageThird, -40.0);
}

TEST(HarmonicExciter, DriverSkipsItAtAmountOrMixOfOneHundredthOrLess)
{
    const auto render = [](float amount, float mix)
    {
        ProcessorHarness h(2);
        switchEverythingOff(h);
        h.set("exciterOn", 1.0f);
        h.set("exciterAmount", amount);
        h.set("exciterMix", mix);
        auto b = tones({{3000.0, 0.3f}}, 2, 4096, kFs);
        h.process(b);
        return b;
    };
    const auto reference = tones({{3000.0, 0.3f}}, 2, 4096, kFs);
    const auto same = [&](const juce::AudioBuffer<float>& b)
    { return std::memcmp(b.getReadPointer(0), reference.getReadPointer(0), sizeof(float) * 4096) == 0; };
    EXPECT_TRUE(same(render(0.0f, 50.0f)));
    EXPECT_TRUE(same(render(50.0f, 0.0f)));
    EXPECT_FALSE(same(render(50.0f, 50.0f)));
}

TEST(NonlinearStages, SwitchingChannelCountNeverReplaysStaleAudio)
{
    // A host that changes the channel count between blocks: each count has its
    // own oversampler, and the one taken over is cleared, so it starts like a
    // fresh instance instead of releasing audio from before the last switch.
    nuvela::OversamplerBank bank;
    bank.prepare(512);
    const auto upAndDown = [](nuvela::Oversampler& o, juce::AudioBuffer<float>& b)
    {
        juce::dsp::AudioBlock<float> block(b);
        o.processSamplesUp(block);
        o.processSamplesDown(block);
    };
    auto loud = tones({{440.0, 0.9f}}, 2, 512, kFs);
    upAndDown(bank.saturation(2), loud); // the stereo instance now holds audio
    auto mono = tones({{440.0, 0.9f}}, 1, 512, kFs);
    upAndDown(bank.saturation(1), mono);

    auto next = tones({{1000.0, 0.1f}}, 2, 512, kFs), expected = next;
    upAndDown(bank.saturation(2), next);
    auto fresh = makeOversampler(2);
    fresh->reset();
    upAndDown(*fresh, expected);
    EXPECT_EQ(std::memcmp(next.getReadPointer(0), expected.getReadPointer(0), 512 * sizeof(float)), 0);

    // Without a switch the instance keeps its history.
    auto again = tones({{1000.0, 0.1f}}, 2, 512, kFs), fromFresh = again;
    upAndDown(bank.saturation(2), again);
    auto other = makeOversampler(2);
    upAndDown(*other, fromFresh);
    EXPECT_NE(std::memcmp(again.getReadPointer(0), fromFresh.getReadPointer(0), 512 * sizeof(float)), 0);
}

// Both oversampled stages run in passes (recursions with both channels side
// by side, the library calls alone, then the arithmetic around them); the
// result must be exactly the straightforward path's: per channel, per sample,
// curve then filter (saturation) or split then curve (exciter).
TEST(NonlinearStages, StereoLoopsEqualTheStraightforwardPathExactly)
{
    const double fs = 48000.0;
    juce::Random random(5);
    auto stage = makeOversampler(2), reference = makeOversampler(2);
    nuvela::Saturation saturation;
    nuvela::HarmonicExciter exciter;
    std::array<float, 2> toneLp{}, splitLp{};
    const float drive = 4.0f, mix = 0.7f, toneDb = 5.0f, amount = 60.0f, toneHz = 5200.0f, excMix = 0.6f;
    const int style = 3;

    // Block lengths around the stages' internal chunking of the oversampled block.
    const int sizes[] = {512, 64, 65, 1, 100, 511};
    for (int blockIndex = 0; blockIndex < int(std::size(sizes)); ++blockIndex)
    {
        const int n = sizes[blockIndex];
        juce::AudioBuffer<float> ours(2, n);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ours.setSample(ch, i, 0.8f * (random.nextFloat() - 0.5f));
        juce::AudioBuffer<float> straightforward(ours);

        saturation.process(ours, *stage, {.mix = mix, .drive = drive, .toneDb = toneDb}, fs);
        exciter.process(ours, *stage, {.amount = amount, .toneHz = toneHz, .mix = excMix, .style = style},
                        fs);

        // The same operations written out channel by channel.
        juce::dsp::AudioBlock<float> block(straightforward);
        {
            auto up = reference->processSamplesUp(block);
            const float norm = std::tanh(drive);
            const float c = std::exp(-nuvela::kTwoPi * 1200.0f / float(4.0 * fs));
            const float t = nuvela::dbToGain(toneDb);
            for (size_t ch = 0; ch < 2; ++ch)
            {
                float* x = up.getChannelPointer(ch);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                {
                    const float v = (nuvela::vectorTanh(drive * x[i]) / norm - x[i]) * mix + x[i];
                    nuvela::lowPass(toneLp[ch], v, c);
                    x[i] = (v - toneLp[ch]) * t + toneLp[ch];
                }
            }
            reference->processSamplesDown(block);
        }
        {
            const auto& row = nuvela::kExciterStyleTable[size_t(style)];
            const float k =
                1.0f - std::exp(-nuvela::kTwoPi * nuvela::HarmonicExciter::splitFrequency(toneHz, style, fs) /
                                float(4.0 * fs));
            const float d = amount * 0.045f * row.driveFactor + 1.0f;
            const float norm = std::max(std::tanh(d), 0.001f);
            auto up = reference->processSamplesUp(block);
            for (size_t ch = 0; ch < 2; ++ch)
            {
                float* x = up.getChannelPointer(ch);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                {
                    nuvela::follow(splitLp[ch], x[i], k);
                    const float h = x[i] - splitLp[ch];
                    const float y = nuvela::vectorTanh((row.asymmetry * h * h + h) * d);
                    x[i] += (y / norm - h) * excMix;
                }
            }
            reference->processSamplesDown(block);
        }
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ(std::memcmp(ours.getReadPointer(ch), straightforward.getReadPointer(ch),
                                  size_t(n) * sizeof(float)),
                      0)
                << "block " << blockIndex << " channel " << ch;
    }
}
