#pragma once

// The framework's reverb (eight damped combs in parallel and four allpasses
// in series per channel, with smoothed damping, feedback and gains), computed
// with exactly its arithmetic, sample for sample and bit for bit, without its
// integer division per filter and sample: each delay line's position wraps by
// a comparison instead.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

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
    struct Line
    {
        std::vector<float> buffer;
        size_t index = 0;
        float last = 0.0f; // the combs' damping memory

        void resize(int size);
        void clear() noexcept;
        float comb(float input, float damp, float feedback) noexcept;
        float allpass(float input) noexcept;
    };

    static constexpr int kCombs = 8, kAllpasses = 4;

    void processStereo(float* left, float* right, int n) noexcept;
    void processMono(float* samples, int n) noexcept;

    float gain = 0.015f;
    std::array<std::array<Line, kCombs>, 2> combs;
    std::array<std::array<Line, kAllpasses>, 2> allpasses;
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
};

} // namespace nuvela
