#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// A slider whose accessible value carries its unit ("12.0 dB"), so a screen
// reader says what the number means even where the text box shows it bare,
// and whose text box never takes "nan" or "inf" for a value.
class ParameterSlider : public juce::Slider
{
public:
    void setAccessibleUnit(const juce::String& unitText) { unit = unitText; }
    juce::String getAccessibleValueText();

    // Typed text that reads as no finite number leaves the value as it is
    // (a parameter must never hold NaN or infinity).
    double getValueFromText(const juce::String& text) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::String unit;
};

} // namespace nuvela::ui
