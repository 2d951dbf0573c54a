#pragma once

#include "SignalMeasures.h"
#include "engine/VoiceChain.h"

#include <juce_audio_basics/juce_audio_basics.h>

// A voice chain on its own with the meters it publishes, fed the way a host
// feeds the plug-in: in place, in pieces of at most the prepared size.
struct ChainUnderTest
{
    explicit ChainUnderTest(double sampleRate = 48000.0, int blockSize = 480, int channels = 2);

    // Runs `audio` through in place, `settings` for every piece.
    void process(juce::AudioBuffer<float>& audio, const nuvela::VoiceChainSettings& settings);

    nuvela::PublishedValues published;
    nuvela::VoiceChain chain{published};
    int latency = 0;
};

// A sine of `hz` at `amplitude` on every channel.
inline juce::AudioBuffer<float> sine(int channels, int n, double hz, float amplitude,
                                     double sampleRate = 48000.0)
{
    return tones({{hz, amplitude}}, channels, n, sampleRate);
}
