/*
 * Loads four typefaces from compiled-in data into a singleton look that makes itself the process's
 * default look. Font lookups through it return the embedded faces for the framework's default sans
 * and serif names and for the two embedded names. install only brings the singleton into being.
 * The destructor removes the default look and clears the cache again.
 */
#include "ui/look/EmbeddedFonts.h"

#include "NuvelaFontData.h"

namespace nuvela::ui
{
namespace
{
juce::Typeface::Ptr load(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}
} // namespace

JUCE_IMPLEMENT_SINGLETON(EmbeddedFonts)

void EmbeddedFonts::install()
{
    // The constructor does all the work. Later calls return the existing instance.
    getInstance();
}

EmbeddedFonts::EmbeddedFonts()
    : sans(load(NuvelaFontData::DejaVuSans_ttf, NuvelaFontData::DejaVuSans_ttfSize)),
      sansBold(load(NuvelaFontData::DejaVuSansBold_ttf, NuvelaFontData::DejaVuSansBold_ttfSize)),
      serif(load(NuvelaFontData::DejaVuSerif_ttf, NuvelaFontData::DejaVuSerif_ttfSize)),
      serifBold(load(NuvelaFontData::DejaVuSerifBold_ttf, NuvelaFontData::DejaVuSerifBold_ttfSize))
{
    juce::LookAndFeel::setDefaultLookAndFeel(this);
    // The cache is cleared after the default look is set, so faces looked up earlier are resolved
    // again through this look.
    juce::Typeface::clearTypefaceCache(); // faces found before are found again, here
}

EmbeddedFonts::~EmbeddedFonts()
{
    // The look stops being the default before it goes away, so no later font lookup reaches it.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    juce::Typeface::clearTypefaceCache();
    clearSingletonInstance();
}

juce::Typeface::Ptr EmbeddedFonts::getTypefaceForFont(const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    const bool bold = font.isBold();
    // Only boldness selects a face; any other style gets the regular or bold face.
    if (name == juce::Font::getDefaultSerifFontName() || name == kSerifName)
        return bold ? serifBold : serif;
    if (name == juce::Font::getDefaultSansSerifFontName() || name == kSansName)
        return bold ? sansBold : sans;
    return juce::LookAndFeel_V4::getTypefaceForFont(font); // a face asked for by name: the system's
}

} // namespace nuvela::ui
