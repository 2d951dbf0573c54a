// "Fit to my voice": the means of a measurement and the parameters the base
// fit and the ten variants write, against values worked out by hand.
#include "AudioFiles.h"
#include "TickFeed.h"
#include "fit/VoiceFit.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using nuvela::Param;
using nuvela::fit::ParameterWrites;
using nuvela::fit::VoiceFit;
using nuvela::fit::VoiceFitMeasures;
using nuvela::fit::VoiceFitSample;

namespace
{
// A voice described by what the analysis publishes, the same on every tick
// except the variation's sign and the Reference, which alternate.
struct Voice
{
    const char* name;
    float level, bass, sibilance, variation;
    float referenceEven, referenceOdd; // the Reference on even and odd ticks
    float low, lowMid, highMid, high;  // bands 0-1, 2-4, 5-7, 8-9
};

VoiceFit measure(const Voice& v)
{
    VoiceFit fit;
    EXPECT_TRUE(fit.start(v.level));
    for (int tick = 0; tick < VoiceFit::kTicks; ++tick)
    {
        VoiceFitSample s;
        s.level = v.level;
        s.bass = v.bass;
        s.sibilance = v.sibilance;
        s.variation = tick % 2 == 0 ? v.variation : -v.variation;
        s.reference = tick % 2 == 0 ? v.referenceEven : v.referenceOdd;
        s.bands = {v.low,     v.low,     v.lowMid,  v.lowMid, v.lowMid,
                   v.highMid, v.highMid, v.highMid, v.high,   v.high};
        EXPECT_EQ(fit.tick(s), tick == VoiceFit::kTicks - 1);
    }
    return fit;
}

std::map<Param, float> asMap(const ParameterWrites& writes)
{
    std::map<Param, float> m;
    for (const auto& w : writes)
        m[w.parameter] = w.value;
    return m;
}

constexpr float kNone = -95.0f; // a Reference below the -80 dBFS that counts as heard

// Worked by hand from each voice's values.
struct Expected
{
    float bassTilt, presenceTilt, airTilt, instrumental;
    // base fit
    float highPass, threshold, deEsser, phraseTarget, phraseMaxGain, smartS;
    // variant 0
    float v0HighPass, v0Threshold, v0Ratio, v0Makeup, v0DeEsser, v0Warmth, v0Presence, v0Air, v0Band4,
        v0Band5;
    float v0PhraseMaxGain; // only when an instrumental was heard
};

struct Case
{
    Voice voice;
    Expected e;
};

const Case kCases[] = {
    // Bright and sibilant: bass excess 0.13, harshness 0.981, dynamics 2/3.
    {{"bright sibilant", -18, -32, -10, 4, kNone, kNone, -40, -30, -24, -20},
     {-10, 6,    4, -90,       83,      -19.8f, 10,         -20,    6.2f,   0.008f, 78.24f,
      -21, 3.2f, 0, 8.878667f, -0.666f, -0.4f,  -0.840667f, -0.25f, -0.35f, 0}},
    // Quiet and dull: makeup 1.56, harshness 0.149, flat spectrum.
    {{"quiet", -50, -60, -75, 1, kNone, kNone, -60, -60, -60, -60},
     {0,   0,    0,     -90,       93,     -18.45f, 4,           -30,   4.55f, 0.026f, 99.12f,
      -18, 2.3f, 1.56f, 3.470667f, 0.117f, 0,       -0.0746667f, 0.25f, 0.2f,  0}},
    // A loud instrumental on the Reference half the time (the other half
    // below -80 dBFS is not counted): instrumental -10 dBFS, headroom 13 dB.
    {{"loud instrumental", -20, -32, -34, 2, -10, kNone, -40, -40, -40, -40},
     {0,   0,    0, -10,       88,      -18.9f, 4,          -10,    5.1f,   0.026f, 92.88f,
      -19, 2.6f, 0, 7.760667f, -0.117f, 0,      -0.404667f, -0.25f, -0.35f, 12}},
};

// The variant table again, as written down for the product: warmth,
// presence, air, threshold, ratio, de-esser, high-pass.
const float kOffsets[10][7] = {{0, 0, 0, 0, 0, 0, 0},
                               {-1, -0.2f, 0, 0, 0, 0, 18},
                               {0, 0, -0.8f, 0, 0, 2, 0},
                               {0, 0, 0, -2, 0.8f, 0, 0},
                               {1.5f, -0.5f, -0.5f, 0, 0, 0, -4},
                               {-0.2f, 1.5f, 0.3f, 0, 0, 0.3f, 0},
                               {-0.2f, 0.3f, 1.4f, 0, 0, 0.8f, 0},
                               {0.3f, 0.2f, 0.2f, 0.5f, 0, 0, 0},
                               {0.8f, -0.8f, -0.8f, 0.5f, -0.2f, 0, -2},
                               {-0.2f, 0.8f, 0.8f, -0.5f, 0.2f, 0.5f, 0}};
} // namespace

