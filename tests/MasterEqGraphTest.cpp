// The ECUALIZADOR page's EQ graph: its curve against the renderer's, and the
// mouse as a user works it (framework mouse events on the component).
#include "ui/graphs/MasterEQGraph.h"
#include "EqCurve.h"
#include "MouseEvents.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using nuvela::ui::MasterEQGraph;

namespace
{
// Counts what the host hears: value changes and gestures.
struct HostEar : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++ends; }
    void reset() { changes = begins = ends = 0; }
    int changes = 0, begins = 0, ends = 0;
};

struct GraphFixture : testing::Test
{
    GraphFixture()
    {
        graph.setBounds(0, 0, 762, 106); // its size on the 800 x 600 window
        processor.addListener(&ear);
    }
    ~GraphFixture() override { processor.removeListener(&ear); }

    float plain(const juce::String& id) { return processor.parameters.getRawParameterValue(id)->load(); }
    void set(const juce::String& id, float v)
    {
        auto* p = processor.parameters.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(v));
    }
    static juce::String band(int n, const char* field) { return "eqBand" + juce::String(n) + field; }

    juce::MouseEvent event(juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        return mouseEventOn(graph, at, mods, clicks);
    }
    void drag(juce::Point<float> from, juce::Point<float> to)
    {
        const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
        graph.mouseDown(event(from, left));
        graph.mouseDrag(event((from + to) / 2.0f, left));
        graph.mouseDrag(event(to, left));
        graph.mouseUp(event(to));
    }
    void doubleClick(juce::Point<float> at)
    {
        const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
        graph.mouseDown(event(at, left, 1));
        graph.mouseUp(event(at, {}, 1));
        graph.mouseDown(event(at, left, 2));
        graph.mouseUp(event(at, {}, 2));
        graph.mouseDoubleClick(event(at, {}, 2));
    }
    void rightClick(juce::Point<float> at)
    {
        graph.mouseDown(event(at, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
        graph.mouseUp(event(at));
    }
    std::vector<float> allValues()
    {
        std::vector<float> v;
        for (auto* p : processor.getParameters())
            v.push_back(p->getValue());
        return v;
    }

    nuvela::VelmoraAudioProcessor processor;
    MasterEQGraph graph{processor, processor.parameters};
    HostEar ear;
};
} // namespace

TEST_F(GraphFixture, PlotAndMouseMapping)
{
    const auto p = graph.plot();
    EXPECT_EQ(p.left, 44.0f);
    EXPECT_EQ(p.top, 20.0f);
    EXPECT_EQ(p.width, 674.0f);
    EXPECT_EQ(p.height, 66.0f);
    // The far right asks for 18 kHz (the bands' top), the far left 30 Hz; top +18 dB, bottom -18.
    EXPECT_FLOAT_EQ(p.frequencyAt(p.right() + 5.0f), 18000.0f);
    EXPECT_FLOAT_EQ(p.frequencyAt(p.left - 5.0f), 30.0f);
    EXPECT_NEAR(p.frequencyAt(p.left + p.width / 2.0f), 20.0f * std::sqrt(1000.0f), 0.01f);
    EXPECT_FLOAT_EQ(p.gainAt(p.top), 18.0f);
    EXPECT_FLOAT_EQ(p.gainAt(p.bottom() + 3.0f), -18.0f);
    EXPECT_FLOAT_EQ(p.yOf(0.0f), p.top + 33.0f);
}

// The drawn curve is the renderer's --eq-curve for the same settings: one
// set of coefficients for the engine, the graph and the renderer.
TEST_F(GraphFixture, CurveEqualsTheRenderersEqCurve)
{
    processor.prepareToPlay(48000.0, 512);
    set("highPassOn", 0.0f);
    set("masterEQOn", 1.0f);
    const float gains[10] = {4, -3, 6, -8, 2, 0, 5, 0, -6, 3};
    for (int n = 1; n <= 10; ++n)
    {
        set(band(n, "On"), 1.0f);
        set(band(n, "Gain"), gains[n - 1]);
        set(band(n, "Q"), 0.5f + 0.4f * float(n));
    }
    const auto csv = juce::StringArray::fromLines(nuvela::render::eqCurveCsv(processor, 48000.0));
    const auto inputs = graph.curveInputs();
    EXPECT_EQ(inputs.sampleRate, 48000.0);
    int compared = 0;
    for (int row = 1; row < csv.size(); row += 25) // ten points across the range
    {
        const auto fields = juce::StringArray::fromTokens(csv[row], ",", "");
        if (fields.size() != 2)
            continue;
        // The file's frequencies are rounded to 0.01 Hz: the row's own one, unrounded.
        const double hz = 20.0 * std::pow(20000.0 / 20.0, double(row - 1) / 255.0);
        EXPECT_NEAR(hz, fields[0].getDoubleValue(), 0.006);
        EXPECT_NEAR(nuvela::ui::eqGraphCurveDb(inputs, hz), fields[1].getDoubleValue(), 5.1e-5) << hz;
        ++compared;
    }
    EXPECT_EQ(compared, 11);
}

