// The animated backdrops between header and footer: the sea of the
// ARMONICOS page and the glowing field of the INTELIGENCIA and MASTER pages.
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/scene/BackgroundScene.h"
#include "ui/scene/SceneCreatures.h"

#include <cmath>

namespace nuvela::ui::scene
{
namespace
{
// The OR makes the 24-bit value opaque before the alpha is set, so the argument carries no alpha
// byte of its own.
juce::Colour rgb(juce::uint32 rgb24, float alpha)
{
    return juce::Colour(0xff000000u | rgb24).withAlpha(alpha);
}

// A soft elliptic glow: a radial gradient from its centre to its corner.
void glow(juce::Graphics& g, float x, float y, float w, float h, juce::Colour inner, juce::Colour middle,
          float middleAt, juce::Colour outer)
{
    // The gradient is radial and reaches its outer colour at the bounding box's corner, which lies
    // outside the ellipse, so the outer colour is never fully reached. For a 180 × 62 glow, the
    // ellipse's side edge sits at about 0.945 of the way out.
    juce::ColourGradient gradient(inner, x + w / 2.0f, y + h / 2.0f, outer, x + w, y + h, true);
    gradient.addColour(middleAt, middle);
    g.setGradientFill(gradient);
    g.fillEllipse(x, y, w, h);
}

// The backdrops' deep night colours, carried towards the palette's own
// background as far as that is light: a light palette keeps a light page
// between its light header and footer, tinted with the same hues.
juce::Colour ofPalette(juce::uint32 deep)
{
    const auto& roles = palette();
    // Luminance is mapped so that 0.2 gives 0 and 0.8 gives 1, clamped. A background of luminance
    // 0.5 gives 0.5, so the deep colour moves 0.85 × 0.5 = 0.425 of the way to the day tint. Any
    // background at 0.2 or darker leaves the deep colour unchanged.
    const float light = juce::jlimit(0.0f, 1.0f, (relativeLuminance(roles.background) - 0.2f) / 0.6f);
    const auto day = roles.background.interpolatedWith(roles.deepAccent, 0.6f);
    const juce::Colour colour(deep);
    // The day tint takes on the deep colour's alpha, so only the hue moves and a translucent stop
    // stays translucent.
    return colour.interpolatedWith(day.withAlpha(colour.getFloatAlpha()), 0.85f * light);
}
} // namespace

// A linear gradient from the band's top left, (0, 145), to (1024, 691). pageBackdropColour samples
// this same gradient, so widgets can match the sea's colour at their place.
juce::ColourGradient harmonicsGradient()
{
    juce::ColourGradient sea(ofPalette(0xff0b2033u), 0.0f, kHeaderBandBottom, ofPalette(0xff11132cu), 1024.0f,
                             691.0f, false);
    sea.addColour(0.52, ofPalette(0xff102b45u));
    return sea;
}

juce::ColourGradient adaptiveGradient(bool master)
{
    const auto& roles = palette();
    juce::ColourGradient field(ofPalette(0xff11172bu), 0.0f, kHeaderBandBottom, ofPalette(0xff080c17u),
                               1024.0f, 691.0f, false);
    // Unlike the other stops, this middle stop comes straight from the palette at 30 % alpha: the
    // highlight for MASTER, the deep accent otherwise.
    field.addColour(0.42, (master ? roles.highlight : roles.deepAccent).withAlpha(0.3f));
    field.addColour(0.78, ofPalette(0xff102337u).withAlpha(0.72f));
    return field;
}

void paintHarmonicsBand(juce::Graphics& g, const SceneState& s)
{
    const auto& roles = palette();
    const float t = s.phase;

    for (int l = 0; l < 7; ++l)
    {
        // Seven glows, each with a width from 180 to 309. Each scrolls right at its own speed and
        // wraps over D + 1144, shifted back by D / 2 so it re-enters from past the left edge.
        // Example, l = 1: D = 227, speed 0.247, starting offset 179. The rows sit at (67·l mod
        // 420) + 185 and bob 8 units.
        const float D = float((47 * l) % 130) + 180.0f;
        const float x =
            std::fmod((0.027f * float(l) + 0.22f) * t + 179.0f * float(l), D + 1144.0f) - D / 2.0f;
        const float y = 8.0f * std::sin(0.013f * t + float(l)) + float((67 * l) % 420) + 185.0f;
        glow(g, x, y, D, 62.0f, rgb(0x75b8d8, 0.15f), rgb(0xb3c8dc, 0.07f), 0.48f, rgb(0x826bb8, 0.0f));
    }
    // Eight waves 15 units apart from 570. Waves 0, 3 and 6 are the thinner, fainter highlight
    // lines.
    for (int B = 0; B < 8; ++B)
    {
        const float b = float(B);
        g.setColour(B % 3 != 0 ? roles.accent.withAlpha(0.15f) : roles.highlight.withAlpha(0.10f));
        g.strokePath(
            sineWave(16.0f, 1024.0f, 570.0f + 15.0f * b, 4.0f + 0.45f * b, 0.012f, 0.028f * t + 0.7f * b),
            roundStroke(B % 3 != 0 ? 1.4f : 1.0f));
    }

    const int scene = sceneIndexFor(s.animationIndex, s.themeIndex);
    // Scene 0 draws its own fish and returns. Every other scene hands four items to drawBand
    // instead.
    if (scene == 0)
    {
        for (int l = 0; l < 5; ++l)
        {
            const float fl = float(l);
            // Each fish is 24 + 2·l long and scaled by z from 0.55 to 0.69. Its x wraps over 2L +
            // 1024, shifted by L, so a fish leaves the band entirely before it comes back on the
            // left. The rows are 15 units apart from 590.
            const float L = 2.0f * fl + 24.0f;
            const float x = std::fmod((0.19f * fl + 1.1f) * t + 211.0f * fl, 2.0f * L + 1024.0f) - L;
            const float y = 3.0f * std::sin(1.8f * fl + 0.045f * t) + 15.0f * fl + 590.0f;
            const float z = 0.035f * fl + 0.55f;
            g.setColour((l % 2 != 0 ? roles.highlight : roles.accent).withAlpha(0.33f));
            g.fillEllipse(x, y, z * L, 7.0f * z);
            juce::Path tail;
            tail.addTriangle(x + 2.0f * z, y + 3.5f * z, x - 5.0f * z, y - z, x - 5.0f * z, y + 8.0f * z);
            g.fillPath(tail);
            g.setColour(roles.text.withAlpha(0.55f));
            g.fillEllipse(x + 0.75f * z * L, y + 1.7f * z, 1.5f * z, 1.5f * z);
        }
        return;
    }
    for (int E = 0; E < 4; ++E)
    {
        const float e = float(E);
        // Items wrap over 1124 and start 50 units left of the edge. Their rows are 18 units apart
        // from 585, each bobbing 7 units. The theme index is passed on for scenes whose colour
        // depends on it.
        creatures::drawBand(g, scene, std::fmod((0.08f * e + 0.42f) * t + 263.0f * e, 1124.0f) - 50.0f,
                            7.0f * std::sin(0.035f * t + e) + 18.0f * e + 585.0f, t, E, s.themeIndex);
    }
}

void paintAdaptiveBand(juce::Graphics& g, const SceneState& s)
{
    const auto& roles = palette();
    const float t = s.phase;
    const bool master = s.backdrop == PageBackdrop::master;

    // Six taller glows, 86 units high and 210 to 314 wide, wrapping over D + 1024. The rows sit at
    // (83·l mod 390) + 200.
    for (int l = 0; l < 6; ++l)
    {
        const float D = float((39 * l) % 105) + 210.0f;
        const float x =
            std::fmod((0.018f * float(l) + 0.12f) * t + 187.0f * float(l), D + 1024.0f) - D / 2.0f;
        const float y = 10.0f * std::sin(1.4f * float(l) + 0.009f * t) + float((83 * l) % 390) + 200.0f;
        glow(g, x, y, D, 86.0f, rgb(0x7a68b3, 0.15f), rgb(0xaebbd2, 0.07f), 0.5f, rgb(0x54bce1, 0.0f));
    }
    // Five slow waves 92 units apart from 260. MASTER raises their alpha from 0.10 to 0.15, which
    // is all that tells its waves apart.
    for (int l = 0; l < 5; ++l)
    {
        const float fl = float(l);
        g.setColour((l % 2 != 0 ? roles.highlight : roles.accent).withAlpha(master ? 0.15f : 0.10f));
        g.strokePath(sineWave(20.0f, 1020.0f, 260.0f + 92.0f * fl, fl + 9.0f, 0.008f, 0.014f * t + fl),
                     roundStroke(1.3f));
    }
    // 24 sparks. B % 4 picks one of four drift speeds, and every fourth spark is larger. The x
    // wraps over the design width; y is spread 71 units per spark, wrapped by 538, then lowered by
    // 180.
    for (int B = 0; B < 24; ++B)
    {
        const float b = float(B);
        const float x = std::fmod((0.025f * float(B % 4) + 0.11f) * t + 47.0f * b, 1024.0f);
        const float y = std::fmod(12.0f * std::sin(0.012f * t + b) + 71.0f * b, 538.0f) + 180.0f;
        const float size = B % 4 == 0 ? 3.0f : 1.8f;
        g.setColour((B % 3 != 0 ? roles.accent : roles.highlight).withAlpha(0.28f));
        g.fillEllipse(x - size / 2.0f, y - size / 2.0f, size, size);
    }
}

} // namespace nuvela::ui::scene

namespace nuvela::ui
{
// The gradients' stops can be translucent, as the adaptive middle stop at 30 % is, so each is laid
// over the background. That gives the colour the page actually shows there. A plain page falls
// through to the background.
juce::Colour pageBackdropColour(PageBackdrop backdrop, float position)
{
    const auto& background = palette().background;
    switch (backdrop)
    {
    case PageBackdrop::harmonics:
        return background.overlaidWith(scene::harmonicsGradient().getColourAtPosition(position));
    case PageBackdrop::intelligence:
    case PageBackdrop::master:
        return background.overlaidWith(
            scene::adaptiveGradient(backdrop == PageBackdrop::master).getColourAtPosition(position));
    case PageBackdrop::plain:
        break;
    }
    return background;
}
} // namespace nuvela::ui
