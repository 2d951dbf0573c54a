#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace nuvela
{

// The last per-sample stage of every block: mono blend, removal of non-finite
// samples, the master-section dip, the −0.3 dBFS safety limiter and a last
// hard bound at +12 dBFS.
class OutputStage
{
public:
    static constexpr float kCeiling = 0.9660509f; // −0.3 dBFS
    static constexpr float kAbsoluteLimit = 4.0f; // +12 dBFS, only reachable during the attack

    // Sizes the mono ramp and the limiter times. The dip counter survives.
    void prepare(double sampleRate);

    void resetLimiter() noexcept;
    void startMasterDip() noexcept { masterToggleCounter = 0; }
    void setMonoTarget(bool mono) noexcept { monoRamp.setTargetValue(mono ? 1.0f : 0.0f); }

    // Returns true when a NaN or infinity reached it (and left as 0).
    bool process(juce::AudioBuffer<float>& block) noexcept;

    float limiterGain() const noexcept { return safetyGain; }
    float limiterEnvelope() const noexcept { return safetyEnvelope; }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> monoRamp;
    int dipLength = 1;               // samples per dip half, set from the rate
    int masterToggleCounter = 20000; // large enough that no dip runs at start
    float attack = 0.0f;
    float release = 0.0f;
    float safetyGain = 1.0f;
    float safetyEnvelope = 0.0f;
};

} // namespace nuvela
