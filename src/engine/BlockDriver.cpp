// The audio-thread side of the processor: preparation and the per-block driver.
#include "engine/BlockMeters.h"
#include "engine/Primitives.h"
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

void VelmoraAudioProcessor::prepareEngine(double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate > 0.0 && std::isfinite(newSampleRate) ? newSampleRate : 44100.0;
    preparedBlockSize = maximumBlockSize > 0 ? maximumBlockSize : 512;

    oversamplers.prepare(preparedBlockSize);
    // Fixed by the oversamplers alone, so it never changes with a parameter.
    setLatencySamples(oversamplers.reportedLatency());
    outputStage.prepare(sampleRate);
}

void VelmoraAudioProcessor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    prepareEngine(newSampleRate, maximumExpectedSamplesPerBlock);

    for (auto& v : published.limiterBandReduction)
        PublishedValues::store(v, 0.0f);
    for (auto& v : published.limiterBandLevel)
        PublishedValues::store(v, -100.0f);
    for (auto& v : published.inputBandLevels)
        PublishedValues::store(v, -90.0f);
    for (auto& v : published.outputBandLevels)
        PublishedValues::store(v, -90.0f);
}

void VelmoraAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Blocks larger than announced are processed in prepared-size pieces, so
    // no stage ever runs past the buffers sized in prepareToPlay.
    const int total = buffer.getNumSamples();
    int start = 0;
    do
    {
        const int n = std::min(preparedBlockSize, total - start);
        processChunk(buffer, start, n);
        start += n;
    } while (start < total);
}

void VelmoraAudioProcessor::processChunk(juce::AudioBuffer<float>& buffer, int start, int n) noexcept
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

    PublishedValues::store(published.referenceLevel, referenceLevelDb(reference));

    // What the limiter page shows while the multiband limiter is off.
    const float outputPeak = peakLevelDb(block);
    for (int band = 0; band < 3; ++band)
    {
        PublishedValues::store(published.limiterBandLevel[size_t(band)], outputPeak);
        PublishedValues::store(published.limiterBandReduction[size_t(band)], 0.0f);
    }

    if (params.value(Param::masterPowerOn) < 0.5f)
        return;

    const bool solo = params.isOn(Param::soloMasterOn);
    if (solo != lastSoloMaster)
    {
        lastSoloMaster = solo;
        onMasterSectionChanged();
    }
    publishIdleMeters(solo);

    applyOutputGain(block);
    outputStage.setMonoTarget(params.choice(Param::outputChannelMode) == 1);

    if (n > 0)
        outputStage.process(block);
}

void VelmoraAudioProcessor::onMasterSectionChanged() noexcept
{
    outputStage.startMasterDip();
    outputStage.resetLimiter();
}

void VelmoraAudioProcessor::publishIdleMeters(bool solo) noexcept
{
    const auto idle = [&](Param module, PublishedValues::Value& value)
    {
        if (solo || !params.isOn(module))
            PublishedValues::store(value, 0.0f);
    };
    idle(Param::smartSOn, published.smartSReduction);
    idle(Param::voiceCharacterOn, published.voiceCharacterActivity);
    idle(Param::consonantOn, published.consonantReduction);
    idle(Param::phraseLevelOn, published.phraseLevelGain);
}

void VelmoraAudioProcessor::applyOutputGain(juce::AudioBuffer<float>& block) noexcept
{
    const float gain = dbToGain(params.value(Param::outputGain));
    if (gain != 1.0f)
        block.applyGain(gain);
}

} // namespace nuvela
