#pragma once

#include "engine/RoomReverb.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace nuvela
{

struct ReverbStyle
{
    float sizeFactor;
    float dampingBase;
    float width; // in "Stereo" and "Ping-Pong"
    float drive;
};

// The same ten names as the delay styles.
inline constexpr std::array<ReverbStyle, 10> kReverbStyleTable{{
    {1.00f, 0.58f, 0.76f, 1.00f},
    {0.82f, 0.42f, 0.76f, 1.00f},
    {0.68f, 0.73f, 0.76f, 1.08f},
    {0.72f, 0.80f, 0.76f, 1.08f},
    {0.52f, 0.90f, 0.76f, 1.32f},
    {0.92f, 0.25f, 1.00f, 1.00f},
    {0.76f, 0.78f, 0.76f, 1.08f},
    {0.88f, 0.36f, 0.76f, 1.00f},
    {0.35f, 0.55f, 0.32f, 1.00f},
    {0.95f, 0.30f, 1.00f, 1.00f},
}};

// The framework reverb turned into a pure wet signal, coloured, optionally
// capped, arranged for the stereo mode and added to a dry copy at a level
// that ducks while the voice is loud or sibilant.
class ReverbStage
{
public:
    struct Ducking
    {
        bool on = false;
        float depthPercent = 60.0f;
        bool smart = false; // at least 60 % deep
        float tailMs = 900.0f;
    };

    // One block's room: the wet level (0..1, after ducking), size (0..1),
    // decay in seconds, style, stereo mode and wet ceiling.
    struct Settings
    {
        float wet = 0.0f;
        float size = 0.0f;
        float decaySeconds = 0.0f;
        int style = 0;
        int mode = 0;
        float ceilingDb = 0.0f;
        bool limiterOn = false;
    };

    static juce::Reverb::Parameters reverbParameters(float size, float decaySeconds, int style,
                                                     int mode) noexcept;
    static float duckTarget(float inputLevelDb, float sibilanceLevelDb, float depth) noexcept;

    // The wet half of the stage: colour, arrangement, ceiling and mix of a wet
    // block (replaced in place) with its dry copy.
    static void mixWet(juce::AudioBuffer<float>& wetBlock, const juce::AudioBuffer<float>& dry, float wet,
                       int style, int mode, float ceilingDb, bool limiterOn) noexcept;

    void prepare(double sampleRate, int maximumBlockSize);
    void clearTail() noexcept; // a master-section change: tail and duck start over

    void updateDucking(float inputLevelDb, float sibilanceLevelDb, int numSamples, const Ducking& ducking,
                       double sampleRate) noexcept;
    float duckingGain() const noexcept { return duckGain; }

    void process(juce::AudioBuffer<float>& block, const Settings& settings) noexcept;

private:
    RoomReverb reverb;
    juce::AudioBuffer<float> dryBuffer;
    float duckGain = 1.0f;
};

} // namespace nuvela
