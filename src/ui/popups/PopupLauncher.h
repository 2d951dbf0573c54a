#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace nuvela::ui
{

// A panel shown in a call-out box, bound to parameters.
class ParameterPopup : public juce::Component
{
public:
    // An opened popup takes the keyboard itself (Escape closes it), so no
    // control inside shows a focus ring before the user tabs to it.
    ParameterPopup() { setWantsKeyboardFocus(true); }

    // Drops the bindings to the parameter tree. A box can outlive the card
    // that opened it by a message-loop turn; it must not touch the tree then.
    virtual void releaseAttachments() = 0;
};

// Opens popups in call-out boxes that own them, and closes the ones still
// open when its owner goes.
class PopupLauncher
{
public:
    PopupLauncher() = default;
    ~PopupLauncher();

    // The box opens inside the plug-in's window holding `target` (so it
    // stays with it in every host, wholly inside it), its arrow on `target`.
    juce::CallOutBox& launch(std::unique_ptr<ParameterPopup> popup, juce::Component& target);

private:
    std::vector<juce::Component::SafePointer<ParameterPopup>> opened;

    JUCE_DECLARE_NON_COPYABLE(PopupLauncher)
};

} // namespace nuvela::ui
