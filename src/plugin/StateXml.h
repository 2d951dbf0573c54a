#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace nuvela
{

// Parses a state or chain-file text; nullptr unless it is XML whose root is
// "PARAMETERS". Documents nested deeper than any state could be are refused
// before parsing, so hostile input cannot exhaust the parser's stack.
std::unique_ptr<juce::XmlElement> parseStateXml(const juce::String& text);

// The framework's XML block encoding (magic, length, UTF-8 text), decoded as
// parseStateXml does; nullptr for anything else.
std::unique_ptr<juce::XmlElement> decodeStateBlock(const void* data, int sizeInBytes);

// Drops "value" properties that are not finite numbers, so such a parameter
// falls back to its default instead of becoming NaN.
void dropNonFiniteValues(juce::ValueTree& state);

} // namespace nuvela
