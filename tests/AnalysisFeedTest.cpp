// The meters and spectrum the processor publishes, against a double-precision
// reference written out here.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Sample rate shared by the reference filters, the sine generator and the phrase average; the
// expected values match only if the processor runs at this same rate.
constexpr double kFs = 48000.0;

// The ten-band analysis in double: nine one-pole low-passes, band energies,
// dB floored at -90, moved 35 % per block.
struct ReferenceBands
{
    // Band edges: band 0 lies below 40 Hz, band i between cutoffs[i-1] and cutoffs[i], and band 9
    // above 10 kHz. Each cutoff is capped at 0.44·fs (21120 Hz), which none of these reach at 48
    // kHz.
    static constexpr double cutoffs[9] = {40, 80, 160, 315, 630, 1250, 2500, 5000, 10000};
    // Filter state per channel and per cutoff, sized for two channels, so block() must be given at
    // most two.
    double lp[2][9] = {};
    // Smoothed band levels in dB, carried from block to block.
    double level[10];

    // The tests start every band at -90, the floor, so the first blocks climb up from silence.
    explicit ReferenceBands(double start) { std::fill(std::begin(level), std::end(level), start); }

    // Filters one block, sums each band's squared signal over all channels and samples, then moves
    // each level 35 % toward that block's dB value.
    void block(const juce::AudioBuffer<float>& b, int channels)
    {
        // Energy starts from zero in each block, but the filter state in lp carries over.
        double energy[10] = {};
        for (int c = 0; c < channels; ++c)
            for (int s = 0; s < b.getNumSamples(); ++s)
            {
                const double x = b.getSample(c, s);
                // Coefficient 1 - exp(-2π·fc/fs): for the 40 Hz cutoff this is about 0.0052, so
                // each sample moves that state about half a percent toward the input.
                for (int i = 0; i < 9; ++i)
                    lp[c][i] += (x - lp[c][i]) *
                                (1.0 - std::exp(-2.0 * M_PI * std::min(cutoffs[i], 0.44 * kFs) / kFs));
                // Band 0 is the lowest low-pass on its own.
                energy[0] += lp[c][0] * lp[c][0];
                // Each middle band is the difference between two neighbouring low-passes.
                for (int i = 1; i < 9; ++i)
                    energy[i] += (lp[c][i] - lp[c][i - 1]) * (lp[c][i] - lp[c][i - 1]);
                // The top band is whatever the 10 kHz low-pass removes.
                energy[9] += (x - lp[c][8]) * (x - lp[c][8]);
            }
        for (int band = 0; band < 10; ++band)
        {
            // Dividing by channels × samples makes a mono signal and the same signal on both
            // stereo channels read the same.
            const double r = std::sqrt(energy[band] / (channels * b.getNumSamples()));
            // Zero energy would give log10(0); it reads -90, and so does anything quieter than -90
            // dB.
            const double d = r > 0.0 ? std::max(-90.0, 20.0 * std::log10(r)) : -90.0;
            // From -90, a block at -3 dB moves the level to -90 + 87·0.35 = -59.55.
            level[band] += (d - level[band]) * 0.35;
        }
    }
};

double rmsDb(const juce::AudioBuffer<float>& b, int channels)
{
    double sum = 0.0;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += double(b.getSample(c, i)) * b.getSample(c, i);
    // For a sine of peak A this gives 20·log10(A/√2); A = 1 gives -3.0103, the input level the
    // first test expects.
    return 20.0 * std::log10(std::sqrt(sum / (channels * b.getNumSamples())));
}

// The offset continues the phase from earlier blocks, so consecutive buffers join without a jump.
void fillSine(juce::AudioBuffer<float>& b, int channels, double hz, float amplitude, int offset)
{
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample(c, i, amplitude * float(std::sin(2.0 * M_PI * hz * (offset + i) / kFs)));
}

