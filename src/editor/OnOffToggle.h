#pragma once

#include "plugin/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace nuvela::editor
{

// A text button that switches a parameter and says "… ON" or "… OFF".
struct OnOffTexts
{
    const char* on;
    const char* off;
};

inline void setOnOffText(juce::Button& button, OnOffTexts texts)
{
    button.setButtonText(button.getToggleState() ? texts.on : texts.off);
}

// Binds the button to its parameter (the attachment first, so binding runs
// no handler); its click handler then shows on or off.
std::unique_ptr<juce::ButtonParameterAttachment> bindToggle(juce::TextButton& button,
                                                            juce::AudioProcessorValueTreeState& tree,
                                                            const char* componentId, Param p,
                                                            OnOffTexts texts);

} // namespace nuvela::editor
