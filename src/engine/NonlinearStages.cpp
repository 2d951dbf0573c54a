#include "engine/NonlinearStages.h"

#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
constexpr float kFactor = 4.0f; // two half-band stages

// Runs shape(channel, samples, count) on the oversampled block and brings it back down.
template <typename Shape>
void oversampled(juce::AudioBuffer<float>& block, Oversampler& oversampler, Shape&& shape) noexcept
{
    if (block.getNumSamples() == 0)
        return;
    juce::dsp::AudioBlock<float> audio(block.getArrayOfWritePointers(),
                                       size_t(std::min(block.getNumChannels(), 2)),
                                       size_t(block.getNumSamples()));
    auto up = oversampler.processSamplesUp(audio);
    for (size_t ch = 0; ch < up.getNumChannels(); ++ch)
        shape(int(ch), up.getChannelPointer(ch), int(up.getNumSamples()));
    oversampler.processSamplesDown(audio);
}
} // namespace

void Saturation::process(juce::AudioBuffer<float>& block, Oversampler& oversampler, float mix, float drive,
                         float toneDb, double sampleRate) noexcept
{
    const float norm = std::tanh(drive);
    const double rate = kFactor * sampleRate;
    const float c = std::exp(-kTwoPi * 1200.0f / float(rate));
    const float t = dbToGain(toneDb);
    oversampled(block, oversampler,
                [&](int ch, float* x, int n)
                {
                    float lp = toneMemories[size_t(std::min(ch, 1))];
                    for (int i = 0; i < n; ++i)
                    {
                        // A full-scale input stays at full scale at any drive.
                        const float v = (std::tanh(drive * x[i]) / norm - x[i]) * mix + x[i];
                        lowPass(lp, v, c);
                        x[i] = (v - lp) * t + lp;
                    }
                    toneMemories[size_t(std::min(ch, 1))] = lp;
                });
}

float HarmonicExciter::splitFrequency(float toneHz, int style, double sampleRate) noexcept
{
    const auto& row = kExciterStyleTable[size_t(std::clamp(style, 0, 4))];
    return clamp(1200.0f, 0.4f * kFactor * float(sampleRate), toneHz * row.toneFactor);
}

void HarmonicExciter::process(juce::AudioBuffer<float>& block, Oversampler& oversampler, float amount,
                              float toneHz, float mix, int style, double sampleRate) noexcept
{
    const auto& row = kExciterStyleTable[size_t(std::clamp(style, 0, 4))];
    const double rate = kFactor * sampleRate;
    const float k = 1.0f - std::exp(-kTwoPi * splitFrequency(toneHz, style, sampleRate) / float(rate));
    const float drive = clamp(0.0f, 100.0f, amount) * 0.045f * row.driveFactor + 1.0f;
    const float m = clamp(0.0f, 1.0f, mix);
    const float norm = std::max(std::tanh(drive), 0.001f);
    oversampled(block, oversampler,
                [&](int ch, float* x, int n)
                {
                    float lp = splitMemories[size_t(std::min(ch, 1))];
                    for (int i = 0; i < n; ++i)
                    {
                        follow(lp, x[i], k);
                        const float h = x[i] - lp; // the highs above the split
                        const float y = std::tanh((row.asymmetry * h * h + h) * drive);
                        x[i] += (y / norm - h) * m;
                    }
                    splitMemories[size_t(std::min(ch, 1))] = lp;
                });
}

} // namespace nuvela
