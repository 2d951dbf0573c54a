/*
 * Draws the master EQ's response and band handles, and turns mouse and slider input into parameter
 * writes. Each band's four parameters are looked up once in the constructor and cached in
 * bandParameters. Values are read back through the ParameterReader, so what is drawn follows the
 * parameter state, not a local copy. selectedBand is the state that the handles, the two
 * exact-entry sliders and the wheel share: select() sets it and resyncs the sliders, and refresh()
 * drops it when that band is switched off elsewhere. A handle drag opens frequency and gain
 * gestures in mouseDown, writes plainly in mouseDrag, and endDrag closes them.
 */
#include "ui/graphs/MasterEQGraph.h"

#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/widgets/PopupControls.h"

#include <cmath>

namespace nuvela::ui
{
namespace
{
// Each label on the line of the frequency it names, so a band's handle sits
// on the mark of its frequency.
struct FrequencyMark
{
    float hz;
    const char* label;
};
// Nine marks from 20 Hz to 20 kHz, the same span that paint samples the curve over.
constexpr FrequencyMark kFrequencyMarks[9] = {{20, "20"},   {40, "40"},   {100, "100"},
                                              {250, "250"}, {500, "500"}, {1000, "1k"},
                                              {3000, "3k"}, {8000, "8k"}, {20000, "20k"}};
// The curve is drawn as straight segments between this many samples, spread evenly in log
// frequency.
constexpr int kCurvePoints = 220;
// Pixel radius around a handle centre that bandAt accepts. A click exactly 20 px away still counts
// when no nearer handle was found.
constexpr float kHitRadius = 20.0f;

// One complete host gesture around a single write.
void writeAsGesture(juce::RangedAudioParameter& p, float plain)
{
    // The begin/end pair around a single setValueNotifyingHost lets a host record one click, typed
    // value or wheel step as its own undo step and automation point.
    p.beginChangeGesture();
    p.setValueNotifyingHost(p.convertTo0to1(plain));
    p.endChangeGesture();
}

// A bare write, used only inside a gesture that is already open (a handle drag or a slider drag),
// so the value joins that gesture.
void write(juce::RangedAudioParameter& p, float plain)
{
    p.setValueNotifyingHost(p.convertTo0to1(plain));
}
} // namespace

MasterEQGraph::MasterEQGraph(const VelmoraAudioProcessor& owner, juce::AudioProcessorValueTreeState& tree)
    : processor(owner), reader(tree)
{
    // Caches all 40 pointers in slot 4*band + field. Bands are 0..9 here but numbered from 1 in
    // the parameter IDs. For example, band 2's field with index 3 lands in slot 11.
    for (int band = 0; band < 10; ++band)
        for (auto field : {EqField::on, EqField::freq, EqField::gain, EqField::q})
            bandParameters[size_t(4 * band + int(field))] = &parameterOf(tree, eqBandParam(band + 1, field));
    setTitle("CURVA EQ");

    // Mouse clicks pass through both captions to the graph beneath them.
    for (auto* caption : {&frequencyCaption, &widthCaption})
    {
        caption->setFont(juce::Font(9.0f, juce::Font::bold));
        caption->setJustificationType(juce::Justification::centredRight);
        caption->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*caption);
    }
    frequencyCaption.setText(juce::String::fromUTF8("FREQ EXACTA \xc2\xb7 Hz"), juce::dontSendNotification);
    widthCaption.setText(juce::String::fromUTF8("ANCHO \xc2\xb7 Q"), juce::dontSendNotification);

