/*
 * Paints the live spectrum view: input and output levels for ten bands over an animated backdrop,
 * optionally the master colour curve, and optionally a strip with two level histories. In compact
 * mode, only the two histories are drawn. Every value is read at paint time from the published
 * atomics, the parameter values fetched in the constructor, and the shared LevelHistory. refresh()
 * builds a content key from the same inputs and repaints only when the key changes, unless told to
 * repaint regardless. holdMotion freezes the backdrop's animation at the history's current
 * position.
 */
#include "ui/graphs/VoiceAnalysisGraph.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/widgets/PopupControls.h"

#include <cmath>

namespace nuvela::ui
{
namespace
{
// Labels for ten evenly spaced columns, left to right. The columns are placed by index, so their
// spacing is linear, not logarithmic.
constexpr const char* kBandLabels[10] = {"40", "80", "160", "315", "630", "1.2k", "2.5k", "5k", "10k", "20k"};

// A relaxed load: each value is read on its own, with no ordering against the other published
// values.
float load(const std::atomic<float>& v) noexcept
{
    return v.load(std::memory_order_relaxed);
}

// The first point starts the subpath and every later point extends it, so exactly one point per
// path must have index 0.
void addPoint(juce::Path& path, int j, juce::Point<float> p)
{
    if (j == 0)
        path.startNewSubPath(p);
    else
        path.lineTo(p);
}
} // namespace

VoiceAnalysisGraph::VoiceAnalysisGraph(const PublishedValues& values,
                                       juce::AudioProcessorValueTreeState& tree, const LevelHistory& history)
    : published(values), masterOn(rawValueOf(tree, Param::masterColorOn)),
      soloOn(rawValueOf(tree, Param::soloMasterOn)), low(rawValueOf(tree, Param::masterColorLow)),
      mid(rawValueOf(tree, Param::masterColorMid)), high(rawValueOf(tree, Param::masterColorHigh)),
      levels(history)
{
    // The graph takes no mouse clicks, either for itself or for its children.
    setInterceptsMouseClicks(false, false);
    setTitle("ESPECTRO EN TIEMPO REAL");
}

float VoiceAnalysisGraph::masterCurveGain(float X, float lo, float md, float hi) noexcept
{
    // Two straight segments meet at X = 0.42: X = 0 gives lo, 0.42 gives md, and 1 gives hi. For
    // example, with lo = -3, md = 0, hi = 6 and X = 0.71, gain = 0 + 6 * 0.29 / 0.58 = 3.
    return X < 0.42f ? lo + (md - lo) * X / 0.42f : md + (hi - md) * (X - 0.42f) / 0.58f;
}

std::array<float, 3> VoiceAnalysisGraph::masterCurveSettings() const noexcept
{
    // When both the master colour and the solo master are off, the curve is flat at 0 dB.
    // contentKey then sees zeros, so moving the three gains alone triggers no repaint.
    if (masterOn->load() > 0.5f || soloOn->load() > 0.5f)
        return {low->load(), mid->load(), high->load()};
    return {0.0f, 0.0f, 0.0f};
}

juce::Path VoiceAnalysisGraph::historyPath(size_t ring, float left, float width, float top,
                                           float height) const
{
    juce::Path path;
    const auto n = history().length();
    // Points are spread evenly across the width, oldest at the left. Each value is clamped to
    // -60..0 dB, with 0 at the top and -60 at the bottom; for example, -15 dB sits a quarter of
    // the way down.
    for (size_t j = 0; j < n; ++j)
        addPoint(path, static_cast<int>(j),
                 {left + static_cast<float>(j) * width / static_cast<float>(n - 1),
                  top + height * (-juce::jlimit(-60.0f, 0.0f, history().oldestFirst(ring, j)) / 60.0f)});
    return path;
}

void VoiceAnalysisGraph::paint(juce::Graphics& g)
{
    if (compact)
        paintCompact(g);
    else
        paintFull(g);
}

void VoiceAnalysisGraph::paintCompact(juce::Graphics& g)
{
    const auto& roles = palette();
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const juce::Rectangle<float> box(1.0f, 1.0f, std::max(w - 2.0f, 0.0f), std::max(h - 2.0f, 0.0f));
    g.setColour(roles.panel.withAlpha(0.78f));
    g.fillRoundedRectangle(box, 7.0f);
    g.setColour(roles.edge.withAlpha(0.85f));
    g.drawRoundedRectangle(box, 7.0f, 1.0f);

    // The traces sit inside the box. The midline at half height marks -30 dB on the history scale.
    const float left = 9.0f, top = 6.0f;
    const float width = std::max(box.getWidth() - 16.0f, 0.0f),
                height = std::max(box.getHeight() - 10.0f, 0.0f);
    g.setColour(roles.dimText);
    g.setFont(juce::Font(7.5f, juce::Font::bold));
    g.drawText("AUDIO EN VIVO", juce::Rectangle<float>(12.0f, 1.0f, 90.0f, std::min(h, 14.0f)),
               juce::Justification::centredLeft);
    g.setColour(roles.edge.withAlpha(0.65f));
    g.drawHorizontalLine(juce::roundToInt(top + height / 2.0f), left, left + width);

    juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(juce::roundToInt(left), juce::roundToInt(top), juce::roundToInt(width),
                       juce::roundToInt(height));
    g.setColour(roles.accent.withAlpha(0.9f));
    g.strokePath(historyPath(0, left, width, top, height), roundStroke(1.25f));
    g.setColour(roles.highlight.withAlpha(0.9f));
    g.strokePath(historyPath(1, left, width, top, height), roundStroke(1.25f));
}

void VoiceAnalysisGraph::paintBackdrop(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto& roles = palette();
    const float left = plot.getX(), top = plot.getY(), width = plot.getWidth(), height = plot.getHeight();
    juce::ColourGradient wash(roles.accent.withAlpha(0.1f), left, top, roles.deepAccent.withAlpha(0.12f),
                              left + width, top + height, false);
    // A diagonal wash from the top-left to the bottom-right corner, with a faint highlight stop at
    // 54 %.
    wash.addColour(0.54, roles.highlight.withAlpha(0.055f));
    g.setGradientFill(wash);
    g.fillRect(plot);

    const auto glow = [&g](juce::Rectangle<float> ellipse, juce::Colour colour)
    {
        g.setGradientFill(juce::ColourGradient(colour, ellipse.getCentre(), colour.withAlpha(0.0f),
                                               ellipse.getBottomRight(), true));
        g.fillEllipse(ellipse);
    };
    glow({left + 0.06f * width, top + 0.1f * height, 0.46f * width, 0.7f * height},
         roles.accent.withAlpha(0.34f));
    glow({left + 0.5f * width, top + 0.18f * height, 0.45f * width, 0.68f * height},
         roles.highlight.withAlpha(0.28f));

    // Five waves at 25 % to 81 % of the plot's height, 4 px in amplitude and sampled every 12 px.
    // Their phase shifts with the input level and with the wave's index.
    const float level = load(published.inputLevel);
    for (int i = 0; i < 5; ++i)
    {
        const float fi = static_cast<float>(i);
        const float yi = top + (0.25f + 0.14f * fi) * height;
        juce::Path wave;
        wave.startNewSubPath(left, yi);
        for (int X = juce::roundToInt(left); X <= juce::roundToInt(left + width); X += 12)
            wave.lineTo(static_cast<float>(X),
                        yi + 4.0f * std::sin(0.08f * level + 0.014f * static_cast<float>(X) + fi));
        g.setColour(((i % 2) == 1 ? roles.highlight : roles.accent).withAlpha(0.34f));
        g.strokePath(wave, flatStroke(2.1f));
    }

    // The dots drift with the history position, or stay still at heldPosition while motion is
    // held.
    const float pos = static_cast<float>(heldPosition >= 0 ? heldPosition : history().position());
    for (int i = 0; i < 20; ++i)
    {
        const float fi = static_cast<float>(i);
        const float side = (i % 4) != 0 ? 1.4f : 2.5f;
        // The width and height checks avoid fmod by zero on a collapsed plot. Example: pos 100,
        // dot 1, width 300 gives sx = fmod(170 + 47, 300) = 217. Every fourth dot, starting with
        // the first, is 2.5 px wide instead of 1.4.
        const float sx = width > 0.0f ? std::fmod(1.7f * pos + 47.0f * fi, width) : 0.0f;
        const float sy =
            height > 0.0f ? std::fmod(9.0f * std::sin(0.04f * pos + fi) + 19.0f * fi, height) : 0.0f;
        g.setColour(((i % 3) != 0 ? roles.accent : roles.highlight).withAlpha(0.38f));
        g.fillEllipse(left + sx, top + sy, side, side);
    }
}

void VoiceAnalysisGraph::holdMotion(bool hold) noexcept
{
    // -1 means not held. The gate is told to forget, so the change of hold is not judged against a
    // key taken before it.
    heldPosition = hold ? history().position() : -1;
    gate.forget();
}

std::uint64_t VoiceAnalysisGraph::contentKey() const noexcept
{
    ContentKey key;
    key.add(getWidth()).add(getHeight()).add(compact).add(showMasterCurve).add(levelStrip);
    // The position is part of the key, so the animated backdrop repaints as the history advances.
    // While motion is held, the position is fixed and only changes in level or settings cause a
    // repaint.
    key.add(heldPosition >= 0 ? heldPosition : history().position());
    history().addTo(key, 0.05);
    key.add(load(published.inputLevel), 0.01);
    for (size_t i = 0; i < published.inputBandLevels.size(); ++i)
        key.add(load(published.inputBandLevels[i]), 0.05).add(load(published.outputBandLevels[i]), 0.05);
    // Uses the curve's settings as painted, which are zero when both switches are off.
    for (float gain : masterCurveSettings())
        key.add(gain, 0.01);
    return key.value();
}

void VoiceAnalysisGraph::refresh(bool onlyIfChanged)
{
    if (gate.changed(contentKey()) || !onlyIfChanged)
        repaint();
}

void VoiceAnalysisGraph::paintMasterCurve(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto& roles = palette();
    const auto [lo, md, hi] = masterCurveSettings();
    juce::Path curve;
    for (int i = 0; i < 10; ++i)
    {
        const float X = static_cast<float>(i) / 9.0f;
        const float gain = masterCurveGain(X, lo, md, hi);
        // y = 0.63·h − (gain + 9) / 18 · 0.26·h, so -9 dB sits at 63 % of the height, 0 dB at 50 %
        // and +9 dB at 37 %. Larger gains fall outside that band but stay inside the clip.
        addPoint(curve, i,
                 {plot.getX() + X * plot.getWidth(),
                  plot.getY() + 0.63f * plot.getHeight() - (gain + 9.0f) / 18.0f * 0.26f * plot.getHeight()});
    }
    g.setColour(roles.highlight.withAlpha(0.3f));
    g.strokePath(curve, roundStroke(6.0f));
    g.setColour(roles.highlight);
    g.strokePath(curve, roundStroke(2.0f));
    g.setFont(juce::Font(8.0f, juce::Font::bold));
    g.setColour(legibleOn(roles.highlight, {roles.panel}));
    g.drawText("CURVA NUVELA MASTER", juce::roundToInt(plot.getRight() - 145.0f),
               juce::roundToInt(plot.getY() + 2.0f), 140, 12, juce::Justification::centredRight);
}

void VoiceAnalysisGraph::paintFull(juce::Graphics& g)
{
    const auto& roles = palette();
    const float W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    g.setColour(roles.panel);
    g.fillRoundedRectangle(0.0f, 0.0f, W, H, 12.0f);

    // Below the plot: its frequency labels, then the level strip when shown.
    const float left = 42.0f, top = 28.0f, width = std::max(W - 54.0f, 0.0f),
                height = std::max(H - (levelStrip ? 128.0f : 50.0f), 0.0f);
    // The plot's height leaves 128 px below it for the labels and the level strip, or 50 px when
    // the strip is hidden.
    const juce::Rectangle<float> plot(left, top, width, height);
    {
        // The backdrop is clipped to the plot's rounded rectangle, and the graphics state is
        // restored so later drawing is not clipped.
        juce::Graphics::ScopedSaveState saved(g);
        juce::Path clip;
        clip.addRoundedRectangle(plot, 2.0f);
        g.reduceClipRegion(clip);
        paintBackdrop(g, plot);
    }
    g.setColour(roles.edge);
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(W - 1.0f, 0.0f), std::max(H - 1.0f, 0.0f), 12.0f, 1.0f);

