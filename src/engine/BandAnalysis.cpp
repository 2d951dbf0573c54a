#include "engine/BandAnalysis.h"

#include "engine/Primitives.h"

#include "engine/Sse.h"

namespace nuvela
{

namespace
{
using Lows = std::array<float, BandAnalysis::kNumBands - 1>;
using Energies = std::array<double, BandAnalysis::kNumBands>;

#if NUVELA_SSE2
// Adds one channel's band energies: the nine low-passes split the signal into
// the lowest low-pass, the differences of neighbours and the rest above.
// Nine low-passes at once: lanes hold low-passes 0-3, 4-7 and 8, and the
// differences come from the lanes shifted by one. Each energy gets its terms
// in the same order as one band at a time would.
void accumulate(const float* x, int n, Lows& memory, const Lows& k, Energies& energy) noexcept
{
    const auto shiftUp = [](__m128 v) // (0, v0, v1, v2)
    { return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)); };
    const auto topLane = [](__m128 v) // (v3, 0, 0, 0)
    { return _mm_castsi128_ps(_mm_srli_si128(_mm_castps_si128(v), 12)); };
    const auto addSquares = [](__m128d& e, __m128 d) // low two lanes of d
    {
        const __m128d wide = _mm_cvtps_pd(d);
        e = _mm_add_pd(e, _mm_mul_pd(wide, wide));
    };

    const __m128 k0 = _mm_loadu_ps(k.data()), k1 = _mm_loadu_ps(k.data() + 4), k2 = _mm_set_ss(k[8]);
    __m128 l0 = _mm_loadu_ps(memory.data()), l1 = _mm_loadu_ps(memory.data() + 4), l2 = _mm_set_ss(memory[8]);
    __m128d e[5];
    for (size_t b = 0; b < 5; ++b)
        e[b] = _mm_loadu_pd(energy.data() + 2 * b);

    for (int s = 0; s < n; ++s)
    {
        const __m128 xs = _mm_set1_ps(x[s]);
        l0 = _mm_add_ps(l0, _mm_mul_ps(_mm_sub_ps(xs, l0), k0));
        l1 = _mm_add_ps(l1, _mm_mul_ps(_mm_sub_ps(xs, l1), k1));
        l2 = _mm_add_ps(l2, _mm_mul_ps(_mm_sub_ps(xs, l2), k2));
        const __m128 upper = _mm_move_ss(xs, l2); // (lp8, x, x, x)
        const __m128 d0 = _mm_sub_ps(l0, shiftUp(l0));
        const __m128 d1 = _mm_sub_ps(l1, _mm_or_ps(shiftUp(l1), topLane(l0)));
        const __m128 d2 = _mm_sub_ps(upper, _mm_or_ps(shiftUp(upper), topLane(l1)));
        addSquares(e[0], d0);
        addSquares(e[1], _mm_movehl_ps(d0, d0));
        addSquares(e[2], d1);
        addSquares(e[3], _mm_movehl_ps(d1, d1));
        addSquares(e[4], d2);
    }

    _mm_storeu_ps(memory.data(), l0);
    _mm_storeu_ps(memory.data() + 4, l1);
    _mm_store_ss(memory.data() + 8, l2);
    for (size_t b = 0; b < 5; ++b)
        _mm_storeu_pd(energy.data() + 2 * b, e[b]);
}
#else
// Adds one channel's band energies: the nine low-passes split the signal into
// the lowest low-pass, the differences of neighbours and the rest above.
void accumulate(const float* x, int n, Lows& memory, const Lows& k, Energies& energy) noexcept
{
    auto lp = memory; // a local copy the compiler can keep in registers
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
        energy[BandAnalysis::kNumBands - 1] += double(top) * top;
    }
    memory = lp;
}
#endif
} // namespace

void BandAnalysis::analyse(const juce::AudioBuffer<float>& bus, double sampleRate,
                           std::array<PublishedValues::Value, kNumBands>& destination) noexcept
{
    Lows k{};
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = 1.0f - onePoleCoefficient(std::min(kCutoffs[i], 0.44f * float(sampleRate)), sampleRate);

    const int channels = std::min(2, bus.getNumChannels());
    const int n = bus.getNumSamples();
    if (channels <= 0 || n <= 0)
        return;

    Energies energy{};
    for (int c = 0; c < channels; ++c)
        accumulate(bus.getReadPointer(c), n, memories[size_t(c)], k, energy);

    for (size_t b = 0; b < energy.size(); ++b)
    {
        const double r = std::sqrt(energy[b] / (double(channels) * n));
        const float d = r > 0.0 ? std::max(-90.0f, 20.0f * std::log10(float(r))) : -90.0f;
        const float previous = destination[b].load(std::memory_order_relaxed);
        PublishedValues::store(destination[b], previous + (d - previous) * 0.35f);
    }
}

} // namespace nuvela
