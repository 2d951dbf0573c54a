/*
 * Runs a comb-and-allpass reverb on one or two channels in place. setParameters turns the
 * framework's parameter set into targets for smoothed gains, damping and feedback, and prepare
 * sizes every delay line for the sample rate. process cuts a block into stretches of at most
 * kStretch samples. Each stretch sums the input into one feed, runs the left bank and, for stereo,
 * the right bank from it, and writes the wet mix over the dry samples. reset empties the lines but
 * leaves the smoothed values where they are.
 */
#include "engine/RoomReverb.h"

namespace nuvela
{
namespace
{
constexpr std::array<short, 8> kCombTunings{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}; // at 44.1 kHz
constexpr std::array<short, 4> kAllpassTunings{556, 441, 341, 225};
constexpr int kStereoSpread = 23;
} // namespace

RoomReverb::RoomReverb()
{
    // Defaults and a 44.1 kHz sizing let process work before the host calls prepare.
    setParameters(Parameters());
    prepare(44100.0);
}

void RoomReverb::setParameters(const Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue(p.dryLevel * 2.0f);
    // With width 1 each side hears only its own bank, because wetGain2 is 0; with width 0 both
    // banks reach each side equally, at 0.5 · wet each.
    wetGain1.setTargetValue(0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue(0.5f * wet * (1.0f - p.width));
    // Freeze stops new input (gain 0), removes damping and holds feedback at 1, so the tail keeps
    // circulating unchanged.
    const bool frozen = p.freezeMode >= 0.5f;
    gain = frozen ? 0.0f : 0.015f;
    damping.setTargetValue(frozen ? 0.0f : p.damping * 0.4f);
    // roomSize 0..1 maps to feedback 0.70..0.98; a roomSize of 0.5 gives 0.84.
    feedback.setTargetValue(frozen ? 1.0f : p.roomSize * 0.28f + 0.7f);
}

void RoomReverb::prepare(double sampleRate)
{
    const int rate = static_cast<int>(sampleRate);
    for (size_t i = 0; i < kCombTunings.size(); ++i)
    {
        // Lengths are scaled from the 44.1 kHz tunings with integer division. At 48 kHz the first
        // comb gets 48000 · 1116 / 44100 = 1214 samples, and its right twin (1139) gets 1239.
        combs[0][i].resize((rate * kCombTunings[i]) / 44100);
        combs[1][i].resize((rate * (kCombTunings[i] + kStereoSpread)) / 44100);
    }
    for (size_t i = 0; i < kAllpassTunings.size(); ++i)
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
    const auto channels = block.getNumChannels();
    if (channels != 1 && channels != 2)
        return;
    const int n = static_cast<int>(block.getNumSamples());
    float* left = block.getChannelPointer(0);
    float* right = channels == 2 ? block.getChannelPointer(1) : nullptr;
    // A 150-sample block runs as stretches of 64, 64 and 22 samples.
    for (int done = 0; done < n; done += kStretch)
        processStretch(left + done, right != nullptr ? right + done : nullptr, std::min(kStretch, n - done));
}

void RoomReverb::processStretch(float* left, float* right, int n) noexcept
{
    float input[kStretch], damp[kStretch], oneMinusDamp[kStretch], fb[kStretch];
    float outL[kStretch], outR[kStretch];
    for (int i = 0; i < n; ++i)
    {
        // Both banks take the same mono feed; the stereo image comes only from the right bank's
        // longer lines.
        input[i] = right != nullptr ? (left[i] + right[i]) * gain : left[i] * gain;
        // Damping and feedback advance once per sample here, and the same values serve both banks.
        damp[i] = damping.getNextValue();
        oneMinusDamp[i] = 1.0f - damp[i];
        fb[i] = feedback.getNextValue();
    }
    runCombs(combs[0], input, damp, oneMinusDamp, fb, outL, n);
    runAllpasses(allpasses[0], outL, n);
    if (right == nullptr)
    {
        for (int i = 0; i < n; ++i)
        {
            const float dry = dryGain.getNextValue();
            const float wet1 = wetGain1.getNextValue();
            left[i] = outL[i] * wet1 + left[i] * dry;
        }
        return;
    }
    runCombs(combs[1], input, damp, oneMinusDamp, fb, outR, n);
    runAllpasses(allpasses[1], outR, n);
    for (int i = 0; i < n; ++i)
    {
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();
        // Each side takes its own bank through wetGain1 and the opposite bank through wetGain2.
        left[i] = outL[i] * wet1 + outR[i] * wet2 + left[i] * dry;
        right[i] = outR[i] * wet1 + outL[i] * wet2 + right[i] * dry;
    }
}

} // namespace nuvela
