#include "TickFeed.h"

#include "OfflineRender.h"

namespace nuvela::render
{

int feedWithTicks(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                  const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                  const std::function<bool(int tick)>& onTick)
{
    prepareOffline(processor, input.getNumChannels(), reference.getNumChannels(), sampleRate, blockSize);
    juce::AudioBuffer<float> block(input.getNumChannels() + reference.getNumChannels(), blockSize);
    juce::MidiBuffer midi;
    int ticks = 0;
    bool going = true;
    for (int position = 0; going && position < input.getNumSamples(); position += blockSize)
    {
        const int n = std::min(blockSize, input.getNumSamples() - position);
        fillBlock(block, n, input, reference, position);
        processor.processBlock(block, midi);
        // Tick k is due once k / 30 s of audio has gone through (integer
        // arithmetic on samples, so no tick is lost to rounding).
        const juce::int64 end = position + n;
        while (going && juce::int64(double(ticks + 1) * sampleRate / kTicksPerSecond) <= end)
            going = onTick(++ticks);
    }
    processor.releaseResources();
    return ticks;
}

} // namespace nuvela::render
