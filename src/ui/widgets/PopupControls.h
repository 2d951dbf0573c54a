#pragma once

#include "plugin/Parameters.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// Set-up and look-ups shared by the editor's controls, popups and displays.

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

// The menus a look draws (the lists' choices) in the palette's colours.
void colourMenus(juce::LookAndFeel& look);

// "dB", "Hz", "%"... of a parameter, or empty.
juce::String unitOf(Param p);

juce::RangedAudioParameter& parameterOf(juce::AudioProcessorValueTreeState& tree, Param p);

// The parameter's plain value as the audio thread reads it, for a display to
// read once per paint without a look-up by name.
const std::atomic<float>* rawValueOf(juce::AudioProcessorValueTreeState& tree, Param p);

// A popup's backdrop: its background, and the rounded panel its diagram sits on.
void paintPopupPanel(juce::Graphics& g, juce::Rectangle<float> panel);

} // namespace nuvela::ui