// Copies the atomic values into a plain array so they can be indexed and compared as a whole.
std::array<float, 10> load(const std::array<nuvela::PublishedValues::Value, 10>& values)
{
    std::array<float, 10> out{};
    for (size_t i = 0; i < 10; ++i)
        out[i] = values[i].load();
    return out;
}
} // namespace

TEST(AnalysisFeed, FullScaleSineLevelsAndSpectrum)
{
    // Stereo first, then mono, each with a new harness.
    for (int channels : {2, 1})
    {
        SCOPED_TRACE(juce::String(channels) + " channels");
        ProcessorHarness h(channels);
        switchEverythingOff(h);
        ReferenceBands reference(-90.0);
        double bass[2] = {}, bassEnergy = 0.0;
        // 40 blocks of 480 samples, which is 0.4 s. After them the 35 % smoothing leaves 0.65^40 ≈
        // 3e-8 of the starting gap, so the levels have settled.
        for (int block = 0; block < 40; ++block)
        {
            auto b = h.makeBuffer(480);
            fillSine(b, channels, 1000.0, 1.0f, block * 480);
            reference.block(b, channels);
            // Reset for each block, so the bass expectation covers only the last block, while the
            // filter state in bass keeps running.
            bassEnergy = 0.0;
            // One-pole low-pass at 180 Hz: coefficient ≈ 0.0233.
            const double kb = 1.0 - std::exp(-2.0 * M_PI * 180.0 / kFs);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 480; ++i)
                {
                    bass[c] += (b.getSample(c, i) - bass[c]) * kb;
                    bassEnergy += bass[c] * bass[c];
                }
            // Both references read b before it is processed.
            h.process(b);
        }
        const auto& v = h.processor->published;
        EXPECT_NEAR(v.inputLevel.load(), -3.0103f, 0.01f);
        EXPECT_NEAR(v.peakLevel.load(), 0.0f, 0.01f);
        EXPECT_NEAR(v.bassLevel.load(), 20.0 * std::log10(std::sqrt(bassEnergy / (channels * 480))), 0.02);
        // The 1 kHz tone is far above 180 Hz, so bass reads more than 12 dB below the input level.
        EXPECT_LT(v.bassLevel.load(), v.inputLevel.load() - 12.0f);
        EXPECT_LT(v.sibilanceLevel.load(), v.inputLevel.load() - 12.0f);

        const auto in = load(v.inputBandLevels);
        const auto out = load(v.outputBandLevels);
        for (int band = 0; band < 10; ++band)
        {
            EXPECT_NEAR(in[size_t(band)], reference.level[band], 0.05) << "band " << band;
        }
        // Band 5 spans 630 to 1250 Hz and holds the 1 kHz tone.
        EXPECT_EQ(std::max_element(in.begin(), in.end()) - in.begin(), 5);
        // The output is the same sine held at -0.3 dBFS by the safety limiter.
        EXPECT_LT(out[5], in[5] - 0.05f);
        // The limiter lowers band 5 by more than 0.05 dB but by less than 0.5 dB.
        EXPECT_GT(out[5], in[5] - 0.5f);
    }
}

TEST(AnalysisFeed, SilenceReadsTheFloorsAndBandsFall35PercentPerBlock)
{
    ProcessorHarness h(2);
    auto loud = h.makeBuffer(512);
    fillSine(loud, 2, 440.0, 0.5f, 0);
    h.process(loud);
    for (int block = 0; block < 5; ++block) // let the band filters ring out
    {
        auto silence = h.makeBuffer(512);
        h.process(silence);
    }
    const auto& v = h.processor->published;
    auto previous = load(v.inputBandLevels);
    // Each silent block should move every band 35 % of the way to -90; for example, -50 becomes
    // -64.
    for (int block = 0; block < 3; ++block)
    {
        auto silence = h.makeBuffer(512);
        h.process(silence);
        const auto now = load(v.inputBandLevels);
        for (size_t b = 0; b < 10; ++b)
            EXPECT_NEAR(now[b], previous[b] + (-90.0f - previous[b]) * 0.35f, 1e-3f) << b;
        previous = now;
    }
    // The whole-signal meters rest at -100 on silence, below the band floor of -90.
    for (const auto* level : {&v.inputLevel, &v.bassLevel, &v.sibilanceLevel, &v.peakLevel})
        EXPECT_EQ(level->load(), -100.0f);
}

