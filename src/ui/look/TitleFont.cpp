#include "ui/look/TitleFont.h"

namespace nuvela::ui
{

juce::Font titleFont(float height)
{
    static const juce::String name = juce::Font::findAllTypefaceNames().contains("Georgia")
                                         ? juce::String("Georgia")
                                         : juce::Font::getDefaultSerifFontName();
    return juce::Font(name, height, juce::Font::bold);
}

} // namespace nuvela::ui
