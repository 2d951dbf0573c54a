#pragma once

// The framework's reverb (eight damped combs in parallel and four allpasses
// in series per channel, with smoothed damping, feedback and gains), computed
// with exactly its arithmetic, bit for bit, in stretches of samples: the
// smoothed values first, then each kind of line across SIMD lanes
// (ReverbLines), then the mix.
#include "engine/ReverbLines.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

namespace nuvela
{

class RoomReverb
{
public:
    using Parameters = juce::Reverb::Parameters;

    RoomReverb();

    void setParameters(const Parameters& newParameters) noexcept;
    void prepare(double sampleRate); // sizes the delay lines (allocates)
    void reset() noexcept;

    // One or two channels in place; other channel counts pass unchanged.
    void process(const juce::dsp::AudioBlock<float>& block) noexcept;

private:
    static constexpr int kStretch = 64; // samples per pass, on the stack

    // One stretch of at most kStretch samples; right is null for mono.
    void processStretch(float* left, float* right, int n) noexcept;

    float gain = 0.015f;
    std::array<CombBank, 2> combs;
    std::array<AllpassChain, 2> allpasses;
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
};

} // namespace nuvela