TEST(AnalysisFeed, PhraseVariationFollowsAStepAgainstTheTwoSecondAverage)
{
    ProcessorHarness h(1);
    const auto& v = h.processor->published;
    // Mirrors the processor's phrase average, starting from -36 dB.
    double average = -36.0;
    const auto run = [&](float amplitude, int blocks)
    {
        for (int block = 0; block < blocks; ++block)
        {
            auto b = h.makeBuffer(480);
            fillSine(b, 1, 200.0, amplitude, block * 480);
            const double level = rmsDb(b, 1);
            const double previous = average;
            // exp(-0.5·480/48000) = exp(-0.005) ≈ 0.995 per block, which is a time constant of 2 s
            // (200 blocks).
            const double w = std::exp(-0.5 * 480 / kFs);
            average = w * average + (1.0 - w) * level;
            h.process(b);
            // The expected value is this block's level minus the average before the block, clamped
            // to ±24 dB.
            EXPECT_NEAR(v.phraseVariation.load(), std::clamp(level - previous, -24.0, 24.0), 0.02) << block;
        }
    };
    run(0.01f * std::sqrt(2.0f), 200); // -40 dBFS RMS for 2 s
    run(0.1f * std::sqrt(2.0f), 1);    // step to -20 dBFS
    // After one time constant at -40 the average is about -38.5 (a gap of 4·e^-1 remains from
    // -36), so the step to -20 reads about 18.5.
    EXPECT_GT(v.phraseVariation.load(), 15.0f);
    run(0.1f * std::sqrt(2.0f), 1200); // settles (12 s: six time constants)
    EXPECT_NEAR(v.phraseVariation.load(), 0.0f, 0.1f);
    run(std::sqrt(2.0f) * 0.9f, 1); // from -20 to about -1: 19 dB
    run(0.0001f, 300);              // -80 dBFS
    // A full-scale sine is about -3 dBFS, far more than 24 dB above the average.
    run(1.0f, 1);                   // a step of more than 24 dB reads 24
    EXPECT_EQ(v.phraseVariation.load(), 24.0f);
}

TEST(AnalysisFeed, EmptyBlocksPublishNothingAndPowerOffStillMeasures)
{
    ProcessorHarness h(2, 2);
    auto b = h.makeBuffer(512);
    fillSine(b, 2, 1000.0, 0.5f, 0);
    h.process(b);
    const auto& v = h.processor->published;
    const float level = v.inputLevel.load();
    const auto bands = load(v.inputBandLevels);

    // A zero-sample block must leave every published value as it was.
    auto empty = h.makeBuffer(0);
    h.process(empty);
    EXPECT_EQ(v.inputLevel.load(), level);
    EXPECT_EQ(load(v.inputBandLevels), bands);
    EXPECT_EQ(v.referenceLevel.load(), -90.0f);
    EXPECT_EQ(v.limiterBandLevel[1].load(), -100.0f);

    h.set("masterPowerOn", 0.0f);
    const auto outputBefore = load(v.outputBandLevels);
    auto quiet = h.makeBuffer(512);
    fillSine(quiet, 2, 1000.0, 0.05f, 512);
    h.process(quiet);
    // Peak 0.05 gives RMS 0.0354, which is 20·log10(0.05/√2) = -29.03 dB.
    EXPECT_NEAR(v.inputLevel.load(), -29.03f, 0.1f);
    // With the power off, the output bands are still expected to follow the quiet sine.
    EXPECT_GT(v.outputBandLevels[5].load(), outputBefore[5] + 5.0f) << "output bands still follow the signal";
}
