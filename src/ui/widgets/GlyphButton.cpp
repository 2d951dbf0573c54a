#include "ui/widgets/GlyphButton.h"

namespace nuvela::ui
{

juce::Path GlyphButton::symbol(Glyph glyph, juce::Rectangle<float> area)
{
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
    const float waist = 0.22f * r;
    p.startNewSubPath(c.x, c.y - r);
    p.quadraticTo(c.x + waist * 0.4f, c.y - waist * 0.4f, c.x + r, c.y);
    p.quadraticTo(c.x + waist * 0.4f, c.y + waist * 0.4f, c.x, c.y + r);
    p.quadraticTo(c.x - waist * 0.4f, c.y + waist * 0.4f, c.x - r, c.y);
    p.quadraticTo(c.x - waist * 0.4f, c.y - waist * 0.4f, c.x, c.y - r);
    p.closeSubPath();
    return p;
}

void GlyphButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const bool on = getToggleState();
    getLookAndFeel().drawButtonBackground(g, *this, findColour(on ? buttonOnColourId : buttonColourId),
                                          highlighted, down);
    const auto box = getLocalBounds().toFloat().reduced(0.22f * float(getHeight()));
    g.setColour(
        findColour(on ? textColourOnId : textColourOffId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.fillPath(symbol(glyph, box));
}

} // namespace nuvela::ui
