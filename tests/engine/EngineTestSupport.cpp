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
        juce::AudioBuffer<float> piece(audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        chain.process(piece, piece, noReference, settings);
    }
}

juce::AudioBuffer<float> sine(int channels, int n, double hz, float amplitude, double sampleRate)
{
    juce::AudioBuffer<float> b(channels, n);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample(c, i, amplitude * float(std::sin(2.0 * M_PI * hz * i / sampleRate)));
    return b;
}

float rms(const juce::AudioBuffer<float>& b, int channel, int start, int count)
{
    return b.getRMSLevel(channel, start, count);
}

bool allFinite(const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (!std::isfinite(b.getSample(c, i)))
                return false;
    return true;
}
