#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// A menu item that looks like the menu's others (text and tick drawn by the
// look) and carries a tooltip, which the framework's plain items cannot.
// Its tooltip shows when the menu opens inside the window that has the
// tooltip window.
class TooltipMenuItem : public juce::PopupMenu::CustomComponent, public juce::SettableTooltipClient
{
public:
    TooltipMenuItem(const juce::String& text, bool ticked, const juce::String& tooltip);

    void getIdealSize(int& idealWidth, int& idealHeight) override;
    void paint(juce::Graphics& g) override;

    bool isTicked() const noexcept { return ticked; }

private:
    const juce::String text;
    const bool ticked;
};

} // namespace nuvela::ui
