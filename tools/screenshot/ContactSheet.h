#pragma once

#include "plugin/VelmoraAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace screenshot
{

// Nine editors side by side, a third of their size, each named below:
// the nine scenes (ARMONICOS page, where the scene also swims through the
// page) or the nine palettes (EFECTOS page).
enum class SheetKind
{
    scenes,
    palettes
};

juce::Image contactSheet(SheetKind kind, nuvela::VelmoraAudioProcessor& processor,
                         const juce::File& appearance);

} // namespace screenshot
