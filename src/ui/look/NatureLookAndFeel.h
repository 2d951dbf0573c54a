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

private:
    // The ring and the gold face do not move: they are drawn once into an
    // image per size, position within the pixel and palette, and copied.
    void drawKnobBase(juce::Graphics& g, juce::Rectangle<float> ring);
    struct BaseKey
    {
        float diameter = -1, dx = 0, dy = 0;
        juce::uint32 edge = 0, highlight = 0;
        bool operator==(const BaseKey&) const = default;
    };
    BaseKey baseKey;
    juce::Image baseImage;
};

} // namespace nuvela::ui