    g.setFont(juce::Font(8.0f));
    // In a short plot (the MASTER page's) the lines come closer than a label
    // is tall: a label is left out rather than drawn over its neighbour.
    float lastLabelY = -1.0e6f;
    // Seven lines from 0 to -72 dB. lastLabelY moves only when a label is drawn. With a height of
    // 60 the lines are 10 px apart, so labels appear only at 0, -24, -48 and -72.
    for (int n = 0; n >= -72; n -= 12)
    {
        const float y = top + height * (-static_cast<float>(n) / 72.0f);
        g.setColour(n == 0 ? roles.highlight.withAlpha(0.4f) : roles.edge.withAlpha(0.7f));
        g.drawHorizontalLine(juce::roundToInt(y), left, left + width);
        if (y - lastLabelY < 11.0f)
            continue;
        lastLabelY = y;
        g.setColour(roles.dimText);
        g.drawText(juce::String(n), 5, juce::roundToInt(y - 6.0f), 30, 12, juce::Justification::centredRight);
    }
    for (int i = 0; i < 10; ++i)
    {
        // Column i sits at i/9 of the width, so the first and last columns lie on the plot's
        // edges.
        const float x = left + static_cast<float>(i) * width / 9.0f;
        g.setColour(roles.edge.withAlpha(0.45f));
        g.drawVerticalLine(juce::roundToInt(x), top, top + height);
        g.setColour(roles.dimText);
        g.drawText(kBandLabels[i], juce::roundToInt(x - 20.0f), juce::roundToInt(top + height + 3.0f), 40, 12,
                   juce::Justification::centred);
    }

