/*
 * Measures each block of at most two input channels. Per-sample one-pole followers give the bass
 * below 180 Hz and, by subtracting a 5 kHz low-pass, the sibilance above it. The RMS of the input,
 * bass and sibilance and the peak are returned in dB. The followers and a slow level average
 * persist across calls until reset.
 */
#include "engine/InputAnalysis.h"

#include "engine/Primitives.h"

namespace nuvela
{

void InputAnalysis::reset() noexcept
{
    bass = {};
    lowPass5k = {};
    slowAverage = -36.0f;
}

std::optional<InputAnalysis::Result> InputAnalysis::analyse(const juce::AudioBuffer<float>& bus,
                                                            double sampleRate) noexcept
{
    const int channels = std::min(2, bus.getNumChannels());
    const int n = bus.getNumSamples();
    if (channels == 0 || n == 0)
        return std::nullopt;

    const float kb = 1.0f - onePoleCoefficient(180.0f, sampleRate);
    const float kh = 1.0f - onePoleCoefficient(5000.0f, sampleRate);

    double sumInput = 0.0, sumBass = 0.0, sumSibilance = 0.0;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c)
    {
        const float* x = bus.getReadPointer(c);
        float b = bass[size_t(c)]; // local copies the compiler can keep in registers
        float h = lowPass5k[size_t(c)];
        for (int i = 0; i < n; ++i)
        {
            follow(b, x[i], kb);
            follow(h, x[i], kh);
            const float sibilance = x[i] - h;
            sumInput += double(x[i]) * x[i];
            sumBass += double(b) * b;
            sumSibilance += double(sibilance) * sibilance;
            peak = std::max(peak, std::abs(x[i]));
        }
        bass[size_t(c)] = b;
        lowPass5k[size_t(c)] = h;
    }

    // One RMS covers the samples of all measured channels together, e.g. 2 × 512 = 1024.
    const double count = double(channels) * n;
    const auto levelOf = [count](double sum) { return gainToDb(float(std::sqrt(sum / count))); };

    Result r{};
    r.inputLevel = levelOf(sumInput);
    r.bassLevel = levelOf(sumBass);
    r.sibilanceLevel = levelOf(sumSibilance);
    r.peakLevel = gainToDb(peak);

    const float previous = slowAverage;
    // The weight follows the block length: at 48 kHz a 512-sample block gives w =
    // exp(−0.5·512/48000) ≈ 0.9947.
    const float w = std::exp(-0.5f * float(n) / float(sampleRate)); // 2 s time constant
    slowAverage = w * slowAverage + (1.0f - w) * r.inputLevel;
    // The change is taken against the average from before this block's update, limited to ±24 dB.
    r.phraseVariation = clamp(-24.0f, 24.0f, r.inputLevel - previous);
    return r;
}

} // namespace nuvela
