/*
 * Runs the reverb's comb bank and allpass chain, cutting each stretch where the first line would
 * wrap so that inner loops touch contiguous cells. Within a wrap-free piece, the combs go four
 * samples at a time through SSE when NUVELA_SSE2 is set, and the remainder goes one sample at a
 * time, with the same operations per value. advance then moves every comb's index together. Each
 * allpass keeps its own index and walks the whole stretch before the next allpass starts.
 */
#include "engine/ReverbLines.h"

#include "engine/Sse.h"

#include <algorithm>

#if NUVELA_SSE2
#include <xmmintrin.h>
#endif

namespace nuvela
{
namespace
{
// The framework's protection against denormals in the recursions, kept
// because it changes the low bits of every value it touches.
inline float undenormalised(float x) noexcept
{
    // Values smaller than the rounding step of 0.1 come back as exact zero, so decaying recursions
    // end at silence rather than in denormals.
    x += 0.1f;
    x -= 0.1f;
    return x;
}

// How many samples every line can take before one of them wraps.
template <size_t N> int stretchBeforeWrap(const std::array<ReverbLine, N>& lines, int n) noexcept
{
    // Starts at the samples still wanted and shrinks to the shortest distance from any line's
    // index to its buffer end.
    size_t room = static_cast<size_t>(n);
    for (const auto& line : lines)
        room = std::min(room, line.buffer.size() - line.index);
    return static_cast<int>(room);
}

template <size_t N> void advance(std::array<ReverbLine, N>& lines, int by) noexcept
{
    for (auto& line : lines)
    {
        line.index += static_cast<size_t>(by);
        // by never exceeds the room found by stretchBeforeWrap, so an index at most lands exactly
        // on the end and wraps to 0.
        if (line.index == line.buffer.size())
            line.index = 0;
    }
}

// One sample through every comb, as the framework does it.
void combSample(CombBank& combs, float input, float damp, float oneMinusDamp, float feedback, float& out,
                int at) noexcept
{
    float sum = 0.0f;
    for (auto& c : combs)
    {
        float* cell = c.buffer.data() + c.index + static_cast<size_t>(at);
        // The value written one full line length ago is the comb's output. Its cell is then
        // overwritten with the input plus the damped feedback.
        const float output = *cell;
        c.last = undenormalised((output * oneMinusDamp) + (c.last * damp));
        *cell = undenormalised(input + (c.last * feedback));
        sum += output;
    }
    out = sum;
}

#if NUVELA_SSE2
inline __m128 undenormalised(__m128 x) noexcept
{
    const __m128 tenth = _mm_set1_ps(0.1f);
    return _mm_sub_ps(_mm_add_ps(x, tenth), tenth);
}

// Four samples (from `at`) through the combs: the outputs summed in comb
// order across time, and the recursions with the four combs of a group in
// the lanes (a 4 x 4 transpose each way).
void combQuad(CombBank& combs, const float* input, const float* damp, const float* oneMinusDamp,
              const float* feedback, float* out, int at) noexcept
{
    __m128 sum = _mm_setzero_ps();
    for (size_t group = 0; group < 2; ++group)
    {
        float* cells[4];
        __m128 row[4];
        for (size_t j = 0; j < 4; ++j)
        {
            auto& c = combs[4 * group + j];
            cells[j] = c.buffer.data() + c.index + static_cast<size_t>(at);
            // Four consecutive cells of each comb are loaded at once. This works because a cell
            // written for one of these samples is read again only a whole line later.
            row[j] = _mm_loadu_ps(cells[j]);
            // Outputs are added in comb order starting from zero, the same order combSample uses.
            sum = _mm_add_ps(sum, row[j]);
        }
        _MM_TRANSPOSE4_PS(row[0], row[1], row[2], row[3]); // row[s]: the four combs at sample s
        __m128 last = _mm_setr_ps(combs[4 * group].last, combs[4 * group + 1].last, combs[4 * group + 2].last,
                                  combs[4 * group + 3].last);
        // Damping is a recursion over time, so the four samples are taken in turn, with the four
        // combs side by side in the lanes.
        for (size_t s = 0; s < 4; ++s)
        {
            const size_t t = static_cast<size_t>(at) + s;
            last = undenormalised(_mm_add_ps(_mm_mul_ps(row[s], _mm_set1_ps(oneMinusDamp[t])),
                                             _mm_mul_ps(last, _mm_set1_ps(damp[t]))));
            row[s] =
                undenormalised(_mm_add_ps(_mm_set1_ps(input[t]), _mm_mul_ps(last, _mm_set1_ps(feedback[t]))));
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, last);
        for (size_t j = 0; j < 4; ++j)
            combs[4 * group + j].last = lanes[j];
        _MM_TRANSPOSE4_PS(row[0], row[1], row[2], row[3]); // back to one comb per row
        for (size_t j = 0; j < 4; ++j)
            _mm_storeu_ps(cells[j], row[j]);
    }
    // The four sums land at the same offset the inputs were read from.
    _mm_storeu_ps(out + at, sum);
}
#endif
} // namespace

void ReverbLine::resize(int size)
{
    // A size of zero or below still gets one cell, so the index arithmetic never meets an empty
    // buffer.
    buffer.assign(static_cast<size_t>(std::max(size, 1)), 0.0f);
    index = 0;
    last = 0.0f;
}

void ReverbLine::clear() noexcept
{
    // index is left where it is; only the contents and the damping memory are cleared.
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    last = 0.0f;
}

void runCombs(CombBank& combs, const float* input, const float* damp, const float* oneMinusDamp,
              const float* feedback, float* out, int n) noexcept
{
    for (int done = 0; done < n;)
    {
        // Example: with 512 samples left and one comb 100 cells from its end, this pass covers 100
        // samples, that comb wraps, and the loop continues with 412.
        const int stretch = stretchBeforeWrap(combs, n - done);
        int t = 0;
#if NUVELA_SSE2
        // Whole quads first; the scalar loop below finishes the 0 to 3 samples left over.
        for (; t + 4 <= stretch; t += 4)
            combQuad(combs, input + done, damp + done, oneMinusDamp + done, feedback + done, out + done, t);
#endif
        for (; t < stretch; ++t)
            combSample(combs, input[done + t], damp[done + t], oneMinusDamp[done + t], feedback[done + t],
                       out[done + t], t);
        advance(combs, stretch);
        done += stretch;
    }
}

void runAllpasses(AllpassChain& allpasses, float* x, int n) noexcept
{
    for (auto& a : allpasses)
        for (int done = 0; done < n;)
        {
            const int stretch =
                static_cast<int>(std::min(static_cast<size_t>(n - done), a.buffer.size() - a.index));
            float* cells = a.buffer.data() + a.index;
            float* v = x + done;
            int t = 0;
#if NUVELA_SSE2
            const __m128 half = _mm_set1_ps(0.5f);
            for (; t + 4 <= stretch; t += 4)
            {
                // Each cell becomes the input plus half its old value, and the output is the old
                // value minus the input, four samples at a time.
                const __m128 buffered = _mm_loadu_ps(cells + t), in = _mm_loadu_ps(v + t);
                _mm_storeu_ps(cells + t, undenormalised(_mm_add_ps(in, _mm_mul_ps(buffered, half))));
                _mm_storeu_ps(v + t, _mm_sub_ps(buffered, in));
            }
#endif
            for (; t < stretch; ++t)
            {
                const float buffered = cells[t];
                cells[t] = undenormalised(v[t] + (buffered * 0.5f));
                v[t] = buffered - v[t];
            }
            // Unlike the combs, each allpass advances alone, since it runs the full stretch before
            // the next allpass reads its output.
            a.index += static_cast<size_t>(stretch);
            if (a.index == a.buffer.size())
                a.index = 0;
            done += stretch;
        }
}

} // namespace nuvela
