/*
 * Helpers that set up captions, knobs and menus in the palette's colours, and that find a
 * parameter's object, raw value or unit text from its Param id. setUpKnob returns the attachment,
 * which the caller must keep alive for the knob to stay bound.
 */
#include "ui/widgets/PopupControls.h"

#include "ui/look/Contrast.h"

#include "ui/look/Palette.h"

namespace nuvela::ui
{

void setUpCaption(juce::Label& label, const juce::String& text, float height, juce::Colour colour)
{
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centred);
    label.setFont(juce::Font(height, juce::Font::bold));
    // Captions sit on the window's or a popup's background.
    label.setColour(juce::Label::textColourId, legibleOn(colour, {palette().background}));
    label.setInterceptsMouseClicks(false, false);
}

juce::RangedAudioParameter& parameterOf(juce::AudioProcessorValueTreeState& tree, Param p)
{
    auto* parameter = tree.getParameter(parameterId(p));
    // Every Param is expected to exist in the tree; the assertion checks this in debug builds.
    jassert(parameter != nullptr);
    return *parameter;
}

const std::atomic<float>* rawValueOf(juce::AudioProcessorValueTreeState& tree, Param p)
{
    auto* value = tree.getRawParameterValue(parameterId(p));
    jassert(value != nullptr);
    return value;
}

void paintPopupPanel(juce::Graphics& g, juce::Rectangle<float> panel)
{
    const auto& roles = palette();
    g.fillAll(roles.background);
    g.setColour(roles.panel);
    g.fillRoundedRectangle(panel, 8.0f);
    g.setColour(roles.edge);
    g.drawRoundedRectangle(panel, 8.0f, 1.0f);
}

juce::String unitOf(Param p)
{
    // The label has an explicit length, so the String is built from its data and size rather than
    // read up to a terminator.
    const auto label = spec(p).label;
    return juce::String(label.data(), label.size());
}

std::unique_ptr<juce::SliderParameterAttachment> setUpKnob(ParameterSlider& knob,
                                                           juce::AudioProcessorValueTreeState& tree, Param p,
                                                           const juce::String& title, int textBoxWidth,
                                                           int textBoxHeight)
{
    knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    // The text box is editable (false means not read-only) and sits below the dial at the given
    // width and height.
    knob.setTextBoxStyle(juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    knob.setComponentID(parameterId(p));
    knob.setTitle(title);
    knob.setAccessibleUnit(unitOf(p));
    knob.setWantsKeyboardFocus(true); // arrow keys step the value
    // The attachment is made last, after style and box are set, and its constructor brings the
    // knob to the parameter's current value.
    return std::make_unique<juce::SliderParameterAttachment>(parameterOf(tree, p), knob);
}

void colourPopupKnob(juce::Slider& knob)
{
    const auto& roles = palette();
    knob.setColour(juce::Slider::thumbColourId, roles.highlight);
    knob.setColour(juce::Slider::rotarySliderFillColourId, roles.accent);
    knob.setColour(juce::Slider::textBoxTextColourId, legibleOn(roles.text, {roles.panel}));
    knob.setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
    knob.setColour(juce::Slider::textBoxOutlineColourId, roles.edge);
}

void colourMenus(juce::LookAndFeel& look)
{
    const auto& roles = palette();
    look.setColour(juce::PopupMenu::backgroundColourId, roles.panel);
    look.setColour(juce::PopupMenu::textColourId, legibleOn(roles.text, {roles.panel}));
    look.setColour(juce::PopupMenu::highlightedBackgroundColourId, roles.accent);
    // Highlighted text is checked against the accent it sits on, and normal text against the
    // panel.
    look.setColour(juce::PopupMenu::highlightedTextColourId, legibleOn(roles.background, {roles.accent}));
}

} // namespace nuvela::ui
