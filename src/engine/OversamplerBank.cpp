#include "engine/OversamplerBank.h"

#include <cmath>

namespace nuvela
{
namespace
{
constexpr size_t kStages = 2; // 2 half-band stages: factor 4
constexpr auto kFilter = juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR;
} // namespace

OversamplerBank::OversamplerBank()
    : satMono(1, kStages, kFilter, true, false), satStereo(2, kStages, kFilter, true, false),
      excMono(1, kStages, kFilter, true, false), excStereo(2, kStages, kFilter, true, false),
      mastMono(1, kStages, kFilter, true, false), mastStereo(2, kStages, kFilter, true, false)
{
}

void OversamplerBank::prepare(int maximumBlockSize)
{
    const auto size = static_cast<size_t>(std::max(1, maximumBlockSize));
    for (auto* o : {&satMono, &satStereo, &excMono, &excStereo, &mastMono, &mastStereo})
    {
        o->initProcessing(size);
        o->reset();
    }
}

int OversamplerBank::reportedLatency() const
{
    const float saturationLatency = std::max(satMono.getLatencyInSamples(), satStereo.getLatencyInSamples());
    const float exciterLatency = std::max(excMono.getLatencyInSamples(), excStereo.getLatencyInSamples());
    return static_cast<int>(std::ceil(saturationLatency + 2.0f * exciterLatency));
}

} // namespace nuvela
