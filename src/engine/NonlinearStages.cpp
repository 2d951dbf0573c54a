#include "engine/NonlinearStages.h"

#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
constexpr float kFactor = 4.0f; // two half-band stages

// Runs shape(left, right or nullptr, count) on the oversampled block and
// brings it back down. The shapes run both channels' one-pole recursions in
// the same loop, so the two dependency chains overlap; each channel computes
// exactly what it would alone.
template <typename Shape>
void oversampled(juce::AudioBuffer<float>& block, Oversampler& oversampler, Shape&& shape) noexcept
{
    if (block.getNumSamples() == 0 || block.getNumChannels() == 0)
        return;
    juce::dsp::AudioBlock<float> audio(block.getArrayOfWritePointers(),
                                       size_t(std::min(block.getNumChannels(), 2)),
                                       size_t(block.getNumSamples()));
    auto up = oversampler.processSamplesUp(audio);
    shape(up.getChannelPointer(0), up.getNumChannels() > 1 ? up.getChannelPointer(1) : nullptr,
          int(up.getNumSamples()));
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
    const auto curve = [&](float x) { return (std::tanh(drive * x) / norm - x) * mix + x; };
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    // The curve first (independent per sample), then the tone
                    // filter's recursion over the curved samples.
                    // A full-scale input stays at full scale at any drive.
                    for (int i = 0; i < n; ++i)
                        left[i] = curve(left[i]);
                    if (right != nullptr)
                        for (int i = 0; i < n; ++i)
                            right[i] = curve(right[i]);

                    float lpLeft = toneMemories[0], lpRight = toneMemories[1];
                    if (right != nullptr)
                        for (int i = 0; i < n; ++i)
                        {
                            lowPass(lpLeft, left[i], c);
                            lowPass(lpRight, right[i], c);
                            left[i] = (left[i] - lpLeft) * t + lpLeft;
                            right[i] = (right[i] - lpRight) * t + lpRight;
                        }
                    else
                        for (int i = 0; i < n; ++i)
                        {
                            lowPass(lpLeft, left[i], c);
                            left[i] = (left[i] - lpLeft) * t + lpLeft;
                        }
                    toneMemories[0] = lpLeft;
                    if (right != nullptr)
                        toneMemories[1] = lpRight;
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
    const auto excite = [&](float& x, float& lp)
    {
        follow(lp, x, k);
        const float h = x - lp; // the highs above the split
        const float y = std::tanh((row.asymmetry * h * h + h) * drive);
        x += (y / norm - h) * m;
    };
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    float lpLeft = splitMemories[0], lpRight = splitMemories[1];
                    if (right != nullptr)
                        for (int i = 0; i < n; ++i)
                        {
                            excite(left[i], lpLeft);
                            excite(right[i], lpRight);
                        }
                    else
                        for (int i = 0; i < n; ++i)
                            excite(left[i], lpLeft);
                    splitMemories[0] = lpLeft;
                    if (right != nullptr)
                        splitMemories[1] = lpRight;
                });
}

} // namespace nuvela
