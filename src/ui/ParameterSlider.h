#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// A slider whose accessible value carries its unit ("12.0 dB"), so a screen
// reader says what the number means even where the text box shows it bare.
class ParameterSlider : public juce::Slider
{
public:
    void setAccessibleUnit(const juce::String& unitText) { unit = unitText; }
    juce::String getAccessibleValueText();

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::String unit;
};

} // namespace nuvela::ui
