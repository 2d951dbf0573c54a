/*
 * Paints a round action button in layers: a vertical gradient face, a glow whose strength follows
 * the button's state, an outer and an inner ring, and, while busy, a spinning arc with four
 * growing strokes. busyPhase turns the arc and progress grows the strokes. The text colour is
 * chosen against the face as it actually looks under the glow, so glowAlpha feeds both the glow
 * fill and the contrast check.
 */
#include "ui/widgets/CircularActionButton.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"

#include <cmath>

namespace nuvela::ui
{

// A disabled button gets a faint 0.05 whatever its state, and pressed outranks hovered.
float CircularActionButton::glowAlpha(bool enabled, bool highlighted, bool down) noexcept
{
    if (!enabled)
        return 0.05f;
    return down ? 0.34f : (highlighted ? 0.26f : 0.13f);
}

void CircularActionButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const auto& roles = palette();
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY();
    // A 3-unit inset on every side, clamped at zero so tiny bounds can't give a negative size. r
    // is the radius of the largest circle that fits.
    const float w = std::max(bounds.getWidth() - 6.0f, 0.0f), h = std::max(bounds.getHeight() - 6.0f, 0.0f);
    const juce::Rectangle<float> R(x + 3.0f, y + 3.0f, w, h);
    const float r = std::min(w, h) / 2.0f;
    const float cx = x + 3.0f + w / 2.0f, cy = y + 3.0f + h / 2.0f;
    const auto base = findColour(buttonColourId);
    const auto on = findColour(buttonOnColourId);

    // The face is lighter at the top and darker at the bottom. The text colour below is checked
    // against both of these ends.
    g.setGradientFill(
        juce::ColourGradient(base.brighter(0.16f), cx, y + 3.0f, base.darker(0.3f), cx, y + 3.0f + h, false));
    g.fillEllipse(R);
    g.setColour(on.withAlpha(glowAlpha(isEnabled(), highlighted, down)));
    g.fillEllipse(R.reduced(0.1f * r));
    g.setColour(on.withAlpha(0.92f));
    g.drawEllipse(R, 2.5f);
    g.setColour(on.withAlpha(0.42f));
    g.drawEllipse(R.reduced(5.0f), 1.0f);

    if (busy)
    {
        g.setColour(on.withAlpha(0.26f));
        g.drawEllipse(R.reduced(1.0f), 4.0f);
        const juce::PathStrokeType round(4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path arc;
        const float start = 0.075f * busyPhase;
        // A 4.6-radian arc starts at 0.075 × busyPhase, so it turns as the phase advances.
        arc.addCentredArc(cx, cy, r - 1.0f, r - 1.0f, 0.0f, start, start + 4.6f, true);
        g.setColour(roles.accent.withAlpha(0.98f));
        g.strokePath(arc, round);

        for (int k = 0; k < 4; ++k)
        {
            // Strokes 0 and 1 point left and 2 and 3 right; the odd ones sit lower and further
            // out. progress stretches them outward and upward. Past 0.24, two small ellipses
            // appear at each tip.
            const float N = k < 2 ? -1.0f : 1.0f;
            const float o = static_cast<float>(k % 2);
            const juce::Point<float> P(cx + N * (10.0f + 5.0f * o), cy + 14.0f + 8.0f * o);
            const juce::Point<float> E(P.x + N * (11.0f * progress + 9.0f), P.y - 14.0f * progress);
            juce::Path stroke;
            stroke.startNewSubPath(P);
            stroke.quadraticTo(P.x + 2.0f * N, P.y - 8.0f * progress, E.x, E.y);
            g.setColour((k % 2) == 1 ? roles.accent : roles.highlight);
            g.strokePath(stroke, juce::PathStrokeType(1.7f));
            if (progress > 0.24f)
            {
                g.fillEllipse(E.x - 5.0f * N, E.y - 1.0f, 6.0f, 3.5f);
                g.fillEllipse(E.x + N, E.y - 4.0f, 5.0f, 3.0f);
            }
        }
    }

    // The text over the face as drawn: its gradient's ends under the glow.
    const auto glow = on.withAlpha(glowAlpha(isEnabled(), highlighted, down));
    g.setColour(legibleOn(findColour(textColourOffId),
                          {base.brighter(0.16f).overlaidWith(glow), base.darker(0.3f).overlaidWith(glow)}));
    // The size is 0.27 of r, clamped between 11 and 16. An r of 40 gives 10.8, which rounds up to
    // 11.
    g.setFont(juce::Font(juce::jlimit(11.0f, 16.0f, 0.27f * r), juce::Font::bold));
    // The text is inset 0.2·r inside the face. It fits on at most two lines, squeezed horizontally
    // to no less than 0.9 of normal width.
    const juce::Rectangle<int> textBox(
        juce::roundToInt(x + 3.0f + 0.2f * r), juce::roundToInt(y + 3.0f + 0.2f * r),
        juce::roundToInt(std::max(w - 0.4f * r, 0.0f)), juce::roundToInt(std::max(h - 0.4f * r, 0.0f)));
    g.drawFittedText(getButtonText(), textBox, juce::Justification::centred, 2, 0.9f);
}

} // namespace nuvela::ui