    {
        juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(juce::roundToInt(left), juce::roundToInt(top), juce::roundToInt(width),
                           juce::roundToInt(height));
        juce::Path in, out;
        for (int i = 0; i < 10; ++i)
        {
            const float x = left + static_cast<float>(i) * width / 9.0f;
            // Levels are clamped to -72..0 dB, with 0 at the top, on the same scale as the grid
            // lines.
            const auto y = [&](const std::atomic<float>& v)
            { return top + height * (-juce::jlimit(-72.0f, 0.0f, load(v)) / 72.0f); };
            addPoint(in, i, {x, y(published.inputBandLevels[static_cast<size_t>(i)])});
            addPoint(out, i, {x, y(published.outputBandLevels[static_cast<size_t>(i)])});
        }
        g.setColour(roles.accent.withAlpha(0.22f));
        g.strokePath(in, roundStroke(7.0f));
        g.setColour(roles.accent);
        g.strokePath(in, roundStroke(2.2f));
        g.setColour(roles.highlight.withAlpha(0.24f));
        g.strokePath(out, roundStroke(7.0f));
        g.setColour(roles.highlight);
        g.strokePath(out, roundStroke(2.0f));
        if (showMasterCurve)
            paintMasterCurve(g, plot);
    }

    g.setColour(roles.text);
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.drawText("ESPECTRO EN TIEMPO REAL", juce::Rectangle<float>(12.0f, 4.0f, W - 24.0f, 15.0f),
               juce::Justification::centredLeft);
    g.setFont(juce::Font(8.0f));
    g.setColour(roles.accent);
    // The legend dots use the colours of the input trace (accent) and the output trace
    // (highlight).
    g.fillEllipse(W - 172.0f, 18.0f, 7.0f, 7.0f);
    g.setColour(roles.highlight);
    g.fillEllipse(W - 100.0f, 18.0f, 7.0f, 7.0f);
    g.setColour(roles.dimText);
    g.drawText("ENTRADA", juce::Rectangle<float>(W - 162.0f, 14.0f, 54.0f, 12.0f),
               juce::Justification::centredLeft);
    g.drawText("SALIDA", juce::Rectangle<float>(W - 90.0f, 14.0f, 52.0f, 12.0f),
               juce::Justification::centredLeft);

