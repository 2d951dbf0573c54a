/*
 * Paints a module card's animated water, its frame and its live signal line, each from a CardScene
 * alone, with no state kept between calls. Every moving part is a function of tickPhase, so the
 * same scene always paints the same picture, and the owner animates a card by advancing the phase
 * and repainting. energyOf folds the knob value and the activity into one 0..1 level that
 * brightens the gradient and thickens the frame. drawCardBackdrop goes first and drawCardFrame
 * over it; drawSignalLine samples signalAt along the card's width.
 */
#include "ui/cards/CardBackdrop.h"

#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"

#include <cmath>

namespace nuvela::ui
{
namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

float clamp01(float x) noexcept
{
    return juce::jlimit(0.0f, 1.0f, x);
}

// Weighted 62/38 and clamped, e.g. value 0.5 with activity 1 gives 0.31 + 0.38 = 0.69.
float energyOf(const CardScene& s) noexcept
{
    return clamp01(0.62f * s.value + 0.38f * s.activity);
}

// Fills the rounded rectangle (0, 0, W, H) with a vertical gradient. Between
// the corners each pixel row is one colour, so those rows are drawn as solid
// lines, several times cheaper than the renderer's per-pixel gradient; only
// the rounded bands at the top and bottom go through the path fill.
void fillVerticalGradient(juce::Graphics& g, const juce::ColourGradient& gradient, float W, float H,
                          float corner)
{
    // Rounded up so a fractional width or height still has its last partial pixel row and column
    // covered.
    const int width = static_cast<int>(std::ceil(W));
    const int height = static_cast<int>(std::ceil(H));
    const int band = static_cast<int>(std::ceil(corner));
    if (width <= 0 || height <= 0)
        return;
    // No straight rows are left between the two corner bands (H 30 with corner 16 gives band 16,
    // and 30 <= 32), so the whole shape goes through the path fill.
    if (height <= 2 * band)
    {
        g.setGradientFill(gradient);
        g.fillRoundedRectangle(0.0f, 0.0f, W, H, corner);
        return;
    }
    const float b = static_cast<float>(band);
    juce::Path corners;
    corners.addRoundedRectangle(0.0f, 0.0f, W, b, corner, corner, true, true, false, false);
    // The bottom band starts on a whole row and ends at the fractional H, so its rows meet the
    // solid lines without a gap or overlap.
    corners.addRoundedRectangle(0.0f, static_cast<float>(height - band), W,
                                H - static_cast<float>(height - band), corner, corner, false, false, true,
                                true);
    g.setGradientFill(gradient);
    g.fillPath(corners);
    for (int y = band; y < height - band; ++y)
    {
        // Each row takes the gradient's colour at its pixel centre, e.g. row 16 of a 200-high card
        // reads position 16.5 / 200 = 0.0825.
        g.setColour(gradient.getColourAtPosition((static_cast<double>(y) + 0.5) / static_cast<double>(H)));
        g.fillRect(0, y, width, 1);
    }
}
} // namespace

