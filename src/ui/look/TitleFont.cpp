/*
 * Makes the titles' bold font from the embedded serif at any height.
 */
#include "ui/look/TitleFont.h"

#include "ui/look/EmbeddedFonts.h"

namespace nuvela::ui
{

juce::Font titleFont(float height)
{
    return juce::Font(EmbeddedFonts::kSerifName, height, juce::Font::bold);
}

} // namespace nuvela::ui
