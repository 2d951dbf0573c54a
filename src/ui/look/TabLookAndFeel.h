#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// The page tabs' look: the framework's, with a text size that keeps each
// tab's whole word inside its button ("ECUALIZADOR" is wider than its tab at
// the framework's size and would be cut to "ECUALIZA...").
class TabLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    static constexpr float kSqueeze = 0.85f; // the narrowest a tab's word is drawn

    // The room the framework leaves for a button's text at a font height.
    static float textRoom(int width, int height, float fontHeight) noexcept;
};

} // namespace nuvela::ui
