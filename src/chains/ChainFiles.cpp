/*
 * Saves the processor's parameter state to a chain file as XML and loads such a file back into the
 * live state. Loading reads the whole file into memory and parses it with parseStateXml. It then
 * hands the tree to replaceStateFrom, and the count of ignored values that call returns comes back
 * in the result. The restored flag and the "Personalizado" selection are set only after a parse
 * succeeds.
 */
#include "chains/ChainFiles.h"

#include "chains/ChainNumbers.h"
#include "plugin/StateXml.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::chains
{
namespace
{
// Larger files are refused before any byte is read.
constexpr juce::int64 kLargestChainFile = 16 * 1024 * 1024; // real files are a few kilobytes
}

juce::File withChainFileExtension(const juce::File& chosen)
{
    return chosen.hasFileExtension(kChainFileExtension) ? chosen
                                                        : chosen.withFileExtension(kChainFileExtension);
}

bool saveChainFile(VelmoraAudioProcessor& processor, const juce::File& chosen)
{
    // A default-constructed File names no path, so nothing is written.
    if (chosen == juce::File())
        return false;
    const auto xml = processor.parameters.copyState().createXml();
    return xml != nullptr && xml->writeTo(withChainFileExtension(chosen));
}

ChainFileLoad loadChainFile(VelmoraAudioProcessor& processor, const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > kLargestChainFile)
        return {};
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return {};
    const auto xml = parseStateXml(static_cast<const char*>(bytes.getData()), bytes.getSize());
    if (xml == nullptr)
        return {};

    const int ignored = processor.replaceStateFrom(*xml);
    processor.stateRestored = true;
    processor.selectedPresetId = kCustomChainId;
    return {true, ignored};
}

} // namespace nuvela::chains
