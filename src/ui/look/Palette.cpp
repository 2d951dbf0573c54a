#include "ui/look/Palette.h"

#include "ui/look/Contrast.h"

namespace nuvela::ui
{
namespace
{
Palette fromRow(const PaletteRow& row) noexcept
{
    Palette roles{juce::Colour(row.background), juce::Colour(row.panel),      juce::Colour(row.edge),
                  juce::Colour(row.accent),     juce::Colour(row.deepAccent), juce::Colour(row.highlight),
                  juce::Colour(row.text),       juce::Colour(row.dimText)};
    // The dim role is for small captions and scales on panels and on the
    // background: it stays the quieter text, but a legible one.
    roles.dimText = legibleOn(roles.dimText, {roles.panel, roles.background});
    return roles;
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
