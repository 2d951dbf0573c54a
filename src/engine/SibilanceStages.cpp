/*
 * Holds three per-channel sibilance reducers. Each derives a high band from one-pole filter
 * memories, follows its magnitude with an envelope that has its own attack and release times, and
 * turns the excess over a threshold into a reduction in dB. DeEsser scales the whole sample.
 * SmartS and ConsonantControl subtract only part of the band and return the block's largest
 * reduction for metering. Filter and envelope memories persist between blocks until reset.
 */
#include "engine/SibilanceStages.h"

#include "engine/ChannelLoop.h"
#include "engine/Primitives.h"

namespace nuvela
{
namespace
{
// Envelope in the (1 − k)·v + k·e form these three stages share.
inline void track(float& envelope, float v, float attack, float release) noexcept
{
    // A k near 1 keeps most of the old envelope, so the coefficient sets how slowly the envelope
    // moves; the attack coefficient applies while the level rises.
    const float k = v > envelope ? attack : release;
    envelope = (1.0f - k) * v + k * envelope;
}
} // namespace

void DeEsser::process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept
{
    const float amountDb = settings.amountDb;
    const float frequencyHz = settings.frequencyHz;
    const float rangeHz = settings.rangeHz;
    const float threshold = settings.threshold;
    const float fs = float(sampleRate);
    const float f1 = clamp(1000.0f, 0.45f * fs, frequencyHz);
    // f2 stays at least 100 Hz above f1. With the defaults at 44.1 kHz the watched band runs from
    // 6500 to 10500 Hz.
    const float f2 = clamp(f1 + 100.0f, 0.48f * fs, f1 + rangeHz);
    const float g1 = onePoleCoefficient(f1, sampleRate), g2 = onePoleCoefficient(f2, sampleRate);
    const float ka = timeCoefficient(0.005f, sampleRate), kr = timeCoefficient(0.060f, sampleRate);

    forBothChannels(block, memories,
                    [&](float& x, Memory& m)
                    {
                        lowPass(m.l1, x, g1);
                        lowPass(m.l2, x, g2);
                        track(m.envelope, std::abs(m.l2 - m.l1), ka, kr);
                        // The cut grows linearly over 1/12 above the threshold. With a threshold
                        // of 0.1, an envelope of 0.1417 gives half of amountDb, and 0.1833 or more
                        // gives the full amount.
                        const float reduction =
                            clamp(0.0f, 1.0f, (m.envelope - threshold) * 12.0f) * amountDb;
                        if (reduction != 0.0f) // below the threshold the sample passes untouched
                            x *= dbToGain(-reduction);
                    });
}

float SmartS::process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept
{
    const float amountDb = settings.amountDb;
    const float sensitivity = settings.sensitivity;
    const float focusHz = settings.focusHz;
    const float fs = float(sampleRate);
    const float f1 = clamp(2500.0f, 0.4f * fs, focusHz);
    const float f2 = std::min(f1 + 2400.0f, 0.46f * fs);
    const float k1 = 1.0f - onePoleCoefficient(f1, sampleRate),
                k2 = 1.0f - onePoleCoefficient(f2, sampleRate);
    const float ka = timeCoefficient(0.003f, sampleRate), kr = timeCoefficient(0.075f, sampleRate);
    const float a = clamp(0.0f, 18.0f, amountDb);
    // The floor keeps the division below finite when sensitivity is 0.
    const float t = std::max(sensitivity, 0.0005f);

    float largest = 0.0f;
    forBothChannels(block, memories,
                    [&](float& x, Memory& m)
                    {
                        follow(m.l1, x, k1);
                        follow(m.l2, x, k2);
                        const float band = m.l2 - m.l1;
                        track(m.envelope, std::abs(band), ka, kr);
                        // Full cut arrives at t · (1 + 1/0.65), about 2.54 t. With a = 10 dB, an
                        // envelope of 2 t gives a 6.5 dB cut.
                        const float reduction = clamp(0.0f, a, (m.envelope - t) / t * a * 0.65f);
                        largest = std::max(largest, reduction);
                        if (reduction != 0.0f)
                            x -= (1.0f - dbToGain(-reduction)) * band;
                    });
    return largest;
}

float ConsonantControl::process(juce::AudioBuffer<float>& block, const Settings& settings,
                                double sampleRate) noexcept
{
    const float amountPercent = settings.amountPercent;
    const float sensitivityDb = settings.sensitivityDb;
    const float focusHz = settings.focusHz;
    const float k = 1.0f - onePoleCoefficient(focusHz, sampleRate);
    const float ka = timeCoefficient(0.0015f, sampleRate), kr = timeCoefficient(0.055f, sampleRate);
    const float t = dbToGain(sensitivityDb);
    // The cut ramps from t to 4 t. At −30 dB, t ≈ 0.0316 and full cut arrives near 0.126; the
    // floor keeps the divisor above zero for very low sensitivities.
    const float d = std::max(0.001f, 3.0f * t);
    const float a = amountPercent * 0.08f; // 100 % allows 8 dB

    float largest = 0.0f;
    forBothChannels(block, memories,
                    [&](float& x, Memory& m)
                    {
                        follow(m.lp, x, k);
                        // The sample minus the filter memory is the part the reduction acts on.
                        const float high = x - m.lp;
                        track(m.envelope, std::abs(high), ka, kr);
                        const float reduction = clamp(0.0f, 1.0f, (m.envelope - t) / d) * a;
                        largest = std::max(largest, reduction);
                        if (reduction != 0.0f)
                            x -= (1.0f - dbToGain(-reduction)) * high;
                    });
    return largest;
}

} // namespace nuvela
