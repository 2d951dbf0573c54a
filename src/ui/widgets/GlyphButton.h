#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// A small button whose symbol ("◈", "✦", the undo and redo arrows, the copy
// sheets) is drawn as a shape, so it shows on every system whatever its
// fonts hold; the A/B switch draws its two letters, the shown one lit. The
// button text stays what the symbol says, for what the host and tests read.
class GlyphButton : public juce::TextButton
{
public:
    enum class Glyph
    {
        diamond, // ◈: a diamond in a diamond
        star,    // ✦: a four-pointed star
        undo,    // an arrow curving back to the left
        redo,    // the same, to the right
        compare, // "A" and "B" side by side, the shown one lit
        copy     // two sheets, one over the other
    };
    explicit GlyphButton(Glyph g) : glyph(g) {}

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    // The compare glyph: which letter is lit (0 = A, 1 = B).
    void setLitLetter(int letter);
    int litLetter() const noexcept { return lit; }

    // The symbol's outline, centred in `area`.
    static juce::Path symbol(Glyph glyph, juce::Rectangle<float> area);

private:
    void paintCompare(juce::Graphics& g, bool highlighted, bool down);

    const Glyph glyph;
    int lit = 0;
};

} // namespace nuvela::ui
