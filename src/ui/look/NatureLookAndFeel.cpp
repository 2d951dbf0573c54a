/*
 * Draws the rotary knob and chooses text-button fonts. The knob is built in layers: a cached ring
 * with a gold face, a value arc, a stem that grows through five points, up to four leaves that
 * sway with phase, a pointer and a centre dot. drawKnobBase keeps one image and one key as
 * members. It paints the static base into that image again only when the size, the sub-pixel
 * offset or the two palette colours it uses change.
 */
#include "ui/look/NatureLookAndFeel.h"

#include "ui/look/Palette.h"

#include <array>
#include <cmath>

namespace nuvela::ui
{
namespace
{
// A square of the same centre as `square`, each side moved in by `inset`.
juce::Rectangle<float> inset(juce::Rectangle<float> square, float inset)
{
    // Only the width is used, so the result is always square. The side is clamped at zero when the
    // inset exceeds half the width.
    const float side = std::max(square.getWidth() - 2.0f * inset, 0.0f);
    return {square.getX() + inset, square.getY() + inset, side, side};
}

const juce::PathStrokeType roundStroke(float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

struct LeafShape
{
    int base;     // index into the stem points
    float dx, dy; // tip offset from the base, in units of Q
};
// Each leaf grows from stem point base, and its tip lies dx, dy times q away. For example, the
// first leaf grows up and to the left from stem[1].
constexpr std::array<LeafShape, 4> kLeaves{
    {{1, -0.34f, -0.13f}, {2, 0.35f, -0.10f}, {3, -0.30f, -0.16f}, {3, 0.30f, -0.18f}}};
void paintKnobBase(juce::Graphics& g, juce::Rectangle<float> ring)
{
    const auto& roles = palette();
    g.setColour(juce::Colour(0xff07101b).withAlpha(0.76f));
    g.fillEllipse(ring);
    g.setColour(roles.edge.withAlpha(0.9f));
    g.drawEllipse(ring, 2.0f);
    g.setColour(roles.highlight.withAlpha(0.23f));
    g.drawEllipse(inset(ring, 5.0f), 1.0f);

    // The face exists only when the ring is wider than 26 px.
    const auto face = inset(ring, 13.0f);
    if (face.getWidth() > 0.0f)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xffdfc180), face.getTopLeft(),
                                               juce::Colour(0xff9c6d28), face.getBottomRight(), false));
        g.fillEllipse(face);
        g.setColour(juce::Colour(0xffead39b).withAlpha(0.92f));
        g.drawEllipse(inset(face, 1.0f), 1.1f);
    }
}
} // namespace

void NatureLookAndFeel::drawKnobBase(juce::Graphics& g, juce::Rectangle<float> ring)
{
    // Only where one unit is one pixel; a scaled context draws directly.
    if (std::abs(g.getInternalContext().getPhysicalPixelScaleFactor() - 1.0f) > 1.0e-4f || ring.isEmpty())
    {
        paintKnobBase(g, ring);
        return;
    }
    // The ring's outline reaches one pixel outside it.
    const int left = static_cast<int>(std::floor(ring.getX())) - 2;
    const int top = static_cast<int>(std::floor(ring.getY())) - 2;
    const auto local = ring.translated(static_cast<float>(-left), static_cast<float>(-top));
    const auto& roles = palette();
    // The key holds the local offset because a change in the fraction changes the anti-aliasing.
    // It holds edge and highlight because paintKnobBase reads them from the palette.
    const BaseKey key{ring.getWidth(), local.getX(), local.getY(), roles.edge.getARGB(),
                      roles.highlight.getARGB()};
    if (!(key == baseKey) || !baseImage.isValid())
    {
        // For example, local x 2.3 with a diameter of 40 gives right 42.3 and a side of 45.
        const int side = static_cast<int>(std::ceil(local.getRight())) + 2;
        baseImage = juce::Image(juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        juce::Graphics baseGraphics(baseImage);
        paintKnobBase(baseGraphics, local);
        baseKey = key;
    }
    g.drawImageAt(baseImage, left, top);
}

juce::Font NatureLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    static const juce::String powerSymbol = juce::String::charToString(juce::juce_wchar(0x23FB));
    if (button.getButtonText() == powerSymbol)
        return juce::Font(22.0f, juce::Font::bold);
    // The size is 0.55 of the height, kept within 11..16. A 24 px button gets 13.2.
    return juce::Font(juce::jlimit(11.0f, 16.0f, 0.55f * static_cast<float>(buttonHeight)), juce::Font::bold);
}

void NatureLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                         juce::Slider& slider)
{
    const auto& roles = palette();
    const juce::Colour fill = slider.findColour(juce::Slider::rotarySliderFillColourId);

    // The knob leaves 16 px of margin and sits a little above centre, at 48% of the height.
    const float diameter = std::max(static_cast<float>(std::min(width, height) - 16), 0.0f);
    const float cx = static_cast<float>(x) + 0.5f * static_cast<float>(width);
    const float cy = static_cast<float>(y) + 0.48f * static_cast<float>(height);
    const float r = diameter / 2.0f;
    const juce::Rectangle<float> ring{cx - r, cy - r, diameter, diameter};

    drawKnobBase(g, ring);

    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    juce::Path arc;
    // The arc is drawn 2 px inside the ring, from the start angle to the value's angle.
    arc.addCentredArc(cx, cy, r - 2.0f, r - 2.0f, 0.0f, rotaryStartAngle, angle, true);
    g.setColour(fill.withAlpha(0.84f));
    g.strokePath(arc, roundStroke(4.0f));

    // The stem grows through five points as the value rises.
    const float q = 0.72f * r;
    const std::array<juce::Point<float>, 5> stem{{{cx, cy + 0.72f * q},
                                                  {cx - 0.13f * q, cy + 0.35f * q},
                                                  {cx + 0.05f * q, cy + 0.02f * q},
                                                  {cx - 0.03f * q, cy - 0.30f * q},
                                                  {cx + 0.10f * q, cy - 0.70f * q}}};
    // reached counts whole segments, and the rest is a partial segment. At sliderPos 0.6: 2.4
    // gives reached 2, then 40% of the way from stem[2] to stem[3]. At 1.0 the stem is complete
    // with no partial part.
    const int reached = std::min(static_cast<int>(4.0f * sliderPos), 4);
    juce::Path stemPath;
    stemPath.startNewSubPath(stem[0]);
    for (int i = 1; i <= reached; ++i)
        stemPath.lineTo(stem[static_cast<size_t>(i)]);
    if (reached < 4)
    {
        const auto from = stem[static_cast<size_t>(reached)];
        const auto to = stem[static_cast<size_t>(reached + 1)];
        stemPath.lineTo(from + (to - from) * (4.0f * sliderPos - static_cast<float>(reached)));
    }
    g.setColour(juce::Colour(0xff5d431d).withAlpha(0.96f));
    g.strokePath(stemPath, roundStroke(2.4f));

    for (size_t i = 0; i < kLeaves.size(); ++i)
    {
        // Leaf i shows once sliderPos reaches 0.2 (i + 1). Leaves appear at 0.2, 0.4, 0.6 and 0.8,
        // so 0.6 shows three.
        if (0.2f * static_cast<float>(i + 1) > sliderPos)
            continue;
        const auto base = stem[static_cast<size_t>(kLeaves[i].base)];
        const juce::Point<float> tip{base.x + kLeaves[i].dx * q, base.y + kLeaves[i].dy * q};
        // The sway moves only the tip's x, by up to 2.2 px. Each leaf is offset in phase by its
        // index, so the leaves do not move together.
        const float sway = 2.2f * std::sin(0.035f * phase + static_cast<float>(i));
        // The midpoint is lifted 2 px, which bends each leaf into a curve.
        const auto control = (base + tip) * 0.5f - juce::Point<float>(0.0f, 2.0f);

        juce::Path leaf;
        leaf.startNewSubPath(base);
        leaf.quadraticTo(control, {tip.x + sway, tip.y});
        g.setColour(juce::Colour(0xff674b20).withAlpha(0.92f));
        g.strokePath(leaf, roundStroke(1.5f));

        // Leaves alternate between highlight and an opaque copy of the slider's fill.
        g.setColour(i % 2 == 0 ? roles.highlight : fill.withAlpha(1.0f));
        g.fillEllipse(tip.x + sway - 3.3f, tip.y - 2.0f, 6.6f, 3.8f);
    }

    // Angles run clockwise from straight up, hence sin for x and minus cos for y. The pointer
    // reaches 52% of the radius.
    const juce::Point<float> pointer{cx + 0.52f * r * std::sin(angle), cy - 0.52f * r * std::cos(angle)};
    g.setColour(juce::Colour(0xff352717).withAlpha(0.94f));
    g.drawLine({{cx, cy}, pointer}, 1.5f);

    g.setColour(roles.highlight);
    g.fillEllipse(cx - 3.0f, cy - 3.0f, 6.0f, 6.0f);
}

} // namespace nuvela::ui