TEST_F(GraphFixture, CurveFlatDynamicCutAndCleanupCut)
{
    for (int n = 1; n <= 10; ++n)
        set(band(n, "On"), 0.0f);
    set("highPassOn", 0.0f);
    for (double hz : {20.0, 200.0, 2000.0, 19000.0})
        EXPECT_EQ(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), hz), 0.0);
    // Unprepared, the cuts are worked out at 44.1 kHz.
    EXPECT_EQ(graph.curveInputs().sampleRate, 44100.0);

    // One band at +9 dB, 1 kHz; its analysis band 10 dB over the threshold
    // lowers the curve by 5.5 dB, 20 dB over by the range, 6 dB. The handle stays.
    set(band(3, "On"), 1.0f);
    set(band(3, "Freq"), 1000.0f);
    set(band(3, "Gain"), 9.0f);
    set("dynamicEQThreshold", -30.0f);
    set("dynamicEQRange", 6.0f);
    const int k = nuvela::TenBandEq::analysisBandFor(1000.0f);
    EXPECT_EQ(k, juce::roundToInt(9.0 * std::log(1000.0 / 20.0) / std::log(1000.0)));
    const auto handle = graph.handlePosition(2);
    const auto at1k = [&] { return nuvela::ui::eqGraphCurveDb(graph.curveInputs(), 1000.0); };
    EXPECT_NEAR(at1k(), 9.0, 1e-3);
    set("dynamicEQOn", 1.0f);
    processor.published.inputBandLevels[size_t(k)] = -20.0f;
    EXPECT_NEAR(at1k(), 3.5, 1e-3);
    processor.published.inputBandLevels[size_t(k)] = -10.0f;
    EXPECT_NEAR(at1k(), 3.0, 1e-3);
    EXPECT_EQ(graph.handlePosition(2), handle);

    // The cleanup module's cut: a one-pole high-pass at 100 Hz is 3 dB down there.
    set("dynamicEQOn", 0.0f);
    set(band(3, "On"), 0.0f);
    set("highPassOn", 1.0f);
    set("eqHighPassLow", 100.0f);
    set("eqHighPassHigh", 20000.0f);
    EXPECT_NEAR(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), 100.0), -3.0, 0.2);
    EXPECT_NEAR(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), 2000.0), 0.0, 0.1);
}

TEST_F(GraphFixture, DraggingAHandleMovesItsBandAsOneGesturePerParameter)
{
    const auto p = graph.plot();
    const juce::Point<float> target(p.xOf(2000.0f), p.yOf(6.0f));
    ear.reset();
    drag(graph.handlePosition(2), target); // band 3 at 1 kHz, 0 dB
    EXPECT_EQ(graph.getSelectedBand(), 2);
    EXPECT_NEAR(plain(band(3, "Freq")), 2000.0f, 1.0f);
    EXPECT_NEAR(plain(band(3, "Gain")), 6.0f, 0.05f);
    EXPECT_EQ(ear.begins, 2);
    EXPECT_EQ(ear.ends, 2);
    EXPECT_GE(ear.changes, 4);
    // The exact-entry boxes show the band being dragged.
    EXPECT_NEAR(graph.frequencyBox().getValue(), plain(band(3, "Freq")), 0.05);

    // To the top edge: +18 dB is asked, the parameter's +15 dB kept, and the handle sits there.
    drag(graph.handlePosition(2), {target.x, p.top - 30.0f});
    EXPECT_EQ(plain(band(3, "Gain")), 15.0f);
    EXPECT_FLOAT_EQ(graph.handlePosition(2).y, p.yOf(15.0f));

    // A click away from every handle selects nothing and writes nothing.
    const auto before = allValues();
    drag({p.left + 3.0f, p.bottom() - 3.0f}, {p.left + 200.0f, p.top});
    EXPECT_EQ(graph.getSelectedBand(), -1);
    EXPECT_EQ(allValues(), before);
}

