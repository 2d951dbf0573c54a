#pragma once

#include "engine/PublishedValues.h"
#include "ui/graphs/HistoryRings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// The three-band limiter over the last five seconds: each band's input level
// and gain reduction, its threshold and the master ceiling as dotted lines.
class LimiterGraph : public juce::Component
{
public:
    LimiterGraph(const PublishedValues& published, juce::AudioProcessorValueTreeState& tree);

    // One tick: the newest band levels and reductions into the history.
    void pushHistory() noexcept;
    void paint(juce::Graphics& g) override;
    // Repaints, or with onlyIfChanged only when a trace, threshold or the ceiling moved.
    void refresh(bool onlyIfChanged);

    // Plot positions: level 0..-24 dB top to bottom, reduction 0..60 dB bottom to top.
    static float levelY(float db, float top, float height) noexcept;
    static float reductionY(float db, float top, float height) noexcept;

    const HistoryRings<6>& history() const noexcept { return rings; } // levels 0..2, reductions 3..5

private:
    const PublishedValues& published;
    const std::atomic<float>* thresholds[3];
    const std::atomic<float>* ceiling;
    HistoryRings<6> rings;
    RepaintGate gate;
};

} // namespace nuvela::ui
