// Compares the engine's tanh with the C library's tanhf over every finite
// float (and ±inf and NaN), and both with tanh in double precision rounded to
// float; on processors with fused multiply-add also the engine's other family
// (the one older processors run). Prints the largest distance in ulps and
// where it occurs; fails when either family is more than 1 ulp from the
// double-precision result or the widths of a family disagree.
//
// Usage: nuvela-tanh-ulp [THREADS]   (default: one per core)
#include "UlpDistance.h"
#include "engine/VectorMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// Tracks the largest ulp distance and the first input that reached it, since a tie does not
// replace it. It also counts the comparisons and how many of them were not exact.
struct Worst
{
    std::int64_t ulps = 0;
    float at = 0.0f;
    std::uint64_t differing = 0;
    std::uint64_t compared = 0;

    void take(std::int64_t u, float x)
    {
        ++compared;
        differing += u != 0 ? 1 : 0;
        if (u > ulps)
        {
            ulps = u;
            at = x;
        }
    }
    // Slices are merged in order of input, so on a tie the lower bit pattern's input is kept.
    void merge(const Worst& other)
    {
        differing += other.differing;
        compared += other.compared;
        if (other.ulps > ulps)
        {
            ulps = other.ulps;
            at = other.at;
        }
    }
};

struct Result
{
    Worst againstLibrary, oursAgainstExact, libraryAgainstExact, withoutFmaAgainstExact, familiesApart;
    // Counted bit for bit, so two NaNs with different payloads count as a difference.
    std::uint64_t widthsDiffer = 0; // the widest form this processor runs against the four-wide, bit for bit
};

// Walks the bit patterns first..last-1, each taken as a float, so the walk covers negatives,
// subnormals, infinities and NaNs alike. It works in runs of 4096 so each form handles whole
// buffers at a time.
Result scan(std::uint64_t first, std::uint64_t last)
{
    Result r;
    constexpr int kRun = 4096;
    std::vector<float> in(kRun), ours(kRun), fourWide(kRun), withoutFma(kRun);
    for (std::uint64_t start = first; start < last; start += kRun)
    {
        // The last run of a slice can be short. With 3 threads, for example, slice bounds such as
        // 1431655765 are not multiples of 4096.
        const int n = int(std::min<std::uint64_t>(kRun, last - start));
        for (int i = 0; i < n; ++i)
            in[size_t(i)] = ours[size_t(i)] = fourWide[size_t(i)] = withoutFma[size_t(i)] =
                std::bit_cast<float>(std::uint32_t(start + std::uint64_t(i)));
        nuvela::tanhInPlace(ours.data(), n);
        nuvela::tanhInPlaceFourWide(fourWide.data(), n);
        nuvela::tanhInPlaceWithoutFma(withoutFma.data(), n);
        for (int i = 0; i < n; ++i)
            r.widthsDiffer += std::bit_cast<std::uint32_t>(ours[size_t(i)]) !=
                                      std::bit_cast<std::uint32_t>(fourWide[size_t(i)])
                                  ? 1
                                  : 0;
        for (int i = 0; i < n; ++i)
        {
            const float x = in[size_t(i)];
            // NaN inputs are still part of the width check above, but are left out of the ulp
            // comparisons.
            if (std::isnan(x))
                continue;
            const float library = std::tanh(x);
            // The double result rounded to float stands as the reference. The std::tanh(float)
            // call above it is the C library's tanhf.
            const float exact = float(std::tanh(double(x)));
            r.againstLibrary.take(nuvela::ulpDistance(ours[size_t(i)], library), x);
            r.oursAgainstExact.take(nuvela::ulpDistance(ours[size_t(i)], exact), x);
            r.libraryAgainstExact.take(nuvela::ulpDistance(library, exact), x);
            r.withoutFmaAgainstExact.take(nuvela::ulpDistance(withoutFma[size_t(i)], exact), x);
            r.familiesApart.take(nuvela::ulpDistance(ours[size_t(i)], withoutFma[size_t(i)]), x);
        }
    }
    return r;
}

void print(const char* what, const Worst& w)
{
    std::printf("%-44s largest %lld ulp (at x = %.9g), %llu of %llu differ\n", what,
                static_cast<long long>(w.ulps), double(w.at), static_cast<unsigned long long>(w.differing),
                static_cast<unsigned long long>(w.compared));
}
} // namespace

int main(int argc, char** argv)
{
    // A non-numeric or zero argument gives 0 from atoi, which is raised to one thread.
    const unsigned threads = argc > 1 ? unsigned(std::max(1, std::atoi(argv[1])))
                                      : std::max(1u, std::thread::hardware_concurrency());
    // Each thread scans total * t / threads up to total * (t + 1) / threads. With 3 threads the
    // bounds are 0, 1431655765, 2863311530 and 4294967296, which leaves no gaps and no overlap.
    const std::uint64_t total = 1ull << 32;
    std::vector<Result> results(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] { results[t] = scan(total * t / threads, total * (t + 1) / threads); });
    for (auto& w : workers)
        w.join();
    Result all;
    for (const auto& r : results)
    {
        all.againstLibrary.merge(r.againstLibrary);
        all.oursAgainstExact.merge(r.oursAgainstExact);
        all.libraryAgainstExact.merge(r.libraryAgainstExact);
        all.withoutFmaAgainstExact.merge(r.withoutFmaAgainstExact);
        all.familiesApart.merge(r.familiesApart);
        all.widthsDiffer += r.widthsDiffer;
    }

    // The special values, each exactly.
    const float specials[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN};
    bool specialsExact = true;
    for (float x : specials)
    {
        float y = x;
        nuvela::tanhInPlace(&y, 1);
        const float expected = std::tanh(x);
        // NaN is matched by kind and everything else bit for bit, so -0 must come back as -0. Only
        // the widest form is checked here.
        specialsExact = specialsExact && (std::isnan(expected) ? std::isnan(y)
                                                               : std::bit_cast<std::uint32_t>(y) ==
                                                                     std::bit_cast<std::uint32_t>(expected));
    }
    std::printf("this processor runs the family %s fused multiply-add\n",
                nuvela::tanhUsesFma() ? "with" : "without");
    print("engine tanh against the C library's tanhf:", all.againstLibrary);
    print("engine tanh against tanh in double, rounded:", all.oursAgainstExact);
    print("C library's tanhf against the same:", all.libraryAgainstExact);
    print("family without FMA against the same:", all.withoutFmaAgainstExact);
    print("engine tanh against the family without FMA:", all.familiesApart);
    std::printf("the widest form here and the four-wide differ on %llu of 4294967296 inputs\n",
                static_cast<unsigned long long>(all.widthsDiffer));
    std::printf("±0, ±inf and NaN give the C library's results exactly: %s\n", specialsExact ? "yes" : "no");
    // The promise: never more than 1 ulp from tanh correctly rounded.
    return all.oursAgainstExact.ulps <= 1 && all.withoutFmaAgainstExact.ulps <= 1 && all.widthsDiffer == 0 &&
                   specialsExact
               ? 0
               : 1;
}
