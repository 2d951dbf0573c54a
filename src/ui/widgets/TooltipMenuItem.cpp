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
    // The menu insets a custom item by its border; drawn over the item's
    // full width, its text lines up with the other items'.
    const int border = getLookAndFeel().getPopupMenuBorderSize();
    getLookAndFeel().drawPopupMenuItem(g, getLocalBounds().expanded(border, 0).withX(-border), false, true,
                                       isItemHighlighted(), ticked, false, text, {}, nullptr, nullptr);
}

} // namespace nuvela::ui