    const auto setUp = [this](ParameterSlider& slider, EqField field, int boxWidth, const char* title,
                              const char* id, const char* unit)
    {
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::TextBoxRight, false, boxWidth, 18);
        slider.setTitle(juce::String::fromUTF8(title));
        slider.setComponentID(id);
        slider.setAccessibleUnit(unit);
        slider.setWantsKeyboardFocus(true);
        // A drag of the slider is one host gesture; a typed value is one too.
        slider.onDragStart = [this, field]
        {
            if (selectedBand >= 0)
                parameter(selectedBand, field).beginChangeGesture();
        };
        slider.onDragEnd = [this, field]
        {
            if (selectedBand >= 0)
                parameter(selectedBand, field).endChangeGesture();
        };
        // While the mouse holds the slider, the gesture from onDragStart is open, so a plain write
        // is enough. A typed value or a keyboard step has no open gesture and gets one of its own.
        // The repaint moves the handle and the curve at once, without waiting for the next refresh
        // tick.
        slider.onValueChange = [this, &slider, field]
        {
            if (selectedBand < 0)
                return;
            auto& p = parameter(selectedBand, field);
            if (slider.isMouseButtonDown())
                write(p, float(slider.getValue()));
            else
                writeAsGesture(p, float(slider.getValue()));
            repaint();
        };
        // With no band chosen the box says so and takes nothing.
        slider.textFromValueFunction = [this, &slider](double v)
        {
            return selectedBand < 0 ? juce::String::fromUTF8("\xe2\x80\x94")
                                    : juce::String(v, slider.getNumDecimalPlacesToDisplay());
        };
        addAndMakeVisible(slider);
    };
    setUp(frequencySlider, EqField::freq, 70, "EQ \xc2\xb7 FREQ EXACTA", "eqExactFrequency", "Hz");
    setUp(widthSlider, EqField::q, 46, "EQ \xc2\xb7 ANCHO", "eqExactWidth", "Q");
    // Sets a range before any band is chosen; syncSliders replaces it with the selected band's own
    // Q range.
    widthSlider.setRange(0.3, 5.0, 0.01);
    setGraphColours(palette().accent, palette().highlight, palette().text);
    // Starts on the lowest-numbered band that is on. If all ten are off, select(-1) disables both
    // sliders.
    int firstOn = -1;
    for (int band = 0; band < 10 && firstOn < 0; ++band)
        if (value(band, EqField::on) >= 0.5f)
            firstOn = band;
    select(firstOn);
}

MasterEQGraph::~MasterEQGraph()
{
    // Without this, a component deleted mid-drag would leave the frequency and gain gestures open
    // in the host.
    endDrag();
}

juce::RangedAudioParameter& MasterEQGraph::parameter(int band, EqField field) const noexcept
{
    // Precondition: band is 0..9 and field is one of the four cached fields, so the slot falls
    // within the 40 filled in by the constructor.
    return *bandParameters[size_t(4 * band + int(field))];
}

float MasterEQGraph::value(int band, EqField field) const noexcept
{
    // Reads the plain value by parameter ID, with the band numbered from 1.
    return reader.value(eqBandParam(band + 1, field));
}

void MasterEQGraph::setGraphColours(juce::Colour track, juce::Colour thumb, juce::Colour text)
{
    // The three arguments colour only the sliders' track, thumb and text. The box background, the
    // outline and the captions come from the palette.
    const auto& roles = palette();
    for (auto* slider : {&frequencySlider, &widthSlider})
    {
        slider->setColour(juce::Slider::trackColourId, track);
        slider->setColour(juce::Slider::thumbColourId, thumb);
        slider->setColour(juce::Slider::textBoxTextColourId, text);
        slider->setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
        slider->setColour(juce::Slider::textBoxOutlineColourId, roles.edge);
    }
    for (auto* caption : {&frequencyCaption, &widthCaption})
        caption->setColour(juce::Label::textColourId, roles.dimText);
    repaint();
}

void MasterEQGraph::resized()
{
    // Fixed widths measured from the right edge. Left to right, the four controls span W-435 to
    // W-8 of the top strip, leaving its left side to the title.
    const int W = getWidth();
    frequencyCaption.setBounds(W - 435, 4, 105, 18);
    frequencySlider.setBounds(W - 325, 3, 145, 21);
    widthCaption.setBounds(W - 174, 4, 72, 18);
    widthSlider.setBounds(W - 100, 3, 92, 21);
}

void MasterEQGraph::select(int band)
{
    selectedBand = band;
    for (auto* slider : {&frequencySlider, &widthSlider})
    {
        // With no band chosen, the sliders are disabled and half transparent. Their text is
        // updated after syncSliders, so the placeholder or the number follows the new choice.
        slider->setEnabled(band >= 0);
        slider->setAlpha(band >= 0 ? 1.0f : 0.5f);
    }
    syncSliders();
    for (auto* slider : {&frequencySlider, &widthSlider})
        slider->updateText();
    repaint();
}

