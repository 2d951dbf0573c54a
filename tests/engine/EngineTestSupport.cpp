/*
 * Drives a prepared voice chain over a whole buffer in place. It cuts the buffer into pieces no
 * longer than the chain's prepared maximum block size and passes the same settings for each piece.
 */
#include "EngineTestSupport.h"

#include <cmath>

ChainUnderTest::ChainUnderTest(double sampleRate, int blockSize, int channels)
{
    latency = chain.prepare(sampleRate, blockSize, channels);
    chain.clearMeters();
}

void ChainUnderTest::process(juce::AudioBuffer<float>& audio, const nuvela::VoiceChainSettings& settings)
{
    const juce::AudioBuffer<float> noReference;
    for (int start = 0; start < audio.getNumSamples(); start += chain.maximumBlockSize())
    {
        const int n = std::min(chain.maximumBlockSize(), audio.getNumSamples() - start);
        // The piece points into the caller's channels at `start`, so the chain writes its output
        // straight back into `audio`.
        juce::AudioBuffer<float> piece(audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        chain.process(piece, piece, noReference, settings);
    }
}
