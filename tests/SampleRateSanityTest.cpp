// Every stage stays stable, and every frequency limit holds, from 8 kHz to 384 kHz.
#include "ProcessorHarness.h"
#include "engine/DelayStage.h"
#include "engine/MultibandLimiter.h"
#include "engine/TenBandEq.h"

#include <gtest/gtest.h>

namespace
{
const char* const kSwitches[] = {"highPassOn",    "compressorOn",     "deEsserOn",         "saturationOn",
                                 "delayOn",       "reverbOn",         "masterEQOn",        "dynamicEQOn",
                                 "exciterOn",     "voiceCharacterOn", "smartSOn",          "consonantOn",
                                 "phraseLevelOn", "masterColorOn",    "multibandLimiterOn"};

// Every frequency-like parameter at one end of its range.
void setFrequencies(ProcessorHarness& h, bool top)
{
    for (auto* p : h.processor->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p))
            if (ranged->getLabel() == "Hz")
                ranged->setValueNotifyingHost(top ? 1.0f : 0.0f);
}
} // namespace

TEST(SampleRateSanity, EveryStageStaysStableAtTheExtremes)
{
    for (double rate : {8000.0, 384000.0})
        for (bool top : {false, true})
        {
            SCOPED_TRACE(juce::String(rate) + " Hz, frequencies at the " + (top ? "top" : "bottom"));
            ProcessorHarness h(2, 0, rate, 512);
            for (const auto* id : kSwitches)
                h.set(id, 1.0f);
            for (int band = 6; band <= 10; ++band)
                h.set(("eqBand" + juce::String(band) + "On").toRawUTF8(), 1.0f);
            for (const auto* id : {"eqBand1Gain", "eqBand5Gain", "eqBand9Gain", "voiceAir", "voiceWarmth"})
                h.set(id, 12.0f);
            h.set("eqBand3Q", 5.0f);
            setFrequencies(h, top);

            juce::Random random(int(rate) + (top ? 1 : 0));
            const int blocks = int(rate / 512); // one second
            double energy = 0.0;
            float heaviestLimiting = 0.0f;
            for (int block = 0; block < blocks; ++block)
            {
                auto b = h.makeBuffer(512);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        b.setSample(c, i, 0.5f * (random.nextFloat() - 0.5f));
                h.process(b);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                    {
                        const float x = b.getSample(c, i);
                        ASSERT_TRUE(std::isfinite(x));
                        if (block >= blocks / 2)
                            energy += double(x) * x;
                    }
                if (block >= blocks / 2)
                    for (const auto& reduction : h.processor->published.limiterBandReduction)
                        heaviestLimiting = std::max(heaviestLimiting, reduction.load());
            }
            // A stable chain, not one ringing at its limiters' bounds (where
            // the output's level would tell nothing: the limiters hold any
            // level under full scale). The noise's own boosts make the
            // multiband limiter take at most 7 dB here; a chain that ran away
            // would have it take tens.
            EXPECT_LT(heaviestLimiting, 12.0f);
            EXPECT_GT(energy, 0.0) << "the chain went silent";
        }
}

TEST(SampleRateSanity, FrequencyLimitsAndTheDelayFollowTheRate)
{
    using nuvela::DelayStage;
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(1000.0f, 2, 8000.0), 8000.0f);
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(1000.0f, 2, 384000.0), 384000.0f);
    EXPECT_FLOAT_EQ(DelayStage::delaySamples(500.0f, 0, 384000.0), 192000.0f);
    EXPECT_FLOAT_EQ(nuvela::TenBandEq::clampedFrequency(18000.0f, 8000.0), 3600.0f);
    EXPECT_FLOAT_EQ(nuvela::TenBandEq::clampedFrequency(18000.0f, 384000.0), 18000.0f);

    // The longest echo at 384 kHz arrives a full second later.
    DelayStage delay;
    delay.prepare(384000.0);
    juce::AudioBuffer<float> b(1, 384000 + 4096);
    b.clear();
    b.setSample(0, 0, 0.01f);
    for (int start = 0; start < b.getNumSamples(); start += 4096)
    {
        juce::AudioBuffer<float> view(b.getArrayOfWritePointers(), 1, start,
                                      std::min(4096, b.getNumSamples() - start));
        delay.process(view,
                      {.wet = 1.0f,
                       .timeMs = 1000.0f,
                       .feedback = 0.0f,
                       .style = 0,
                       .mode = 0,
                       .ceilingDb = 0.0f,
                       .limiterOn = false},
                      384000.0);
    }
    EXPECT_EQ(b.getSample(0, 383999), 0.0f);
    EXPECT_NE(b.getSample(0, 384000), 0.0f);
}
