#pragma once

#include "engine/EchoLine.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace nuvela
{

struct DelayStyle
{
    float timeFactor;
    float dampingHz;
    float drive;
    float feedbackFactor;
};

// "Natural", "Modern", "Analog", "Tape", "Lo-Fi", "Future", "1970s", "1980s", "Slapback", "Wide".
inline constexpr std::array<DelayStyle, 10> kDelayStyleTable{{
    {1.00f, 16000, 1.00f, 1.00f},
    {1.00f, 18000, 1.00f, 0.92f},
    {1.02f, 5200, 1.06f, 1.05f},
    {1.00f, 6800, 1.15f, 1.10f},
    {0.92f, 2600, 1.55f, 0.72f},
    {0.75f, 15000, 1.18f, 1.13f},
    {1.00f, 4200, 1.12f, 1.05f},
    {1.00f, 9000, 1.05f, 1.12f},
    {0.28f, 11000, 1.00f, 0.22f},
    {1.00f, 14500, 1.00f, 0.95f},
}};

// Echoes of the voice: a fractional delay line per channel, a low-pass on
// every repeat, tanh colour, an optional soft ceiling on the wet signal, three
// stereo modes, and a wet level that ducks while the singer is loud.
class DelayStage
{
public:
    struct Ducking
    {
        bool on = false;
        float depthPercent = 55.0f;
        bool smart = false; // at least 55 % deep
        float tailMs = 650.0f;
    };

    // One block's echo: the wet level (0..1, after ducking), the delay, the
    // repeat gain (0..1) and the style, stereo mode and wet ceiling.
    struct Settings
    {
        float wet = 0.0f;
        float timeMs = 0.0f;
        float feedback = 0.0f;
        int style = 0;
        int mode = 0;
        float ceilingDb = 0.0f;
        bool limiterOn = false;
    };

    static float delaySamples(float timeMs, int style, double sampleRate) noexcept;
    static float feedbackGain(float feedback, int style) noexcept;

    void prepare(double sampleRate); // sizes the line for delays up to one second (allocates)
    void clearLine() noexcept;       // a master-section change: echoes and duck start over
    void clearAll() noexcept;        // the line, the repeat filters and the duck
    void resetDucking() noexcept { duckGain = 1.0f; }

    // Once per block, from the input level published for this block.
    void updateDucking(float inputLevelDb, int numSamples, const Ducking& ducking,
                       double sampleRate) noexcept;
    float duckingGain() const noexcept { return duckGain; }

    void process(juce::AudioBuffer<float>& block, const Settings& settings, double sampleRate) noexcept;

private:
    EchoLine line;
    std::array<float, 2> wetFilter{};
    float duckGain = 1.0f;
};

} // namespace nuvela
