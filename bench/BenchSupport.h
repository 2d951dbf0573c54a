#pragma once

// What the chain benchmarks share: the bundled demo voice and the settings
// that switch every module on.
#include "plugin/VelmoraAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

namespace bench
{
// CPU time of the calling thread: a virtual machine's stolen time and other
// programs' time do not count, so two pieces of code timed in turn compare
// fairly on a busy host. Used for the interleaved comparisons.
struct ThreadCpuClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
    }
};

// The demo voice (48 kHz mono) on both channels, whole blocks of `block`;
// empty when the file is missing or at another rate.
inline juce::AudioBuffer<float> loadDemoVoice(int block)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(NUVELA_DEMO_VOICE)));
    if (reader == nullptr || reader->sampleRate != 48000.0)
        return {};
    const int length = int(reader->lengthInSamples) / block * block;
    juce::AudioBuffer<float> voice(2, length);
    reader->read(&voice, 0, length, 0, true, true);
    if (reader->numChannels == 1)
        voice.copyFrom(1, 0, voice, 0, 0, length);
    return voice;
}

// Every module on: both exciters, saturation, delay, reverb, the EQ with all
// ten bands and the dynamic mode, the limiter.
inline const std::vector<std::pair<const char*, float>>& everyModuleOn()
{
    static const std::vector<std::pair<const char*, float>> settings{
        {"highPassOn", 1.0f},         {"compressorOn", 1.0f},  {"deEsserOn", 1.0f},
        {"saturationOn", 1.0f},       {"delayOn", 1.0f},       {"delayDuckOn", 1.0f},
        {"delayWetLimiterOn", 1.0f},  {"reverbOn", 1.0f},      {"reverbDuckOn", 1.0f},
        {"reverbWetLimiterOn", 1.0f}, {"masterEQOn", 1.0f},    {"dynamicEQOn", 1.0f},
        {"eqBand1On", 1.0f},          {"eqBand2On", 1.0f},     {"eqBand3On", 1.0f},
        {"eqBand4On", 1.0f},          {"eqBand5On", 1.0f},     {"eqBand6On", 1.0f},
        {"eqBand7On", 1.0f},          {"eqBand8On", 1.0f},     {"eqBand9On", 1.0f},
        {"eqBand10On", 1.0f},         {"exciterOn", 1.0f},     {"voiceCharacterOn", 1.0f},
        {"voiceWarmth", 2.0f},        {"smartSOn", 1.0f},      {"consonantOn", 1.0f},
        {"phraseLevelOn", 1.0f},      {"masterColorOn", 1.0f}, {"multibandLimiterOn", 1.0f},
        {"limiterGlobalOn", 1.0f}};
    return settings;
}

inline void apply(nuvela::VelmoraAudioProcessor& processor,
                  const std::vector<std::pair<const char*, float>>& settings)
{
    for (const auto& [id, value] : settings)
        if (auto* p = processor.parameters.getParameter(id))
            p->setValueNotifyingHost(p->convertTo0to1(value));
}
} // namespace bench
