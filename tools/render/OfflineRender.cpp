/*
 * Drives a processor offline over in-memory buffers the way a host would. applySetting finds a
 * parameter by id and sets it from text, and prepareOffline configures buses, non-realtime mode
 * and block size. renderOffline then repeats three steps per block: fillBlock fills it from the
 * input and Reference, the processor processes it, and the result is copied into the output. The
 * first latency samples are dropped when asked, and processing runs past the input's end to cover
 * the tail. The progress and per-block callbacks run on the calling thread between blocks.
 */
#include "OfflineRender.h"

#include "ParameterListing.h"

#include <cmath>

namespace nuvela::render
{
namespace
{
juce::AudioChannelSet channelSet(int channels)
{
    // Any channel count other than 1 is treated as stereo.
    return channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}

// Plain value for a --set text: a number, a choice name or on/off for a switch.
float plainValueFor(juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto asUtf8 = trimmed.toStdString();
    char* end = nullptr;
    // strtod must consume the whole trimmed text and yield a finite value, so "3dB", "inf" or an
    // empty text is not taken as a number and falls through to the choice and switch checks.
    const double number = std::strtod(asUtf8.c_str(), &end);
    if (!asUtf8.empty() && end == asUtf8.c_str() + asUtf8.size() && std::isfinite(number))
        return float(number);

    // Choices match by name, ignoring case, and give the choice's index, e.g. the third choice
    // gives 2.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(&parameter))
        for (int i = 0; i < choice->choices.size(); ++i)
            if (choice->choices[i].equalsIgnoreCase(trimmed))
                return float(i);

    if (dynamic_cast<juce::AudioParameterBool*>(&parameter) != nullptr)
    {
        if (trimmed.equalsIgnoreCase("on") || trimmed.equalsIgnoreCase("true"))
            return 1.0f;
        if (trimmed.equalsIgnoreCase("off") || trimmed.equalsIgnoreCase("false"))
            return 0.0f;
    }
    // Reached by any text that is neither a number, a choice name, nor an on/off or true/false
    // word for a switch.
    throw RenderError("value for " + parameter.getParameterID().toStdString() + " is not a number: '" +
                      text.toStdString() + "'");
}
} // namespace

void applySetting(juce::AudioProcessor& processor, const ParameterSetting& setting,
                  const std::function<void(const juce::String&)>& warn)
{
    {
        juce::RangedAudioParameter* parameter = nullptr;
        // Scans every parameter and keeps the last ranged one whose id matches.
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p))
                if (ranged->getParameterID() == setting.id)
                    parameter = ranged;
        if (parameter == nullptr)
            throw RenderError("unknown parameter id '" + setting.id.toStdString() + "' (closest: " +
                              closestParameterIds(setting.id).joinIntoString(", ").toStdString() +
                              "; see --list-params)");

        const auto& range = parameter->getNormalisableRange();
        const float requested = plainValueFor(*parameter, setting.value);
        // Clamped in plain units before normalising, e.g. 30 on a -24..24 range becomes 24 and
        // triggers the warning.
        const float value = juce::jlimit(range.start, range.end, requested);
        if (value != requested)
            warn("warning: " + setting.id + "=" + setting.value + " is outside " + juce::String(range.start) +
                 " .. " + juce::String(range.end) + "; using " + juce::String(value));
        // setValueNotifyingHost takes a 0..1 value, so the plain value is converted through the
        // parameter's own range.
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }
}

void prepareOffline(juce::AudioProcessor& processor, int mainChannels, int referenceChannels,
                    double sampleRate, int blockSize)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(channelSet(mainChannels));
    // The second input bus carries the Reference; with no reference channels it is disabled rather
    // than omitted.
    layout.inputBuses.add(referenceChannels > 0 ? channelSet(referenceChannels)
                                                : juce::AudioChannelSet::disabled());
    layout.outputBuses.add(channelSet(mainChannels));
    // A refused layout stops the render before prepareToPlay is called.
    if (!processor.setBusesLayout(layout))
        throw RenderError("the plug-in refused the channel layout");

    // Non-realtime mode and the rate and block size are set before prepareToPlay, so preparation
    // sees them.
    processor.setNonRealtime(true);
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
}

void fillBlock(juce::AudioBuffer<float>& block, int length, const juce::AudioBuffer<float>& input,
               const juce::AudioBuffer<float>& reference, int position)
{
    // Resizing with avoidReallocating reuses the storage for a short last block; clear() then
    // provides the silence past either source's end.
    block.setSize(block.getNumChannels(), length, false, false, true);
    block.clear();
    const auto fill = [&](const juce::AudioBuffer<float>& source, int firstChannel)
    {
        // available is how many samples the source still has from position, clamped to 0..length;
        // e.g. a 1000-sample Reference at position 960 with length 64 copies 40 and leaves 24
        // silent.
        const int available = juce::jlimit(0, length, source.getNumSamples() - position);
        for (int ch = 0; ch < source.getNumChannels() && available > 0; ++ch)
            block.copyFrom(firstChannel + ch, 0, source, ch, position, available);
    };
    fill(input, 0);
    // Reference channels follow the input's, so with a stereo input they start at channel 2.
    fill(reference, input.getNumChannels());
}

RenderResult renderOffline(juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                           const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                           bool compensateLatency, const std::function<void(double)>& progress,
                           const std::function<void(double)>& afterBlock)
{
    const int mainChannels = input.getNumChannels();
    const int referenceChannels = reference.getNumChannels();
    prepareOffline(processor, mainChannels, referenceChannels, sampleRate, blockSize);

    RenderResult result;
    result.latency = processor.getLatencySamples();
    // skip leading processed samples are dropped, and the loop processes that many extra so the
    // output still reaches outputLength.
    const int skip = compensateLatency ? result.latency : 0;
    // The tail is rounded up to whole samples: 0.5 s at 44100 Hz adds 22050 samples.
    const int tail = int(std::ceil(processor.getTailLengthSeconds() * sampleRate));
    const int outputLength = input.getNumSamples() + tail;
    const int totalToProcess = outputLength + skip;
    result.output.setSize(mainChannels, outputLength);

    juce::AudioBuffer<float> block(mainChannels + referenceChannels, blockSize);
    juce::MidiBuffer midi;
    const auto started = juce::Time::getHighResolutionTicks();

    for (int position = 0; position < totalToProcess; position += blockSize)
    {
        const int n = std::min(blockSize, totalToProcess - position);
        fillBlock(block, n, input, reference, position);

        processor.processBlock(block, midi);
        if (afterBlock)
            afterBlock(double(position) / sampleRate);

        // Output sample k comes from processed sample k + skip.
        const int from = std::max(0, skip - position);
        // from..to is the slice of this block that lands in the output; e.g. with skip 100 and
        // blocks of 64, the first block copies nothing and the second (position 64) copies from
        // sample 36 into output sample 0.
        const int to = std::min(n, outputLength + skip - position);
        for (int ch = 0; ch < mainChannels && to > from; ++ch)
            result.output.copyFrom(ch, position + from - skip, block, ch, from, to - from);
        if (progress)
            progress(double(position + n) / double(totalToProcess));
    }

    result.processingSeconds =
        juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - started);
    // Released after the timing, so processingSeconds covers only the block loop.
    processor.releaseResources();
    return result;
}

} // namespace nuvela::render
