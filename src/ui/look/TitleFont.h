#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nuvela::ui
{

// The titles' bold serif (the embedded DejaVu Serif, see EmbeddedFonts).
juce::Font titleFont(float height);

} // namespace nuvela::ui
