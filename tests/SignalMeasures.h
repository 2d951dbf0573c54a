#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// Amplitude of one frequency in a stretch of a channel (Goertzel), for
// checking which tones a stage leaves alone and which harmonics it creates.
inline double toneAmplitude(const juce::AudioBuffer<float>& b, int channel, int start, int count, double hz,
                            double sampleRate)
{
    const double w = 2.0 * M_PI * hz / sampleRate, coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double s0 = b.getSample(channel, start + i) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / count;
}

inline juce::AudioBuffer<float> tones(std::initializer_list<std::pair<double, float>> parts, int channels,
                                      int n, double sampleRate)
{
    juce::AudioBuffer<float> b(channels, n);
    b.clear();
    for (const auto& [hz, amplitude] : parts)
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                b.addSample(c, i, amplitude * float(std::sin(2.0 * M_PI * hz * i / sampleRate)));
    return b;
}

// White noise, uniform within ±amplitude, the same for a given seed.
inline juce::AudioBuffer<float> noise(int channels, int n, int seed, float amplitude = 0.5f)
{
    juce::AudioBuffer<float> b(channels, n);
    juce::Random random(seed);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample(c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return b;
}

// True when no sample of the buffer is a NaN or an infinity.
inline bool allFinite(const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (!std::isfinite(b.getSample(c, i)))
                return false;
    return true;
}
