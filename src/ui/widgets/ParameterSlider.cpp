#include "ui/widgets/ParameterSlider.h"

#include "plugin/NumberText.h"
#include "ui/look/Palette.h"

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

ParameterSlider::ParameterSlider()
{
    setWantsKeyboardFocus(true);
}

double ParameterSlider::getValueFromText(const juce::String& text)
{
    const auto number = typedNumber(text);
    if (!number)
        return getValue();
    // The number goes through the slider's own conversion (the parameter's,
    // when attached to one), as typed text with "." always would.
    const double value = juce::Slider::getValueFromText(juce::String(*number, 9));
    return std::isfinite(value) ? value : getValue();
}

juce::Label* ParameterSlider::textBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

// An editable label asks for its own Tab stop; the knob's Return opens it
// instead, and when it closes the knob takes the keyboard back.
void ParameterSlider::keepTextBoxOutOfTabOrder()
{
    if (auto* box = textBox())
    {
        box->setWantsKeyboardFocus(false);
        box->setFocusContainerType(FocusContainerType::none);
        box->onEditorHide = [safe = juce::Component::SafePointer<ParameterSlider>(this)]
        {
            juce::MessageManager::callAsync(
                [safe]
                {
                    // Not when the box has been opened again since.
                    if (safe == nullptr || !safe->isShowing() ||
                        (safe->textBox() != nullptr && safe->textBox()->isBeingEdited()))
                        return;
                    auto* focused = juce::Component::getCurrentlyFocusedComponent();
                    if (focused == nullptr || safe->isParentOf(focused))
                        safe->grabKeyboardFocus();
                });
        };
    }
}

void ParameterSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged(); // makes a new text box
    boxColoursInUse = textBoxColours();
    keepTextBoxOutOfTabOrder();
}

std::array<juce::Colour, 4> ParameterSlider::textBoxColours() const
{
    return {findColour(textBoxTextColourId), findColour(textBoxBackgroundColourId),
            findColour(textBoxOutlineColourId), findColour(textBoxHighlightColourId)};
}

void ParameterSlider::colourChanged()
{
    if (textBoxColours() != boxColoursInUse)
        juce::Slider::colourChanged(); // a new box in the new colours
    else
        repaint();
}

void ParameterSlider::enablementChanged()
{
    juce::Slider::enablementChanged(); // may make the box editable again
    keepTextBoxOutOfTabOrder();
}

void ParameterSlider::stepTo(double value)
{
    // One key press is one complete edit for the host.
    juce::Slider::ScopedDragNotification gesture(*this);
    setValue(juce::jlimit(getMinimum(), getMaximum(), value), juce::sendNotificationSync);
}

bool ParameterSlider::keyPressed(const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown() || !isEnabled())
        return juce::Slider::keyPressed(key);
    const double coarse = kCoarseStep * (getMaximum() - getMinimum());
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::returnKey)
    {
        if (textBox() == nullptr || isTextBoxEditable() == false)
            return false;
        showTextBox();
        return true;
    }
    if (code == juce::KeyPress::homeKey)
        stepTo(getMinimum());
    else if (code == juce::KeyPress::endKey)
        stepTo(getMaximum());
    else if (code == juce::KeyPress::pageUpKey)
        stepTo(getValue() + coarse);
    else if (code == juce::KeyPress::pageDownKey)
        stepTo(getValue() - coarse);
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey ||
             code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        // Arrows: one step of the interval, also one complete edit for the
        // host (and one undo step, joined with the next quick ones).
        juce::Slider::ScopedDragNotification gesture(*this);
        return juce::Slider::keyPressed(key);
    }
    else
        return juce::Slider::keyPressed(key);
    return true;
}

void ParameterSlider::paint(juce::Graphics& g)
{
    juce::Slider::paint(g);
    if (!hasKeyboardFocus(false))
        return;
    // The focus ring: round the knob, or a frame round a straight slider.
    const auto area = getLookAndFeel().getSliderLayout(*this).sliderBounds.toFloat();
    g.setColour(palette().highlight);
    if (isRotary())
    {
        const float diameter = std::max(std::min(area.getWidth(), area.getHeight()) - 4.0f, 0.0f);
        g.drawEllipse(juce::Rectangle<float>(diameter, diameter).withCentre(area.getCentre()), 2.0f);
    }
    else
        g.drawRoundedRectangle(area.reduced(1.0f), 4.0f, 1.5f);
}

std::unique_ptr<juce::AccessibilityHandler> ParameterSlider::createAccessibilityHandler()
{
    return std::make_unique<KnobHandler>(*this);
}

} // namespace nuvela::ui
