#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace screenshot
{

// Runs a voice (and optionally a Reference) through the processor in
// host-sized blocks, calling tick(k) for the k-th 1/30 s of audio, as the
// editor's refresh loop would see it; atEnd runs once, right after the tick
// that reaches `stopAt` seconds (the input's end when negative or beyond it),
// while the meters still show that moment. Returns an error text, or empty.
juce::String feedAudio(juce::AudioProcessor& processor, const juce::File& voice, const juce::File& reference,
                       double stopAt, const std::function<void(int)>& tick,
                       const std::function<void()>& atEnd);

} // namespace screenshot
