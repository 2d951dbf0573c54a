/*
 * Wraps the framework reverb as a fully wet effect. process copies the dry input into the
 * preallocated dryBuffer, folds both to mono in mode 1, runs the reverb in place, and then mixWet
 * drives the wet signal into tanh, applies the stereo mode and an optional soft ceiling, and adds
 * the dry back. The style row supplies the size and damping factors, the width and the drive.
 * updateDucking keeps a smoothed duck gain across blocks, and prepare must size dryBuffer before
 * process is called.
 */
#include "engine/ReverbStage.h"

#include "engine/Primitives.h"
#include "engine/VectorMath.h"

namespace nuvela
{
namespace
{
const ReverbStyle& styleRow(int style) noexcept
{
    // Styles outside 0..9 use the nearest end row.
    return kReverbStyleTable[size_t(std::clamp(style, 0, 9))];
}
} // namespace

juce::Reverb::Parameters ReverbStage::reverbParameters(float size, float decaySeconds, int style,
                                                       int mode) noexcept
{
    const auto& row = styleRow(style);
    juce::Reverb::Parameters p;
    // A size of 0.5 with a sizeFactor of 1.2 gives 0.6; the result always stays within 0.1..0.95.
    p.roomSize = clamp(0.1f, 0.95f, size * row.sizeFactor);
    // Each second of decay takes 0.035 off the style's base damping: a base of 0.6 with 4 s gives
    // 0.46.
    p.damping = clamp(0.15f, 0.95f, row.dampingBase - 0.035f * decaySeconds);
    p.wetLevel = 1.0f;
    p.dryLevel = 0.0f;
    // Mode 1 has mono input, so it gets zero width; other modes use the style's width.
    p.width = std::clamp(mode, 0, 2) == 1 ? 0.0f : row.width;
    p.freezeMode = 0.0f;
    return p;
}

float ReverbStage::duckTarget(float inputLevelDb, float sibilanceLevelDb, float depth) noexcept
{
    // Maps an input of −48 dB to 0 and −18 dB to 1.
    const float loudness = clamp(0.0f, 1.0f, (inputLevelDb + 48.0f) / 30.0f);
    // Sibilance 15 dB below the input gives 0, and equal to the input gives 1.
    const float sibilance = clamp(0.0f, 1.0f, (sibilanceLevelDb - inputLevelDb + 15.0f) / 15.0f);
    // With depth 0.6, input at −33 dB (loudness 0.5) and sibilance 0.2 (weighted 0.13), the larger
    // term is 0.5 and the target is 0.7.
    return 1.0f - depth * std::max(0.65f * sibilance, loudness);
}

void ReverbStage::prepare(double sampleRate, int maximumBlockSize)
{
    reverb.prepare(sampleRate);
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
    // Smart ducking raises the depth to at least 60 %; with ducking off the target is 1.
    const float depth =
        ducking.on ? std::max(ducking.depthPercent, ducking.smart ? 60.0f : 0.0f) / 100.0f : 0.0f;
    const float target = duckTarget(inputLevelDb, sibilanceLevelDb, depth);
    // Both coefficients are per block of numSamples: 18 ms while the gain falls, and the user's
    // tail time while it rises back.
    const float fast = std::exp(-float(numSamples) / std::max(1.0f, 0.018f * fs));
    const float tail = std::exp(-float(numSamples) / std::max(1.0f, fs * ducking.tailMs / 1000.0f));
    duckGain = (duckGain - target) * (duckGain > target ? fast : tail) + target;
}

void ReverbStage::mixWet(juce::AudioBuffer<float>& wetBlock, const juce::AudioBuffer<float>& dry, float wet,
                         int style, int mode, float ceilingDb, bool limiterOn) noexcept
{
    const float drive = styleRow(style).drive;
    const float cl = dbToGain(ceilingDb);
    const float ceilingDivisor = std::max(cl, 0.001f);
    const int channels = std::min(wetBlock.getNumChannels(), 2);
    const int n = wetBlock.getNumSamples();
    mode = std::clamp(mode, 0, 2);
    auto* const* x = wetBlock.getArrayOfWritePointers();

    // In passes over the block, each sample getting exactly the operations of
    // the per-sample form: the library calls run alone in their loops and
    // the arithmetic around them vectorises.
    for (int j = 0; j < channels; ++j)
    {
        // A larger style drive pushes the wet signal deeper into tanh.
        for (int i = 0; i < n; ++i)
            x[j][i] *= drive;
        tanhInPlace(x[j], n);
    }
    if (channels == 2 && mode != 0)
        for (int i = 0; i < n; ++i)
        {
            const float left = x[0][i], right = x[1][i];
            if (mode == 2)
            {
                // Mode 2 crossfeeds 65 % of the opposite side into each channel.
                x[0][i] = 0.35f * left + 0.65f * right;
                x[1][i] = 0.35f * right + 0.65f * left;
            }
            else
                x[0][i] = x[1][i] = (left + right) * 0.5f;
        }
    for (int j = 0; j < channels; ++j)
    {
        const float* d = dry.getReadPointer(j);
        if (limiterOn)
        {
            // The soft ceiling, cl · tanh(w / cl).
            for (int i = 0; i < n; ++i)
                x[j][i] /= ceilingDivisor;
            tanhInPlace(x[j], n);
            for (int i = 0; i < n; ++i)
                x[j][i] = cl * x[j][i] * wet + d[i];
        }
        else
            for (int i = 0; i < n; ++i)
                x[j][i] = x[j][i] * wet + d[i];
    }
}

void ReverbStage::process(juce::AudioBuffer<float>& block, const Settings& settings) noexcept
{
    const float wet = settings.wet;
    const float size = settings.size;
    const float decaySeconds = settings.decaySeconds;
    const int style = settings.style;
    int mode = settings.mode;
    const float ceilingDb = settings.ceilingDb;
    const bool limiterOn = settings.limiterOn;
    const int channels = std::min(block.getNumChannels(), 2);
    const int n = block.getNumSamples();
    // An empty block leaves the reverb's tail and the duck gain untouched.
    if (n == 0 || channels == 0)
        return;
    mode = std::clamp(mode, 0, 2);

    // Same channels and length as the block, over the preallocated memory.
    juce::AudioBuffer<float> dry(dryBuffer.getArrayOfWritePointers(), channels, n);
    for (int ch = 0; ch < channels; ++ch)
        dry.copyFrom(ch, 0, block, ch, 0, n);
    // Folding both the block and dry means the dry added back in mixWet is mono too.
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
    // Only the first two channels pass through the reverb; any further channels keep their input.
    juce::dsp::AudioBlock<float> audio(block.getArrayOfWritePointers(), size_t(channels), size_t(n));
    reverb.process(audio);

    juce::AudioBuffer<float> wetView(block.getArrayOfWritePointers(), channels, n);
    mixWet(wetView, dry, wet, style, mode, ceilingDb, limiterOn);
}

} // namespace nuvela
