// The framework work the processing is defined by, alone: the three 4x
// oversampler pairs with their tanh curves, the reverb, the compressor and the
// delay line, at the settings the full chain uses (48 kHz stereo, 512-sample
// blocks), on the demo voice. The full chain's cost divided by this is what
// our own code adds; `chainOverFloor` measures both interleaved, block by
// block (see timeInTurn), so a noisy machine slows both alike.
#include "BenchSupport.h"
#include "engine/NonlinearStages.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

using Oversampler = juce::dsp::Oversampling<float>;

std::unique_ptr<Oversampler> makeOversampler()
{
    auto o = std::make_unique<Oversampler>(2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false);
    o->initProcessing(kBlock);
    return o;
}

// One oversampled pass of the floor: up, a bare tanh curve, down.
void floorPass(Oversampler& oversampler, juce::dsp::AudioBlock<float>& block)
{
    auto up = oversampler.processSamplesUp(block);
    for (size_t c = 0; c < up.getNumChannels(); ++c)
    {
        auto* x = up.getChannelPointer(c);
        for (size_t i = 0; i < up.getNumSamples(); ++i)
            x[i] = std::tanh(2.5f * x[i]);
    }
    oversampler.processSamplesDown(block);
}

class FrameworkFloor
{
public:
    FrameworkFloor()
    {
        for (auto& o : oversamplers)
            o = makeOversampler();
        const juce::dsp::ProcessSpec spec{kRate, kBlock, 2};
        reverb.prepare(spec);
        compressor.prepare(spec);
        compressor.setThreshold(-20.0f);
        compressor.setRatio(3.0f);
        compressor.setAttack(8.0f);
        compressor.setRelease(100.0f);
        delay.prepare(spec);
        delay.setMaximumDelayInSamples(int(kRate));
        juce::Reverb::Parameters p;
        p.wetLevel = 1.0f;
        p.dryLevel = 0.0f;
        reverb.setParameters(p);
    }

    void process(juce::AudioBuffer<float>& buffer)
    {
        juce::ScopedNoDenormals noDenormals; // as the plug-in runs
        juce::dsp::AudioBlock<float> block(buffer);
        juce::dsp::ProcessContextReplacing<float> context(block);
        compressor.process(context);
        for (auto& o : oversamplers)
            floorPass(*o, block);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float y = delay.popSample(c, 16800.0f);
                delay.pushSample(c, buffer.getSample(c, i) + 0.3f * y);
                buffer.setSample(c, i, y);
            }
        reverb.process(context);
    }

private:
    std::array<std::unique_ptr<Oversampler>, 3> oversamplers;
    juce::dsp::Reverb reverb;
    juce::dsp::Compressor<float> compressor;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delay{192000};
};

