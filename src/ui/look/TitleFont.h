#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nuvela::ui
{

// The titles' bold serif: "Georgia" where the system has it, else the
// framework's serif face.
juce::Font titleFont(float height);

} // namespace nuvela::ui