void MasterEQGraph::syncSliders()
{
    // With no band chosen, the sliders keep their last values; only their text changes.
    if (selectedBand < 0)
        return;
    const auto& range = parameter(selectedBand, EqField::freq).getNormalisableRange();
    juce::NormalisableRange<double> frequencies(range.start, range.end, 0.1);
    // The skew puts 1000 Hz at the slider's midpoint. NormalisableRange maps a value to ((v -
    // start) / (end - start))^skew, and x^(log 0.5 / log x) = 0.5, where x is the proportion for
    // 1000 Hz. For a 20..20000 range, x = 980/19980 ≈ 0.049 and the skew is ≈ 0.23.
    frequencies.skew = std::log(0.5) / std::log((1000.0 - range.start) / (range.end - range.start));
    frequencySlider.setNormalisableRange(frequencies);
    // A full sweep of the range takes 1200 px of drag, which gives finer steps across the wide
    // frequency range.
    frequencySlider.setMouseDragSensitivity(1200);
    // dontSendNotification keeps onValueChange from writing the value straight back to the
    // parameter.
    frequencySlider.setValue(value(selectedBand, EqField::freq), juce::dontSendNotification);

    const auto& q = parameter(selectedBand, EqField::q).getNormalisableRange();
    widthSlider.setRange(q.start, q.end, 0.01);
    widthSlider.setValue(value(selectedBand, EqField::q), juce::dontSendNotification);
}

void MasterEQGraph::refresh(bool onlyIfChanged)
{
    // A band switched off elsewhere (automation, a chain) is no longer chosen.
    if (selectedBand >= 0 && value(selectedBand, EqField::on) < 0.5f && !dragging)
        select(-1);
    // A slider the user is dragging or typing into is left alone, so a half-typed number is not
    // overwritten. Otherwise the slider follows automation or a handle drag. The 1e-6 tolerance
    // skips updates caused by float noise.
    if (selectedBand >= 0)
        for (auto [slider, field] :
             {std::pair{&frequencySlider, EqField::freq}, std::pair{&widthSlider, EqField::q}})
        {
            const bool inUse = slider->isMouseButtonDown() || slider->hasKeyboardFocus(true);
            const double current = value(selectedBand, field);
            if (!inUse && std::abs(slider->getValue() - current) > 1e-6)
                slider->setValue(current, juce::dontSendNotification);
        }

    // Everything paint depends on goes into the key: the size, the choice, the drag state, the cut
    // settings and every band. With onlyIfChanged, a tick repaints only when the gate reports a
    // different key; without it, every tick repaints.
    const auto in = curveInputs();
    ContentKey key;
    key.add(getWidth()).add(getHeight()).add(selectedBand).add(dragging).add(in.eqRuns).add(in.cleanupCutOn);
    key.add(in.lowCutHz, 0.01).add(in.highCutHz, 0.01).add(in.sampleRate, 1.0);
    for (const auto& band : in.bands)
        key.add(band.on).add(band.frequencyHz, 0.01).add(band.gainDb, 0.001).add(band.q, 0.0001);
    if (gate.changed(key.value()) || !onlyIfChanged)
        repaint();
}

EqCurveInputs MasterEQGraph::curveInputs() const noexcept
{
    EqCurveInputs in;
    in.sampleRate = eqGraphSampleRate(processor.published.sampleRate.load(std::memory_order_relaxed));
    // The band settings and whether the EQ runs come from the processor. The cleanup module's cut
    // comes from its own parameters.
    in.bands = processor.masterEqSettings(true, in.sampleRate);
    in.eqRuns = processor.masterEqRuns();
    in.cleanupCutOn = reader.isOn(Param::highPassOn);
    in.lowCutHz = reader.value(Param::eqHighPassLow);
    in.highCutHz = reader.value(Param::eqHighPassHigh);
    return in;
}

juce::Point<float> MasterEQGraph::handlePosition(int band) const noexcept
{
    const auto p = plot();
    // Gain is clamped to the plotted ±18 dB, so a band boosted past the grid keeps its handle on
    // the plot's edge, where the mouse can still reach it.
    return {p.xOf(value(band, EqField::freq)), p.yOf(std::clamp(value(band, EqField::gain), -18.0f, 18.0f))};
}

int MasterEQGraph::bandAt(juce::Point<float> position) const noexcept
{
    // Starting bestDistance at the hit radius makes the radius the cutoff. Only bands that are on
    // are tested. A later band replaces the best only when strictly nearer, so two handles both 5
    // px away resolve to the lower band number.
    int best = -1;
    float bestDistance = kHitRadius;
    for (int band = 0; band < 10; ++band)
        if (value(band, EqField::on) >= 0.5f)
        {
            const float d = handlePosition(band).getDistanceFrom(position);
            if (d < bestDistance || (d == bestDistance && best < 0))
            {
                best = band;
                bestDistance = d;
            }
        }
    return best;
}