void frameworkFloor(benchmark::State& state)
{
    const auto voice = bench::loadDemoVoice(kBlock);
    if (voice.getNumSamples() == 0)
    {
        state.SkipWithError("demo voice missing");
        return;
    }
    FrameworkFloor floor;
    juce::AudioBuffer<float> buffer(2, kBlock);
    int position = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(c, 0, voice, c, position, kBlock);
        floor.process(buffer);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        position = (position + kBlock) % voice.getNumSamples();
    }
    state.counters["xRealTime"] =
        benchmark::Counter(double(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}

// Runs floorWork(a) and ourWork(b) on the same block of the demo voice in
// turn, block after block, timing each with the thread's CPU clock. Each
// block of the voice keeps its fastest time over the passes through it, so a
// block that another program disturbed is measured again instead of counting.
// Counters: floor_us and ours_us (those fastest times, averaged over the
// blocks), ratioName (their ratio) and sum_ratio (the ratio of all the time
// spent).
template <typename FloorWork, typename OurWork>
void timeInTurn(benchmark::State& state, const char* ratioName, FloorWork&& floorWork, OurWork&& ourWork)
{
    const auto voice = bench::loadDemoVoice(kBlock);
    if (voice.getNumSamples() == 0)
    {
        state.SkipWithError("demo voice missing");
        return;
    }
    using Clock = bench::ThreadCpuClock;
    const auto blocks = size_t(voice.getNumSamples() / kBlock);
    std::vector<Clock::duration> floorBest(blocks, Clock::duration::max()), ourBest = floorBest;
    Clock::duration floorTime{}, ourTime{};
    juce::AudioBuffer<float> a(2, kBlock), b(2, kBlock);
    int position = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            a.copyFrom(c, 0, voice, c, position, kBlock);
            b.copyFrom(c, 0, voice, c, position, kBlock);
        }
        const auto t0 = Clock::now();
        floorWork(a);
        const auto t1 = Clock::now();
        ourWork(b);
        const auto t2 = Clock::now();
        floorTime += t1 - t0;
        ourTime += t2 - t1;
        const auto slot = size_t(position / kBlock);
        floorBest[slot] = std::min(floorBest[slot], t1 - t0);
        ourBest[slot] = std::min(ourBest[slot], t2 - t1);
        benchmark::DoNotOptimize(a.getReadPointer(0));
        benchmark::DoNotOptimize(b.getReadPointer(0));
        position = (position + kBlock) % voice.getNumSamples();
    }

    Clock::duration floorSum{}, ourSum{};
    size_t reached = 0;
    for (size_t k = 0; k < blocks; ++k)
        if (floorBest[k] != Clock::duration::max())
        {
            floorSum += floorBest[k];
            ourSum += ourBest[k];
            ++reached;
        }
    const auto us = [&](Clock::duration d)
    { return std::chrono::duration<double, std::micro>(d).count() / double(std::max<size_t>(1, reached)); };
    state.counters["floor_us"] = us(floorSum);
    state.counters["ours_us"] = us(ourSum);
    state.counters[ratioName] = double(ourSum.count()) / double(std::max<Clock::rep>(1, floorSum.count()));
    state.counters["sum_ratio"] =
        double(ourTime.count()) / double(std::max<Clock::rep>(1, floorTime.count()));
    state.counters["ours_xRealTime"] = (kBlock / kRate) * 1e6 / us(ourSum);
}

// Every module on against the floor.
void chainOverFloor(benchmark::State& state)
{
    FrameworkFloor floor;
    nuvela::VelmoraAudioProcessor processor;
    processor.prepareToPlay(kRate, kBlock);
    bench::apply(processor, bench::everyModuleOn());
    juce::MidiBuffer midi;
    timeInTurn(
        state, "chain/floor", [&](juce::AudioBuffer<float>& a) { floor.process(a); },
        [&](juce::AudioBuffer<float>& b) { processor.processBlock(b, midi); });
}

// One oversampled stage at the chain's settings (on the engine's own
// oversampler) against one pass of the floor (the framework's oversampler
// with a bare tanh). Stage 0: saturation, 1: exciter.
void oversampledPass(benchmark::State& state)
{
    auto floorOversampler = makeOversampler();
    nuvela::Oversampler stageOversampler(2);
    stageOversampler.initProcessing(size_t(kBlock));
    nuvela::Saturation saturation;
    nuvela::HarmonicExciter exciter;
    timeInTurn(
        state, "stage/floorPass",
        [&](juce::AudioBuffer<float>& a)
        {
            juce::ScopedNoDenormals noDenormals;
            juce::dsp::AudioBlock<float> block(a);
            floorPass(*floorOversampler, block);
        },
        [&](juce::AudioBuffer<float>& b)
        {
            juce::ScopedNoDenormals noDenormals;
            if (state.range(0) == 0)
                saturation.process(b, stageOversampler, {.mix = 0.5f, .drive = 3.0f, .toneDb = 0.0f}, kRate);
            else
                exciter.process(b, stageOversampler,
                                {.amount = 50.0f, .toneHz = 3000.0f, .mix = 0.5f, .style = 0}, kRate);
        });
}
} // namespace

BENCHMARK(frameworkFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(oversampledPass)->ArgName("stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(chainOverFloor)->Unit(benchmark::kMicrosecond);
