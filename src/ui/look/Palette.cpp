#include "ui/look/Palette.h"

namespace nuvela::ui
{
namespace
{
Palette fromRow(const PaletteRow& row) noexcept
{
    return {juce::Colour(row.background), juce::Colour(row.panel),      juce::Colour(row.edge),
            juce::Colour(row.accent),     juce::Colour(row.deepAccent), juce::Colour(row.highlight),
            juce::Colour(row.text),       juce::Colour(row.dimText)};
}
} // namespace

Palette& palette() noexcept
{
    static Palette roles = fromRow(kStartupPalette);
    return roles;
}

int selectPalette(int index) noexcept
{
    const int row = clampPaletteIndex(index);
    palette() = fromRow(kPaletteTable[static_cast<size_t>(row)]);
    return row;
}

} // namespace nuvela::ui
