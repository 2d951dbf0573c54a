#include "engine/NonlinearStages.h"

#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
constexpr float kFactor = 4.0f; // two half-band stages
constexpr int kChunk = 256;     // oversampled samples per pass, on the stack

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
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    // The curve, v = (tanh(drive·x) / norm − x)·mix + x, in
                    // passes: the library calls alone in one loop, the
                    // arithmetic around them in loops the compiler vectorises.
                    // A full-scale input stays at full scale at any drive.
                    for (float* x : {left, right})
                    {
                        if (x == nullptr)
                            continue;
                        for (int start = 0; start < n; start += kChunk)
                        {
                            const int len = std::min(kChunk, n - start);
                            float* xs = x + start;
                            float shaped[kChunk];
                            for (int i = 0; i < len; ++i)
                                shaped[i] = drive * xs[i];
                            for (int i = 0; i < len; ++i)
                                shaped[i] = std::tanh(shaped[i]);
                            for (int i = 0; i < len; ++i)
                                xs[i] = (shaped[i] / norm - xs[i]) * mix + xs[i];
                        }
                    }

                    // Then the tone filter's recursion over the curved samples.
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
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    // In passes over short chunks: the split recursion (both
                    // channels side by side) with the curve's argument, the
                    // library calls alone, then the mix, which vectorises.
                    float lpLeft = splitMemories[0], lpRight = splitMemories[1];
                    for (int start = 0; start < n; start += kChunk)
                    {
                        const int len = std::min(kChunk, n - start);
                        float highs[2][kChunk], shaped[2][kChunk];
                        const auto split = [&](float x, float& lp, float& h, float& argument)
                        {
                            follow(lp, x, k);
                            h = x - lp; // the highs above the split
                            argument = (row.asymmetry * h * h + h) * drive;
                        };
                        float* l = left + start;
                        float* r = right != nullptr ? right + start : nullptr;
                        if (r != nullptr)
                            for (int i = 0; i < len; ++i)
                            {
                                split(l[i], lpLeft, highs[0][i], shaped[0][i]);
                                split(r[i], lpRight, highs[1][i], shaped[1][i]);
                            }
                        else
                            for (int i = 0; i < len; ++i)
                                split(l[i], lpLeft, highs[0][i], shaped[0][i]);

                        for (int ch = 0; ch < (r != nullptr ? 2 : 1); ++ch)
                        {
                            float* y = shaped[ch];
                            for (int i = 0; i < len; ++i)
                                y[i] = std::tanh(y[i]);
                            const float* h = highs[ch];
                            float* x = ch == 0 ? l : r;
                            for (int i = 0; i < len; ++i)
                                x[i] += (y[i] / norm - h[i]) * m;
                        }
                    }
                    splitMemories[0] = lpLeft;
                    if (right != nullptr)
                        splitMemories[1] = lpRight;
                });
}

} // namespace nuvela
