#pragma once

#include "plugin/Parameters.h"
#include "ui/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// Set-up shared by the popups' and cards' controls.

// A bold, centred caption.
void setUpCaption(juce::Label& label, const juce::String& text, float height, juce::Colour colour);

// A rotary knob with an editable text box below, bound to p; its accessible
// title is `title` and its accessible value carries the parameter's unit.
std::unique_ptr<juce::SliderParameterAttachment> setUpKnob(ParameterSlider& knob,
                                                           juce::AudioProcessorValueTreeState& tree, Param p,
                                                           const juce::String& title, int textBoxWidth,
                                                           int textBoxHeight);

// The popups' knob colours.
void colourPopupKnob(juce::Slider& knob);

// "dB", "Hz", "%"... of a parameter, or empty.
juce::String unitOf(Param p);

juce::RangedAudioParameter& parameterOf(juce::AudioProcessorValueTreeState& tree, Param p);

} // namespace nuvela::ui
