#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// A small header button whose symbol ("◈" or "✦") is drawn as a shape, so it
// shows on every system whatever its fonts hold. The button text stays the
// symbol, for what the host and tests read.
class GlyphButton : public juce::TextButton
{
public:
    enum class Glyph
    {
        diamond, // ◈: a diamond in a diamond
        star     // ✦: a four-pointed star
    };
    explicit GlyphButton(Glyph g) : glyph(g) {}

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    // The symbol's outline, centred in `area`.
    static juce::Path symbol(Glyph glyph, juce::Rectangle<float> area);

private:
    const Glyph glyph;
};

} // namespace nuvela::ui
