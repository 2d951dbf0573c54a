#pragma once

#include "ui/graphs/ContentKey.h"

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
    // Repaints, or with onlyIfChanged only when its state, progress or phase changed.
    void refresh(bool onlyIfChanged)
    {
        const auto key = ContentKey().add(busy).add(busyPhase, 0.001).add(progress, 0.001).value();
        if (gate.changed(key) || !onlyIfChanged)
            repaint();
    }

    // Inner glow alpha for the button's state.
    static float glowAlpha(bool enabled, bool highlighted, bool down) noexcept;

private:
    RepaintGate gate;
};

} // namespace nuvela::ui
