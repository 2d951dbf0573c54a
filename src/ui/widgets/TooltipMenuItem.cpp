#include "ui/widgets/TooltipMenuItem.h"

namespace nuvela::ui
{

TooltipMenuItem::TooltipMenuItem(const juce::String& itemText, bool isTicked, const juce::String& tooltip)
    : juce::PopupMenu::CustomComponent(true), text(itemText), ticked(isTicked)
{
    setTooltip(tooltip);
    setTitle(itemText);
}

void TooltipMenuItem::getIdealSize(int& idealWidth, int& idealHeight)
{
    getLookAndFeel().getIdealPopupMenuItemSize(text, false, -1, idealWidth, idealHeight);
}

void TooltipMenuItem::paint(juce::Graphics& g)
{
    getLookAndFeel().drawPopupMenuItem(g, getLocalBounds(), false, true, isItemHighlighted(), ticked, false,
                                       text, {}, nullptr, nullptr);
}

} // namespace nuvela::ui
