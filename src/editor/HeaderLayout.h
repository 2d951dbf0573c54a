#pragma once

#include "editor/DesignUnits.h"
#include "editor/Page.h"

#include <array>

namespace nuvela::editor
{

// Where the window's own children go: the header (titles, output controls,
// power, appearance buttons) and the tab row.
struct HeaderLayout
{
    juce::Rectangle<int> title, maker, version, paletteButton, animationButton, outputKnob, powerButton,
        outputModeList;
    std::array<juce::Rectangle<int>, kPages.size()> tabs; // in the tab row's order
    float titleFontHeight = 0, makerFontHeight = 0, versionFontHeight = 0;
};

HeaderLayout computeHeaderLayout(int width, int height) noexcept;

} // namespace nuvela::editor
