/*
 * Runs one two-times half-band stage of polyphase allpass filtering, up or down. design flattens
 * the framework's designed structure into a Cascade of allpass coefficients, with the direct-path
 * sections first. With SSE2, up and down call process, which loads the Cascade memories into four
 * lanes (both channels, both paths), runs a kernel chosen by the section count and stores the
 * lanes back. Without SSE2 the same sections run one channel and one sample at a time. The Cascade
 * memories and the down path's delay persist between blocks until reset, and snapToZero clears
 * tiny memories after each block.
 */
#include "engine/HalfBandStage.h"

#include "engine/Sse.h"

#include <juce_dsp/juce_dsp.h>

namespace nuvela
{
namespace
{
// Only each section's coefficients[0] is kept; the code uses it as the coefficient a of y = a·x +
// m. Sections beyond kMaxSections are dropped, and debug builds assert.
HalfBandStage::Cascade design(float transitionWidth, float stopbandDb)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod(
        transitionWidth, stopbandDb);
    HalfBandStage::Cascade c;
    // The delayed path's first section is the pure delay, carried by the
    // polyphase structure itself.
    auto add = [&c](float alpha)
    {
        jassert(c.sections < HalfBandStage::kMaxSections);
        if (c.sections < HalfBandStage::kMaxSections)
            c.alpha[static_cast<size_t>(c.sections++)] = alpha;
    };
    for (int i = 0; i < structure.directPath.size(); ++i)
        add(structure.directPath.getObjectPointer(i)->coefficients[0]);
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        add(structure.delayedPath.getObjectPointer(i)->coefficients[0]);
    // The direct path takes the larger half: 7 sections give direct = 7 − 3 = 4 and 3 delayed, and
    // 6 give 3 and 3. load and store handle at most one extra direct section.
    c.direct = c.sections - c.sections / 2;
    return c;
}

// Memories below 1e-8 in magnitude (and NaN) become zero after each pass.
void snapToZero(HalfBandStage::Cascade& c) noexcept
{
    // Both channels' memories are checked, whether used or not. The negated comparison also
    // catches NaN, because both comparisons are false for it.
    for (auto& channel : c.memory)
        for (auto& m : channel)
            if (!(m < -1.0e-8f || m > 1.0e-8f))
                m = 0.0f;
}

#if NUVELA_SSE2
// Lanes: channel 0 direct path, channel 0 delayed path, channel 1 direct,
// channel 1 delayed. Section k of the direct path runs beside section k of
// the delayed path; when the direct path is one section longer, its last
// section runs alone (the delayed lanes pass through unchanged).
struct Lanes
{
    // One register per section pair, lanes ordered as above. When the direct path is longer, slot
    // pairs holds its extra section.
    __m128 alpha[HalfBandStage::kMaxSections];
    __m128 memory[HalfBandStage::kMaxSections];
    // All bits are set in the direct lanes (0 and 2) and zero in the delayed lanes. runCascade
    // uses this to keep the delayed lanes' input through the extra section.
    __m128 directOnly;
};

// Pair k puts direct section k beside delayed section direct + k. A mono cascade reads channel 0's
// memories into both channel halves. Lanes starts zeroed, so the slot past the last pair is
// defined even when there is no extra section.
Lanes load(const HalfBandStage::Cascade& c, int numChannels) noexcept
{
    const auto& m0 = c.memory[0];
    const auto& m1 = c.memory[numChannels > 1 ? 1 : 0];
    const int d = c.direct, pairs = c.sections - d;
    Lanes l{};
    for (int k = 0; k < pairs; ++k)
    {
        const auto u = static_cast<size_t>(k), v = static_cast<size_t>(d + k);
        l.alpha[k] = _mm_setr_ps(c.alpha[u], c.alpha[v], c.alpha[u], c.alpha[v]);
        l.memory[k] = _mm_setr_ps(m0[u], m0[v], m1[u], m1[v]);
    }
    if (d > pairs)
    {
        const auto u = static_cast<size_t>(d - 1);
        // The delayed lanes get alpha 0 and memory 0 here. Their result from this section is
        // discarded by the mask in runCascade.
        l.alpha[pairs] = _mm_setr_ps(c.alpha[u], 0.0f, c.alpha[u], 0.0f);
        l.memory[pairs] = _mm_setr_ps(m0[u], 0.0f, m1[u], 0.0f);
    }
    l.directOnly = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, -1, 0));
    return l;
}

// Only numChannels channels are written back, so a mono run leaves channel 1's memories unchanged.
// The delayed lanes of the extra slot are never written back.
void store(const Lanes& l, HalfBandStage::Cascade& c, int numChannels) noexcept
{
    const int d = c.direct, pairs = c.sections - d;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& m = c.memory[static_cast<size_t>(ch)];
        alignas(16) float lane[4];
        for (int k = 0; k < pairs; ++k)
        {
            _mm_store_ps(lane, l.memory[k]);
            m[static_cast<size_t>(k)] = lane[2 * ch];
            m[static_cast<size_t>(d + k)] = lane[2 * ch + 1];
        }
        if (d > pairs)
        {
            _mm_store_ps(lane, l.memory[pairs]);
            m[static_cast<size_t>(d - 1)] = lane[2 * ch];
        }
    }
}

