#include "engine/BiquadCascade.h"

#include <algorithm>

#include "engine/Sse.h"

namespace nuvela
{

void BiquadCascade::processPlain(const BiquadCoefficients* coefficients,
                                 std::array<BiquadMemory, 2>* const* memories, int count, float* left,
                                 float* right, int numSamples) noexcept
{
    for (int k = 0; k < count; ++k)
    {
        const auto& q = coefficients[k];
        auto& memory = *memories[k];
        auto l = memory[0];
        if (right != nullptr)
        {
            // Both channels in one loop: their two chains overlap.
            auto r = memory[1];
            for (int i = 0; i < numSamples; ++i)
            {
                const float yl = q.b0 * left[i] + l.s1;
                const float yr = q.b0 * right[i] + r.s1;
                l.s1 = q.b1 * left[i] - q.a1 * yl + l.s2;
                r.s1 = q.b1 * right[i] - q.a1 * yr + r.s2;
                l.s2 = q.b2 * left[i] - q.a2 * yl;
                r.s2 = q.b2 * right[i] - q.a2 * yr;
                left[i] = yl;
                right[i] = yr;
            }
            memory[1] = r;
        }
        else
            for (int i = 0; i < numSamples; ++i)
            {
                const float y = q.b0 * left[i] + l.s1;
                l.s1 = q.b1 * left[i] - q.a1 * y + l.s2;
                l.s2 = q.b2 * left[i] - q.a2 * y;
                left[i] = y;
            }
        memory[0] = l;
    }
}

#if NUVELA_SSE2
namespace
{
// Vector v holds filters 2v and 2v + 1, each for the left and the right
// channel: lanes (2v L, 2v R, 2v+1 L, 2v+1 R). A missing last filter passes
// its input through; in mono the right lanes run on silence and are dropped.
template <int NV> class Wavefront
{
public:
    Wavefront(const BiquadCoefficients* c, std::array<BiquadMemory, 2>* const* m, int count,
              bool stereo) noexcept
        : memories(m), numFilters(count), hasRight(stereo)
    {
        for (int v = 0; v < NV; ++v)
        {
            const auto& p = c[2 * v];
            const auto q = 2 * v + 1 < count ? c[2 * v + 1] : BiquadCoefficients{};
            b0[v] = _mm_setr_ps(p.b0, p.b0, q.b0, q.b0);
            b1[v] = _mm_setr_ps(p.b1, p.b1, q.b1, q.b1);
            b2[v] = _mm_setr_ps(p.b2, p.b2, q.b2, q.b2);
            a1[v] = _mm_setr_ps(p.a1, p.a1, q.a1, q.a1);
            a2[v] = _mm_setr_ps(p.a2, p.a2, q.a2, q.a2);
            const auto u = lanesOf(2 * v), w = lanesOf(2 * v + 1);
            s1[v] = _mm_setr_ps(u[0].s1, u[1].s1, w[0].s1, w[1].s1);
            s2[v] = _mm_setr_ps(u[0].s2, u[1].s2, w[0].s2, w[1].s2);
            y[v] = _mm_setzero_ps();
            filterIndex[v] = _mm_setr_epi32(2 * v, 2 * v, 2 * v + 1, 2 * v + 1);
        }
    }

    void storeMemories() const noexcept
    {
        for (int v = 0; v < NV; ++v)
        {
            alignas(16) float a[4], b[4];
            _mm_store_ps(a, s1[v]);
            _mm_store_ps(b, s2[v]);
            for (int half = 0; half < 2; ++half)
            {
                const int k = 2 * v + half;
                if (k >= numFilters)
                    break;
                (*memories[k])[0] = {a[2 * half], b[2 * half]};
                if (hasRight)
                    (*memories[k])[1] = {a[2 * half + 1], b[2 * half + 1]};
            }
        }
    }

    // One step at time t over a block of n samples; `input` holds the left
    // and right sample t in its low lanes. With `Masked`, a filter whose
    // sample t − k lies outside the block keeps its memories.
    template <bool Masked> void step(__m128 input, int t, int n) noexcept
    {
        // From the last vector down, so each still sees last step's outputs.
        for (int v = NV - 1; v >= 0; --v)
        {
            const __m128 in =
                v == 0 ? _mm_movelh_ps(input, y[0]) : _mm_shuffle_ps(y[v - 1], y[v], _MM_SHUFFLE(1, 0, 3, 2));
            const __m128 out = _mm_add_ps(_mm_mul_ps(b0[v], in), s1[v]);
            __m128 n1 = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(b1[v], in), _mm_mul_ps(a1[v], out)), s2[v]);
            __m128 n2 = _mm_sub_ps(_mm_mul_ps(b2[v], in), _mm_mul_ps(a2[v], out));
            if constexpr (Masked)
            {
                // Filter k works on sample t − k: inside the block when t − n < k <= t.
                const __m128i after = _mm_cmpgt_epi32(filterIndex[v], _mm_set1_epi32(t - n));
                const __m128i notAhead = _mm_cmplt_epi32(filterIndex[v], _mm_set1_epi32(t + 1));
                const __m128 valid = _mm_castsi128_ps(_mm_and_si128(after, notAhead));
                n1 = _mm_or_ps(_mm_and_ps(valid, n1), _mm_andnot_ps(valid, s1[v]));
                n2 = _mm_or_ps(_mm_and_ps(valid, n2), _mm_andnot_ps(valid, s2[v]));
            }
            s1[v] = n1;
            s2[v] = n2;
            y[v] = out;
        }
    }

