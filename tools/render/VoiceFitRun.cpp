/*
 * Finds, offline, the tick at which the fit button would be pressed and runs the voice fit from
 * there. measureVoiceFit feeds the input through the processor with feedWithTicks. From the first
 * tick at or after the start time, it offers each tick's input level to the fit's start until one
 * is accepted or the fit's tick count has passed. After that it passes each tick's published
 * sample to the fit until it finishes. When the input ends first, the outcome stays tooShort.
 */
#include "VoiceFitRun.h"

#include "TickFeed.h"

#include <algorithm>
#include <cmath>

namespace nuvela::render
{

int pressTickFor(double startSeconds) noexcept
{
    // The 1e-9 keeps an exact time from being rounded up: 1.0 s gives tick 30, while 1.01 s gives
    // 30.3, which becomes 31. The result is clamped to 1..100000000.
    const double tick = std::ceil(startSeconds * kTicksPerSecond - 1e-9);
    return tick < 1.0 ? 1 : (tick > 1.0e8 ? 100000000 : int(tick));
}

OfflineVoiceFit measureVoiceFit(VelmoraAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                const juce::AudioBuffer<float>& reference, double sampleRate, int blockSize,
                                double startSeconds)
{
    const auto& published = processor.published;
    OfflineVoiceFit run;
    const int firstTick = pressTickFor(startSeconds);
    // Presses are tried only within the kTicks ticks that the measurement itself would span.
    const int lastPressTick = firstTick + fit::VoiceFit::kTicks - 1;
    feedWithTicks(processor, input, reference, sampleRate, blockSize,
                  [&](int tick)
                  {
                      if (tick < firstTick)
                          return true;
                      if (!run.fit.running())
                      {
                          // A press: the same tick's sample follows, as a
                          // click between two refresh ticks is followed by the next.
                          const float level = published.inputLevel.load(std::memory_order_relaxed);
                          run.loudestLevel = std::max(run.loudestLevel, level);
                          if (!run.fit.start(level))
                          {
                              // A refused press keeps looking until the window's last tick, and
                              // only then reports noVoice and stops the feed.
                              const bool lookOn = tick < lastPressTick;
                              if (!lookOn)
                                  run.outcome = OfflineVoiceFit::Outcome::noVoice;
                              return lookOn;
                          }
                          run.pressTick = tick;
                          run.loudestLevel = level;
                      }
                      // The press tick's own sample goes in right away, and the feed stops once
                      // the fit reports its result.
                      if (!run.fit.tick(fit::VoiceFitSample::read(published)))
                          return true;
                      run.outcome = OfflineVoiceFit::Outcome::fitted;
                      return false;
                  });
    return run;
}

} // namespace nuvela::render
