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
    struct Settings
    {
        float amountDb = 0.0f;
        float frequencyHz = 6500.0f;
        float rangeHz = 4000.0f;
        float threshold = 0.0f; // linear band level where it starts to act
    };

    void reset() noexcept { memories = {}; }
    void process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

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
    struct Settings
    {
        float amountDb = 0.0f;
        float sensitivity = 0.0f; // linear band level where it starts to act
        float focusHz = 6500.0f;
    };

    void reset() noexcept { memories = {}; }
    float process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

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
    struct Settings
    {
        float amountPercent = 0.0f;
        float sensitivityDb = -30.0f;
        float focusHz = 5200.0f;
    };

    void reset() noexcept { memories = {}; }
    float process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    struct Memory
    {
        float lp = 0.0f, envelope = 0.0f;
    };
    std::array<Memory, 2> memories{};
};

} // namespace nuvela
