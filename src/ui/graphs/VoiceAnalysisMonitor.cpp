/*
 * Draws five meter bars from published engine values, each read with a relaxed atomic load.
 * barsFor turns those values into Bar records, and both refresh and paint call it afresh each
 * time. refresh folds the component's size and every bar into a content key and repaints when the
 * key changes or when asked to repaint anyway. paint draws the panel, the title and, for each
 * column, a caption, a track, a fill and the value text. Mouse clicks pass through to whatever
 * lies below.
 */
#include "ui/graphs/VoiceAnalysisMonitor.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"

namespace nuvela::ui
{
namespace
{
const juce::Colour kWarningBar(0xfff07868u);
const juce::Colour kWarningText(0xffff8b73u);

float load(const std::atomic<float>& v) noexcept
{
    // Each value is read on its own, so one set of bars may mix values published at slightly
    // different moments.
    return v.load(std::memory_order_relaxed);
}
} // namespace

VoiceAnalysisMonitor::VoiceAnalysisMonitor(const PublishedValues& values) : published(values)
{
    setInterceptsMouseClicks(false, false);
    setTitle("ANALISIS VOCAL EN TIEMPO REAL");
}

std::array<VoiceAnalysisMonitor::Bar, 5> VoiceAnalysisMonitor::barsFor(const PublishedValues& p) noexcept
{
    const float level = load(p.inputLevel);
    const float peak = load(p.peakLevel);
    // Bass and sibilance are shown relative to the overall level. For example, bass at -30 dB with
    // the level at -20 dB reads -10 dB, which is inside -30..0 and below the -5 dB warning.
    const float bass = load(p.bassLevel) - level;
    const float sibilance = load(p.sibilanceLevel) - level;
    const float variation = std::abs(load(p.phraseVariation));
    // At or below kNoVoiceDb, the bass and sibilance bars are marked unmeasured: they show an
    // empty track and a dash, and they never warn.
    const bool voice = level > kNoVoiceDb;
    // Level never warns. Peak warns above -1 dB. Phrase variation is drawn as a magnitude over
    // 0..18 and warns above 6.
    return {{{"NIVEL", level, -60.0f, 0.0f, false},
             {"PICO / CLIP", peak, -60.0f, 0.0f, peak > -1.0f},
             {"GRAVES", bass, -30.0f, 0.0f, voice && bass > -5.0f, voice},
             {"SIBILANCIA", sibilance, -30.0f, 0.0f, voice && sibilance > -8.0f, voice},
             {"VARIACION FRASE", variation, 0.0f, 18.0f, variation > 6.0f}}};
}

juce::Colour VoiceAnalysisMonitor::barColour(int column, bool warning) noexcept
{
    // A warning replaces the column's own colour.
    if (warning)
        return kWarningBar;
    const auto& roles = palette();
    // Columns 0 and 4 fall to the palette accent. Columns 2 and 3 use fixed colours that do not
    // follow the palette.
    switch (column)
    {
    case 1:
        return roles.highlight;
    case 2:
        return juce::Colour(0xff42bba8u);
    case 3:
        return juce::Colour(0xffc07be0u);
    default:
        return roles.accent;
    }
}

juce::Colour VoiceAnalysisMonitor::textColour(bool warning) noexcept
{
    // The colour is adjusted to the default small-text aim against the panel, for warning text
    // too.
    return legibleOn(warning ? kWarningText : palette().text, {palette().panel});
}

void VoiceAnalysisMonitor::refresh(bool onlyIfChanged)
{
    ContentKey key;
    // Width and height are part of the key, so a resize counts as a change even when no bar moved.
    key.add(getWidth()).add(getHeight());
    for (const auto& bar : barsFor(published))
        key.add(bar.value, 0.05).add(bar.warning).add(bar.measured);
    // gate.changed runs before the onlyIfChanged test, so the stored key stays current after an
    // unconditional repaint as well.
    if (gate.changed(key.value()) || !onlyIfChanged)
        repaint();
}

void VoiceAnalysisMonitor::paint(juce::Graphics& g)
{
    const auto& roles = palette();
    const float W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    g.setColour(roles.panel);
    g.fillRoundedRectangle(0.0f, 0.0f, W, H, 12.0f);
    g.setColour(roles.edge);
    // The outline is inset half a pixel so the 1 px stroke stays inside the bounds. Its size is
    // clamped at zero for tiny components.
    g.drawRoundedRectangle(0.5f, 0.5f, std::max(W - 1.0f, 0.0f), std::max(H - 1.0f, 0.0f), 12.0f, 1.0f);

    g.setColour(legibleOn(roles.highlight, {roles.panel}));
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.drawText("ANALISIS VOCAL EN TIEMPO REAL", juce::Rectangle<float>(12.0f, 2.0f, W - 24.0f, 14.0f),
               juce::Justification::centredLeft);

    // Each column is a fifth of the width, starting 12 px in. For W = 500: columns start at 12,
    // 112 … 412, and each track is 78 px wide.
    const float c = W / 5.0f;
    const auto bars = barsFor(published);
    for (int k = 0; k < 5; ++k)
    {
        const auto& bar = bars[static_cast<size_t>(k)];
        const float x = 12.0f + static_cast<float>(k) * c;
        g.setColour(roles.dimText);
        g.setFont(juce::Font(8.0f, juce::Font::bold));
        g.drawText(bar.name, juce::roundToInt(x), 18, juce::roundToInt(c - 16.0f), 11,
                   juce::Justification::centredLeft);

        g.setColour(roles.edge.withAlpha(0.78f));
        g.fillRoundedRectangle(x, 34.0f, c - 22.0f, 7.0f, 3.5f);
        g.setColour(barColour(k, bar.warning));
        // fraction clamps the value to lo..hi. For example, a level of -15 dB in -60..0 gives
        // 0.75, a 58.5 px fill on a 78 px track. The max guards against widths under 22 px.
        g.fillRoundedRectangle(x, 34.0f, std::max((c - 22.0f) * bar.fraction(), 0.0f), 7.0f, 3.5f);

        g.setColour(textColour(bar.warning));
        g.setFont(juce::Font(9.0f));
        g.drawText(bar.text(), juce::roundToInt(x), 43, juce::roundToInt(c - 16.0f), 14,
                   juce::Justification::centredLeft);
    }
}

} // namespace nuvela::ui
