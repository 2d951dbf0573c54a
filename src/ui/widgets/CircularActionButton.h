#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// The round "AJUSTAR A MI VOZ" button: a glowing ring, and while an analysis
// runs a spinning arc and sound strokes that grow with its progress.
class CircularActionButton : public juce::TextButton
{
public:
    bool busy = false;
    float busyPhase = 0.0f;
    float progress = 0.0f; // 0..1

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    // Inner glow alpha for the button's state.
    static float glowAlpha(bool enabled, bool highlighted, bool down) noexcept;
};

} // namespace nuvela::ui
