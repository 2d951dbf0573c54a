#include "engine/NonlinearStages.h"

#include "engine/Chunks.h"
#include "engine/Primitives.h"
#include "engine/VectorMath.h"

namespace nuvela
{
namespace
{
constexpr float kFactor = 4.0f; // two half-band stages
constexpr int kChunk = 256;     // oversampled samples per pass, on the stack

// Runs shape(left, right or nullptr, count) on the oversampled block and
// brings it back down.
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

// Both stages work in chunks of the oversampled block: the curve as one
// vector pass per chunk, the one-pole recursion with both channels side by
// side; every sample gets exactly the operations of the per-sample form.
int chunkLength(int chunk, int n) noexcept
{
    return nuvela::chunkLength(chunk, n, kChunk);
}
} // namespace

void Saturation::process(juce::AudioBuffer<float>& block, Oversampler& oversampler, const Settings& settings,
                         double sampleRate) noexcept
{
    const float mix = settings.mix;
    const float drive = settings.drive;
    const float toneDb = settings.toneDb;
    const float norm = std::tanh(drive);
    const double rate = kFactor * sampleRate;
    const float c = std::exp(-kTwoPi * 1200.0f / float(rate));
    const float t = dbToGain(toneDb);
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    // Per chunk: the curve v = (tanh(drive·x) / norm − x)·mix + x
                    // (a full-scale input stays at full scale at any drive),
                    // then the tone filter's recursion over the curved samples.
                    const int channels = right != nullptr ? 2 : 1;
                    float* x[2] = {left, right};
                    float shaped[kChunk];
                    float lp[2] = {toneMemories[0], toneMemories[1]};
                    for (int chunk = 0; chunk * kChunk < n; ++chunk)
                    {
                        const int length = chunkLength(chunk, n);
                        for (int ch = 0; ch < channels; ++ch)
                        {
                            float* xs = x[ch] + chunk * kChunk;
                            for (int i = 0; i < length; ++i)
                                shaped[i] = drive * xs[i];
                            tanhInPlace(shaped, length);
                            for (int i = 0; i < length; ++i)
                                xs[i] = (shaped[i] / norm - xs[i]) * mix + xs[i];
                        }
                        for (int i = 0; i < length; ++i)
                            for (int ch = 0; ch < channels; ++ch)
                            {
                                float& v = x[ch][chunk * kChunk + i];
                                lowPass(lp[ch], v, c);
                                v = (v - lp[ch]) * t + lp[ch];
                            }
                    }
                    toneMemories[0] = lp[0];
                    if (right != nullptr)
                        toneMemories[1] = lp[1];
                });
}

float HarmonicExciter::splitFrequency(float toneHz, int style, double sampleRate) noexcept
{
    const auto& row = kExciterStyleTable[size_t(std::clamp(style, 0, 4))];
    return clamp(1200.0f, 0.4f * kFactor * float(sampleRate), toneHz * row.toneFactor);
}

float HarmonicExciter::drive(float amount, int style) noexcept
{
    const auto& row = kExciterStyleTable[size_t(std::clamp(style, 0, 4))];
    return clamp(0.0f, 100.0f, amount) * 0.045f * row.driveFactor + 1.0f;
}

void HarmonicExciter::process(juce::AudioBuffer<float>& block, Oversampler& oversampler,
                              const Settings& settings, double sampleRate) noexcept
{
    const float amount = settings.amount;
    const float toneHz = settings.toneHz;
    const float mix = settings.mix;
    const int style = settings.style;
    const auto& row = kExciterStyleTable[size_t(std::clamp(style, 0, 4))];
    const double rate = kFactor * sampleRate;
    const float k = 1.0f - std::exp(-kTwoPi * splitFrequency(toneHz, style, sampleRate) / float(rate));
    const float drive = HarmonicExciter::drive(amount, style);
    const float m = clamp(0.0f, 1.0f, mix);
    const float norm = std::max(std::tanh(drive), 0.001f);
    oversampled(block, oversampler,
                [&](float* left, float* right, int n)
                {
                    // Per chunk: the split recursion giving the highs and the
                    // curve's argument, the curve, then the mix of shaped and
                    // plain highs.
                    const int channels = right != nullptr ? 2 : 1;
                    float* x[2] = {left, right};
                    float highs[2][kChunk], shaped[2][kChunk];
                    float lp[2] = {splitMemories[0], splitMemories[1]};
                    for (int chunk = 0; chunk * kChunk < n; ++chunk)
                    {
                        const int length = chunkLength(chunk, n);
                        for (int i = 0; i < length; ++i)
                            for (int ch = 0; ch < channels; ++ch)
                            {
                                const float v = x[ch][chunk * kChunk + i];
                                follow(lp[ch], v, k);
                                const float h = v - lp[ch]; // the highs above the split
                                highs[ch][i] = h;
                                shaped[ch][i] = (row.asymmetry * h * h + h) * drive;
                            }
                        for (int ch = 0; ch < channels; ++ch)
                        {
                            tanhInPlace(shaped[ch], length);
                            float* xs = x[ch] + chunk * kChunk;
                            for (int i = 0; i < length; ++i)
                                xs[i] += (shaped[ch][i] / norm - highs[ch][i]) * m;
                        }
                    }
                    splitMemories[0] = lp[0];
                    if (right != nullptr)
                        splitMemories[1] = lp[1];
                });
}

} // namespace nuvela
