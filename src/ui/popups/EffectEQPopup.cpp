/*
 * Builds a popup with low-cut and high-cut knobs bound to two parameters, and draws above them the
 * band the two cuts pass. The constructor binds each knob through setUpKnob and keeps the
 * attachments until releaseAttachments clears them. Every knob change repaints. paint then reads
 * the knobs' present values and passes them through response at 120 log-spaced frequencies to draw
 * the curve.
 */
#include "ui/popups/EffectEQPopup.h"

#include "ui/look/Palette.h"
#include "ui/widgets/PopupControls.h"

#include <cmath>

namespace nuvela::ui
{

EffectEQPopup::EffectEQPopup(juce::AudioProcessorValueTreeState& tree, Param lowCut, Param highCut)
{
    setSize(340, 285);
    setTitle("EQ DEL EFECTO");
    const auto& roles = palette();
    setUpCaption(title, "EQ DEL EFECTO", 15.0f, roles.highlight);
    addAndMakeVisible(title);

    // The separator is shared by the captions and the knobs' accessible names.
    const auto middot = juce::String::fromUTF8(" \xc2\xb7 ");
    struct Cut
    {
        juce::Label& caption;
        ParameterSlider& knob;
        Param param;
        const char* name;
    };
    // One loop sets up both cuts alike; Cut holds references, so each pass works on the members
    // themselves.
    for (const auto& cut :
         {Cut{lowCaption, lowKnob, lowCut, "LOW CUT"}, Cut{highCaption, highKnob, highCut, "HIGH CUT"}})
    {
        setUpCaption(cut.caption, cut.name + middot + "Hz", 10.0f, roles.dimText);
        addAndMakeVisible(cut.caption);
        attachments.push_back(
            setUpKnob(cut.knob, tree, cut.param, "EQ DEL EFECTO" + middot + cut.name, 74, 18));
        colourPopupKnob(cut.knob);
        // The drawing follows the knobs, whoever moves them.
        cut.knob.onValueChange = [this] { repaint(); };
        addAndMakeVisible(cut.knob);
    }
}

float EffectEQPopup::response(float f, float lowCut, float highCut) noexcept
{
    // The upper cut is held at 1000 Hz or more, whatever the knob says.
    const float high = std::max(highCut, 1000.0f);
    // f is floored at 20 so the ratio never divides by zero.
    const float below = std::pow(lowCut / std::max(f, 20.0f), 4.0f);
    const float above = std::pow(f / high, 4.0f);
    // Each side is a fourth-order roll-off, 1/(1+ratio^4), so at f equal to a cut that side gives
    // 0.5; e.g. f=1000 with cuts 100 and 10000 gives 1/1.0001 twice, about 0.9998.
    return 1.0f / (below + 1.0f) * (1.0f / (above + 1.0f));
}

void EffectEQPopup::resized()
{
    title.setBounds(10, 10, getWidth() - 20, 24);
    lowCaption.setBounds(16, 158, 145, 20);
    highCaption.setBounds(176, 158, 145, 20);
    lowKnob.setBounds(16, 176, 145, 102);
    highKnob.setBounds(176, 176, 145, 102);
}

void EffectEQPopup::paint(juce::Graphics& g)
{
    const auto& roles = palette();
    const float W = static_cast<float>(getWidth());
    paintPopupPanel(g, {14.0f, 42.0f, W - 28.0f, 112.0f});

    // d is the plot's width inside a 26-pixel margin on each side, floored at 0 on narrow popups;
    // the five grid lines cut it into quarters.
    const float d = std::max(W - 52.0f, 0.0f);
    g.setColour(roles.edge.withAlpha(0.65f));
    for (int i = 0; i <= 4; ++i)
        g.drawVerticalLine(juce::roundToInt(26.0f + static_cast<float>(i) * d / 4.0f), 54.0f, 142.0f);
    g.setColour(roles.edge.withAlpha(0.75f));
    g.drawHorizontalLine(98, 26.0f, 26.0f + d);

    const auto low = static_cast<float>(lowKnob.getValue());
    const auto high = static_cast<float>(highKnob.getValue());
    juce::Path shape;
    for (int i = 0; i < 120; ++i)
    {
        const float t = static_cast<float>(i) / 119.0f;
        // t runs 0..1, and 20·1000^t sweeps f logarithmically from 20 to 20000, so each grid
        // quarter spans the same frequency ratio.
        const float f = 20.0f * std::pow(1000.0f, t);
        // A response of 0..1 maps to y 142..54, the grid lines' own span.
        const juce::Point<float> p(26.0f + d * t, 142.0f - 88.0f * response(f, low, high));
        if (i == 0)
            shape.startNewSubPath(p);
        else
            shape.lineTo(p);
    }
    // The wide faint stroke under the thin one gives the curve a glow.
    const juce::PathStrokeType wide(6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType thin(2.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour(roles.accent.withAlpha(0.24f));
    g.strokePath(shape, wide);
    g.setColour(roles.accent);
    g.strokePath(shape, thin);

    g.setColour(roles.highlight.withAlpha(0.55f));
    g.drawRoundedRectangle(
        {1.0f, 1.0f, std::max(W - 2.0f, 0.0f), std::max(static_cast<float>(getHeight()) - 2.0f, 0.0f)}, 10.0f,
        1.0f);
}

} // namespace nuvela::ui
