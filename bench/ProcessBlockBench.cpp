// processBlock cost as × real time: seconds of audio processed per second.
#include "BenchSupport.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace
{
// A voice-like test signal: a wobbling tone with bursts of noise.
void fillVoiceLike(juce::AudioBuffer<float>& buffer, double sampleRate, int offset)
{
    // Seeding with offset makes the hiss depend only on offset, so every call with offset 0
    // produces the same noise.
    juce::Random random(offset);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // t is absolute time, so buffers filled at consecutive offsets continue the tone without a
        // phase jump.
        const double t = double(offset + i) / sampleRate;
        // A 180 Hz sine whose phase swings by 2 rad at 5 Hz. That is a pitch wobble of 180 ± 10 Hz
        // (2 × 5), with a peak of 0.3.
        const float tone =
            float(0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 180.0 * t +
                                 2.0 * std::sin(2.0 * juce::MathConstants<double>::pi * 5.0 * t)));
        // Noise of ±0.05 fills the first 80 ms of every 700 ms. For example, t = 0.75 s gives fmod
        // 0.05 and hiss, while t = 0.80 s gives 0.10 and none.
        const float hiss = std::fmod(t, 0.7) < 0.08 ? 0.1f * (random.nextFloat() - 0.5f) : 0.0f;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample(ch, i, tone + hiss);
    }
}

// Module set-ups measured one at a time on top of the always-on output stage.
struct ModuleSetup
{
    // Used as the benchmark's label.
    const char* name;
    // Parameter ids with values in the parameter's own units; bench::apply converts them to the
    // normalised range.
    std::vector<std::pair<const char*, float>> settings;
};

const std::vector<ModuleSetup>& moduleSetups()
{
    // A setup's position in this list is the moduleCost argument, and entry 0 is also what
    // processBlock runs. Reordering changes what each argument measures.
    static const std::vector<ModuleSetup> setups{
        {"output stage only", {}},
        {"cleanup", {{"highPassOn", 1.0f}}},
        {"compressor", {{"compressorOn", 1.0f}, {"compressorThreshold", -30.0f}}},
        {"cleanup + compressor",
         {{"highPassOn", 1.0f}, {"compressorOn", 1.0f}, {"compressorThreshold", -30.0f}}},
        {"ten-band EQ, all bands, dynamic",
         {{"masterEQOn", 1.0f},
          {"dynamicEQOn", 1.0f},
          {"eqBand6On", 1.0f},
          {"eqBand7On", 1.0f},
          {"eqBand8On", 1.0f},
          {"eqBand9On", 1.0f},
          {"eqBand10On", 1.0f},
          {"eqBand3Gain", 4.0f}}},
        {"voice character", {{"voiceCharacterOn", 1.0f}, {"voiceWarmth", 3.0f}, {"voiceAir", 2.0f}}},
        {"phrase level", {{"phraseLevelOn", 1.0f}}},
        {"de-esser", {{"deEsserOn", 1.0f}}},
        {"smart S", {{"smartSOn", 1.0f}}},
        {"consonant control", {{"consonantOn", 1.0f}}},
        {"saturation (4x)", {{"saturationOn", 1.0f}}},
        {"harmonic exciter (4x)", {{"exciterOn", 1.0f}}},
        {"delay", {{"delayOn", 1.0f}, {"delayDuckOn", 1.0f}, {"delayWetLimiterOn", 1.0f}}},
        {"reverb", {{"reverbOn", 1.0f}, {"reverbDuckOn", 1.0f}, {"reverbWetLimiterOn", 1.0f}}},
        {"master colour", {{"masterColorOn", 1.0f}}},
        {"multiband limiter", {{"multibandLimiterOn", 1.0f}}},
    };
    return setups;
}

