#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace nuvela::render
{

// The editor refreshes 30 times a second; offline, its ticks follow the audio.
inline constexpr double kTicksPerSecond = 30.0;

// Runs the input (and the Reference, if it has channels) through the
// processor from its start in blocks of blockSize. After each block it calls
// onTick(k) for every tick k = 1, 2, ... whose time k / 30 s the block's end
// has reached, as the editor's refresh loop would see the published values.
// Stops after a tick for which onTick returns false, or at the input's end;
// returns the number of ticks run.
int feedWithTicks(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                  const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                  const std::function<bool(int tick)>& onTick);

} // namespace nuvela::render
