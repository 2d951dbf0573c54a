// The engine's vector functions against the same functions in double
// precision (correctly rounded to float) on a dense sample of floats; the
// exhaustive check over every float is the tool nuvela-ulp.
#include "engine/VectorMath.h"
#include "UlpDistance.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace
{
struct Function
{
    const char* name;
    nuvela::VectorRun nuvela::VectorFunctions::*member;
    double (*exact)(double);
};

const Function functions[] = {
    {"tanh", &nuvela::VectorFunctions::tanh, [](double x) { return std::tanh(x); }},
    {"log10", &nuvela::VectorFunctions::log10, [](double x) { return std::log10(x); }},
    {"exp10", &nuvela::VectorFunctions::exp10, [](double x) { return std::pow(10.0, x); }},
};

// Every 251st bit pattern, every float around the points where tanh reaches
// ±1 in single precision, the smallest normals and some denormals.
std::vector<float> denseSample()
{
    std::vector<float> xs;
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 251)
        xs.push_back(std::bit_cast<float>(std::uint32_t(bits)));
    for (float start : {8.5f, -9.5f})
        for (float x = start; x <= start + 1.0f; x = std::nextafter(x, 100.0f))
            xs.push_back(x);
    for (std::uint32_t bits = 0; bits < 4096; ++bits)
    {
        xs.push_back(std::bit_cast<float>(bits));                              // denormals from +0
        xs.push_back(std::bit_cast<float>(bits | 0x80000000u));                // and from −0
        xs.push_back(std::bit_cast<float>(std::uint32_t(0x00800000u + bits))); // smallest normals
    }
    return xs;
}
} // namespace

TEST(VectorMath, BothFamiliesWithinOneUlpOfTheCorrectlyRoundedResultOnADenseSample)
{
    // The family this processor runs and the one without fused multiply-add
    // (what processors without FMA run), which every x86-64 processor can run.
    const struct
    {
        const char* name;
        nuvela::VectorForm form;
    } forms[] = {{"this processor's", nuvela::VectorForm::widest},
                 {"without FMA", nuvela::VectorForm::withoutFma}};
    const auto xs = denseSample();
    for (const auto& f : functions)
        for (const auto& form : forms)
        {
            auto ys = xs;
            (nuvela::vectorFunctions(form.form).*f.member)(ys.data(), int(ys.size()));
            std::int64_t worst = 0;
            float worstAt = 0.0f;
            for (size_t i = 0; i < xs.size(); ++i)
            {
                const float exact = float(f.exact(double(xs[i])));
                if (std::isnan(exact))
                {
                    ASSERT_TRUE(std::isnan(ys[i])) << f.name << ", " << form.name << " at x = " << xs[i];
                    continue;
                }
                const auto u = nuvela::ulpDistance(ys[i], exact);
                if (u > worst)
                {
                    worst = u;
                    worstAt = xs[i];
                }
            }
            EXPECT_LE(worst, 1) << f.name << ", " << form.name << " at x = " << worstAt;
        }
}

TEST(VectorMath, TanhSpecialValuesAndEveryFunctionForEveryWayOfCuttingARun)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float x, expected;
    } cases[] = {{0.0f, 0.0f}, {-0.0f, -0.0f}, {inf, 1.0f}, {-inf, -1.0f}, {20.0f, 1.0f}, {-20.0f, -1.0f}};
    for (const auto& c : cases)
    {
        float y = c.x;
        nuvela::tanhInPlace(&y, 1);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(y), std::bit_cast<std::uint32_t>(c.expected)) << c.x;
    }
    float nan = std::numeric_limits<float>::quiet_NaN();
    nuvela::tanhInPlace(&nan, 1);
    EXPECT_TRUE(std::isnan(nan));

    // Runs of every length from 0 to 19 (positive values, for log10), the
    // widest form of each family and its four-wide form, against one value at
    // a time. The first value is one where the two families' tanh differ, so
    // one family standing in for the other shows.
    const auto value = [](int i) { return i == 0 ? 0x1.713762p-12f : 0.37f * float(i) + 0.05f; };
    using nuvela::VectorForm;
    const std::pair<VectorForm, VectorForm> families[] = {
        {VectorForm::widest, VectorForm::fourWide}, {VectorForm::widestWithoutFma, VectorForm::withoutFma}};
    for (const auto& f : functions)
        for (const auto& [wide, narrow] : families)
        {
            const auto widest = nuvela::vectorFunctions(wide).*f.member;
            const auto fourWide = nuvela::vectorFunctions(narrow).*f.member;
            for (int n = 0; n < 20; ++n)
            {
                std::vector<float> run(static_cast<size_t>(n)), four(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i)
                    run[size_t(i)] = four[size_t(i)] = value(i);
                widest(run.data(), n);
                fourWide(four.data(), n);
                for (int i = 0; i < n; ++i)
                {
                    float one = value(i);
                    widest(&one, 1);
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(run[size_t(i)]), std::bit_cast<std::uint32_t>(one))
                        << f.name;
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(four[size_t(i)]),
                              std::bit_cast<std::uint32_t>(one))
                        << f.name;
                }
            }
        }
}

TEST(VectorTanh, DenormalsFlushedAsOnTheAudioThreadGiveZero)
{
    juce::ScopedNoDenormals noDenormals;
    std::vector<float> xs = {std::numeric_limits<float>::denorm_min(), -1.0e-40f, 1.0e-39f, 0.5f};
    nuvela::tanhInPlace(xs.data(), int(xs.size()));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::abs(xs[i]), 0.0f) << i;
    EXPECT_NEAR(xs[3], 0.46211716f, 1e-7f);
}
