// What the host stores with a project, and how it comes back.
#include "chains/ChainNumbers.h"
#include "plugin/StateXml.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela
{
namespace
{
const juce::Identifier kSelectedPresetId("selectedPresetId");
// The A/B slot not shown, as a child of the state that versions before A/B
// ignore: ("shown" is "A" or "B"), holding a "PARAMETERS" tree.
const juce::Identifier kComparison("AB_COMPARISON"), kShown("shown");
} // namespace

void VelmoraAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    auto copy = parameters.copyState();
    copy.setProperty(kSelectedPresetId, selectedPresetId.load(), nullptr); // the copy only
    const auto slots = history.slots();
    if (slots.other)
    {
        juce::ValueTree comparison(kComparison);
        comparison.setProperty(kShown, slots.shown == 0 ? "A" : "B", nullptr);
        comparison.appendChild(settingsToTree(*this, *slots.other), nullptr);
        copy.appendChild(comparison, nullptr);
    }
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

    ComparisonSlots slots;
    while (auto* comparison = xml->getChildByName(kComparison))
    {
        const auto slot = comparison->getChildByName(parameters.state.getType());
        if (slot != nullptr && slots.other == std::nullopt)
        {
            slots.shown = comparison->getStringAttribute(kShown) == "B" ? 1 : 0;
            slots.other = settingsFromTree(*this, juce::ValueTree::fromXml(*slot));
        }
        xml->removeChildElement(comparison, true); // not part of the live state
    }
    replaceStateFrom(*xml);
    history.restoreSlots(std::move(slots));
    history.clear(); // the project changed beneath the user's edits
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
