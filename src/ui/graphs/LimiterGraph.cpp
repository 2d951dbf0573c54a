/*
 * Draws a multiband limiter's recent history. pushHistory copies each band's level and gain
 * reduction from the published values into six rings: levels in 0–2, reductions in 3–5. refresh
 * folds the size, ceiling, thresholds and ring contents into a content key, and repaints when the
 * key changed or when asked to repaint regardless. paint plots levels on a 0 to -24 dB scale and
 * reductions on a 0 to 60 dB scale that rises from the bottom. The thresholds and the master
 * ceiling are read from the parameter tree at each refresh and paint, and drawn as dashed lines
 * with a legend under the plot.
 */
#include "ui/graphs/LimiterGraph.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/widgets/PopupControls.h"

namespace nuvela::ui
{
namespace
{
constexpr const char* kBandNames[3] = {"LOW", "MID", "HIGH"};
const juce::Colour kHighBand(0xffa98bd1u);
const juce::Colour kReduction(0xffff876du);

// A 1-pixel line centred on y, drawn as rectangles: the same coverage as a
// stroked line at a fraction of the cost.
void dashedLine(juce::Graphics& g, float y, float left, float right, float dash, float period)
{
    juce::RectangleList<float> dashes;
    // A dash starts every period and the last one is cut at right. For example, with left 0, right
    // 20, dash 6 and period 12, the dashes cover 0–6 and 12–18.
    for (float X = left; X < right; X += period)
        dashes.addWithoutMerging({X, y - 0.5f, std::min(right, X + dash) - X, 1.0f});
    g.fillRectList(dashes);
}
struct LegendEntry
{
    const char* name;
    juce::Colour lineColour, nameColour;
};
} // namespace

// The rings start at -60 dB of level and 0 dB of reduction. Both draw at the plot's bottom, since
// -60 clamps to -24.
LimiterGraph::LimiterGraph(const PublishedValues& values, juce::AudioProcessorValueTreeState& tree)
    : published(values), thresholds{rawValueOf(tree, Param::limiterLow), rawValueOf(tree, Param::limiterMid),
                                    rawValueOf(tree, Param::limiterHigh)},
      ceiling(rawValueOf(tree, Param::limiterMasterCeiling)),
      rings({-60.0f, -60.0f, -60.0f, 0.0f, 0.0f, 0.0f})
{
    // The graph only shows values; clicks pass through it.
    setInterceptsMouseClicks(false, false);
    setTitle("LIMITADOR MULTIBANDA");
}

void LimiterGraph::pushHistory() noexcept
{
    std::array<float, 6> v{};
    for (size_t b = 0; b < 3; ++b)
    {
        v[b] = published.limiterBandLevel[b].load(std::memory_order_relaxed);
        v[b + 3] = published.limiterBandReduction[b].load(std::memory_order_relaxed);
    }
    rings.push(v);
}

void LimiterGraph::refresh(bool onlyIfChanged)
{
    ContentKey key;
    // The size is in the key so that a resize repaints even when the data is unchanged. Every dB
    // value is stepped to 0.01.
    key.add(getWidth()).add(getHeight()).add(ceiling->load(), 0.01);
    for (const auto* threshold : thresholds)
        key.add(threshold->load(), 0.01);
    rings.addTo(key, 0.01);
    // With onlyIfChanged false, every call repaints, but the gate still records the key.
    if (gate.changed(key.value()) || !onlyIfChanged)
        repaint();
}

float LimiterGraph::levelY(float db, float top, float height) noexcept
{
    // 0 dB maps to the top and -24 dB to the bottom, with anything outside clamped; -6 dB sits a
    // quarter of the way down.
    return top + height * (-juce::jlimit(-24.0f, 0.0f, db) / 24.0f);
}

float LimiterGraph::reductionY(float db, float top, float height) noexcept
{
    // 0 dB of reduction maps to the bottom and 60 dB to the top; 15 dB sits a quarter of the way
    // up.
    return top + height - height * (juce::jlimit(0.0f, 60.0f, db) / 60.0f);
}

void LimiterGraph::paint(juce::Graphics& g)
{
    const auto& roles = palette();
    const float x = 0.0f, y = 0.0f, W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    // The plot has 40 px of margin on each side and 25 px above and below, which leaves room for
    // the scale numbers, the heading and the legend.
    const float left = x + 40.0f, width = std::max(W - 80.0f, 0.0f), right = left + width;
    const float top = y + 25.0f, height = std::max(H - 50.0f, 0.0f);
    const juce::Font small(9.0f);

    g.setColour(roles.panel);
    g.fillRoundedRectangle(0.0f, 0.0f, W, H, 12.0f);
    g.setColour(roles.edge);
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(W - 1.0f, 0.0f), std::max(H - 1.0f, 0.0f), 12.0f, 1.0f);

