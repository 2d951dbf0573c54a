#include "ui/widgets/ParameterSlider.h"

#include <cmath>

namespace nuvela::ui
{
namespace
{
class KnobValue : public juce::AccessibilityValueInterface
{
public:
    explicit KnobValue(ParameterSlider& k) : knob(k) {}

    bool isReadOnly() const override { return false; }
    double getCurrentValue() const override { return knob.getValue(); }
    void setValue(double newValue) override
    {
        juce::Slider::ScopedDragNotification drag(knob);
        knob.setValue(newValue, juce::sendNotificationSync);
    }
    juce::String getCurrentValueAsString() const override { return knob.getAccessibleValueText(); }
    void setValueAsString(const juce::String& text) override { setValue(knob.getValueFromText(text)); }
    AccessibleValueRange getRange() const override
    {
        return {{knob.getMinimum(), knob.getMaximum()}, knob.getInterval()};
    }

private:
    ParameterSlider& knob;
};

class KnobHandler : public juce::AccessibilityHandler
{
public:
    explicit KnobHandler(ParameterSlider& k)
        : juce::AccessibilityHandler(k, juce::AccessibilityRole::slider, {},
                                     Interfaces{std::make_unique<KnobValue>(k)}),
          knob(k)
    {
    }
    juce::String getHelp() const override { return knob.getTooltip(); }

private:
    ParameterSlider& knob;
};
} // namespace

juce::String ParameterSlider::getAccessibleValueText()
{
    const auto text = getTextFromValue(getValue());
    if (unit.isEmpty() || text.endsWith(unit))
        return text;
    return text + " " + unit;
}

double ParameterSlider::getValueFromText(const juce::String& text)
{
    // "inf" would otherwise be clamped to the end of the range, "nan" kept.
    if (!std::isfinite(text.trim().getDoubleValue()))
        return getValue();
    const double value = juce::Slider::getValueFromText(text);
    return std::isfinite(value) ? value : getValue();
}

std::unique_ptr<juce::AccessibilityHandler> ParameterSlider::createAccessibilityHandler()
{
    return std::make_unique<KnobHandler>(*this);
}

} // namespace nuvela::ui
