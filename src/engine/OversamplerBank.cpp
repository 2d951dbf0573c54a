/*
 * Holds three mono/stereo pairs of four-times oversamplers and hands out the instance that matches
 * a block's channel count, clearing it when the pair was last used with the other count. prepare
 * sizes every instance and forgets the last count, so the first pick after it clears nothing.
 */
#include "engine/OversamplerBank.h"

#include <cmath>

namespace nuvela
{
OversamplerBank::OversamplerBank()
    : sat{Oversampler(1), Oversampler(2)}, exc{Oversampler(1), Oversampler(2)}, mast{Oversampler(1),
                                                                                     Oversampler(2)}
{
}

OversamplerBank::Oversampler& OversamplerBank::pick(Pair& pair, int numChannels) noexcept
{
    // Any count other than one uses the stereo instance, including zero or more than two.
    const int channels = numChannels == 1 ? 1 : 2;
    auto& instance = channels == 1 ? pair.mono : pair.stereo;
    if (pair.lastChannels != 0 && pair.lastChannels != channels)
        instance.reset();
    pair.lastChannels = channels;
    return instance;
}

void OversamplerBank::prepare(int maximumBlockSize)
{
    const auto size = static_cast<size_t>(std::max(1, maximumBlockSize));
    for (auto* pair : {&sat, &exc, &mast})
    {
        for (auto* o : {&pair->mono, &pair->stereo})
        {
            o->initProcessing(size);
            o->reset();
        }
        pair->lastChannels = 0;
    }
}

void OversamplerBank::reset() noexcept
{
    for (auto* pair : {&sat, &exc, &mast})
    {
        pair->mono.reset();
        pair->stereo.reset();
    }
}

int OversamplerBank::reportedLatency() const
{
    const float saturationLatency =
        std::max(sat.mono.getLatencyInSamples(), sat.stereo.getLatencyInSamples());
    const float exciterLatency = std::max(exc.mono.getLatencyInSamples(), exc.stereo.getLatencyInSamples());
    // The exciter latency counts twice for the module and master exciters in series, and the sum
    // is rounded up: 3.5 + 2 × 3.5 = 10.5 reports 11.
    return static_cast<int>(std::ceil(saturationLatency + 2.0f * exciterLatency));
}

} // namespace nuvela