void drawCardBackdrop(juce::Graphics& g, const CardScene& s)
{
    const auto& roles = palette();
    const float W = s.width, H = s.height, phase = s.tickPhase;
    const float h = energyOf(s);

    // Accent at the top, from 0.26 alpha when idle to 0.84 at full energy, fading into the
    // background colour at the bottom.
    juce::ColourGradient gradient(s.currentAccent.withAlpha(0.26f + 0.58f * h), 0.0f, 0.0f, roles.background,
                                  0.0f, H, false);
    gradient.addColour(0.58, roles.deepAccent.withAlpha(0.18f + 0.3f * h));
    fillVerticalGradient(g, gradient, W, H, 16.0f);

    for (int i = 0; i < 6; ++i)
    {
        const float fi = static_cast<float>(i);
        // Wrapping over W + 110 and shifting by 55 lets each strand enter and leave off-card; both
        // speed and start offset differ per strand.
        const float x = std::fmod((0.09f * fi + 0.72f) * phase + 71.0f * fi, W + 110.0f) - 55.0f;
        const float m = 6.0f * static_cast<float>(i % 3) + 12.0f;
        // The curve's control points swing up to m either side of x, so 1.5 m is a safe margin.
        if (x + 1.5f * m < 0.0f || x - 1.5f * m > W) // wholly outside the card
            continue;
        juce::Path strand;
        strand.startNewSubPath(x, 0.0f);
        strand.cubicTo(x + m, 0.24f * H, x - m, 0.55f * H, x + 0.55f * m, H);
        g.setColour(roles.accent.withAlpha(0.035f + 0.012f * static_cast<float>(i % 2)));
        g.strokePath(strand, juce::PathStrokeType(m));
    }

    const juce::Colour bubble(0xffb9efffu);
    for (int i = 0; i < 9; ++i)
    {
        const float fi = static_cast<float>(i);
        const float alpha = 0.06f + 0.04f * (0.5f + 0.5f * std::sin(0.06f * phase + fi));
        g.setColour(bubble.withAlpha(alpha));
        // Guarded because fmod by zero gives NaN for a card not yet laid out.
        const float top = H > 0.0f ? std::fmod(31.0f * fi, 0.56f * H) : 0.0f;
        g.fillEllipse(W > 0.0f ? std::fmod((0.025f * fi + 0.4f) * phase + 43.0f * fi, W) : 0.0f, top + 18.0f,
                      static_cast<float>(i % 3) + 2.0f, static_cast<float>(i % 2) + 1.4f);
    }

    for (int j = 0; j < 4; ++j)
    {
        const float fj = static_cast<float>(j);
        const float y0 = H - 48.0f + 9.0f * fj;
        juce::Path wave;
        wave.startNewSubPath(-10.0f, y0);
        // Starts at -10 and runs past W + 10 so the wave has no visible ends at either edge.
        for (float X = 0.0f; X <= W + 10.0f; X += 8.0f)
            wave.lineTo(X, y0 + (fj + 3.0f) * std::sin((0.008f * fj + 0.04f) * phase + 0.025f * X));
        g.setColour(((j % 2) == 1 ? s.currentAccent : roles.accent).withAlpha(0.1f + 0.012f * fj));
        g.strokePath(wave, flatStroke(1.1f));
    }

    for (int j = 0; j < 3; ++j)
    {
        const float fj = static_cast<float>(j);
        const float x = std::fmod((0.38f * fj + 1.55f) * phase + 93.0f * fj, W + 46.0f) - 23.0f;
        const float y = H - 31.0f - 11.0f * fj + 4.0f * std::sin(0.07f * phase + fj);
        const float u = 0.9f + 0.12f * fj;
        // The body spans x to x + 23u and the tail reaches back to x - 6u; a fish wholly outside
        // is skipped.
        if (x + 23.0f * u < 0.0f || x - 6.0f * u > W)
            continue;
        g.setColour(roles.highlight.withAlpha(0.54f));
        g.fillEllipse(x, y, 23.0f * u, 8.0f * u);
        juce::Path tail;
        tail.addTriangle(x + 1.0f, y + 4.0f * u, x - 6.0f * u, y, x - 6.0f * u, y + 8.0f * u);
        g.fillPath(tail);
        g.setColour(roles.accent.withAlpha(0.78f));
        g.drawLine(x + 5.0f * u, y + 4.0f * u, x + 16.0f * u, y + 4.0f * u, 0.8f);
        g.setColour(roles.text.withAlpha(0.72f));
        g.fillEllipse(x + 17.0f * u, y + 2.0f * u, 1.5f, 1.5f);
    }
}