TEST_F(GraphFixture, DoubleClickAddsRightClickRemovesWheelWidens)
{
    const auto p = graph.plot();
    // Bands 6..10 are off: a double-click at the far right turns band 6 on at 18 kHz.
    ear.reset();
    doubleClick({p.right(), p.yOf(-6.0f)});
    EXPECT_EQ(graph.getSelectedBand(), 5);
    EXPECT_EQ(plain(band(6, "On")), 1.0f);
    EXPECT_EQ(plain(band(6, "Freq")), 18000.0f);
    EXPECT_NEAR(plain(band(6, "Gain")), -6.0f, 0.05f);
    EXPECT_EQ(ear.begins, 3);
    EXPECT_EQ(ear.ends, 3);
    // The far left gives 30 Hz, to the next free band.
    doubleClick({p.left, p.yOf(3.0f)});
    EXPECT_EQ(graph.getSelectedBand(), 6);
    EXPECT_EQ(plain(band(7, "Freq")), 30.0f);

    // The wheel narrows or widens the selected band through its width box.
    const float q = plain(band(7, "Q"));
    graph.mouseWheelMove(event(graph.handlePosition(6)),
                         juce::MouseWheelDetails{0.0f, 1.0f, false, false, false});
    EXPECT_NEAR(plain(band(7, "Q")), q - 0.18f, 0.006f);

    // Right-click on a handle switches its band off and selects nothing;
    // 21 px from every handle it does nothing.
    rightClick(graph.handlePosition(6) + juce::Point<float>(3.0f, 0.0f));
    EXPECT_EQ(plain(band(7, "On")), 0.0f);
    EXPECT_EQ(graph.getSelectedBand(), -1);
    const auto before = allValues();
    rightClick(graph.handlePosition(0) + juce::Point<float>(0.0f, 21.0f));
    EXPECT_EQ(allValues(), before);

    // With all ten on, a double-click changes nothing and leaves none selected.
    for (int n = 1; n <= 10; ++n)
        set(band(n, "On"), 1.0f);
    const auto full = allValues();
    doubleClick({p.left + 100.0f, p.top + 10.0f});
    EXPECT_EQ(allValues(), full);
    EXPECT_EQ(graph.getSelectedBand(), -1);
}

// A double-click on a handle is no request for a band: it sets that band's
// gain back to 0 dB and the spare bands stay spare, so the next right-click
// removes the band the user sees.
TEST_F(GraphFixture, DoubleClickOnAHandleResetsItsGainAndAddsNoBand)
{
    set(band(2, "Gain"), 5.0f);
    const auto switches = [this]
    {
        std::vector<float> on;
        for (int n = 1; n <= 10; ++n)
            on.push_back(plain(band(n, "On")));
        return on;
    };
    const auto before = switches();
    const auto handle = graph.handlePosition(1);
    const float frequency = plain(band(2, "Freq"));
    doubleClick(handle);
    EXPECT_EQ(switches(), before);
    EXPECT_EQ(plain(band(2, "Gain")), 0.0f);
    EXPECT_EQ(plain(band(2, "Freq")), frequency);
    EXPECT_EQ(graph.getSelectedBand(), 1);

    rightClick(graph.handlePosition(1));
    auto expected = before;
    expected[1] = 0.0f;
    EXPECT_EQ(switches(), expected);
}

// With no band chosen (the chosen one removed, or switched off elsewhere)
// the exact boxes show a dash and take nothing; choosing a band brings them back.
TEST_F(GraphFixture, WithNoBandChosenTheExactBoxesShowADashAndTakeNothing)
{
    const auto shownText = [](juce::Slider& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return label->getText();
        return juce::String("(no box)");
    };
    const auto dash = juce::String::fromUTF8("\xe2\x80\x94");
    ASSERT_EQ(graph.getSelectedBand(), 0);
    rightClick(graph.handlePosition(0));
    ASSERT_EQ(graph.getSelectedBand(), -1);
    for (auto* box : {&graph.frequencyBox(), &graph.widthBox()})
    {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(shownText(*box), dash);
    }
    const auto before = allValues();
    graph.frequencyBox().setValue(5000.0, juce::sendNotificationSync);
    graph.widthBox().setValue(3.0, juce::sendNotificationSync);
    EXPECT_EQ(allValues(), before);

    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    graph.mouseDown(event(graph.handlePosition(1), left));
    graph.mouseUp(event(graph.handlePosition(1)));
    ASSERT_EQ(graph.getSelectedBand(), 1);
    EXPECT_TRUE(graph.frequencyBox().isEnabled());
    EXPECT_EQ(shownText(graph.frequencyBox()), juce::String(plain(band(2, "Freq")), 1));

    set(band(2, "On"), 0.0f); // automation or a chain
    graph.refresh();
    EXPECT_EQ(graph.getSelectedBand(), -1);
    EXPECT_EQ(shownText(graph.frequencyBox()), dash);

    // A graph opened with every band off starts with none chosen.
    for (int n = 1; n <= 10; ++n)
        set(band(n, "On"), 0.0f);
    MasterEQGraph fresh(processor, processor.parameters);
    EXPECT_EQ(fresh.getSelectedBand(), -1);
    EXPECT_FALSE(fresh.frequencyBox().isEnabled());
}

