#include "engine/RoomReverb.h"

namespace nuvela
{
namespace
{
// The framework's protection against denormals in the recursions, kept
// because it changes the low bits of every value it touches.
inline void undenormalise(float& x) noexcept
{
    x += 0.1f;
    x -= 0.1f;
}

constexpr std::array<short, 8> kCombTunings{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}; // at 44.1 kHz
constexpr std::array<short, 4> kAllpassTunings{556, 441, 341, 225};
constexpr int kStereoSpread = 23;
} // namespace

void RoomReverb::Line::resize(int size)
{
    buffer.assign(static_cast<size_t>(std::max(size, 1)), 0.0f);
    index = 0;
    last = 0.0f;
}

void RoomReverb::Line::clear() noexcept
{
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    last = 0.0f;
}

float RoomReverb::Line::comb(float input, float damp, float feedbackLevel) noexcept
{
    const float output = buffer[index];
    last = (output * (1.0f - damp)) + (last * damp);
    undenormalise(last);
    float temp = input + (last * feedbackLevel);
    undenormalise(temp);
    buffer[index] = temp;
    if (++index == buffer.size())
        index = 0;
    return output;
}

float RoomReverb::Line::allpass(float input) noexcept
{
    const float buffered = buffer[index];
    float temp = input + (buffered * 0.5f);
    undenormalise(temp);
    buffer[index] = temp;
    if (++index == buffer.size())
        index = 0;
    return buffered - input;
}

RoomReverb::RoomReverb()
{
    setParameters(Parameters());
    prepare(44100.0);
}

void RoomReverb::setParameters(const Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue(p.dryLevel * 2.0f);
    wetGain1.setTargetValue(0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue(0.5f * wet * (1.0f - p.width));
    const bool frozen = p.freezeMode >= 0.5f;
    gain = frozen ? 0.0f : 0.015f;
    damping.setTargetValue(frozen ? 0.0f : p.damping * 0.4f);
    feedback.setTargetValue(frozen ? 1.0f : p.roomSize * 0.28f + 0.7f);
}

void RoomReverb::prepare(double sampleRate)
{
    const int rate = static_cast<int>(sampleRate);
    for (size_t i = 0; i < kCombs; ++i)
    {
        combs[0][i].resize((rate * kCombTunings[i]) / 44100);
        combs[1][i].resize((rate * (kCombTunings[i] + kStereoSpread)) / 44100);
    }
    for (size_t i = 0; i < kAllpasses; ++i)
    {
        allpasses[0][i].resize((rate * kAllpassTunings[i]) / 44100);
        allpasses[1][i].resize((rate * (kAllpassTunings[i] + kStereoSpread)) / 44100);
    }
    for (auto* s : {&damping, &feedback, &dryGain, &wetGain1, &wetGain2})
        s->reset(sampleRate, 0.01);
}

void RoomReverb::reset() noexcept
{
    for (auto& channel : combs)
        for (auto& line : channel)
            line.clear();
    for (auto& channel : allpasses)
        for (auto& line : channel)
            line.clear();
}

void RoomReverb::process(const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int>(block.getNumSamples());
    if (block.getNumChannels() == 1)
        processMono(block.getChannelPointer(0), n);
    else if (block.getNumChannels() == 2)
        processStereo(block.getChannelPointer(0), block.getChannelPointer(1), n);
}

void RoomReverb::processStereo(float* left, float* right, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float input = (left[i] + right[i]) * gain;
        float outL = 0.0f, outR = 0.0f;
        const float damp = damping.getNextValue();
        const float fb = feedback.getNextValue();
        for (size_t j = 0; j < kCombs; ++j)
        {
            outL += combs[0][j].comb(input, damp, fb);
            outR += combs[1][j].comb(input, damp, fb);
        }
        for (size_t j = 0; j < kAllpasses; ++j)
        {
            outL = allpasses[0][j].allpass(outL);
            outR = allpasses[1][j].allpass(outR);
        }
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();
        left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
        right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
    }
}

void RoomReverb::processMono(float* samples, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float input = samples[i] * gain;
        float output = 0.0f;
        const float damp = damping.getNextValue();
        const float fb = feedback.getNextValue();
        for (size_t j = 0; j < kCombs; ++j)
            output += combs[0][j].comb(input, damp, fb);
        for (size_t j = 0; j < kAllpasses; ++j)
            output = allpasses[0][j].allpass(output);
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        samples[i] = output * wet1 + samples[i] * dry;
    }
}

} // namespace nuvela
