#pragma once

#include <juce_core/juce_core.h>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::render
{

// --eq-curve: the ten-band EQ's static response (no dynamic cut) at a sample
// rate, 256 points from 20 Hz, as CSV "frequency_hz,gain_db"; flat while
// the EQ does not run.
juce::String eqCurveCsv(const VelmoraAudioProcessor& processor, double sampleRate);

} // namespace nuvela::render
