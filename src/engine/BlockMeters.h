#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace nuvela
{

// RMS of the first two channels in dBFS (floor −100); −90 when the bus has no
// channel or no sample, which the editor shows as "no reference".
float referenceLevelDb(const juce::AudioBuffer<float>& reference) noexcept;

// Largest magnitude over the first two channels in dBFS, floor −100.
float peakLevelDb(const juce::AudioBuffer<float>& block) noexcept;

} // namespace nuvela
