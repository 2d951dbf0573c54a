#pragma once

#include "RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <ostream>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::render
{

// --fit: measures the voice on a second processor set up by `setUp` (so the
// render itself starts from silence), prints the measured values, writes the
// base fit and the chosen variant into `processor` and prints what it wrote.
// No voice at the measurement's start, or too little input, is a RenderError.
void fitToVoice(VelmoraAudioProcessor& processor, const std::function<void(VelmoraAudioProcessor&)>& setUp,
                const RenderOptions& options, const juce::AudioBuffer<float>& input,
                const juce::AudioBuffer<float>& reference, double sampleRate, std::ostream& out);

} // namespace nuvela::render
