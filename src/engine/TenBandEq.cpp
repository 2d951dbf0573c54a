/*
 * Builds RBJ peaking coefficients for the ten bands and sums their magnitudes into a combined
 * response. It maps frequencies to analysis bands and input levels to dynamic cuts. process runs
 * the switched-on bands through BiquadCascade in place on up to two channels. Filter memories are
 * kept per band and per channel across blocks.
 */
#include "engine/TenBandEq.h"

#include "engine/Primitives.h"

#include <complex>

namespace nuvela
{

float TenBandEq::clampedFrequency(float frequencyHz, double sampleRate) noexcept
{
    return clamp(30.0f, 0.45f * float(sampleRate), frequencyHz);
}

TenBandEq::Coefficients TenBandEq::peakingCoefficients(float frequencyHz, float gainDb, float q,
                                                       double sampleRate) noexcept
{
    const float f = clampedFrequency(frequencyHz, sampleRate);
    const float qq = clamp(0.3f, 5.0f, q);
    // A is 10^(gain/40). At 0 dB it is 1, so b0 becomes 1 and b2 equals a2, and the band passes
    // the signal unchanged.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    const float w = kTwoPi * f / float(sampleRate);
    const float alpha = std::sin(w) / (2.0f * qq);
    const float a0 = 1.0f + alpha / a;

    Coefficients c;
    c.b0 = (1.0f + alpha * a) / a0;
    c.b1 = -2.0f * std::cos(w) / a0;
    // In the peaking form both first-order terms equal −2 cos w / a0.
    c.a1 = c.b1;
    c.b2 = (1.0f - alpha * a) / a0;
    c.a2 = (1.0f - alpha / a) / a0;
    return c;
}

double TenBandEq::responseDb(const Coefficients& c, double frequencyHz, double sampleRate) noexcept
{
    // z1 is e^(−jw), the one-sample delay at that frequency, and z2 is the two-sample delay.
    const auto z1 = std::polar(1.0, -2.0 * juce::MathConstants<double>::pi * frequencyHz / sampleRate);
    const auto z2 = z1 * z1;
    const auto numerator = double(c.b0) + double(c.b1) * z1 + double(c.b2) * z2;
    const auto denominator = 1.0 + double(c.a1) * z1 + double(c.a2) * z2;
    return 20.0 * std::log10(std::abs(numerator) / std::abs(denominator));
}

double TenBandEq::settingsResponseDb(const Settings& settings, double frequencyHz, double sampleRate) noexcept
{
    double db = 0.0;
    // Cascaded magnitudes multiply, so their dB values add; bands that are off contribute 0 dB.
    for (const auto& band : settings)
        if (band.on)
            db += responseDb(peakingCoefficients(band.frequencyHz, band.gainDb, band.q, sampleRate),
                             frequencyHz, sampleRate);
    return db;
}

int TenBandEq::analysisBandFor(float frequencyHz) noexcept
{
    // On a log scale 20 Hz maps to 0 and 20 kHz to 1. For 1 kHz, log 50 / log 1000 ≈ 0.566, and 9
    // · 0.566 rounds to band 5.
    const float position = clamp(0.0f, 1.0f, std::log(frequencyHz / 20.0f) / std::log(1000.0f));
    return int(clamp(0.0f, 9.0f, float(juce::roundToInt(9.0f * position))));
}

float TenBandEq::dynamicReductionDb(float inputBandLevelDb, float thresholdDb, float rangeDb) noexcept
{
    // Each dB over the threshold gives 0.55 dB of cut, capped at rangeDb: 10 dB over gives 5.5 dB,
    // or 3 dB with a 3 dB range.
    return clamp(0.0f, rangeDb, 0.55f * (inputBandLevelDb - thresholdDb));
}

void TenBandEq::process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept
{
    // The switched-on bands, in order, with their coefficients; switched-off
    // bands keep their memories until they are switched on again.
    std::array<Coefficients, kNumBands> c{};
    std::array<std::array<BiquadMemory, 2>*, kNumBands> memoryOf{};
    int active = 0;
    for (size_t band = 0; band < settings.size(); ++band)
        if (settings[band].on)
        {
            const auto& s = settings[band];
            c[size_t(active)] = peakingCoefficients(s.frequencyHz, s.gainDb, s.q, sampleRate);
            // The memory pointer follows the band's own index, so a band keeps its state whatever
            // its position among the switched-on bands.
            memoryOf[size_t(active++)] = &memories[band];
        }
    // At most two channels are filtered; a mono block passes null for the right channel.
    const int channels = std::min(block.getNumChannels(), 2);
    if (channels <= 0)
        return;
    BiquadCascade::process(c.data(), memoryOf.data(), active, block.getWritePointer(0),
                           channels > 1 ? block.getWritePointer(1) : nullptr, block.getNumSamples());
}

} // namespace nuvela
