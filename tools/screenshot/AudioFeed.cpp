#include "AudioFeed.h"

#include "AudioFiles.h"
#include "OfflineRender.h"

namespace screenshot
{

juce::String feedAudio(juce::AudioProcessor& processor, const juce::File& voice, const juce::File& reference,
                       double stopAt, const std::function<void()>& tick, const std::function<void()>& atEnd)
{
    constexpr int kHostBlock = 512;
    constexpr double kTickSeconds = 1.0 / 30.0;
    try
    {
        const auto input = nuvela::render::readAudioFile(voice, "feed");
        juce::AudioBuffer<float> ref;
        if (reference != juce::File())
            ref = nuvela::render::readAudioFile(reference, "reference").samples;
        const double rate = input.sampleRate;
        const double inputSeconds = input.samples.getNumSamples() / rate;
        const double stop = stopAt >= 0.0 ? std::min(stopAt, inputSeconds) : inputSeconds;
        double nextTick = kTickSeconds;
        bool ended = false;
        nuvela::render::renderOffline(processor, input.samples, ref, rate, kHostBlock, false, {},
                                      [&](double start)
                                      {
                                          if (ended)
                                              return;
                                          const double end = start + kHostBlock / rate;
                                          for (; nextTick <= end; nextTick += kTickSeconds)
                                              tick();
                                          if (end >= stop)
                                          {
                                              ended = true;
                                              atEnd();
                                          }
                                      });
        return {};
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

} // namespace screenshot