// The framework's section: y = a·x + m, then m = x − a·y.
template <std::size_t Pairs, bool DirectLonger>
inline __m128 runCascade(__m128 x, const __m128* alpha, __m128* memory, __m128 directOnly) noexcept
{
    // Sections run in order, and each lane's output becomes the next section's input. The memory
    // must be updated from this section's y before x moves on.
    for (std::size_t k = 0; k < Pairs; ++k)
    {
        const __m128 y = _mm_add_ps(_mm_mul_ps(alpha[k], x), memory[k]);
        memory[k] = _mm_sub_ps(x, _mm_mul_ps(alpha[k], y));
        x = y;
    }
    if constexpr (DirectLonger)
    {
        const __m128 y = _mm_add_ps(_mm_mul_ps(alpha[Pairs], x), memory[Pairs]);
        memory[Pairs] = _mm_sub_ps(x, _mm_mul_ps(alpha[Pairs], y));
        // Direct lanes take the extra section's output. Delayed lanes keep their input, which
        // their zero-coefficient section would otherwise change.
        x = _mm_or_ps(_mm_and_ps(directOnly, y), _mm_andnot_ps(directOnly, x));
    }
    return x;
}

// A mono block passes its one channel as both (in1 == in0, out1 == out0):
// both halves of the register then compute the same values.
template <std::size_t Pairs, bool DirectLonger>
void upKernel(Lanes& l, const float* in0, const float* in1, float* out0, float* out1, size_t n) noexcept
{
    // The Pairs + 1 slots include the extra slot, which load leaves zeroed when it is unused.
    __m128 alpha[Pairs + 1], memory[Pairs + 1];
    for (std::size_t k = 0; k <= Pairs; ++k)
        alpha[k] = l.alpha[k], memory[k] = l.memory[k];
    for (size_t i = 0; i < n; ++i)
    {
        // load_ss and two unpacks give (in0, in0, in1, in1), so each channel's sample feeds both
        // its direct and its delayed lanes.
        const __m128 both = _mm_unpacklo_ps(_mm_load_ss(in0 + i), _mm_load_ss(in1 + i));
        const __m128 y =
            runCascade<Pairs, DirectLonger>(_mm_unpacklo_ps(both, both), alpha, memory, l.directOnly);
        // Lanes 0 and 1 (direct, then delayed) become channel 0's even and odd outputs, and lanes
        // 2 and 3 become channel 1's. Channel 0 is stored last, so when out1 aliases out0, channel
        // 0's values are what remain.
        _mm_storeh_pi(reinterpret_cast<__m64*>(out1 + 2 * i), y);
        _mm_storel_pi(reinterpret_cast<__m64*>(out0 + 2 * i), y);
    }
    for (std::size_t k = 0; k <= Pairs; ++k)
        l.memory[k] = memory[k];
}

template <std::size_t Pairs, bool DirectLonger>
void downKernel(Lanes& l, float& delay0, float& delay1, const float* in0, const float* in1, float* out0,
                float* out1, size_t n) noexcept
{
    __m128 alpha[Pairs + 1], memory[Pairs + 1];
    for (std::size_t k = 0; k <= Pairs; ++k)
        alpha[k] = l.alpha[k], memory[k] = l.memory[k];
    const __m128 half = _mm_set1_ps(0.5f);
    __m128 previous = _mm_setr_ps(delay0, 0.0f, delay1, 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        // Even input samples go to the direct lanes and odd ones to the delayed lanes: x =
        // (in0[2i], in0[2i+1], in1[2i], in1[2i+1]).
        __m128 x = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(in0 + 2 * i));
        x = _mm_loadh_pi(x, reinterpret_cast<const __m64*>(in1 + 2 * i));
        const __m128 y = runCascade<Pairs, DirectLonger>(x, alpha, memory, l.directOnly);
        // Each output is the mean of this step's direct result and the previous step's delayed
        // result, which is held in lanes 0 and 2 of previous. Lanes 1 and 3 of out are never
        // stored.
        const __m128 out = _mm_mul_ps(_mm_add_ps(previous, y), half);
        _mm_store_ss(out1 + i, _mm_movehl_ps(out, out));
        _mm_store_ss(out0 + i, out);
        // The delayed results move into lanes 0 and 2 for the next step: y = (d0, e0, d1, e1)
        // gives previous = (e0, e0, e1, e1).
        previous = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 1, 1));
    }
    for (std::size_t k = 0; k <= Pairs; ++k)
        l.memory[k] = memory[k];
    alignas(16) float lane[4];
    _mm_store_ps(lane, previous);
    // delay1 is written first, so in mono, where both refer to delay[0], channel 0's value stays.
    delay1 = lane[2];
    delay0 = lane[0];
}

