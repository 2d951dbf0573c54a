#pragma once

#include "plugin/VelmoraAudioProcessor.h"

#include <map>

// A state block in the framework's XML block encoding around any text.
inline juce::MemoryBlock encodeStateBlock(const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    out.writeInt(0x21324356);
    out.writeInt(int(xml.getNumBytesAsUTF8()));
    out << xml;
    out.writeByte(0);
    return block;
}

// Every parameter's plain value by identifier.
inline std::map<juce::String, float> snapshot(nuvela::VelmoraAudioProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            values[ranged->getParameterID()] = ranged->convertFrom0to1(ranged->getValue());
    return values;
}

// Sets every parameter to a random legal value.
inline void randomise(nuvela::VelmoraAudioProcessor& p, int seed)
{
    juce::Random random(seed);
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost(random.nextFloat());
}

// True when every parameter is finite and inside its range.
inline bool allParametersLegal(nuvela::VelmoraAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
        {
            const auto& range = ranged->getNormalisableRange();
            const float v = p.parameters.getRawParameterValue(ranged->getParameterID())->load();
            if (!std::isfinite(v) || v < range.start || v > range.end)
                return false;
        }
    return true;
}
