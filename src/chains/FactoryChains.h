#pragma once

#include "chains/ChainNumbers.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace nuvela::chains
{

// Writes factory chain n (1..kNumFactoryChains) through the host-notifying parameter path;
// any other n writes nothing. While the master section is on and holds a
// store, the store's module switches are rewritten to the chain's.
void applyFactoryChain(juce::AudioProcessorValueTreeState& tree, int n);

// The chain's display name, or an empty string outside 1..kNumFactoryChains.
juce::String factoryChainName(int n);

// A chain by number ("5") or exact name ("Pop - Suave").
std::optional<int> findFactoryChain(const juce::String& numberOrName);

} // namespace nuvela::chains
