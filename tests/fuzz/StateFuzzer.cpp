// libFuzzer target for the two state loaders: the host's state block and the
// chain-file text. Aborts if any input leaves a parameter out of range or
// non-finite, or if a rejected input changes anything.
#include "plugin/StateXml.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <cstdlib>

namespace
{
nuvela::VelmoraAudioProcessor& processor()
{
    // Never destroyed: libFuzzer exits without unwinding, and tearing the
    // framework down from static destructors runs in no reliable order.
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new nuvela::VelmoraAudioProcessor();
    juce::ignoreUnused(framework);
    return *instance;
}

std::vector<float> values(nuvela::VelmoraAudioProcessor& p)
{
    std::vector<float> v;
    for (auto* parameter : p.getParameters())
        v.push_back(parameter->getValue());
    return v;
}

void checkLegal(nuvela::VelmoraAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
        {
            const auto& range = ranged->getNormalisableRange();
            const float v = p.parameters.getRawParameterValue(ranged->getParameterID())->load();
            if (!std::isfinite(v) || v < range.start || v > range.end)
                std::abort();
        }
    if (p.selectedPresetId < 1 || p.selectedPresetId > 40)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& p = processor();
    const int length = int(std::min<size_t>(size, 1 << 24));

    auto before = values(p);
    const bool acceptedBlock = nuvela::decodeStateBlock(data, length) != nullptr;
    p.setStateInformation(data, length);
    if (!acceptedBlock && values(p) != before)
        std::abort();
    checkLegal(p);

    // The chain-file path: the same bytes read as a text file.
    before = values(p);
    if (auto xml = nuvela::parseStateXml(reinterpret_cast<const char*>(data), size_t(length)))
        p.replaceStateFrom(*xml);
    else if (values(p) != before)
        std::abort();
    checkLegal(p);
    return 0;
}