void MasterEQGraph::paint(juce::Graphics& g)
{
    const auto& roles = palette();
    const auto bounds = getLocalBounds().toFloat();
    const auto p = plot();
    g.setColour(roles.panel);
    g.fillRoundedRectangle(bounds, 12.0f);
    g.setColour(roles.edge);
    // The outline is inset by half a pixel, and its sizes are floored at 0 so a collapsed
    // component draws nothing negative.
    g.drawRoundedRectangle(bounds.getX() + 0.5f, bounds.getY() + 0.5f,
                           std::max(bounds.getWidth() - 1.0f, 0.0f),
                           std::max(bounds.getHeight() - 1.0f, 0.0f), 12.0f, 1.0f);

    g.setFont(juce::Font(9.0f));
    // Seven gain lines from -18 to +18 dB in 6 dB steps, with 0 dB highlighted and labels in the
    // left margin.
    for (int db = -18; db <= 18; db += 6)
    {
        const float y = p.yOf(float(db));
        g.setColour(db == 0 ? roles.highlight.withAlpha(0.4f) : roles.edge.withAlpha(0.75f));
        g.drawHorizontalLine(juce::roundToInt(y), p.left, p.right());
        g.setColour(roles.dimText);
        g.drawText(juce::String(db), 4, juce::roundToInt(y - 6.0f), 34, 12,
                   juce::Justification::centredRight);
    }
    for (const auto& mark : kFrequencyMarks)
    {
        const float x = p.xOf(mark.hz);
        g.setColour(roles.edge.withAlpha(0.5f));
        g.drawVerticalLine(juce::roundToInt(x), p.top, p.bottom());
        g.setColour(roles.dimText);
        g.drawText(mark.label, juce::roundToInt(x - 18.0f), juce::roundToInt(p.bottom() + 2.0f), 36, 12,
                   juce::Justification::centred);
    }

    {
        juce::Graphics::ScopedSaveState saved(g);
        // Clipping to the plot keeps the wide 7 px stroke and the handles near the border from
        // spilling over the axis labels.
        g.reduceClipRegion(juce::roundToInt(p.left), juce::roundToInt(p.top), juce::roundToInt(p.width),
                           juce::roundToInt(p.height));
        const auto in = curveInputs();
        juce::Path curve, fill;
        // The fill starts and ends on the plot's bottom edge, so the closed path is the area under
        // the curve.
        fill.startNewSubPath(p.left, p.bottom());
        for (int i = 0; i < kCurvePoints; ++i)
        {
            // u runs 0..1 across the samples, and hz = 20 * 1000^u spaces them logarithmically: u
            // = 0 gives 20 Hz, u = 0.5 about 632 Hz, and u = 1 gives 20 kHz.
            const float u = float(i) / float(kCurvePoints - 1);
            const double hz = 20.0 * std::pow(1000.0, double(u));
            const juce::Point<float> point(p.left + u * p.width,
                                           p.yOf(std::clamp(float(eqGraphCurveDb(in, hz)), -18.0f, 18.0f)));
            if (i == 0)
                curve.startNewSubPath(point);
            else
                curve.lineTo(point);
            fill.lineTo(point);
        }
        fill.lineTo(p.right(), p.bottom());
        fill.closeSubPath();
        g.setColour(roles.deepAccent.withAlpha(0.2f));
        g.fillPath(fill);
        g.setColour(roles.accent.withAlpha(0.24f));
        // A wide translucent stroke under a thin solid one draws the curve with a glow.
        g.strokePath(curve, roundStroke(7.0f));
        g.setColour(roles.accent);
        g.strokePath(curve, roundStroke(2.8f));

        // With EQ GLOBAL off the curve is flat and the bands wait, dimmed.
        if (!in.eqRuns)
            g.beginTransparencyLayer(0.4f);
        for (int band = 0; band < 10; ++band)
        {
            if (value(band, EqField::on) < 0.5f)
                continue;
            const auto c = handlePosition(band);
            if (band == selectedBand) // the band the boxes and the wheel act on
            {
                g.setColour(roles.highlight.withAlpha(0.35f));
                g.fillEllipse(juce::Rectangle<float>(22.0f, 22.0f).withCentre(c));
            }
            g.setColour(roles.deepAccent);
            g.fillEllipse(juce::Rectangle<float>(14.0f, 14.0f).withCentre(c));
            g.setColour(roles.highlight);
            g.drawEllipse(juce::Rectangle<float>(12.0f, 12.0f).withCentre(c), 2.0f);
            g.setColour(roles.text);
            g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre(c));
        }
        if (!in.eqRuns)
            g.endTransparencyLayer();
    }

    g.setColour(roles.text);
    g.setFont(juce::Font(10.0f));
    g.drawText(juce::String::fromUTF8("NUVELA ROZER EVE  \xc2\xb7  CURVA EQ"),
               juce::Rectangle<float>(bounds.getX() + 12.0f, bounds.getY() + 4.0f,
                                      std::max(bounds.getWidth() - 24.0f, 0.0f),
                                      std::min(std::max(bounds.getHeight() - 8.0f, 0.0f), 15.0f)),
               juce::Justification::centredLeft);
}

