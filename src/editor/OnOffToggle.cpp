/*
 * Gives a text button a parameter attachment and on/off captions, and returns the attachment for
 * the caller to keep alive.
 */
#include "editor/OnOffToggle.h"

#include "ui/widgets/PopupControls.h"

namespace nuvela::editor
{

std::unique_ptr<juce::ButtonParameterAttachment> bindToggle(juce::TextButton& button,
                                                            juce::AudioProcessorValueTreeState& tree,
                                                            const char* componentId, Param p,
                                                            OnOffTexts texts)
{
    button.setClickingTogglesState(true);
    button.setComponentID(componentId);
    // The attachment is made before onClick is set, so its initial sync runs no caption handler.
    auto attachment = std::make_unique<juce::ButtonParameterAttachment>(ui::parameterOf(tree, p), button);
    button.onClick = [&button, texts] { setOnOffText(button, texts); };
    return attachment;
}

} // namespace nuvela::editor
