#include "ui/popups/PopupLauncher.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

PopupLauncher::~PopupLauncher()
{
    for (auto& popup : opened)
        if (popup != nullptr)
        {
            popup->releaseAttachments();
            if (auto* box = popup->findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        }
}

juce::CallOutBox& PopupLauncher::launch(std::unique_ptr<ParameterPopup> popup, juce::Component& target)
{
    // Forget boxes that have closed.
    opened.erase(std::remove_if(opened.begin(), opened.end(), [](const auto& p) { return p == nullptr; }),
                 opened.end());
    opened.emplace_back(popup.get());

    // The plug-in's own window, not the host's around it: a box placed in the
    // host's frame can land under its title or tool bar and lose its top.
    juce::Component* window = target.findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (window == nullptr)
        window = target.getTopLevelComponent();
    const auto area =
        window == &target ? target.getLocalBounds() : window->getLocalArea(&target, target.getLocalBounds());
    return juce::CallOutBox::launchAsynchronously(std::move(popup), area,
                                                  window == &target ? nullptr : window);
}

} // namespace nuvela::ui
