/*
 * Resolves the master EQ's stored bands for one sample rate, and can lower each band's gain from
 * the published input band levels.
 */
#include "engine/VoiceChainSettings.h"

namespace nuvela
{

TenBandEq::Settings VoiceChainSettings::MasterEq::resolved(double sampleRate,
                                                           const PublishedValues* levels) const noexcept
{
    TenBandEq::Settings settings = bands;
    for (auto& band : settings)
    {
        // The frequency is limited before the lookup below, so the analysis band is picked from
        // the frequency the filter will actually run.
        band.frequencyHz = TenBandEq::clampedFrequency(band.frequencyHz, sampleRate);
        if (dynamicOn && levels != nullptr)
        {
            const auto& level = levels->inputBandLevels[size_t(TenBandEq::analysisBandFor(band.frequencyHz))];
            band.gainDb -= TenBandEq::dynamicReductionDb(level.load(std::memory_order_relaxed),
                                                         dynamicThresholdDb, dynamicRangeDb);
        }
    }
    return settings;
}

} // namespace nuvela