void MasterEQGraph::mouseDown(const juce::MouseEvent& e)
{
    // Mouse handling stops on an empty plot, where positions cannot be turned into frequency and
    // gain.
    if (plot().isEmpty())
        return;
    const int hit = bandAt(e.position);
    // A right-click on a handle switches that band off as one gesture and clears the choice. A
    // right-click anywhere else does nothing.
    if (e.mods.isRightButtonDown())
    {
        if (hit < 0)
            return;
        writeAsGesture(parameter(hit, EqField::on), 0.0f);
        select(-1);
        return;
    }
    if (e.getNumberOfClicks() > 1)
        return; // the double-click handler acts
    // A click on an empty place gets -1 from bandAt and so clears the choice.
    select(hit);
    if (selectedBand >= 0)
    {
        // The drag that may follow is one gesture per parameter, so a host
        // records it as one automation pass and one undo step.
        parameter(selectedBand, EqField::freq).beginChangeGesture();
        parameter(selectedBand, EqField::gain).beginChangeGesture();
        dragging = true;
    }
    repaint();
}

void MasterEQGraph::mouseDrag(const juce::MouseEvent& e)
{
    if (selectedBand < 0 || !dragging || plot().isEmpty())
        return;
    const auto p = plot();
    // The gestures are already open from mouseDown, so plain writes are enough. Only the frequency
    // slider is resynced, because a drag never changes Q.
    write(parameter(selectedBand, EqField::freq), p.frequencyAt(e.position.x));
    write(parameter(selectedBand, EqField::gain), p.gainAt(e.position.y));
    frequencySlider.setValue(value(selectedBand, EqField::freq), juce::dontSendNotification);
    repaint();
}

void MasterEQGraph::endDrag()
{
    // Clearing dragging first means a second call cannot end the gestures twice. refresh does not
    // deselect while dragging, so selectedBand is still the band whose gestures mouseDown opened.
    if (!dragging)
        return;
    dragging = false;
    if (selectedBand >= 0)
    {
        parameter(selectedBand, EqField::freq).endChangeGesture();
        parameter(selectedBand, EqField::gain).endChangeGesture();
    }
}

void MasterEQGraph::mouseUp(const juce::MouseEvent&)
{
    endDrag();
}

void MasterEQGraph::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (plot().isEmpty())
        return;
    // The first click of the pair went through mouseDown and may have opened a drag's gestures.
    // They are closed before the double-click writes its own.
    endDrag();
    // On a handle: that band's gain back to 0 dB. Only an empty place adds a band.
    if (const int hit = bandAt(e.position); hit >= 0)
    {
        select(hit);
        writeAsGesture(parameter(hit, EqField::gain), 0.0f);
        return;
    }
    const auto p = plot();
    const float hz = p.frequencyAt(e.position.x), db = p.gainAt(e.position.y);
    int spare = -1;
    // The new band is the lowest-numbered band that is off. Only its on, frequency and gain are
    // written, each as its own gesture, so its Q stays as it was.
    for (int band = 0; band < 10 && spare < 0; ++band)
        if (value(band, EqField::on) < 0.5f)
            spare = band;
    if (spare < 0)
        return; // all ten bands in use
    writeAsGesture(parameter(spare, EqField::on), 1.0f);
    writeAsGesture(parameter(spare, EqField::freq), hz);
    writeAsGesture(parameter(spare, EqField::gain), db);
    select(spare);
}

void MasterEQGraph::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (selectedBand < 0 || plot().isEmpty())
        return;
    // The width changes by 0.18 per unit of deltaY; for example, a deltaY of 0.5 lowers it by
    // 0.09. sendNotificationSync runs onValueChange, which writes the selected band's Q as one
    // gesture, since no mouse button is held on the slider.
    widthSlider.setValue(std::clamp(widthSlider.getValue() - 0.18 * double(wheel.deltaY), 0.3, 5.0),
                         juce::sendNotificationSync);
}

} // namespace nuvela::ui
