// The framework work the processing is defined by, alone: the three 4x
// oversampler pairs with their tanh curves, the reverb, the compressor and the
// delay line, at the settings the full chain uses (48 kHz stereo, 512-sample
// blocks), on the demo voice. The full chain's cost divided by this is what
// our own code adds; `chainOverFloor` measures both interleaved, block by
// block, so a noisy machine slows both alike.
#include "BenchSupport.h"
#include "engine/NonlinearStages.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

using Oversampler = juce::dsp::Oversampling<float>;

class FrameworkFloor
{
public:
    FrameworkFloor()
    {
        for (auto& o : oversamplers)
        {
            o = std::make_unique<Oversampler>(2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false);
            o->initProcessing(kBlock);
        }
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
        {
            auto up = o->processSamplesUp(block);
            for (size_t c = 0; c < up.getNumChannels(); ++c)
            {
                auto* x = up.getChannelPointer(c);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                    x[i] = std::tanh(2.5f * x[i]);
            }
            o->processSamplesDown(block);
        }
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

// Every module on against the floor, on the demo voice, one block of each in
// turn; counters: microseconds per block of each and their ratio.
void chainOverFloor(benchmark::State& state)
{
    const auto voice = bench::loadDemoVoice(kBlock);
    if (voice.getNumSamples() == 0)
    {
        state.SkipWithError("demo voice missing");
        return;
    }
    FrameworkFloor floor;
    nuvela::VelmoraAudioProcessor processor;
    processor.prepareToPlay(kRate, kBlock);
    bench::apply(processor, bench::everyModuleOn());

    juce::AudioBuffer<float> a(2, kBlock), b(2, kBlock);
    juce::MidiBuffer midi;
    using Clock = bench::ThreadCpuClock;
    Clock::duration floorTime{}, chainTime{};
    int position = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            a.copyFrom(c, 0, voice, c, position, kBlock);
            b.copyFrom(c, 0, voice, c, position, kBlock);
        }
        const auto t0 = Clock::now();
        floor.process(a);
        const auto t1 = Clock::now();
        processor.processBlock(b, midi);
        const auto t2 = Clock::now();
        floorTime += t1 - t0;
        chainTime += t2 - t1;
        benchmark::DoNotOptimize(a.getReadPointer(0));
        benchmark::DoNotOptimize(b.getReadPointer(0));
        position = (position + kBlock) % voice.getNumSamples();
    }
    const auto us = [&](Clock::duration d)
    { return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations()); };
    state.counters["floor_us"] = us(floorTime);
    state.counters["chain_us"] = us(chainTime);
    state.counters["chain/floor"] = double(chainTime.count()) / double(floorTime.count());
    state.counters["chain_xRealTime"] = (kBlock / kRate) * 1e6 / us(chainTime);
}
} // namespace

// One oversampled pass at the chain's settings against the floor's pass (the
// same oversampler with a bare tanh), interleaved block by block: how much a
// stage's own arithmetic adds around the curve. Stage 0: saturation, 1: exciter.
void oversampledPass(benchmark::State& state)
{
    const auto voice = bench::loadDemoVoice(kBlock);
    if (voice.getNumSamples() == 0)
    {
        state.SkipWithError("demo voice missing");
        return;
    }
    const auto make = []
    {
        auto o = std::make_unique<Oversampler>(2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false);
        o->initProcessing(kBlock);
        return o;
    };
    auto floorOversampler = make(), stageOversampler = make();
    nuvela::Saturation saturation;
    nuvela::HarmonicExciter exciter;
    juce::AudioBuffer<float> a(2, kBlock), b(2, kBlock);
    using Clock = bench::ThreadCpuClock;
    Clock::duration floorTime{}, stageTime{};
    int position = 0;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            a.copyFrom(c, 0, voice, c, position, kBlock);
            b.copyFrom(c, 0, voice, c, position, kBlock);
        }
        const auto t0 = Clock::now();
        {
            juce::ScopedNoDenormals noDenormals;
            juce::dsp::AudioBlock<float> block(a);
            auto up = floorOversampler->processSamplesUp(block);
            for (size_t c = 0; c < up.getNumChannels(); ++c)
            {
                auto* x = up.getChannelPointer(c);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                    x[i] = std::tanh(2.5f * x[i]);
            }
            floorOversampler->processSamplesDown(block);
        }
        const auto t1 = Clock::now();
        {
            juce::ScopedNoDenormals noDenormals;
            if (state.range(0) == 0)
                saturation.process(b, *stageOversampler, 0.5f, 3.0f, 0.0f, kRate);
            else
                exciter.process(b, *stageOversampler, 50.0f, 3000.0f, 0.5f, 0, kRate);
        }
        const auto t2 = Clock::now();
        floorTime += t1 - t0;
        stageTime += t2 - t1;
        benchmark::DoNotOptimize(a.getReadPointer(0));
        benchmark::DoNotOptimize(b.getReadPointer(0));
        position = (position + kBlock) % voice.getNumSamples();
    }
    state.counters["stage/floorPass"] = double(stageTime.count()) / double(floorTime.count());
}

BENCHMARK(frameworkFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(oversampledPass)->ArgName("stage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(chainOverFloor)->Unit(benchmark::kMicrosecond);
