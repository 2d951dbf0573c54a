#pragma once

#include "plugin/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace nuvela::ui
{

// The exciter card's list of five excitation curves. It follows its
// parameter silently; only a choice made in the list applies the style's
// preset to the exciter's amount, tone and mix. A loaded project or chain, or
// automation, keeps the knob values it brings: otherwise reopening a project
// with the window open would replace the exciter settings the user had tuned
// after picking the style.
class ExciterStyleList : public juce::ComboBox
{
public:
    ExciterStyleList();

    // Binds the list to the style parameter; until then it is empty and idle.
    void attach(juce::AudioProcessorValueTreeState& tree, Param style);

private:
    std::unique_ptr<juce::ParameterAttachment> attachment;
};

} // namespace nuvela::ui
