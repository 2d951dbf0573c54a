#pragma once

// One processing case run through the VST3 of each platform build (Linux
// natively, Windows under wine) so the two outputs can be compared: a fixed
// signal and a set of non-default parameters that reach the oversampled
// stages, the delay and the reverb.
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>

namespace crossplatform
{
inline constexpr double kSampleRate = 48000.0;
inline constexpr int kBlockSize = 512;
inline constexpr int kBlocks = 60; // 0.64 s

struct Setting
{
    const char* parameterName;
    float normalisedValue;
};

inline constexpr Setting kSettings[] = {
    {"Compressor On", 1.0f}, {"Compressor Threshold", 0.3f}, {"De-Esser On", 1.0f},
    {"Saturation On", 1.0f}, {"Saturation Drive", 0.55f},    {"Saturation Mix", 0.6f},
    {"Delay On", 1.0f},      {"Delay Mix", 0.35f},           {"Reverb On", 1.0f},
    {"Reverb Mix", 0.4f},    {"Harmonic Exciter On", 1.0f},  {"Multiband Limiter On", 1.0f},
    {"Output", 0.6f},
};

// A voice-like test signal: two partials with a slow vibrato and a noise
// burst, from a fixed integer generator so both platforms see the same bits.
inline void fillBlock(juce::AudioBuffer<float>& buffer, int blockIndex)
{
    std::uint32_t seed = 0x9e3779b9u + static_cast<std::uint32_t>(blockIndex) * 7919u;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const int n = blockIndex * buffer.getNumSamples() + i;
        const double t = n / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        const float noise =
            (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * (blockIndex % 10 < 2 ? 0.3f : 0.0f);
        const double phase =
            2.0 * 3.141592653589793 * (220.0 * t + 2.0 * std::sin(2.0 * 3.141592653589793 * 5.0 * t));
        const float voice = static_cast<float>(0.35 * std::sin(phase) + 0.12 * std::sin(3.0 * phase));
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample(ch, i, (ch == 0 ? voice : 0.8f * voice) + noise);
    }
}

// Sets the case's parameters by name; returns how many were found.
inline int applySettings(juce::AudioProcessor& plugin)
{
    int found = 0;
    for (const auto& s : kSettings)
        for (auto* p : plugin.getParameters())
            if (p->getName(100) == s.parameterName)
            {
                p->setValueNotifyingHost(s.normalisedValue);
                ++found;
            }
    return found;
}

// Processes the whole case, returning the output, channel after channel.
inline juce::AudioBuffer<float> render(juce::AudioProcessor& plugin)
{
    juce::AudioBuffer<float> result(2, kBlockSize * kBlocks);
    juce::AudioBuffer<float> block(2, kBlockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < kBlocks; ++b)
    {
        fillBlock(block, b);
        plugin.processBlock(block, midi);
        for (int ch = 0; ch < 2; ++ch)
            result.copyFrom(ch, b * kBlockSize, block, ch, 0, kBlockSize);
    }
    return result;
}
} // namespace crossplatform