TEST(VoiceFit, MeansBaseFitAndFirstVariantForEachKindOfVoice)
{
    for (const auto& [voice, e] : kCases)
    {
        SCOPED_TRACE(voice.name);
        const auto fit = measure(voice);
        ASSERT_TRUE(fit.hasResult());
        const auto& m = fit.measures();
        EXPECT_NEAR(m.level, voice.level, 1e-4f);
        EXPECT_NEAR(m.bass, voice.bass - voice.level, 1e-4f);
        EXPECT_NEAR(m.sibilance, voice.sibilance - voice.level, 1e-4f);
        EXPECT_NEAR(m.variation, voice.variation, 1e-4f);
        EXPECT_NEAR(m.bassTilt, e.bassTilt, 1e-4f);
        EXPECT_NEAR(m.presenceTilt, e.presenceTilt, 1e-4f);
        EXPECT_NEAR(m.airTilt, e.airTilt, 1e-4f);
        EXPECT_NEAR(m.instrumental, e.instrumental, 1e-3f);

        auto base = asMap(fit.baseFit());
        EXPECT_EQ(base.size(), 11u);
        EXPECT_NEAR(base[Param::highPassFreq], e.highPass, 1e-3f);
        EXPECT_NEAR(base[Param::compressorThreshold], e.threshold, 1e-4f);
        EXPECT_NEAR(base[Param::deEsserAmount], e.deEsser, 1e-4f);
        EXPECT_NEAR(base[Param::phraseTarget], e.phraseTarget, 1e-4f);
        EXPECT_NEAR(base[Param::phraseMaxGain], e.phraseMaxGain, 1e-4f);
        EXPECT_NEAR(base[Param::smartSSensitivity], e.smartS, 1e-6f);
        for (Param on : {Param::highPassOn, Param::compressorOn, Param::deEsserOn, Param::smartSOn,
                         Param::phraseLevelOn})
            EXPECT_EQ(base[on], 1.0f);

        auto v0 = asMap(fit.variant(0));
        EXPECT_NEAR(v0[Param::highPassFreq], e.v0HighPass, 1e-3f);
        EXPECT_NEAR(v0[Param::compressorThreshold], e.v0Threshold, 1e-4f);
        EXPECT_NEAR(v0[Param::compressorRatio], e.v0Ratio, 1e-4f);
        EXPECT_NEAR(v0[Param::compressorMakeup], e.v0Makeup, 1e-4f);
        EXPECT_NEAR(v0[Param::deEsserAmount], e.v0DeEsser, 1e-4f);
        EXPECT_NEAR(v0[Param::voiceWarmth], e.v0Warmth, 1e-4f);
        EXPECT_NEAR(v0[Param::voicePresence], e.v0Presence, 1e-4f);
        EXPECT_NEAR(v0[Param::voiceAir], e.v0Air, 1e-4f);
        EXPECT_NEAR(v0[Param::eqBand4Gain], e.v0Band4, 1e-6f);
        EXPECT_NEAR(v0[Param::eqBand5Gain], e.v0Band5, 1e-6f);
        // The phrase level is the instrumental's business: untouched without one.
        const bool heard = e.instrumental > -80.0f;
        EXPECT_EQ(v0.count(Param::phraseTarget), heard ? 1u : 0u);
        EXPECT_EQ(v0.count(Param::phraseLevelOn), heard ? 1u : 0u);
        if (heard)
        {
            EXPECT_NEAR(v0[Param::phraseTarget], -10.0f, 1e-4f); // -10 + 3, limited
            EXPECT_NEAR(v0[Param::phraseMaxGain], e.v0PhraseMaxGain, 1e-4f);
        }
        EXPECT_EQ(v0.size(), heard ? 19u : 16u);
    }
}

