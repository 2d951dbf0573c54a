/*
 * Sets JUCE colour ids on buttons, lists and slider text boxes from a ui::Palette, passing each
 * text colour through ui::legibleOn or ui::legibleOnFace against the face it sits on; textOnBands
 * reads the current palette itself instead of taking one.
 */
#include "editor/EditorColours.h"

#include "ui/look/Contrast.h"

namespace nuvela::editor
{

void colourTextButton(juce::Button& button, const ui::Palette& roles, juce::Colour onColour)
{
    button.setColour(juce::TextButton::buttonColourId, roles.edge);
    button.setColour(juce::TextButton::buttonOnColourId, onColour);
    button.setColour(juce::TextButton::textColourOffId, ui::legibleOnFace(roles.text, roles.edge));
    // The on-state text starts from the background role against onColour, not from roles.text.
    button.setColour(juce::TextButton::textColourOnId, ui::legibleOnFace(roles.background, onColour));
}

void colourList(juce::ComboBox& list, const ui::Palette& roles)
{
    list.setColour(juce::ComboBox::backgroundColourId, roles.panel);
    list.setColour(juce::ComboBox::textColourId, ui::legibleOn(roles.text, {roles.panel}));
    list.setColour(juce::ComboBox::outlineColourId, roles.edge);
    list.setColour(juce::ComboBox::arrowColourId, ui::legibleOn(roles.text, {roles.panel}));
}

void colourTextBox(juce::Slider& slider, const ui::Palette& roles)
{
    slider.setColour(juce::Slider::textBoxTextColourId, ui::legibleOn(roles.text, {roles.panel}));
    slider.setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
    slider.setColour(juce::Slider::textBoxOutlineColourId, roles.edge);
}

juce::Colour textOnBands(bool large)
{
    const auto& roles = ui::palette();
    // Checked against both band colours, with the large-text contrast target when large is true.
    return ui::legibleOn(roles.highlight, {roles.panel, roles.deepAccent},
                         large ? ui::kLargeTextContrast : ui::kSmallTextContrast);
}

} // namespace nuvela::editor
