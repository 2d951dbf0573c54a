/*
 * Draws the small figure each scene places in three spots: ornaments on the header's branches,
 * items crossing the ARMONICOS band, and the footer's walkers. Each of the three functions
 * switches on the scene index, and scenes 1 and 5 share one header shape and one footer shape. In
 * the header and footer, an index with no case of its own falls to a note shape; in the band, it
 * draws nothing, since the band draws scene 0's fish itself. Header and footer draw in the colour
 * they are given, while the band picks its colours from the palette or fixed values. The phase t
 * drives wings, orbits and drifts, and the item index staggers them.
 */
#include "ui/scene/SceneCreatures.h"

#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"

#include <cmath>

namespace nuvela::ui::creatures
{
namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Path;

// Filled in the current colour, which the caller sets beforehand.
void triangle(Graphics& g, float x1, float y1, float x2, float y2, float x3, float y3)
{
    Path p;
    p.addTriangle(x1, y1, x2, y2, x3, y3);
    g.fillPath(p);
}

// The small bird of the header and of the doves' header: two wing arcs.
void wingArcs(Graphics& g, float x, float y, float b)
{
    Path p;
    p.startNewSubPath(x - 6.0f, y + 1.0f);
    // b raises one control point and lowers the other, so the two wings flap in opposite
    // directions.
    p.quadraticTo(x - 3.0f, y - 3.0f - b, x, y);
    p.quadraticTo(x + 3.0f, y - 3.0f + b, x + 6.0f, y + 1.0f);
    g.strokePath(p, roundStroke(1.5f));
}

// A larger closed outline: two wing curves, then a belly curve back to the start. It is stroked,
// not filled, so the backdrop shows through the body.
void footerBird(Graphics& g, float x, float y, float b)
{
    Path p;
    p.startNewSubPath(x - 10.0f, y + 2.0f);
    p.quadraticTo(x - 5.0f, y - 5.0f - b, x, y + 1.0f);
    p.quadraticTo(x + 5.0f, y - 5.0f + b, x + 11.0f, y + 1.0f);
    p.quadraticTo(x + 2.0f, y + 5.0f, x - 10.0f, y + 2.0f);
    p.closeSubPath();
    g.strokePath(p, roundStroke(2.0f));
}

// A note: a head ellipse, a vertical stem at sx from sy0 up to sy1, and a flag from the stem's top
// to (fx, fy), all in the current colour.
void note(Graphics& g, float hx, float hy, float hw, float hh, float sx, float sy0, float sy1, float fx,
          float fy, float stemWidth, float flagWidth)
{
    g.fillEllipse(hx, hy, hw, hh);
    strokeLine(g, sx, sy0, sx, sy1, stemWidth);
    strokeLine(g, sx, sy1, fx, fy, flagWidth);
}
} // namespace

