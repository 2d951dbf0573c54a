// The processor's audio side: the host's buffers and parameters handed to the
// voice chain.
#include "plugin/EngineSettings.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela
{
namespace
{
// A view of one bus inside the host buffer, limited to the channels the
// buffer really has (a hostile host may send fewer than it announced).
juce::AudioBuffer<float> busView(const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                                 bool isInput, int busIndex, int start, int numSamples)
{
    int first = 0;
    int count = 0;
    if (processor.getBus(isInput, busIndex) != nullptr)
    {
        first = processor.getChannelIndexInProcessBlockBuffer(isInput, busIndex, 0);
        count =
            std::clamp(buffer.getNumChannels() - first, 0, processor.getChannelCountOfBus(isInput, busIndex));
    }
    return {buffer.getArrayOfWritePointers() + (count > 0 ? first : 0), count, start, numSamples};
}
} // namespace

void VelmoraAudioProcessor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    setLatencySamples(
        engine.prepare(newSampleRate, maximumExpectedSamplesPerBlock, getTotalNumOutputChannels()));
    engine.clearMeters();
}

void VelmoraAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto settings = readVoiceChainSettings(params);

    // Blocks larger than announced are processed in prepared-size pieces, so
    // no stage ever runs past the buffers sized in prepareToPlay.
    const int total = buffer.getNumSamples();
    int start = 0;
    do
    {
        const int n = std::min(engine.maximumBlockSize(), total - start);
        processChunk(buffer, start, n, settings);
        start += n;
    } while (start < total);
}

void VelmoraAudioProcessor::processChunk(juce::AudioBuffer<float>& buffer, int start, int n,
                                         const VoiceChainSettings& settings) noexcept
{
    auto input = busView(*this, buffer, true, 0, start, n);
    auto block = busView(*this, buffer, false, 0, start, n);
    const auto reference = busView(*this, buffer, true, 1, start, n);

    for (int ch = 0; ch < std::min(input.getNumChannels(), block.getNumChannels()); ++ch)
    {
        if (input.getReadPointer(ch) == block.getReadPointer(ch))
            continue;
        if (input.hasBeenCleared())
            block.clear(ch, 0, n);
        else
            block.copyFrom(ch, 0, input, ch, 0, n);
    }
    engine.process(input, block, reference, settings);
}

bool VelmoraAudioProcessor::masterEqRuns() const noexcept
{
    return nuvela::masterEqRuns(params);
}

TenBandEq::Settings VelmoraAudioProcessor::masterEqSettings(bool includeDynamicCut,
                                                            double rate) const noexcept
{
    return readMasterEqSettings(params).resolved(rate, includeDynamicCut ? &published : nullptr);
}

} // namespace nuvela
