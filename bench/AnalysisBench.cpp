// The two analyses that run on every block, alone.
#include "engine/BandAnalysis.h"
#include "engine/InputAnalysis.h"

#include <benchmark/benchmark.h>

namespace
{
// Fills every channel with uniform noise in [-0.5, 0.5). The fixed seed 1 gives every benchmark
// and every run the same samples, so the timings compare like for like.
juce::AudioBuffer<float> noiseBlock(int channels, int n)
{
    juce::AudioBuffer<float> b(channels, n);
    juce::Random random(1);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample(c, i, random.nextFloat() - 0.5f);
    return b;
}

void inputAnalysis(benchmark::State& state)
{
    const auto block = noiseBlock(2, int(state.range(0)));
    nuvela::InputAnalysis analysis;
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.analyse(block, 48000.0));
    // The counter is a rate, so it reports seconds of audio analysed per elapsed second. For
    // example, one 512-sample block at 48 kHz is about 10.7 ms of audio per iteration.
    state.counters["xRealTime"] = benchmark::Counter(
        double(state.iterations()) * block.getNumSamples() / 48000.0, benchmark::Counter::kIsRate);
}

void bandAnalysis(benchmark::State& state)
{
    const auto block = noiseBlock(2, int(state.range(0)));
    nuvela::BandAnalysis analysis;
    std::array<nuvela::PublishedValues::Value, nuvela::BandAnalysis::kNumBands> levels{};
    for (auto _ : state)
        analysis.analyse(block, 48000.0, levels);
    state.counters["xRealTime"] = benchmark::Counter(
        double(state.iterations()) * block.getNumSamples() / 48000.0, benchmark::Counter::kIsRate);
}
} // namespace

// Each analysis is timed on stereo noise in 64- and 512-sample blocks.
BENCHMARK(inputAnalysis)->Arg(64)->Arg(512)->ArgName("block")->Unit(benchmark::kMicrosecond);
BENCHMARK(bandAnalysis)->Arg(64)->Arg(512)->ArgName("block")->Unit(benchmark::kMicrosecond);
