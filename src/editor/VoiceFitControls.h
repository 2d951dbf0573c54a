#pragma once

#include "fit/VoiceFit.h"
#include "ui/widgets/CircularActionButton.h"
#include "ui/widgets/RecommendationButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace nuvela
{
struct PublishedValues;
class UndoHistory;
class VelmoraAudioProcessor;
} // namespace nuvela

namespace nuvela::editor
{

// The voice fit as the ANALIZADOR page shows it: the fit button starts a
// measurement, each refresh tick feeds it, and on completion the base fit is
// written and the ten recommendation buttons offer the variants. Only the
// parameter writes outlive the editor; closing it mid-measurement writes nothing.
// The base fit and each variant applied are one undo step each.
class VoiceFitControls
{
public:
    // relayout runs when the recommendation buttons come or go: the window
    // shows or hides them for its page and lays itself out again.
    VoiceFitControls(VelmoraAudioProcessor& processor, ui::CircularActionButton& fitButton,
                     std::array<ui::RecommendationButton, 10>& recommendationButtons,
                     juce::Label& statusLabel, std::function<void()> relayout);

    // The fit button's click handler (the window passes its animation phase).
    void startVoiceFit(float animationPhase);
    // One refresh tick; does nothing unless a measurement runs.
    void voiceFitTick();
    void applyVoiceVariant(int index);

    bool hasResult() const noexcept { return measurement.hasResult(); }
    bool running() const noexcept { return measurement.running(); }
    float progress() const noexcept { return measurement.progress(); }
    const fit::VoiceFit& voiceFit() const noexcept { return measurement; }

private:
    void finish();

    juce::AudioProcessorValueTreeState& tree;
    const PublishedValues& published;
    UndoHistory& history; // the base fit and each variant are one undo step
    ui::CircularActionButton& fitButton;
    std::array<ui::RecommendationButton, 10>& buttons;
    juce::Label& status;
    const std::function<void()> relayout;
    fit::VoiceFit measurement;
};

} // namespace nuvela::editor
