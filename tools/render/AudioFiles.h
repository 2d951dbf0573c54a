#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace nuvela::render
{

struct AudioFileData
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Reads a whole mono or stereo file; throws RenderError with a one-line reason.
AudioFileData readAudioFile(const juce::File& file, const char* role);

// Writes a WAV next to the destination and renames it into place, so an
// interrupted or failed render never leaves a half-written file behind.
void writeWavAtomically(const juce::File& destination, const juce::AudioBuffer<float>& samples,
                        double sampleRate, int bits);

// The same all-or-nothing write for a text file.
void writeTextAtomically(const juce::File& destination, const juce::String& text);

} // namespace nuvela::render
