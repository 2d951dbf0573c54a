#pragma once

#include "ui/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::editor
{

// A text button in the palette's colours, each text made to stand out from its face.
void colourTextButton(juce::Button& button, const ui::Palette& roles, juce::Colour onColour);
// A list in the palette's panel colours, its arrow included.
void colourList(juce::ComboBox& list, const ui::Palette& roles);
// A slider's text box in the palette's panel colours.
void colourTextBox(juce::Slider& slider, const ui::Palette& roles);
// Text on the header and footer bands, which run from panel to deepAccent
// (a large text needs less contrast than a small one).
juce::Colour textOnBands(bool large = false);

} // namespace nuvela::editor