// Each shape spans about 8 to 12 units around (x, y), drawn in c.
void drawHeader(Graphics& g, int scene, float x, float y, Colour c, float t, int k, int w)
{
    g.setColour(c);
    switch (scene)
    {
    case 0:
        g.fillEllipse(x - 4.0f, y - 2.0f, 8.0f, 4.0f);
        triangle(g, x - 3.0f, y, x - 7.0f, y - 3.0f, x - 7.0f, y + 3.0f);
        break;
    case 1:
    case 5:
        // The phase adds k and w so ornaments on different branches flap out of step. The
        // amplitude is 3.
        wingArcs(g, x, y, 3.0f * std::sin(0.09f * t + float(k + w)));
        break;
    case 2:
        strokeLine(g, x - 4.0f, y, x + 4.0f, y, 1.2f);
        strokeLine(g, x, y - 4.0f, x, y + 4.0f, 1.2f);
        g.fillEllipse(x - 1.3f, y - 1.3f, 2.6f, 2.6f);
        break;
    case 3:
        g.drawEllipse(x - 6.0f, y - 1.0f, 12.0f, 4.0f, 1.2f);
        g.fillEllipse(x - 2.0f, y - 4.0f, 4.0f, 3.0f);
        break;
    case 4:
    {
        g.drawEllipse(x - 6.0f, y - 2.5f, 12.0f, 5.0f, 1.0f);
        // A dot orbits inside the 12 × 5 ring on radii 5 and 2. The angle advances 0.08 per unit
        // of phase and is offset 1.7 per ornament. At k = 0 and t = 0, the dot is centred at (x +
        // 5, y).
        const float theta = 1.7f * float(k) + 0.08f * t;
        g.fillEllipse(x + 5.0f * std::cos(theta) - 1.5f, y + 2.0f * std::sin(theta) - 1.5f, 3.0f, 3.0f);
        break;
    }
    case 6:
        g.fillEllipse(x - 4.0f, y - 5.0f, 8.0f, 9.0f);
        strokeLine(g, x - 2.0f, y - 4.0f, x - 4.0f, y - 7.0f, 0.8f);
        strokeLine(g, x + 2.0f, y - 4.0f, x + 4.0f, y - 7.0f, 0.8f);
        // The eyes take the background colour so they read as holes. The colour stays changed
        // after return, which is harmless because each call sets c first.
        g.setColour(palette().background);
        g.fillEllipse(x - 2.5f, y - 2.0f, 1.4f, 2.0f);
        g.fillEllipse(x + 1.0f, y - 2.0f, 1.4f, 2.0f);
        break;
    case 7:
        strokeLine(g, x - 6.0f, y - 4.0f, x + 2.0f, y + 1.0f, 1.4f);
        g.fillEllipse(x, y - 1.0f, 3.0f, 3.0f);
        break;
    // Covers scene 8 and any index outside 0..7.
    default:
        note(g, x - 3.0f, y, 4.0f, 2.8f, x, y + 1.0f, y - 6.0f, x + 4.0f, y - 5.0f, 1.0f, 0.9f);
        break;
    }
}

