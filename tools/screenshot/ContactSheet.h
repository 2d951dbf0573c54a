#pragma once

#include "plugin/VelmoraAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace screenshot
{

// Editors side by side, smaller, each named below: the nine scenes
// (ARMONICOS page, where the scene also swims through the page), the nine
// palettes (EFECTOS page), or every page in a dark, the light and a green
// palette (0, 2 and 5), a row each.
enum class SheetKind
{
    scenes,
    palettes,
    pages
};

juce::Image contactSheet(SheetKind kind, nuvela::VelmoraAudioProcessor& processor,
                         const juce::File& appearance);

} // namespace screenshot