TEST(VoiceFit, BaseFitEdgeCases)
{
    struct Row
    {
        float level, bass, reference; // bass relative to the level
        float highPass, phraseTarget;
    } rows[] = {
        {-20, -12, kNone, 88, -22}, // no Reference: the voice level - 2
        {-20, -16, -20, 78, -17},   // a Reference at -20 dBFS: -20 + 3
        {-20, -30, kNone, 78, -22}, // no bass excess at all: the floor of the formula
        {-20, 12, kNone, 148, -22},  {-20, 13, kNone, 150, -22}, // limited
        {-40, 20, -79.9f, 150, -30}, // the Reference just above -80 counts; -76.9 limited to -30
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.bass);
        const auto fit = measure(
            {"edge", r.level, r.level + r.bass, -60, 0, r.reference, r.reference, -40, -40, -40, -40});
        auto base = asMap(fit.baseFit());
        EXPECT_NEAR(base[Param::highPassFreq], r.highPass, 1e-3f);
        EXPECT_NEAR(base[Param::phraseTarget], r.phraseTarget, 1e-3f);
    }
}

TEST(VoiceFit, EachVariantAddsItsOffsetsToTheComputedValues)
{
    // The quiet voice: no value near a limit, so each offset shows whole.
    const auto fit = measure(kCases[1].voice);
    auto v0 = asMap(fit.variant(0));
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        const auto* o = kOffsets[i];
        auto v = asMap(fit.variant(i));
        EXPECT_NEAR(v[Param::voiceWarmth] - v0[Param::voiceWarmth], o[0], 1e-5f);
        EXPECT_NEAR(v[Param::voicePresence] - v0[Param::voicePresence], o[1], 1e-5f);
        EXPECT_NEAR(v[Param::voiceAir] - v0[Param::voiceAir], o[2], 1e-5f);
        EXPECT_NEAR(v[Param::compressorThreshold] - v0[Param::compressorThreshold], o[3], 1e-5f);
        EXPECT_NEAR(v[Param::compressorRatio] - v0[Param::compressorRatio], o[4], 1e-5f);
        EXPECT_NEAR(v[Param::deEsserAmount] - v0[Param::deEsserAmount], o[5], 1e-5f);
        EXPECT_NEAR(v[Param::highPassFreq] - v0[Param::highPassFreq], o[6], 1e-4f);
        // The EQ bands lean on the variant's presence and air (the voice is not harsh).
        EXPECT_NEAR(v[Param::eqBand4Gain], 0.45f * o[1] + 0.25f, 1e-6f);
        EXPECT_NEAR(v[Param::eqBand5Gain], 0.35f * o[2] + 0.2f, 1e-6f);
    }
    EXPECT_TRUE(fit.variant(-1).empty());
    EXPECT_TRUE(fit.variant(10).empty());
}

TEST(VoiceFit, LimitsHoldForExtremeVoices)
{
    // Everything as far out as the analysis can publish, both ways.
    for (float sign : {1.0f, -1.0f})
    {
        SCOPED_TRACE(sign);
        const float far = 60.0f * sign;
        const auto fit = measure({"extreme", -30 + far / 2, -30 + far, -30 + far, far, kNone, kNone,
                                  -30 + far, -30, -30 - far, -30 + far});
        const auto& m = fit.measures();
        for (float tilt : {m.bassTilt, m.presenceTilt, m.airTilt})
            EXPECT_LE(std::abs(tilt), 18.0f);
        const struct
        {
            Param p;
            float lo, hi;
        } limits[] = {{Param::highPassFreq, 55, 160},    {Param::compressorThreshold, -28, -14},
                      {Param::compressorRatio, 1.5f, 6}, {Param::compressorMakeup, 0, 3},
                      {Param::deEsserAmount, 2, 12},     {Param::voiceWarmth, -6, 6},
                      {Param::voicePresence, -6, 6},     {Param::voiceAir, -6, 6},
                      {Param::eqBand4Gain, -3, 3},       {Param::eqBand5Gain, -3, 3}};
        for (int i = 0; i < 10; ++i)
        {
            auto v = asMap(fit.variant(i));
            for (const auto& l : limits)
            {
                EXPECT_GE(v[l.p], l.lo) << i;
                EXPECT_LE(v[l.p], l.hi) << i;
            }
        }
        const struct
        {
            Param p;
            float lo, hi;
        } baseLimits[] = {{Param::highPassFreq, 70, 150}, {Param::compressorThreshold, -27, -15},
                          {Param::deEsserAmount, 3, 10},  {Param::phraseTarget, -30, -10},
                          {Param::phraseMaxGain, 3, 12},  {Param::smartSSensitivity, 0.006f, 0.045f}};
        auto base = asMap(fit.baseFit());
        for (const auto& l : baseLimits)
        {
            EXPECT_GE(base[l.p], l.lo);
            EXPECT_LE(base[l.p], l.hi);
        }
    }
}

