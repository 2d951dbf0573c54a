#pragma once

// The three detectors of hard high-frequency sounds: the broadband de-esser
// and the two band-only reducers, smart S and consonant control. All work
// sample by sample without look-ahead.
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace nuvela
{

// Turns the whole signal down while the band from freq to freq + range is loud.
class DeEsser
{
public:
    void reset() noexcept { memories = {}; }
    void process(juce::AudioBuffer<float>& block, float amountDb, float frequencyHz, float rangeHz,
                 float threshold, double sampleRate) noexcept;

private:
    struct Memory
    {
        float l1 = 0.0f, l2 = 0.0f, envelope = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

// Lowers only the 2.4 kHz-wide band above the focus frequency. Returns the
// block's largest reduction in dB.
class SmartS
{
public:
    void reset() noexcept { memories = {}; }
    float process(juce::AudioBuffer<float>& block, float amountDb, float sensitivity, float focusHz,
                  double sampleRate) noexcept;

private:
    struct Memory
    {
        float l1 = 0.0f, l2 = 0.0f, envelope = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

// Lowers everything above the focus frequency on hard consonants. Returns the
// block's largest reduction in dB.
class ConsonantControl
{
public:
    void reset() noexcept { memories = {}; }
    float process(juce::AudioBuffer<float>& block, float amountPercent, float sensitivityDb, float focusHz,
                  double sampleRate) noexcept;

private:
    struct Memory
    {
        float lp = 0.0f, envelope = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

} // namespace nuvela
