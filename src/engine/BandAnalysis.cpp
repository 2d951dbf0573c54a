#include "engine/BandAnalysis.h"

#include "engine/Primitives.h"

namespace nuvela
{

void BandAnalysis::analyse(const juce::AudioBuffer<float>& bus, double sampleRate,
                           std::array<PublishedValues::Value, kNumBands>& destination) noexcept
{
    std::array<float, kNumBands - 1> k{};
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = 1.0f - onePoleCoefficient(std::min(kCutoffs[i], 0.44f * float(sampleRate)), sampleRate);

    const int channels = std::min(2, bus.getNumChannels());
    const int n = bus.getNumSamples();
    if (channels <= 0 || n <= 0)
        return;

    std::array<double, kNumBands> energy{};
    for (int c = 0; c < channels; ++c)
    {
        auto lp = memories[size_t(c)]; // a local copy the compiler can keep in registers
        const float* x = bus.getReadPointer(c);
        for (int s = 0; s < n; ++s)
        {
            for (size_t i = 0; i < lp.size(); ++i)
                follow(lp[i], x[s], k[i]);
            energy[0] += double(lp[0]) * lp[0];
            for (size_t b = 1; b < lp.size(); ++b)
            {
                const float d = lp[b] - lp[b - 1];
                energy[b] += double(d) * d;
            }
            const float top = x[s] - lp.back();
            energy[kNumBands - 1] += double(top) * top;
        }
        memories[size_t(c)] = lp;
    }

    for (size_t b = 0; b < energy.size(); ++b)
    {
        const double r = std::sqrt(energy[b] / (double(channels) * n));
        const float d = r > 0.0 ? std::max(-90.0f, 20.0f * std::log10(float(r))) : -90.0f;
        const float previous = destination[b].load(std::memory_order_relaxed);
        PublishedValues::store(destination[b], previous + (d - previous) * 0.35f);
    }
}

} // namespace nuvela
