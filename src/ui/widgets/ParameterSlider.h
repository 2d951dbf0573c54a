#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace nuvela::ui
{

// The editor's slider: its accessible value carries its unit ("12.0 dB"),
// so a screen reader says what the number means even where the text box
// shows it bare; its text box takes a number as a user types it ("3,7",
// "-12 dB", "5k") and refuses anything else; and it works from the keyboard
// with one Tab stop: a ring in the palette's highlight while it has focus,
// arrows for fine steps, Page Up/Down for coarse ones, Home/End for the
// ends of the range, Return to type a value.
class ParameterSlider : public juce::Slider
{
public:
    ParameterSlider();

    void setAccessibleUnit(const juce::String& unitText) { unit = unitText; }
    juce::String getAccessibleValueText();

    // Text that reads as no number (garbage, an empty box, "nan", "inf")
    // leaves the value as it is, and the box shows it again.
    double getValueFromText(const juce::String& text) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void focusGained(FocusChangeType) override { repaint(); }
    void focusLost(FocusChangeType) override { repaint(); }
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    // The framework makes a new text box on every colour change, which would
    // close a box being typed into whenever a card's glow recolours its dial
    // (every tick while audio plays). Only the box's own colours need one.
    void colourChanged() override;

    // One Page Up or Page Down: a tenth of the range.
    static constexpr double kCoarseStep = 0.1;

private:
    juce::Label* textBox() const;
    void keepTextBoxOutOfTabOrder();
    void stepTo(double value);

    std::array<juce::Colour, 4> textBoxColours() const;

    juce::String unit;
    std::array<juce::Colour, 4> boxColoursInUse{};
};

} // namespace nuvela::ui
