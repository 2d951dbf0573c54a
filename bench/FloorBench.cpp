// The framework work the processing is defined by, alone: the three 4x
// oversampler pairs with their tanh curves, the reverb, the compressor and the
// delay line, at the settings the full chain uses (48 kHz stereo, 512-sample
// blocks). The full chain's cost divided by this is what our own code adds.
#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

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

juce::AudioBuffer<float> voiceLike()
{
    juce::AudioBuffer<float> b(2, kBlock);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kBlock; ++i)
            b.setSample(c, i, 0.3f * std::sin(0.02f * float(i)) + 0.05f * std::sin(0.7f * float(i)));
    return b;
}

void frameworkFloor(benchmark::State& state)
{
    std::array<std::unique_ptr<Oversampler>, 3> oversamplers{makeOversampler(), makeOversampler(),
                                                             makeOversampler()};
    juce::dsp::Reverb reverb;
    juce::dsp::Compressor<float> compressor;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delay{192000};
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

    const auto source = voiceLike();
    juce::AudioBuffer<float> buffer(2, kBlock);
    for (auto _ : state)
    {
        buffer.makeCopyOf(source, true);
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
            for (int i = 0; i < kBlock; ++i)
            {
                const float y = delay.popSample(c, 16800.0f);
                delay.pushSample(c, buffer.getSample(c, i) + 0.3f * y);
                buffer.setSample(c, i, y);
            }
        reverb.process(context);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    state.counters["xRealTime"] =
        benchmark::Counter(double(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(frameworkFloor)->Unit(benchmark::kMicrosecond);
