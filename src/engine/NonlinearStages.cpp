#include "engine/NonlinearStages.h"

#include "engine/Interleave.h"
#include "engine/Primitives.h"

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

// Both stages work in chunks of the oversampled block, each chunk's library
// calls beside a neighbouring chunk's one-pole recursion (both channels side
// by side); every sample gets exactly the operations of the per-sample form.
int chunkLength(int chunk, int n) noexcept
{
    return nuvela::chunkLength(chunk, n, kChunk);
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
                    // Per chunk: the curve v = (tanh(drive·x) / norm − x)·mix + x
                    // (a full-scale input stays at full scale at any drive),
                    // then the tone filter's recursion over the curved samples,
                    // run beside the next chunk's library calls.
                    const int channels = right != nullptr ? 2 : 1;
                    float* x[2] = {left, right};
                    float shaped[2][kChunk];
                    float lp[2] = {toneMemories[0], toneMemories[1]};
                    const auto scale = [&](int chunk)
                    {
                        for (int ch = 0; ch < channels; ++ch)
                            for (int i = 0; i < chunkLength(chunk, n); ++i)
                                shaped[ch][i] = drive * x[ch][chunk * kChunk + i];
                    };
                    const auto curve = [&](int i)
                    {
                        for (int ch = 0; ch < channels; ++ch)
                            shaped[ch][i] = std::tanh(shaped[ch][i]);
                    };
                    const auto blend = [&](int chunk)
                    {
                        for (int ch = 0; ch < channels; ++ch)
                        {
                            float* xs = x[ch] + chunk * kChunk;
                            for (int i = 0; i < chunkLength(chunk, n); ++i)
                                xs[i] = (shaped[ch][i] / norm - xs[i]) * mix + xs[i];
                        }
                    };
                    const auto tone = [&](int chunk)
                    {
                        return [&, chunk](int i)
                        {
                            for (int ch = 0; ch < channels; ++ch)
                            {
                                float& v = x[ch][chunk * kChunk + i];
                                lowPass(lp[ch], v, c);
                                v = (v - lp[ch]) * t + lp[ch];
                            }
                        };
                    };

                    scale(0);
                    for (int i = 0; i < chunkLength(0, n); ++i)
                        curve(i);
                    blend(0);
                    for (int chunk = 0; chunk * kChunk < n; ++chunk)
                    {
                        scale(chunk + 1);
                        interleaved(chunkLength(chunk + 1, n), chunkLength(chunk, n), curve, tone(chunk));
                        blend(chunk + 1);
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
                    // Per chunk: the split recursion giving the highs and the
                    // curve's argument (beside the previous chunk's library
                    // calls), the curve, then the mix of shaped and plain highs.
                    const int channels = right != nullptr ? 2 : 1;
                    float* x[2] = {left, right};
                    float highs[2][2][kChunk], shaped[2][2][kChunk]; // [chunk parity][channel][sample]
                    float lp[2] = {splitMemories[0], splitMemories[1]};
                    const auto split = [&](int chunk)
                    {
                        return [&, chunk](int i)
                        {
                            for (int ch = 0; ch < channels; ++ch)
                            {
                                const float v = x[ch][chunk * kChunk + i];
                                follow(lp[ch], v, k);
                                const float h = v - lp[ch]; // the highs above the split
                                highs[chunk % 2][ch][i] = h;
                                shaped[chunk % 2][ch][i] = (row.asymmetry * h * h + h) * drive;
                            }
                        };
                    };
                    const auto curve = [&](int chunk)
                    {
                        return [&, chunk](int i)
                        {
                            for (int ch = 0; ch < channels; ++ch)
                                shaped[chunk % 2][ch][i] = std::tanh(shaped[chunk % 2][ch][i]);
                        };
                    };

                    const auto splitFirst = split(0);
                    for (int i = 0; i < chunkLength(0, n); ++i)
                        splitFirst(i);
                    for (int chunk = 0; chunk * kChunk < n; ++chunk)
                    {
                        interleaved(chunkLength(chunk, n), chunkLength(chunk + 1, n), curve(chunk),
                                    split(chunk + 1));
                        for (int ch = 0; ch < channels; ++ch)
                        {
                            float* xs = x[ch] + chunk * kChunk;
                            const float* y = shaped[chunk % 2][ch];
                            const float* h = highs[chunk % 2][ch];
                            for (int i = 0; i < chunkLength(chunk, n); ++i)
                                xs[i] += (y[i] / norm - h[i]) * m;
                        }
                    }
                    splitMemories[0] = lp[0];
                    if (right != nullptr)
                        splitMemories[1] = lp[1];
                });
}

} // namespace nuvela