void drawCardFrame(juce::Graphics& g, const CardScene& s)
{
    const auto& roles = palette();
    const float h = energyOf(s);
    const auto inset = [&s](float by)
    {
        return juce::Rectangle<float>(by, by, std::max(s.width - 2.0f * by, 0.0f),
                                      std::max(s.height - 2.0f * by, 0.0f));
    };
    // Below 0.08 energy the glow ring would be nearly invisible, so it is not drawn.
    if (h > 0.08f)
    {
        g.setColour(s.currentAccent.withAlpha(0.08f + 0.24f * h));
        g.drawRoundedRectangle(inset(2.8f), 14.0f, 1.2f * h + 2.0f);
    }
    g.setColour(roles.highlight.withAlpha(0.9f - 0.2f * h));
    g.drawRoundedRectangle(inset(0.8f), 16.0f, 1.7f);
    g.setColour(s.currentAccent.withAlpha(0.3f + 0.7f * h));
    g.drawRoundedRectangle(inset(1.6f), 15.0f, 1.0f + h);

    g.setColour(s.currentAccent);
    // The small accent tab at the card's left edge.
    g.fillRoundedRectangle(12.0f, 16.0f, 3.0f, 22.0f, 1.5f);
}

float signalAt(SignalShape shape, float J, const CardScene& s) noexcept
{
    const float p = s.tickPhase, e = s.extra;
    const float TJ = kTwoPi * J;
    switch (shape)
    {
    case SignalShape::voiceCharacter:
        return 0.62f * std::sin(0.03f * p + 2.0f * TJ) + 0.18f * std::sin(5.0f * TJ);
    case SignalShape::smartS:
    {
        const float v = std::sin(0.015f * p + 39.0f * J);
        // Full height at extra 12; the eighth power of the positive half leaves sharp bursts over
        // a 0.2 floor.
        return clamp01(e / 12.0f) * (0.8f * std::pow(std::max(v, 0.0f), 8.0f) + 0.2f) *
               std::sin(0.02f * p + 13.0f * TJ);
    }
    case SignalShape::phraseLevel:
        return 0.75f * juce::jlimit(-1.0f, 1.0f, e / 12.0f) + 0.3f * std::sin(1.5f * TJ + 0.018f * p);
    case SignalShape::delay:
    case SignalShape::reverb:
    {
        // q runs 0..1 three times along the card and drifts with the phase.
        const float q = std::fmod(0.012f * p + 3.0f * J, 1.0f);
        // A pulse that falls from 1 to 0 over the first 12% of each cycle, e.g. q 0.06 gives o
        // 0.5.
        const float o = q < 0.12f ? 1.0f - q / 0.12f : 0.0f;
        // Outside the pulse this sits at -0.3 times the level, so echoes rise above a dipped
        // baseline.
        float M = clamp01(e / 100.0f + 0.35f) * (0.75f * o - 0.3f);
        if (shape == SignalShape::reverb)
            M += std::sin(0.02f * p + 24.0f * J) * (0.18f * o + 0.12f);
        return M;
    }
    case SignalShape::consonants:
    {
        const float v = std::sin(21.0f * J + 1.4f);
        return clamp01(e / 3.0f) * (0.78f * std::pow(std::max(v, 0.0f), 14.0f) + 0.16f) *
               std::sin(0.02f * p + 9.0f * TJ);
    }
    case SignalShape::none:
        break;
    }
    // Reached by SignalShape::none, which draws no movement.
    return 0.0f;
}

void drawSignalLine(juce::Graphics& g, const CardScene& s)
{
    if (s.signal == SignalShape::none)
        return;
    const float base = 85.0f * s.scale;
    juce::Path line;
    for (int j = 0; j <= 48; ++j)
    {
        const float J = static_cast<float>(j) / 48.0f;
        const juce::Point<float> pt(18.0f + (s.width - 36.0f) * J,
                                    base - (3.5f * s.activity + 2.0f) * signalAt(s.signal, J, s));
        if (j == 0)
            line.startNewSubPath(pt);
        else
            line.lineTo(pt);
    }
    g.setColour(s.currentAccent.withAlpha(0.18f));
    g.drawHorizontalLine(static_cast<int>(std::floor(base)), 18.0f, s.width - 18.0f);
    g.setColour(s.currentAccent.withAlpha(0.22f));
    // A wide faint stroke under the thin bright one gives the line its glow.
    g.strokePath(line, roundStroke(4.0f));
    g.setColour(s.currentAccent.withAlpha(0.92f));
    g.strokePath(line, roundStroke(1.35f));
}

} // namespace nuvela::ui
