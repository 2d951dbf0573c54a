#pragma once

#include <juce_core/juce_core.h>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::chains
{

inline constexpr const char* kChainFileExtension = ".nuvelaPreset";

// voz -> voz.nuvelaPreset, voz.txt -> voz.nuvelaPreset, voz.nuvelaPreset unchanged.
juce::File withChainFileExtension(const juce::File& chosen);

// Writes the live state as XML to chosen (with the chain-file extension).
// The file is written beside the target and renamed over it only when
// complete, so a failed save leaves an existing file intact. Returns false
// when the file could not be written.
bool saveChainFile(VelmoraAudioProcessor& processor, const juce::File& chosen);

struct ChainFileLoad
{
    bool loaded = false;
    int ignoredValues = 0; // values that did not read as a number: those parameters took their defaults
    explicit operator bool() const noexcept { return loaded; }
};

// Loads a chain file into the live state: every parameter takes the stored
// value or its default (also where the stored text is no number), the state
// counts as restored and the chain list selection becomes "Personalizado".
// Fails, changing nothing, for a missing file, one that is not XML or one
// with another root element.
ChainFileLoad loadChainFile(VelmoraAudioProcessor& processor, const juce::File& file);

} // namespace nuvela::chains
