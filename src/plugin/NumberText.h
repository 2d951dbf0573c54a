#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace nuvela
{

// A number as states and chain files store it: the whole text (spaces
// around it aside) is one finite decimal number with "." as the separator
// and an optional exponent ("-27.2", "1e-05"). Anything else ("abc", "",
// "1,5", "0x10", "nan", "12dB") reads as no number.
std::optional<double> storedNumber(const juce::String& text);

// A number as a user types it into a value box: one number with "." or ","
// as the decimal separator ("3.7", "3,7"), a sign ("+", "-" or "−"), then at
// most a unit ("12 dB", "40%"); a unit starting with "k" means thousands
// ("5k", "5 kHz"). Text with no digits, a second number or a second
// separator reads as no number, as does one too large to be finite.
std::optional<double> typedNumber(const juce::String& text);

} // namespace nuvela
