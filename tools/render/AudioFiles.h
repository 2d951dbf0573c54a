#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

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

// The same all-or-nothing write for a text file and for a PNG image.
void writeTextAtomically(const juce::File& destination, const juce::String& text);
void writePngAtomically(const juce::File& destination, const juce::Image& image);

} // namespace nuvela::render
