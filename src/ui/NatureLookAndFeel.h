#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// The framework's V4 look with two changes: a gold knob with a plant that
// grows with the value, and bold text-button fonts sized from the button.
class NatureLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Animation phase for the leaves' sway; the owner copies it in per tick.
    float phase = 0.0f;

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};

} // namespace nuvela::ui
