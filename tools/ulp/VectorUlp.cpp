// Compares one of the engine's vector functions (tanh, log10, exp10) with the
// C library's over every float (±inf and NaN included), and both with the
// function in double precision rounded to float; also the engine's other
// family (on processors with fused multiply-add, the one older processors
// run). Prints the largest distance in ulps and where it occurs; fails when
// either family is more than 1 ulp from the double-precision result, the
// widths of a family disagree, or ±0, ±inf and NaN do not give the C
// library's results.
//
// Usage: nuvela-ulp [tanh|log10|exp10] [THREADS]   (default: tanh, one thread
// per core)
#include "UlpDistance.h"
#include "engine/VectorMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
// One row of the table: the name used on the command line, the engine's function as a member of
// VectorFunctions, and the float and double references.
struct Function
{
    const char* name;
    nuvela::VectorRun nuvela::VectorFunctions::*member;
    float (*library)(float);
    double (*exact)(double);
};

// exp10 has no standard function, so both references are pow with base 10.
const Function functions[] = {
    {"tanh", &nuvela::VectorFunctions::tanh, [](float x) { return std::tanh(x); },
     [](double x) { return std::tanh(x); }},
    {"log10", &nuvela::VectorFunctions::log10, [](float x) { return std::log10(x); },
     [](double x) { return std::log10(x); }},
    {"exp10", &nuvela::VectorFunctions::exp10, [](float x) { return std::pow(10.0f, x); },
     [](double x) { return std::pow(10.0, x); }},
};

// Tracks the largest ulp distance and the first input that reached it, since a tie does not
// replace it. It also counts the comparisons and the inexact ones.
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
    // main merges slices in order of input, so on a tie the lower bit pattern's input is kept.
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

// The five tallies plus the count of width mismatches.
struct Result
{
    Worst againstLibrary, oursAgainstExact, libraryAgainstExact, withoutFmaAgainstExact, familiesApart;
    // An input is counted once, even when both pairs disagree on it.
    std::uint64_t widthsDiffer =
        0; // in either family, the widest form this processor runs against the four-wide
};

// Fetches the four forms of f once, then walks the bit patterns first..last-1 as floats in runs of
// 4096. It checks that each family's two widths agree and measures the widest form and the family
// without FMA against the references.
Result scan(const Function& f, std::uint64_t first, std::uint64_t last)
{
    using nuvela::VectorForm;
    const auto ours = nuvela::vectorFunctions(VectorForm::widest).*f.member;
    const auto fourWide = nuvela::vectorFunctions(VectorForm::fourWide).*f.member;
    const auto withoutFma = nuvela::vectorFunctions(VectorForm::withoutFma).*f.member;
    const auto widestWithoutFma = nuvela::vectorFunctions(VectorForm::widestWithoutFma).*f.member;
    Result r;
    constexpr int kRun = 4096;
    std::vector<float> in(kRun), outs(kRun), fours(kRun), others(kRun), widerOthers(kRun);
    for (std::uint64_t start = first; start < last; start += kRun)
    {
        // The last run of a slice can be shorter than 4096 when the thread count does not divide
        // the range into whole runs.
        const int n = int(std::min<std::uint64_t>(kRun, last - start));
        for (int i = 0; i < n; ++i)
            in[size_t(i)] = outs[size_t(i)] = fours[size_t(i)] = others[size_t(i)] = widerOthers[size_t(i)] =
                std::bit_cast<float>(std::uint32_t(start + std::uint64_t(i)));
        ours(outs.data(), n);
        fourWide(fours.data(), n);
        withoutFma(others.data(), n);
        widestWithoutFma(widerOthers.data(), n);
        // Bit for bit, except that any two NaNs are the same result.
        const auto same = [](float a, float b)
        {
            return std::isnan(a) ? std::isnan(b)
                                 : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        };
        for (int i = 0; i < n; ++i)
            r.widthsDiffer +=
                same(outs[size_t(i)], fours[size_t(i)]) && same(widerOthers[size_t(i)], others[size_t(i)])
                    ? 0
                    : 1;
        for (int i = 0; i < n; ++i)
        {
            const float x = in[size_t(i)];
            // NaN inputs take part in the width check above but not in the ulp tallies.
            if (std::isnan(x))
                continue;
            const float library = f.library(x);
            const float exact = float(f.exact(double(x)));
            r.againstLibrary.take(nuvela::ulpDistance(outs[size_t(i)], library), x);
            r.oursAgainstExact.take(nuvela::ulpDistance(outs[size_t(i)], exact), x);
            r.libraryAgainstExact.take(nuvela::ulpDistance(library, exact), x);
            r.withoutFmaAgainstExact.take(nuvela::ulpDistance(others[size_t(i)], exact), x);
            r.familiesApart.take(nuvela::ulpDistance(outs[size_t(i)], others[size_t(i)]), x);
        }
    }
    return r;
}

void print(const char* what, const Worst& w)
{
    std::printf("%-46s largest %lld ulp (at x = %.9g), %llu of %llu differ\n", what,
                static_cast<long long>(w.ulps), double(w.at), static_cast<unsigned long long>(w.differing),
                static_cast<unsigned long long>(w.compared));
}
} // namespace

int main(int argc, char** argv)
{
    // The function name must come first, so a thread count can be given only together with a name.
    const std::string name = argc > 1 ? argv[1] : "tanh";
    const auto* f = std::find_if(std::begin(functions), std::end(functions),
                                 [&](const Function& candidate) { return name == candidate.name; });
    if (f == std::end(functions))
    {
        std::fprintf(stderr, "usage: nuvela-ulp [tanh|log10|exp10] [THREADS]\n");
        return 2;
    }
    const unsigned threads = argc > 2 ? unsigned(std::max(1, std::atoi(argv[2])))
                                      : std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t total = 1ull << 32;
    std::vector<Result> results(threads);
    std::vector<std::thread> workers;
    // Each worker writes only its own element of results, and main reads them only after every
    // join.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t]
                             { results[t] = scan(*f, total * t / threads, total * (t + 1) / threads); });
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
        (nuvela::vectorFunctions().*f->member)(&y, 1);
        const float expected = f->library(x);
        // NaN is matched by kind and everything else bit for bit, so -0 must stay -0 and
        // infinities must come back exactly.
        specialsExact = specialsExact && (std::isnan(expected) ? std::isnan(y)
                                                               : std::bit_cast<std::uint32_t>(y) ==
                                                                     std::bit_cast<std::uint32_t>(expected));
    }
    std::printf("%s; this processor runs the family %s fused multiply-add\n", f->name,
                nuvela::vectorMathUsesFma() ? "with" : "without");
    print("engine's against the C library's:", all.againstLibrary);
    print("engine's against double precision, rounded:", all.oursAgainstExact);
    print("C library's against the same:", all.libraryAgainstExact);
    print("family without FMA against the same:", all.withoutFmaAgainstExact);
    print("engine's against the family without FMA:", all.familiesApart);
    std::printf(
        "in either family, the widest form here and the four-wide differ on %llu of 4294967296 inputs\n",
        static_cast<unsigned long long>(all.widthsDiffer));
    std::printf("±0, ±inf and NaN give the C library's results exactly: %s\n", specialsExact ? "yes" : "no");
    // The promise: never more than 1 ulp from the correctly rounded result.
    return all.oursAgainstExact.ulps <= 1 && all.withoutFmaAgainstExact.ulps <= 1 && all.widthsDiffer == 0 &&
                   specialsExact
               ? 0
               : 1;
}
