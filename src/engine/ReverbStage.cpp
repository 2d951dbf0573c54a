#include "engine/ReverbStage.h"

#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
const ReverbStyle& styleRow(int style) noexcept
{
    return kReverbStyleTable[size_t(std::clamp(style, 0, 9))];
}
} // namespace

juce::Reverb::Parameters ReverbStage::reverbParameters(float size, float decaySeconds, int style,
                                                       int mode) noexcept
{
    const auto& row = styleRow(style);
    juce::Reverb::Parameters p;
    p.roomSize = clamp(0.1f, 0.95f, size * row.sizeFactor);
    p.damping = clamp(0.15f, 0.95f, row.dampingBase - 0.035f * decaySeconds);
    p.wetLevel = 1.0f;
    p.dryLevel = 0.0f;
    p.width = std::clamp(mode, 0, 2) == 1 ? 0.0f : row.width;
    p.freezeMode = 0.0f;
    return p;
}

float ReverbStage::duckTarget(float inputLevelDb, float sibilanceLevelDb, float depth) noexcept
{
    const float loudness = clamp(0.0f, 1.0f, (inputLevelDb + 48.0f) / 30.0f);
    const float sibilance = clamp(0.0f, 1.0f, (sibilanceLevelDb - inputLevelDb + 15.0f) / 15.0f);
    return 1.0f - depth * std::max(0.65f * sibilance, loudness);
}

void ReverbStage::prepare(double sampleRate, int maximumBlockSize)
{
    reverb.prepare({sampleRate, juce::uint32(std::max(1, maximumBlockSize)), 2});
    reverb.reset();
    dryBuffer.setSize(2, std::max(1, maximumBlockSize), false, false, true);
    duckGain = 1.0f;
}

void ReverbStage::clearTail() noexcept
{
    reverb.reset();
    duckGain = 1.0f;
}

void ReverbStage::updateDucking(float inputLevelDb, float sibilanceLevelDb, int numSamples,
                                const Ducking& ducking, double sampleRate) noexcept
{
    const float fs = float(sampleRate);
    const float depth =
        ducking.on ? std::max(ducking.depthPercent, ducking.smart ? 60.0f : 0.0f) / 100.0f : 0.0f;
    const float target = duckTarget(inputLevelDb, sibilanceLevelDb, depth);
    const float fast = std::exp(-float(numSamples) / std::max(1.0f, 0.018f * fs));
    const float tail = std::exp(-float(numSamples) / std::max(1.0f, fs * ducking.tailMs / 1000.0f));
    duckGain = (duckGain - target) * (duckGain > target ? fast : tail) + target;
}

void ReverbStage::mixWet(juce::AudioBuffer<float>& wetBlock, const juce::AudioBuffer<float>& dry, float wet,
                         int style, int mode, float ceilingDb, bool limiterOn) noexcept
{
    const float drive = styleRow(style).drive;
    const float cl = dbToGain(ceilingDb);
    const int channels = std::min(wetBlock.getNumChannels(), 2);
    mode = std::clamp(mode, 0, 2);
    auto* const* x = wetBlock.getArrayOfWritePointers();
    for (int i = 0; i < wetBlock.getNumSamples(); ++i)
    {
        std::array<float, 2> w{};
        for (int j = 0; j < channels; ++j)
            w[size_t(j)] = std::tanh(drive * x[j][i]);
        if (channels == 2)
        {
            const float left = w[0], right = w[1];
            if (mode == 2)
            {
                w[0] = 0.35f * left + 0.65f * right;
                w[1] = 0.35f * right + 0.65f * left;
            }
            else if (mode == 1)
                w[0] = w[1] = (left + right) * 0.5f;
        }
        for (int j = 0; j < channels; ++j)
        {
            const float v = limiterOn ? softCeiling(w[size_t(j)], cl) : w[size_t(j)];
            x[j][i] = v * wet + dry.getSample(j, i);
        }
    }
}

void ReverbStage::process(juce::AudioBuffer<float>& block, float wet, float size, float decaySeconds,
                          int style, int mode, float ceilingDb, bool limiterOn) noexcept
{
    const int channels = std::min(block.getNumChannels(), 2);
    const int n = block.getNumSamples();
    if (n == 0 || channels == 0)
        return;
    mode = std::clamp(mode, 0, 2);

    // Same channels and length as the block, over the preallocated memory.
    juce::AudioBuffer<float> dry(dryBuffer.getArrayOfWritePointers(), channels, n);
    for (int ch = 0; ch < channels; ++ch)
        dry.copyFrom(ch, 0, block, ch, 0, n);
    if (mode == 1 && channels == 2)
        for (int i = 0; i < n; ++i)
        {
            const float m = (block.getSample(0, i) + block.getSample(1, i)) * 0.5f;
            for (auto* b : {&block, &dry})
            {
                b->setSample(0, i, m);
                b->setSample(1, i, m);
            }
        }

    reverb.setParameters(reverbParameters(size, decaySeconds, style, mode));
    juce::dsp::AudioBlock<float> audio(block.getArrayOfWritePointers(), size_t(channels), size_t(n));
    reverb.process(juce::dsp::ProcessContextReplacing<float>(audio));

    juce::AudioBuffer<float> wetView(block.getArrayOfWritePointers(), channels, n);
    mixWet(wetView, dry, wet, style, mode, ceilingDb, limiterOn);
}

} // namespace nuvela