void run(benchmark::State& state, double sampleRate, int blockSize, int channels, const ModuleSetup& setup)
{
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.add(set);
    // The second input bus is disabled, so only the main bus carries input.
    layout.inputBuses.add(juce::AudioChannelSet::disabled());
    layout.outputBuses.add(set);
    processor.setBusesLayout(layout);
    processor.prepareToPlay(sampleRate, blockSize);
    // Everything off but the stage measured (the EQ is on by default).
    if (auto* eq = processor.parameters.getParameter("masterEQOn"))
        eq->setValueNotifyingHost(0.0f);
    // Applied after the EQ is switched off, so a setup that lists masterEQOn (the EQ one) turns it
    // back on.
    bench::apply(processor, setup.settings);
    state.SetLabel(setup.name);

    // One second of input, cycled, so the signal is not a cache-friendly constant.
    const int cycle = int(sampleRate);
    // One extra block past the cycle lets a block start anywhere below cycle. For example, at 48
    // kHz with 512-sample blocks, a start of 128 (after 48128 wraps) reads up to sample 639, and
    // the latest start, 47999, still ends inside the 48512 samples.
    juce::AudioBuffer<float> source(channels, cycle + blockSize);
    fillVoiceLike(source, sampleRate, 0);
    juce::AudioBuffer<float> block(channels, blockSize);
    juce::MidiBuffer midi;

    int position = 0;
    for (auto _ : state)
    {
        for (int ch = 0; ch < channels; ++ch)
            block.copyFrom(ch, 0, source, ch, position, blockSize);
        // The block is processed in place, so it is copied from the source again on every
        // iteration.
        processor.processBlock(block, midi);
        benchmark::DoNotOptimize(block.getReadPointer(0));
        position = (position + blockSize) % cycle;
    }
    state.counters["xRealTime"] =
        benchmark::Counter(double(state.iterations()) * blockSize / sampleRate, benchmark::Counter::kIsRate);
}

void processBlock(benchmark::State& state)
{
    // Setup 0 enables no module, so this measures the output stage at each rate and block size.
    run(state, double(state.range(0)), int(state.range(1)), int(state.range(2)), moduleSetups()[0]);
}

// One module at a time, 48 kHz stereo, 512-sample blocks.
void moduleCost(benchmark::State& state)
{
    // range(0) indexes moduleSetups directly; the DenseRange below keeps it in bounds.
    run(state, 48000.0, 512, 2, moduleSetups()[size_t(state.range(0))]);
}

const ModuleSetup& fullChain()
{
    // Built once on first use and shared by every fullChainCost run and by the silence benchmark.
    static const ModuleSetup setup{"every module on", bench::everyModuleOn()};
    return setup;
}

void fullChainCost(benchmark::State& state)
{
    run(state, double(state.range(0)), int(state.range(1)), int(state.range(2)), fullChain());
}

// Denormals: the cost of a block of digital silence after a loud phrase has
// faded through every module (20 s of silence first) against a block of the
// phrase itself.
void fullChainSilenceAfterPhrase(benchmark::State& state)
{
    const bool silent = state.range(0) == 1;
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor processor;
    processor.prepareToPlay(48000.0, 512);
    bench::apply(processor, fullChain().settings);

    juce::AudioBuffer<float> source(2, 48000 + 512);
    fillVoiceLike(source, 48000.0, 0);
    juce::AudioBuffer<float> block(2, 512);
    juce::MidiBuffer midi;
    for (int position = 0; position + 512 <= 48000; position += 512) // a loud second
    {
        for (int c = 0; c < 2; ++c)
            block.copyFromWithRamp(c, 0, source.getReadPointer(c, position), 512, 4.0f, 4.0f);
        processor.processBlock(block, midi);
    }
    if (silent)
        for (int i = 0; i < 20 * 48000 / 512; ++i) // 20 s of silence
        {
            block.clear();
            processor.processBlock(block, midi);
        }

    int position = 0;
    for (auto _ : state)
    {
        if (silent)
            block.clear();
        else
            for (int c = 0; c < 2; ++c)
                block.copyFromWithRamp(c, 0, source.getReadPointer(c, position), 512, 4.0f, 4.0f);
        processor.processBlock(block, midi);
        // Positions wrap within the first second, and the source's extra 512 samples cover the
        // last block.
        position = (position + 512) % 48000;
    }
    state.SetLabel(silent ? "silence after 20 s" : "loud phrase");
}
} // namespace

// 3 rates × 2 block sizes × 2 channel counts gives 12 runs.
BENCHMARK(fullChainCost)
    ->ArgNames({"rate", "block", "ch"})
    ->ArgsProduct({{44100, 48000, 96000}, {64, 512}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(fullChainSilenceAfterPhrase)->Arg(0)->Arg(1)->ArgName("silent")->Unit(benchmark::kMicrosecond);

// Registers one run per setup: 16 entries, indices 0 to 15.
BENCHMARK(moduleCost)
    ->DenseRange(0, int(moduleSetups().size()) - 1)
    ->ArgName("setup")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(processBlock)
    ->ArgNames({"rate", "block", "ch"})
    ->ArgsProduct({{44100, 48000, 96000}, {64, 512}, {2}})
    ->Unit(benchmark::kMicrosecond);

// Supplies main(), which runs the registered benchmarks.
BENCHMARK_MAIN();
