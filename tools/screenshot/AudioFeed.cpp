/*
 * Reads the voice file, and the Reference when one is named, and feeds them through the processor
 * in 512-sample blocks with feedWithTicks. Each tick is handed to the caller, and the feed stops
 * after the tick that reaches stopAt. A read or processing failure is caught and returned as its
 * text, and atEnd is then not called.
 */
#include "AudioFeed.h"

#include "AudioFiles.h"
#include "TickFeed.h"

namespace screenshot
{

juce::String feedAudio(juce::AudioProcessor& processor, const juce::File& voice, const juce::File& reference,
                       double stopAt, const std::function<void(int)>& tick,
                       const std::function<void()>& atEnd)
{
    constexpr int kHostBlock = 512;
    try
    {
        const auto input = nuvela::render::readAudioFile(voice, "feed");
        juce::AudioBuffer<float> ref;
        // Without a Reference the buffer stays empty with no channels, and only the voice is fed.
        if (reference != juce::File())
            ref = nuvela::render::readAudioFile(reference, "reference").samples;
        bool ended = false;
        nuvela::render::feedWithTicks(processor, input.samples, ref, input.sampleRate, kHostBlock,
                                      [&](int k)
                                      {
                                          tick(k);
                                          // A negative stopAt never stops the feed. The 1e-9 lets
                                          // tick 60 count as reaching stopAt 2.0 despite rounding.
                                          ended = stopAt >= 0.0 &&
                                                  k / nuvela::render::kTicksPerSecond >= stopAt - 1e-9;
                                          return !ended;
                                      });
        atEnd(); // the input's end, or the tick that reached stopAt
        return {};
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

} // namespace screenshot