// Scene 0 and any index outside 1..8 draw nothing here. Each case sets its own colour.
void drawBand(Graphics& g, int scene, float x, float y, float t, int E, int themeIndex)
{
    const auto& roles = palette();
    const float e = float(E);
    switch (scene)
    {
    case 1:
    {
        // The wings flap 4 units on a phase offset by E. The outline closes through two underside
        // curves before being filled.
        const float b = 4.0f * std::sin(0.12f * t + e);
        Path p;
        p.startNewSubPath(x - 12.0f, y + 2.0f);
        p.quadraticTo(x - 6.0f, y - 7.0f - b, x, y + 1.0f);
        p.quadraticTo(x + 6.0f, y - 7.0f + b, x + 13.0f, y + 1.0f);
        p.quadraticTo(x + 3.0f, y - 2.0f, x, y + 5.0f);
        p.quadraticTo(x - 5.0f, y + 1.0f, x - 12.0f, y + 2.0f);
        p.closeSubPath();
        g.setColour(Colour(0xffd2b2e7u).withAlpha(0.48f));
        g.fillPath(p);
        g.setColour(roles.accent.withAlpha(0.62f));
        strokeLine(g, x + 12.0f, y + 1.0f, x + 17.0f, y + 2.0f, 1.0f);
        break;
    }
    case 2:
    {
        // Even items have 4-unit arms and odd items 6-unit arms, so neighbours differ in size.
        const float a = E % 2 == 0 ? 4.0f : 6.0f;
        g.setColour(roles.accent.withAlpha(0.48f));
        strokeLine(g, x - a, y, x + a, y, 1.3f);
        strokeLine(g, x, y - a, x, y + a, 1.3f);
        g.fillEllipse(x - 1.3f, y - 1.3f, 2.6f, 2.6f);
        break;
    }
    case 3:
    {
        // Themes 3 and 6 each get their own hull colour; every other theme shares a third.
        const auto c = themeIndex == 3   ? Colour(0xffed5a63u)
                       : themeIndex == 6 ? Colour(0xff79f2a3u)
                                         : Colour(0xff55d7f2u);
        g.setColour(c.withAlpha(0.52f));
        Path p;
        p.addEllipse(x - 13.0f, y - 2.0f, 26.0f, 8.0f);
        p.startNewSubPath(x - 7.0f, y - 2.0f);
        p.quadraticTo(x, y - 11.0f, x + 7.0f, y - 2.0f);
        g.strokePath(p, flatStroke(1.5f));
        g.fillEllipse(x - 2.0f, y - 8.0f, 4.0f, 4.0f);
        // Three 2-unit dots, 7 units apart along the hull.
        for (int l = 0; l < 3; ++l)
            g.fillEllipse(x - 7.0f + 7.0f * float(l), y + 1.0f, 2.0f, 2.0f);
        break;
    }
    case 4:
    {
        g.setColour(roles.highlight.withAlpha(0.45f));
        g.drawEllipse(x - 8.0f, y - 3.0f, 16.0f, 6.0f, 1.0f);
        // The same orbit as the header's, on wider radii of 7 and 3.
        const float theta = 1.7f * e + 0.08f * t;
        g.fillEllipse(x + 7.0f * std::cos(theta) - 2.0f, y + 3.0f * std::sin(theta) - 2.0f, 4.0f, 4.0f);
        break;
    }
    case 5:
    {
        const float b = 2.8f * std::sin(0.1f * t + e);
        g.setColour(Colour(0xff75e2a0u).withAlpha(0.56f));
        g.fillEllipse(x - 7.0f, y - 1.5f, 13.0f, 7.0f);
        g.fillEllipse(x + 4.0f, y - 5.0f, 6.0f, 6.0f);
        Path wing;
        wing.startNewSubPath(x - 4.0f, y + 1.0f);
        wing.quadraticTo(x, y - 8.0f - b, x + 6.0f, y - 1.0f);
        wing.quadraticTo(x + 1.0f, y + 2.0f, x - 4.0f, y + 1.0f);
        wing.closeSubPath();
        g.fillPath(wing);
        strokeLine(g, x + 9.0f, y - 2.0f, x + 13.0f, y - 1.0f, 1.2f);
        break;
    }
    case 6:
    {
        // The whole figure bobs 2 units on a phase offset by E.
        const float v = 2.0f * std::sin(0.07f * t + e);
        g.setColour(Colour(0xff79f2a3u).withAlpha(0.62f));
        g.fillEllipse(x - 6.0f, y - 9.0f + v, 12.0f, 15.0f);
        g.fillEllipse(x - 7.0f, y + 4.0f + v, 14.0f, 7.0f);
        strokeLine(g, x - 3.0f, y - 8.0f + v, x - 5.0f, y - 13.0f + v, 1.1f);
        strokeLine(g, x + 3.0f, y - 8.0f + v, x + 5.0f, y - 13.0f + v, 1.1f);
        g.setColour(Colour(0xff10241bu).withAlpha(0.9f));
        g.fillEllipse(x - 3.5f, y - 3.0f + v, 2.5f, 4.0f);
        g.fillEllipse(x + 1.0f, y - 3.0f + v, 2.5f, 4.0f);
        break;
    }
    case 7:
    {
        // o slides the trailing line from 0 to 32 units behind the body and then wraps. For
        // example, E = 1 at t = 0 gives o = 5.
        const float o = std::fmod(37.0f * e + 0.9f * t, 32.0f);
        g.setColour(Colour(0xff55d7f2u).withAlpha(0.58f));
        strokeLine(g, x - 10.0f - o, y - 4.0f, x + 1.0f - o, y + 1.0f, 1.6f);
        g.fillEllipse(x - 2.5f, y - 2.5f, 5.0f, 5.0f);
        strokeLine(g, x - 7.0f, y - 9.0f, x - 5.0f, y - 5.0f, 1.0f);
        strokeLine(g, x - 10.0f, y - 7.0f, x - 6.0f, y - 6.0f, 1.0f);
        break;
    }
    case 8:
    {
        // The note sways 5 units sideways, rises 23 units and then wraps, staggered by 11 per
        // item.
        const float nx = x + 5.0f * std::sin(0.08f * t + e);
        const float ny = y - std::fmod(11.0f * e + 0.22f * t, 23.0f);
        g.setColour(roles.highlight.withAlpha(0.72f));
        note(g, nx, ny, 4.0f, 3.0f, nx + 3.5f, ny + 1.0f, ny - 8.0f, nx + 7.0f, ny - 6.0f, 1.2f, 1.2f);
        break;
    }
    default:
        break;
    }
}