TEST(VoiceFit, SilenceRestartsAndBrokenValues)
{
    VoiceFit fit;
    // No voice at the press: nothing starts, nothing to write.
    for (float level : {-90.0f, -65.01f, std::nanf("")})
        EXPECT_FALSE(fit.start(level));
    EXPECT_FALSE(fit.running());
    EXPECT_TRUE(fit.baseFit().empty());
    EXPECT_TRUE(fit.variant(0).empty());

    // -65 dBFS is a voice. Progress: 2 % after the first tick, 99 % on the last measuring one.
    ASSERT_TRUE(fit.start(-65.0f));
    VoiceFitSample s;
    s.level = -20.0f;
    fit.tick(s);
    EXPECT_EQ(fit.progressPercent(), 2);
    for (int i = 0; i < 88; ++i)
        fit.tick(s);
    EXPECT_EQ(fit.progressPercent(), 99);
    EXPECT_EQ(fit.ticksLeft(), 1);

    // A press during the measurement starts again with cleared sums: 90 more
    // ticks, and the louder level alone in the mean.
    ASSERT_TRUE(fit.start(-20.0f));
    EXPECT_EQ(fit.ticksLeft(), 90);
    EXPECT_EQ(fit.progress(), 0.0f);
    s.level = -30.0f;
    for (int i = 0; i < 89; ++i)
        EXPECT_FALSE(fit.tick(s));
    EXPECT_FALSE(fit.hasResult());
    // A published value that is not a number counts as silence instead of
    // poisoning the means.
    s.sibilance = std::numeric_limits<float>::infinity();
    s.bands[3] = std::nanf("");
    EXPECT_TRUE(fit.tick(s));
    EXPECT_NEAR(fit.measures().level, -30.0f, 1e-4f);
    for (const auto& w : fit.variant(9))
        EXPECT_TRUE(std::isfinite(w.value)) << nuvela::parameterId(w.parameter);

    // A new measurement hides the old result until it ends.
    ASSERT_TRUE(fit.start(-20.0f));
    EXPECT_FALSE(fit.hasResult());
    EXPECT_TRUE(fit.variant(0).empty());
}

TEST(VoiceFit, DemoVoiceMeansAreThePublishedValuesAveraged)
{
    nuvela::VelmoraAudioProcessor processor;
    const auto demo = nuvela::render::readAudioFile(juce::File(NUVELA_DEMO_VOICE), "demo");
    VoiceFit fit;
    double level = 0, bass = 0, sibilance = 0, variation = 0;
    std::array<double, 10> bands{};
    int ticks = 0;
    const auto& published = processor.published;
    nuvela::render::feedWithTicks(processor, demo.samples, {}, demo.sampleRate, 512,
                                  [&](int tick)
                                  {
                                      if (tick == 15) // 0.5 s: the voice sings
                                      {
                                          EXPECT_TRUE(fit.start(published.inputLevel.load()));
                                      }
                                      if (!fit.running())
                                          return tick < 15;
                                      const auto s = VoiceFitSample::read(published);
                                      level += s.level;
                                      bass += s.bass - s.level;
                                      sibilance += s.sibilance - s.level;
                                      variation += std::abs(s.variation);
                                      for (size_t i = 0; i < 10; ++i)
                                          bands[i] += s.bands[i];
                                      ++ticks;
                                      return !fit.tick(s);
                                  });
    ASSERT_TRUE(fit.hasResult());
    ASSERT_EQ(ticks, 90);
    const auto& m = fit.measures();
    EXPECT_NEAR(m.level, level / 90, 1e-3);
    EXPECT_NEAR(m.bass, bass / 90, 1e-3);
    EXPECT_NEAR(m.sibilance, sibilance / 90, 1e-3);
    EXPECT_NEAR(m.variation, variation / 90, 1e-3);
    const double lowMid = (bands[2] + bands[3] + bands[4]) / 270;
    const double highMid = (bands[5] + bands[6] + bands[7]) / 270;
    EXPECT_NEAR(m.bassTilt, std::clamp((bands[0] + bands[1]) / 180 - lowMid, -18.0, 18.0), 1e-3);
    EXPECT_NEAR(m.presenceTilt, std::clamp(highMid - lowMid, -18.0, 18.0), 1e-3);
    EXPECT_NEAR(m.airTilt, std::clamp((bands[8] + bands[9]) / 180 - highMid, -18.0, 18.0), 1e-3);
    EXPECT_EQ(m.instrumental, -90.0f); // nothing on the Reference
    // A real voice: a level well above silence, some bass, a moving phrase.
    EXPECT_GT(m.level, -60.0f);
    EXPECT_GT(m.variation, 0.5f);
}