    // Filter k's output (left, right) after the last step.
    std::array<float, 2> output(int k) const noexcept
    {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, y[k / 2]);
        return {lanes[2 * (k % 2)], lanes[2 * (k % 2) + 1]};
    }

private:
    std::array<BiquadMemory, 2> lanesOf(int k) const noexcept
    {
        if (k >= numFilters)
            return {};
        return {(*memories[k])[0], hasRight ? (*memories[k])[1] : BiquadMemory{}};
    }

    __m128 b0[size_t(NV)], b1[size_t(NV)], b2[size_t(NV)], a1[size_t(NV)], a2[size_t(NV)];
    __m128 s1[size_t(NV)], s2[size_t(NV)], y[size_t(NV)];
    __m128i filterIndex[size_t(NV)];
    std::array<BiquadMemory, 2>* const* memories;
    int numFilters;
    bool hasRight;
};

template <int NV>
void runWavefront(const BiquadCoefficients* c, std::array<BiquadMemory, 2>* const* m, int count, float* left,
                  float* right, int n) noexcept
{
    Wavefront<NV> wave(c, m, count, right != nullptr);
    const int last = count - 1; // sample t leaves the last filter at step t + last
    for (int t = 0; t < n + last; ++t)
    {
        __m128 input = _mm_setzero_ps();
        if (t < n)
            input = _mm_unpacklo_ps(_mm_load_ss(left + t),
                                    right != nullptr ? _mm_load_ss(right + t) : _mm_setzero_ps());
        if (t < last || t >= n)
            wave.template step<true>(input, t, n);
        else
            wave.template step<false>(input, t, n);
        if (t >= last)
        {
            const auto out = wave.output(last);
            left[t - last] = out[0];
            if (right != nullptr)
                right[t - last] = out[1];
        }
    }
    wave.storeMemories();
}
} // namespace
#endif

void BiquadCascade::process(const BiquadCoefficients* coefficients,
                            std::array<BiquadMemory, 2>* const* memories, int count, float* left,
                            float* right, int numSamples) noexcept
{
    count = std::clamp(count, 0, kMaxFilters);
    if (count == 0 || numSamples <= 0 || left == nullptr)
        return;
#if NUVELA_SSE2
    switch ((count + 1) / 2)
    {
    case 1:
        return runWavefront<1>(coefficients, memories, count, left, right, numSamples);
    case 2:
        return runWavefront<2>(coefficients, memories, count, left, right, numSamples);
    case 3:
        return runWavefront<3>(coefficients, memories, count, left, right, numSamples);
    case 4:
        return runWavefront<4>(coefficients, memories, count, left, right, numSamples);
    default:
        return runWavefront<5>(coefficients, memories, count, left, right, numSamples);
    }
#else
    processPlain(coefficients, memories, count, left, right, numSamples);
#endif
}

} // namespace nuvela
