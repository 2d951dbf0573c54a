// What the host stores with a project, and how it comes back.
#include "chains/ChainNumbers.h"
#include "plugin/StateXml.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela
{
namespace
{
const juce::Identifier kSelectedPresetId("selectedPresetId");
} // namespace

void VelmoraAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    auto copy = parameters.copyState();
    copy.setProperty(kSelectedPresetId, selectedPresetId.load(), nullptr); // the copy only
    if (auto xml = copy.createXml())
        copyXmlToBinary(*xml, destination);
}

void VelmoraAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = decodeStateBlock(data, sizeInBytes);
    if (xml == nullptr)
        return; // not ours, truncated or damaged: keep everything as it is

    const int stored = xml->getIntAttribute(kSelectedPresetId, 2);
    selectedPresetId = std::clamp(stored, chains::kCustomChainId, chains::kLastChainId);
    replaceStateFrom(*xml);
    stateRestored = true;
}

int VelmoraAudioProcessor::replaceStateFrom(const juce::XmlElement& xml)
{
    auto tree = juce::ValueTree::fromXml(xml);
    const int ignored = dropUnreadableValues(tree);
    completeParameterValues(tree, getParameters());
    parameters.replaceState(tree);
    return ignored;
}

} // namespace nuvela