    if (!levelStrip)
        return;
    // The strip starts 77 px above the bottom and is 54 px tall. Its traces fill 34 px starting 15
    // px below its top, so the three lines at +15, +32 and +49 mark 0, -30 and -60 dB on
    // historyPath's scale.
    const float Ys = H - 77.0f;
    g.setColour(roles.edge.withAlpha(0.55f));
    g.drawRoundedRectangle(left, Ys, width, 54.0f, 5.0f, 1.0f);
    g.setColour(legibleOn(roles.highlight, {roles.panel}));
    g.drawText(historyTitle, 12, juce::roundToInt(Ys + 1.0f), 160, 12, juce::Justification::centredLeft);
    g.setColour(roles.edge.withAlpha(0.5f));
    for (int k = 0; k < 3; ++k)
        g.drawHorizontalLine(juce::roundToInt(Ys + 15.0f + 17.0f * static_cast<float>(k)), left,
                             left + width);
    juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(juce::roundToInt(left), juce::roundToInt(Ys), juce::roundToInt(width), 54);
    g.setColour(roles.accent.withAlpha(0.55f));
    g.strokePath(historyPath(0, left, width, Ys + 15.0f, 34.0f), roundStroke(1.7f));
    g.setColour(roles.highlight.withAlpha(0.9f));
    g.strokePath(historyPath(1, left, width, Ys + 15.0f, 34.0f), roundStroke(1.7f));
}

} // namespace nuvela::ui
