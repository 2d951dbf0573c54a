#pragma once

#include "engine/PublishedValues.h"
#include "ui/graphs/LevelHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// The voice's spectrum in and out in ten bands over an animated backdrop,
// with five seconds of level history and, on the master page, the master
// colour curve; on other pages a small "AUDIO EN VIVO" strip of the history.
class VoiceAnalysisGraph : public juce::Component
{
public:
    VoiceAnalysisGraph(const PublishedValues& published, juce::AudioProcessorValueTreeState& tree,
                       const LevelHistory& history);

    bool compact = false;
    bool showMasterCurve = false;
    bool levelStrip = true; // the large view's five-second level strip below the spectrum
    juce::String historyTitle =
        juce::String::fromUTF8("NIVEL EN MOVIMIENTO \xc2\xb7 5 s"); // over the level strip

    void paint(juce::Graphics& g) override;

    // The master colour curve's gain (dB) at X (0..1 across the plot).
    static float masterCurveGain(float X, float low, float mid, float high) noexcept;
    // The (low, mid, high) the curve is drawn with: zero while the master colour does not run.
    std::array<float, 3> masterCurveSettings() const noexcept;

    const HistoryRings<2>& history() const noexcept { return levels.rings(); } // voice, output

    // Reduced motion: the large view's drifting sparkles stand where they are.
    void holdMotion(bool hold) noexcept;
    // Repaints, or with onlyIfChanged only when what it would draw changed.
    void refresh(bool onlyIfChanged);
    std::uint64_t contentKey() const noexcept;

private:
    void paintCompact(juce::Graphics& g);
    void paintFull(juce::Graphics& g);
    void paintBackdrop(juce::Graphics& g, juce::Rectangle<float> plot);
    void paintMasterCurve(juce::Graphics& g, juce::Rectangle<float> plot);
    juce::Path historyPath(size_t ring, float left, float width, float top, float height) const;

    const PublishedValues& published;
    const std::atomic<float>*masterOn, *soloOn, *low, *mid, *high;
    const LevelHistory& levels;
    int heldPosition = -1; // the sparkles' position while motion is held
    RepaintGate gate;
};

} // namespace nuvela::ui