template <std::size_t Pairs, bool DirectLonger>
void run(bool upward, Lanes& l, float& delay0, float& delay1, const float* in0, const float* in1, float* out0,
         float* out1, size_t n) noexcept
{
    if (upward)
        upKernel<Pairs, DirectLonger>(l, in0, in1, out0, out1, n);
    else
        downKernel<Pairs, DirectLonger>(l, delay0, delay1, in0, in1, out0, out1, n);
}

// In mono, channel 1's input, output and delay alias channel 0's, and only channel 0 is stored
// back.
void process(bool upward, HalfBandStage::Cascade& c, std::array<float, 2>& delay, const float* const* in,
             float* const* out, int numChannels, size_t n) noexcept
{
    auto lanes = load(c, numChannels);
    const float* in1 = in[numChannels > 1 ? 1 : 0];
    float* out1 = out[numChannels > 1 ? 1 : 0];
    float& delay1 = delay[numChannels > 1 ? 1 : 0];
    const int pairs = c.sections - c.direct;
    const bool longer = c.direct > pairs;
    // The designs in use: 3 + 4, 3 + 3 (first stage), 2 + 3, 2 + 2 (second).
    using Run =
        void (*)(bool, Lanes&, float&, float&, const float*, const float*, float*, float*, size_t) noexcept;
    constexpr Run runs[] = {run<1, false>, run<1, true>, run<2, false>, run<2, true>,
                            run<3, false>, run<3, true>, run<4, false>};
    // The index comes from the pair count and whether the direct path is one section longer. For 7
    // sections: direct 4, pairs 3, key 6 + 1 − 2 = 5, which is run<3, true>. Keys outside the
    // table use the last entry.
    const int key = pairs * 2 + (longer ? 1 : 0) - 2;
    runs[key >= 0 && key < 7 ? key : 6](upward, lanes, delay[0], delay1, in[0], in1, out[0], out1, n);
    // store must follow the kernel so that the next block starts from this block's memories.
    store(lanes, c, numChannels);
}
#else
// The framework's loops, for processors without SSE2.
float cascadeRange(HalfBandStage::Cascade& c, std::array<float, HalfBandStage::kMaxSections>& m, int from,
                   int to, float x) noexcept
{
    // Runs sections from to to − 1 in order on one channel's memories. direct is the split point
    // between the two paths.
    for (int k = from; k < to; ++k)
    {
        const auto u = static_cast<size_t>(k);
        const float y = c.alpha[u] * x + m[u];
        m[u] = x - c.alpha[u] * y;
        x = y;
    }
    return x;
}

void process(bool upward, HalfBandStage::Cascade& c, std::array<float, 2>& delay, const float* const* in,
             float* const* out, int numChannels, size_t n) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& m = c.memory[static_cast<size_t>(ch)];
        const float* x = in[ch];
        float* y = out[ch];
        float& d = delay[static_cast<size_t>(ch)];
        for (size_t i = 0; i < n; ++i)
        {
            if (upward)
            {
                // Each input sample passes through both paths: the direct result is the even
                // output and the delayed result the odd one.
                y[2 * i] = cascadeRange(c, m, 0, c.direct, x[i]);
                y[2 * i + 1] = cascadeRange(c, m, c.direct, c.sections, x[i]);
            }
            else
            {
                const float direct = cascadeRange(c, m, 0, c.direct, x[2 * i]);
                // The output averages the direct result for the even input with d, the delayed
                // result from the previous odd input. The new delayed result becomes d for the
                // next sample and, through delay, for the next block.
                y[i] = (d + direct) * 0.5f;
                d = cascadeRange(c, m, c.direct, c.sections, x[2 * i + 1]);
            }
        }
    }
}
#endif
} // namespace

// Up and down get separate designs and separate memories.
HalfBandStage::HalfBandStage(float transitionWidthUp, float stopbandDbUp, float transitionWidthDown,
                             float stopbandDbDown)
    : upCascade(design(transitionWidthUp, stopbandDbUp)),
      downCascade(design(transitionWidthDown, stopbandDbDown))
{
}

void HalfBandStage::reset() noexcept
{
    for (auto* c : {&upCascade, &downCascade})
        c->memory = {};
    // Clearing the carried delayed result as well makes the next down block start from silence.
    downDelay = {};
}

void HalfBandStage::up(const float* const* in, float* const* out, int numChannels, size_t n) noexcept
{
    // downDelay is passed only to fit process's signature; the up path neither reads nor writes
    // it.
    process(true, upCascade, downDelay, in, out, numChannels, n);
    snapToZero(upCascade);
}

void HalfBandStage::down(const float* const* in, float* const* out, int numChannels, size_t n) noexcept
{
    process(false, downCascade, downDelay, in, out, numChannels, n);
    snapToZero(downCascade);
}

} // namespace nuvela
