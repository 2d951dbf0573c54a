/*
 * Measures a voice over a fixed number of ticks from published meter values and turns the averages
 * into parameter writes. `read` copies one snapshot of the published levels. `start` begins a run
 * only for a loud enough input and clears every sum. Each `tick` adds a cleaned snapshot, and the
 * last tick calls `finish`, which turns the sums into means and band tilts and marks the result
 * valid. `baseFit` and `variant` return empty lists until then, and `variant` blends the
 * measurements with one row of `kVoiceVariants`; `applyParameterWrites` hands the writes to the
 * tree in order.
 */
#include "fit/VoiceFit.h"

#include "engine/Primitives.h"
#include "engine/PublishedValues.h"

#include <algorithm>
#include <cmath>

namespace nuvela::fit
{
namespace
{
float clamp01(float x) noexcept
{
    return clamp(0.0f, 1.0f, x);
}

float load(const PublishedValues::Value& v) noexcept
{
    return v.load(std::memory_order_relaxed);
}

// A value that is not a number would poison every mean; it counts as silence.
float finiteOr(float x, float silence) noexcept
{
    return std::isfinite(x) ? x : silence;
}
} // namespace

VoiceFitSample VoiceFitSample::read(const PublishedValues& published) noexcept
{
    VoiceFitSample s;
    s.level = load(published.inputLevel);
    s.bass = load(published.bassLevel);
    s.sibilance = load(published.sibilanceLevel);
    s.variation = load(published.phraseVariation);
    s.reference = load(published.referenceLevel);
    for (size_t i = 0; i < s.bands.size(); ++i)
        s.bands[i] = load(published.inputBandLevels[i]);
    return s;
}

bool VoiceFit::start(float inputLevel) noexcept
{
    // The test is negated so that a NaN level also refuses to start, just like a level below
    // `kNoVoiceBelowDb`.
    if (!(inputLevel >= kNoVoiceBelowDb))
        return false;

    // The previous means stay, but cannot be applied until this one ends.
    isRunning = true;
    resultValid = false;
    remaining = kTicks;
    sumLevel = sumBass = sumSibilance = sumVariation = 0.0f;
    sumReferencePower = 0.0;
    referenceCount = 0;
    bandSums.fill(0.0f);
    tickCount = 0;
    return true;
}

bool VoiceFit::tick(const VoiceFitSample& sample) noexcept
{
    if (!isRunning)
        return false;

    // The work is done on a copy. Level fields that are not finite fall to -90 dB and a non-finite
    // variation falls to 0.
    auto s = sample;
    for (float* x : {&s.level, &s.bass, &s.sibilance, &s.reference})
        *x = finiteOr(*x, -90.0f);
    s.variation = finiteOr(s.variation, 0.0f);
    for (auto& band : s.bands)
        band = finiteOr(band, -90.0f);

    sumLevel += s.level;
    // Bass and sibilance are summed relative to the same tick's level, so their means are offsets
    // from the voice. For example, bass -30 with level -20 adds -10.
    sumBass += s.bass - s.level;
    sumSibilance += s.sibilance - s.level;
    sumVariation += std::abs(s.variation);
    if (s.reference > kReferenceHeardAboveDb)
    {
        // The reference is averaged as power, not dB: -20 and -10 dB average to
        // 10·log10((0.01+0.1)/2) ≈ -12.6 dB. Only ticks above `kReferenceHeardAboveDb` count.
        sumReferencePower += std::pow(10.0, double(s.reference) / 10.0);
        ++referenceCount;
    }
    for (size_t i = 0; i < bandSums.size(); ++i)
        bandSums[i] += s.bands[i];
    ++tickCount;

    // The run ends on the `kTicks`-th tick after `start`, and only that tick returns true.
    if (--remaining > 0)
        return false;
    finish();
    return true;
}

void VoiceFit::finish() noexcept
{
    isRunning = false;
    // When reached from `tick`, `tickCount` is at least 1; the max keeps the division defined in
    // any case.
    const float n = float(std::max(tickCount, 1));
    auto& m = measured;
    m.level = sumLevel / n;
    m.bass = sumBass / n;
    m.sibilance = sumSibilance / n;
    m.variation = sumVariation / n;

    std::array<float, 10> q{};
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = bandSums[i] / n;
    // The ten band means are grouped 2-3-3-2, and each tilt is a difference of groups limited to
    // ±18 dB. For example, low -30 and low-mid -24 give a bass tilt of -6.
    const float low = (q[0] + q[1]) * 0.5f;
    const float lowMid = (q[2] + q[3] + q[4]) / 3.0f;
    const float highMid = (q[5] + q[6] + q[7]) / 3.0f;
    const float high = (q[8] + q[9]) * 0.5f;
    m.bassTilt = clamp(-18.0f, 18.0f, low - lowMid);
    m.presenceTilt = clamp(-18.0f, 18.0f, highMid - lowMid);
    m.airTilt = clamp(-18.0f, 18.0f, high - highMid);

    // Stays at -90 dB when no tick had a heard reference.
    m.instrumental =
        referenceCount >= 1 ? float(10.0 * std::log10(sumReferencePower / referenceCount)) : -90.0f;
    resultValid = true;
}

float VoiceFit::progress() const noexcept
{
    // The value is 0 right after `start` and 1 once the last tick has run.
    return clamp01(1.0f - float(remaining) / float(kTicks));
}

ParameterWrites VoiceFit::baseFit() const
{
    if (!resultValid)
        return {};
    const auto& m = measured;
    // The phrase target sits 3 dB above a heard instrumental, otherwise 2 dB below the measured
    // voice level.
    const float phraseTarget = m.hasInstrumental() ? m.instrumental + 3.0f : m.level - 2.0f;
    return {
        {Param::highPassFreq, clamp(70.0f, 150.0f, std::max(m.bass + 16.0f, 0.0f) * 2.5f + 78.0f)},
        {Param::compressorThreshold, clamp(-27.0f, -15.0f, -18.0f - m.variation * 0.45f)},
        {Param::deEsserAmount, clamp(3.0f, 10.0f, std::max(m.sibilance + 14.0f, 0.0f) * 0.45f + 4.0f)},
        {Param::phraseTarget, clamp(-30.0f, -10.0f, phraseTarget)},
        {Param::phraseMaxGain, clamp(3.0f, 12.0f, m.variation * 0.55f + 4.0f)},
        {Param::smartSSensitivity,
         clamp(0.006f, 0.045f, 0.026f - std::max(m.sibilance + 12.0f, 0.0f) * 0.0009f)},
        {Param::highPassOn, 1.0f},
        {Param::compressorOn, 1.0f},
        {Param::deEsserOn, 1.0f},
        {Param::smartSOn, 1.0f},
        {Param::phraseLevelOn, 1.0f},
    };
}

ParameterWrites VoiceFit::variant(int index) const
{
    // Returns empty writes when there is no valid result or the index falls outside
    // `kVoiceVariants`.
    if (!resultValid || index < 0 || index >= int(kVoiceVariants.size()))
        return {};
    const auto& row = kVoiceVariants[size_t(index)];
    const auto& m = measured;

    // Each score is limited to 0..1, blending measurements with fixed weights. For example, a
    // variation of 3 gives u = 0.5.
    const float g =
        0.35f * clamp01((m.bassTilt + 8.0f) * 0.0625f) + 0.65f * clamp01((m.bass + 16.0f) / 10.0f);
    const float t =
        0.72f * clamp01((m.sibilance + 25.0f) / 12.0f) + 0.28f * clamp01((m.presenceTilt + 8.0f) / 15.0f);
    const float u = clamp01(m.variation / 6.0f);
    const float p = clamp01((m.presenceTilt + 12.0f) / 24.0f);
    const float a = clamp01((m.airTilt + 8.0f) * 0.0625f);
    const float makeup = clamp(0.0f, 3.0f, (-m.level - 24.0f) * 0.06f);
    // Example: level -20 with instrumental -18 gives 3-(-2) = 5, which is added to the phrase max
    // gain below when positive.
    const float headroom = m.hasInstrumental() ? 3.0f - (m.level - m.instrumental) : 0.0f;
    const float warmthBase = clamp(-1.5f, 1.5f, (g - 0.5f) * 1.8f);
    const float presenceBase = clamp(-1.5f, 1.5f, (0.5f - p) * 1.6f);
    const float airBase = clamp(-1.5f, 1.5f, (0.5f - a) * 1.4f - 0.5f * t);
    // Above 0.7, the offsets for EQ bands 4 and 5 below turn from small boosts into small cuts.
    const bool harsh = t > 0.7f;

    ParameterWrites w;
    // 19 is the number of writes when the instrumental branch is taken; without it there are 16.
    w.reserve(19);
    const auto write = [&w](Param id, float value) { w.push_back({id, value}); };
    // Each row adds its own offset to the measured base before the limits apply.
    write(Param::highPassFreq, clamp(55.0f, 160.0f, 48.0f * g + 72.0f + row.highPass));
    write(Param::compressorThreshold, clamp(-28.0f, -14.0f, -17.0f - 6.0f * u + row.threshold));
    write(Param::compressorRatio, clamp(1.5f, 6.0f, 1.8f * u + 2.0f + row.ratio));
    write(Param::compressorMakeup, makeup);
    // The phrase level follows the instrumental only when one was heard.
    if (m.hasInstrumental())
    {
        write(Param::phraseTarget, clamp(-30.0f, -10.0f, m.instrumental + 3.0f));
        write(Param::phraseMaxGain, clamp(3.0f, 12.0f, 2.0f * u + 4.0f + std::max(headroom, 0.0f)));
        write(Param::phraseLevelOn, 1.0f);
    }
    write(Param::deEsserAmount, clamp(2.0f, 12.0f, 6.5f * t + 2.5f + row.deEsser));
    write(Param::voiceWarmth, clamp(-6.0f, 6.0f, warmthBase + row.warmth));
    write(Param::voicePresence, clamp(-6.0f, 6.0f, presenceBase + row.presence));
    write(Param::voiceAir, clamp(-6.0f, 6.0f, airBase + row.air));
    for (Param on : {Param::voiceCharacterOn, Param::highPassOn, Param::compressorOn, Param::deEsserOn})
        write(on, 1.0f);
    write(Param::eqBand4Gain, clamp(-3.0f, 3.0f, 0.45f * row.presence + (harsh ? -0.25f : 0.25f)));
    write(Param::eqBand5Gain, clamp(-3.0f, 3.0f, 0.35f * row.air + (harsh ? -0.35f : 0.2f)));
    write(Param::eqBand4On, 1.0f);
    write(Param::eqBand5On, 1.0f);
    return w;
}

void applyParameterWrites(juce::AudioProcessorValueTreeState& tree, const ParameterWrites& writes)
{
    for (const auto& write : writes)
        writeParameter(tree, write.parameter, write.value);
}

} // namespace nuvela::fit