// Footer versions are larger than the header's, drawn in c.
void drawFooter(Graphics& g, int scene, float x, float y, Colour c, float t, int k)
{
    g.setColour(c);
    switch (scene)
    {
    case 0:
        // The body starts at x and runs 18 units right. The tail triangle sits at its left end and
        // the eye near its front at x + 13.
        g.fillEllipse(x, y, 18.0f, 7.0f);
        triangle(g, x + 1.0f, y + 3.5f, x - 5.0f, y - 1.0f, x - 5.0f, y + 8.0f);
        g.fillEllipse(x + 13.0f, y + 1.5f, 1.5f, 1.5f);
        break;
    case 1:
    case 5:
        // Unlike the header, only k offsets the phase, with a 4-unit flap.
        footerBird(g, x, y, 4.0f * std::sin(0.09f * t + float(k)));
        break;
    case 2:
        strokeLine(g, x - 8.0f, y, x + 8.0f, y, 1.5f);
        strokeLine(g, x, y - 8.0f, x, y + 8.0f, 1.5f);
        g.fillEllipse(x - 2.0f, y - 2.0f, 4.0f, 4.0f);
        break;
    case 3:
    {
        g.drawEllipse(x - 12.0f, y - 2.0f, 24.0f, 7.0f, 1.5f);
        Path dome;
        dome.startNewSubPath(x - 6.0f, y - 1.0f);
        dome.lineTo(x, y - 8.0f);
        dome.lineTo(x + 6.0f, y - 1.0f);
        g.strokePath(dome, roundStroke(1.2f));
        break;
    }
    case 4:
    {
        g.drawEllipse(x - 10.0f, y - 4.0f, 20.0f, 8.0f, 1.0f);
        // A 2-radian offset per creature, on radii 9 and 3.
        const float theta = 2.0f * float(k) + 0.08f * t;
        g.fillEllipse(x + 9.0f * std::cos(theta) - 2.0f, y + 3.0f * std::sin(theta) - 2.0f, 4.0f, 4.0f);
        break;
    }
    case 6:
        g.fillEllipse(x - 7.0f, y - 9.0f, 14.0f, 18.0f);
        strokeLine(g, x - 3.0f, y - 8.0f, x - 7.0f, y - 13.0f, 1.1f);
        strokeLine(g, x + 3.0f, y - 8.0f, x + 7.0f, y - 13.0f, 1.1f);
        // Background-coloured eyes again, as in the header.
        g.setColour(palette().background);
        g.fillEllipse(x - 4.0f, y - 2.0f, 3.0f, 4.0f);
        g.fillEllipse(x + 1.0f, y - 2.0f, 3.0f, 4.0f);
        break;
    case 7:
        strokeLine(g, x - 12.0f, y - 7.0f, x + 1.0f, y + 1.0f, 2.0f);
        g.fillEllipse(x - 1.0f, y - 1.0f, 5.0f, 5.0f);
        break;
    // Scene 8 and unknown indices fall here.
    default:
        note(g, x - 2.0f, y + 1.0f, 6.0f, 4.0f, x + 3.0f, y + 2.0f, y - 9.0f, x + 10.0f, y - 7.0f, 1.5f,
             1.3f);
        break;
    }
}

} // namespace nuvela::ui::creatures