    g.setFont(small);
    const auto scaleColour = legibleOn(roles.dimText, {roles.panel}, kSmallTextContrast);
    for (int n : {0, -6, -12, -18, -24})
    {
        const float ly = levelY(static_cast<float>(n), top, height);
        g.setColour((n == 0 ? roles.highlight : roles.edge).withAlpha(0.7f));
        g.drawHorizontalLine(juce::roundToInt(ly), left, right);
        g.setColour(scaleColour);
        g.drawText(juce::String(n), 3, juce::roundToInt(ly - 6.0f), 28, 12,
                   juce::Justification::centredRight);
    }

    // The ceiling and the thresholds are rounded to whole pixels, like the scale lines drawn by
    // drawHorizontalLine.
    const float ceilingY = static_cast<float>(juce::roundToInt(levelY(ceiling->load(), top, height)));
    const auto ceilingColour = roles.text.withAlpha(0.72f);
    g.setColour(ceilingColour);
    dashedLine(g, ceilingY, left, right, 6.0f, 12.0f);

    const juce::Colour bandColours[3] = {roles.accent, roles.highlight, kHighBand};
    const juce::PathStrokeType round(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto n = rings.length();
    for (size_t b = 0; b < 3; ++b)
    {
        juce::Path level, reduction;
        for (size_t j = 0; j < n; ++j)
        {
            // The 150 entries are spread evenly across the plot: entry 0 at left and the last
            // entry at right, with the oldest on the left.
            const float px = left + static_cast<float>(j) * width / static_cast<float>(n - 1);
            const juce::Point<float> l(px, levelY(rings.oldestFirst(b, j), top, height));
            const juce::Point<float> r(px, reductionY(rings.oldestFirst(b + 3, j), top, height));
            if (j == 0)
            {
                level.startNewSubPath(l);
                reduction.startNewSubPath(r);
            }
            else
            {
                level.lineTo(l);
                reduction.lineTo(r);
            }
        }
        const float thresholdY =
            static_cast<float>(juce::roundToInt(levelY(thresholds[b]->load(), top, height)));
        // Each band draws a faint dashed threshold line, then its level line twice (a wide faint
        // halo, then a 2 px line), then its reduction line in one shared colour.
        g.setColour(bandColours[b].withAlpha(0.32f));
        dashedLine(g, thresholdY, left, right, 5.0f, 10.0f);

        g.setColour(bandColours[b].withAlpha(0.2f));
        g.strokePath(level, roundStroke(5.0f));
        g.setColour(bandColours[b]);
        g.strokePath(level, round);
        g.setColour(kReduction.withAlpha(0.85f));
        g.strokePath(reduction, juce::PathStrokeType(1.3f));
    }

    // The lines' names in a legend under the plot, right-aligned: inside the
    // plot a name would meet a threshold or the ceiling wherever it stood.
    const std::array<LegendEntry, 4> legend{{{"MASTER", ceilingColour, roles.text},
                                             {kBandNames[0], bandColours[0], bandColours[0]},
                                             {kBandNames[1], bandColours[1], bandColours[1]},
                                             {kBandNames[2], bandColours[2], bandColours[2]}}};
    // The legend is built from the right end leftwards, so HIGH ends at right, followed by MID,
    // LOW and MASTER. Each entry takes its name's width, then 16 px back for a 12 px swatch plus a
    // 4 px gap, then 12 px more before the next name.
    float legendX = right;
    for (auto entry = legend.rbegin(); entry != legend.rend(); ++entry)
    {
        const float textWidth = std::ceil(small.getStringWidthFloat(entry->name));
        legendX -= textWidth;
        // The legend sits 7 px under the plot, inside the 25 px bottom margin.
        const float legendY = top + height + 7.0f;
        g.setColour(legibleOn(entry->nameColour, {roles.panel}, kSmallTextContrast));
        g.drawText(entry->name, juce::Rectangle<float>(legendX, legendY, textWidth, 12.0f),
                   juce::Justification::centredLeft, false);
        legendX -= 16.0f;
        g.setColour(entry->lineColour);
        dashedLine(g, legendY + 6.0f, legendX, legendX + 12.0f, 5.0f, 7.0f);
        legendX -= 12.0f;
    }

    g.setColour(roles.text);
    g.setFont(juce::Font(10.0f));
    // The heading sits in the top margin and is never taller than 15 px.
    g.drawText(juce::String::fromUTF8(
                   "NIVEL DE ENTRADA \xc2\xb7 ESCALA 0 A -24 dB \xc2\xb7 UMBRAL PUNTEADO \xc2\xb7 GR"),
               juce::Rectangle<float>(x + 12.0f, y + 4.0f, std::max(W - 24.0f, 0.0f),
                                      std::min(std::max(H - 8.0f, 0.0f), 15.0f)),
               juce::Justification::centredLeft);
}

} // namespace nuvela::ui
