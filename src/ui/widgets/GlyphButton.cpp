/*
 * Builds each button symbol as one filled path, scaled to the smaller side of its area, and paints
 * the look's background with that path in the on or off colours. The compare glyph skips the path
 * and paints two halves with the letters A and B instead; setLitLetter chooses which half is lit.
 */
#include "ui/widgets/GlyphButton.h"

#include <utility>

namespace nuvela::ui
{

juce::Path GlyphButton::symbol(Glyph glyph, juce::Rectangle<float> area)
{
    // r is half the shorter side, so each symbol fits a centred square of side 2r, and every
    // offset below scales with it.
    const float r = 0.5f * std::min(area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    juce::Path p;
    if (glyph == Glyph::diamond)
    {
        const auto diamond = [&](float radius)
        {
            juce::Path d;
            d.startNewSubPath(c.x, c.y - radius);
            d.lineTo(c.x + radius, c.y);
            d.lineTo(c.x, c.y + radius);
            d.lineTo(c.x - radius, c.y);
            d.closeSubPath();
            return d;
        };
        // An outlined diamond with a solid one inside, as the symbol draws.
        juce::PathStrokeType(std::max(1.0f, 0.16f * r)).createStrokedPath(p, diamond(r));
        p.addPath(diamond(0.45f * r));
        return p;
    }
    if (glyph == Glyph::undo || glyph == Glyph::redo)
    {
        // A stroked arc over the top from lower right to the left, ending in
        // a head that points down.
        const float radius = 0.72f * r;
        const auto centre = c.translated(0.08f * r, 0.22f * r);
        juce::Path arc;
        // JUCE measures these angles clockwise from twelve o'clock, so 2.1 lies at the lower right
        // and -halfPi + 0.25 just above the left side; the arc's centre sits a little right of and
        // below the box's centre.
        arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, 2.1f,
                          -juce::MathConstants<float>::halfPi + 0.25f, true);
        juce::PathStrokeType(std::max(1.4f, 0.27f * r), juce::PathStrokeType::curved,
                             juce::PathStrokeType::rounded)
            .createStrokedPath(p, arc);
        // The head's tip lies below the arc's left end, and the triangle's base, 0.84 r wide, sits
        // 0.55 r above it.
        const juce::Point<float> tip(centre.x - radius, centre.y + 0.5f * r);
        p.addTriangle(tip.x - 0.42f * r, tip.y - 0.55f * r, tip.x + 0.42f * r, tip.y - 0.55f * r, tip.x,
                      tip.y);
        // Redo is the undo path mirrored about the vertical line through the centre.
        if (glyph == Glyph::redo)
            p.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f, c.x, c.y));
        return p;
    }
    if (glyph == Glyph::copy)
    {
        // The sheet behind as an outline, the one in front solid.
        const float w = 1.1f * r, h = 1.35f * r, corner = 0.15f * r;
        juce::Path back;
        back.addRoundedRectangle(c.x - 0.85f * r, c.y - 0.95f * r, w, h, corner);
        juce::PathStrokeType(std::max(1.0f, 0.15f * r)).createStrokedPath(p, back);
        p.addRoundedRectangle(c.x - 0.25f * r, c.y - 0.4f * r, w, h, corner);
        return p;
    }
    // The path is empty here because paintButton sends this glyph to paintCompare and never asks
    // for its symbol.
    if (glyph == Glyph::compare)
        return p; // its letters are drawn as text
    // Every other glyph, the star: four curves join the points, pulled toward the centre by
    // control points 0.4 × waist = 0.088 r off centre on the diagonals.
    const float waist = 0.22f * r;
    p.startNewSubPath(c.x, c.y - r);
    p.quadraticTo(c.x + waist * 0.4f, c.y - waist * 0.4f, c.x + r, c.y);
    p.quadraticTo(c.x + waist * 0.4f, c.y + waist * 0.4f, c.x, c.y + r);
    p.quadraticTo(c.x - waist * 0.4f, c.y + waist * 0.4f, c.x - r, c.y);
    p.quadraticTo(c.x - waist * 0.4f, c.y - waist * 0.4f, c.x, c.y - r);
    p.closeSubPath();
    return p;
}

void GlyphButton::setLitLetter(int letter)
{
    // Repaints only when the lit letter actually changes.
    if (std::exchange(lit, letter) != letter)
        repaint();
}

void GlyphButton::paintCompare(juce::Graphics& g, bool highlighted, bool down)
{
    // Two halves: the shown slot's on the "on" face with its letter, the
    // other on the plain face.
    auto& look = getLookAndFeel();
    look.drawButtonBackground(g, *this, findColour(buttonColourId), highlighted, down);
    const auto bounds = getLocalBounds().toFloat();
    // The filled half is the left one for letter 0 and the right one for any other value.
    const auto half = bounds.withWidth(0.5f * bounds.getWidth())
                          .translated(lit == 0 ? 0.0f : 0.5f * bounds.getWidth(), 0.0f);
    g.setColour(findColour(buttonOnColourId));
    g.fillRoundedRectangle(half.reduced(1.5f), 2.5f);
    g.setFont(juce::Font(0.58f * bounds.getHeight(), juce::Font::bold));
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    for (int letter = 0; letter < 2; ++letter)
    {
        const auto area = bounds.withWidth(0.5f * bounds.getWidth())
                              .translated(0.5f * bounds.getWidth() * float(letter), 0.0f);
        // Each letter is centred in its own half; the lit one takes the on text colour, and both
        // drop to half alpha when the button is disabled.
        g.setColour(findColour(letter == lit ? textColourOnId : textColourOffId).withMultipliedAlpha(alpha));
        g.drawText(letter == 0 ? "A" : "B", area, juce::Justification::centred, false);
    }
}

void GlyphButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    if (glyph == Glyph::compare)
    {
        paintCompare(g, highlighted, down);
        return;
    }
    const bool on = getToggleState();
    getLookAndFeel().drawButtonBackground(g, *this, findColour(on ? buttonOnColourId : buttonColourId),
                                          highlighted, down);
    const auto box = getLocalBounds().toFloat().reduced(0.2f * float(getHeight()));
    g.setColour(
        findColour(on ? textColourOnId : textColourOffId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.fillPath(symbol(glyph, box));
}

} // namespace nuvela::ui
