#pragma once

#include "fit/VoiceFit.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::render
{

// A voice fit measured offline, as the editor measures it when its fit
// button is pressed at a refresh tick: the first tick at or after
// `startSeconds` at which the voice is heard (as a user waits for the singer
// before pressing), looked for during the 3 s the fit would measure.
struct OfflineVoiceFit
{
    enum class Outcome
    {
        fitted,  // fit.hasResult()
        noVoice, // no tick of those 3 s had the input level a press needs
        tooShort // the input ends before the measurement does
    };
    Outcome outcome = Outcome::tooShort;
    fit::VoiceFit fit;
    int pressTick = 0;           // the press's tick (ticks count from 1 at 1/30 s)
    float loudestLevel = -90.0f; // the input level at the press, or the loudest looked at
};

// The first tick at or after `startSeconds` (never before the first tick,
// when nothing has been published yet).
int pressTickFor(double startSeconds) noexcept;

OfflineVoiceFit measureVoiceFit(VelmoraAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                                double startSeconds);

} // namespace nuvela::render
