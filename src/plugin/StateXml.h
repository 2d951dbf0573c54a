#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace nuvela
{

// Parses the bytes of a state or chain-file text; nullptr unless they are
// valid UTF-8 XML whose root is "PARAMETERS". Invalid UTF-8 (which would send
// the framework's decoder past the end of the text), documents nested
// deeper than any state could be, and processing instructions after the
// declaration (which can hang the framework's parser) are refused before
// parsing.
std::unique_ptr<juce::XmlElement> parseStateXml(const char* utf8, size_t numBytes);

// The framework's XML block encoding (magic, length, UTF-8 text), decoded as
// parseStateXml does; nullptr for anything else.
std::unique_ptr<juce::XmlElement> decodeStateBlock(const void* data, int sizeInBytes);

// Drops "value" properties that do not read as one finite number ("abc",
// "nan", "", "1,5"), so such a parameter falls back to its default, exactly
// like a missing one, instead of becoming 0 or NaN; and the text is never
// saved again. Returns how many were dropped.
int dropUnreadableValues(juce::ValueTree& state);

// Gives every parameter a "PARAM" child with a value: those the state lacks
// (an older version's state, a partial chain file) or holds without a value
// get their default, which is what loading them gives. So the live state,
// and every state and chain file saved from it, lists all parameters with
// the values the user hears.
void completeParameterValues(juce::ValueTree& state,
                             const juce::Array<juce::AudioProcessorParameter*>& parameters);

} // namespace nuvela