// With EQ GLOBAL off the curve is what the audio gets, flat like the
// renderer's, and the handles are dimmed; soloing the master section runs
// the EQ whatever the switch says.
TEST_F(GraphFixture, EqGlobalOffDrawsAFlatCurveAndDimmedHandles)
{
    set("highPassOn", 0.0f);
    set(band(3, "On"), 1.0f);
    set(band(3, "Freq"), 1000.0f);
    set(band(3, "Gain"), 9.0f);
    const auto paintedHandle = [this]
    {
        juce::Image image(juce::Image::ARGB, graph.getWidth(), graph.getHeight(), true);
        juce::Graphics g(image);
        graph.paint(g);
        const auto c = graph.handlePosition(2);
        return image.getPixelAt(juce::roundToInt(c.x), juce::roundToInt(c.y));
    };
    set("masterEQOn", 1.0f);
    EXPECT_NEAR(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), 1000.0), 9.0, 1e-3);
    const auto lit = paintedHandle();

    set("masterEQOn", 0.0f);
    const auto csv = juce::StringArray::fromLines(nuvela::render::eqCurveCsv(processor, 44100.0));
    for (double hz : {20.0, 1000.0, 5000.0})
        EXPECT_EQ(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), hz), 0.0) << hz;
    EXPECT_TRUE(csv[128].endsWith(",0.0000")) << csv[128];
    const auto dimmed = paintedHandle();
    EXPECT_LT(dimmed.getBrightness(), lit.getBrightness() - 0.2f)
        << lit.toString() << " " << dimmed.toString();

    set("soloMasterOn", 1.0f);
    EXPECT_NEAR(nuvela::ui::eqGraphCurveDb(graph.curveInputs(), 1000.0), 9.0, 1e-3);
}

// A handle answers the mouse within 20 px of its centre and not beyond, in
// every direction: a click at 19 px takes it, at 21 px finds empty ground.
TEST_F(GraphFixture, AHandleIsGrabbedWithin20Pixels)
{
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    for (const auto direction :
         {juce::Point<float>(0.0f, 1.0f), juce::Point<float>(0.0f, -1.0f), juce::Point<float>(0.6f, 0.8f)})
    {
        const auto near = graph.handlePosition(1) + direction * 19.0f;
        const auto far = graph.handlePosition(1) + direction * 21.0f;
        EXPECT_EQ(graph.bandAt(near), 1);
        EXPECT_EQ(graph.bandAt(far), -1);

        graph.mouseDown(event(far, left));
        graph.mouseUp(event(far));
        EXPECT_EQ(graph.getSelectedBand(), -1) << "21 px away";
        graph.mouseDown(event(near, left));
        graph.mouseUp(event(near));
        EXPECT_EQ(graph.getSelectedBand(), 1) << "19 px away";

        rightClick(far);
        EXPECT_EQ(plain(band(2, "On")), 1.0f);
        rightClick(near);
        EXPECT_EQ(plain(band(2, "On")), 0.0f);
        set(band(2, "On"), 1.0f);
    }
}

TEST_F(GraphFixture, OutsideChangesMoveTheHandleAndTheBoxes)
{
    const auto before = graph.handlePosition(0);
    set(band(1, "Freq"), 400.0f);
    set(band(1, "Q"), 2.5f);
    EXPECT_GT(graph.handlePosition(0).x, before.x);
    EXPECT_FLOAT_EQ(graph.handlePosition(0).x, graph.plot().xOf(400.0f));
    graph.refresh(); // band 1 is selected from the start
    EXPECT_NEAR(graph.frequencyBox().getValue(), 400.0, 0.05);
    EXPECT_NEAR(graph.widthBox().getValue(), 2.5, 1e-6);

    // Typing in the box writes the band, as one gesture.
    ear.reset();
    graph.frequencyBox().setValue(2500.0, juce::sendNotificationSync);
    EXPECT_EQ(plain(band(1, "Freq")), 2500.0f);
    EXPECT_EQ(ear.begins, 1);
    EXPECT_EQ(ear.ends, 1);
}

TEST_F(GraphFixture, TooSmallToPlotPaintsAndIgnoresTheMouse)
{
    const auto before = allValues();
    for (auto size : {juce::Rectangle<int>(0, 0, 0, 0), juce::Rectangle<int>(0, 0, 87, 39)})
    {
        graph.setBounds(size);
        juce::Image image(juce::Image::ARGB, 100, 50, true);
        juce::Graphics g(image);
        graph.paintEntireComponent(g, false);
        drag({1.0f, 1.0f}, {5.0f, 5.0f});
        doubleClick({2.0f, 2.0f});
        rightClick({0.0f, 0.0f});
        graph.mouseWheelMove(event({1.0f, 1.0f}), juce::MouseWheelDetails{0.0f, 1.0f, false, false, false});
    }
    EXPECT_EQ(allValues(), before);
}
