// The limiter graph, the analysis monitor and graph, fed chosen published
// values by hand, and the editor's refresh tick that feeds them.
#include "EditorTestSupport.h"
#include "editor/Page.h"
#include "ui/graphs/LimiterGraph.h"
#include "ui/graphs/VoiceAnalysisGraph.h"
#include "ui/graphs/VoiceAnalysisMonitor.h"
#include "ui/look/Palette.h"

#include <gtest/gtest.h>

using nuvela::PublishedValues;
using nuvela::ui::LimiterGraph;
using nuvela::ui::VoiceAnalysisGraph;
using nuvela::ui::VoiceAnalysisMonitor;

TEST(LimiterGraph, HistoryStartsAtTheFloorAdvancesAndWraps)
{
    nuvela::VelmoraAudioProcessor processor;
    PublishedValues values;
    LimiterGraph graph(values, processor.parameters);
    for (size_t j = 0; j < 150; ++j)
    {
        EXPECT_EQ(graph.history().oldestFirst(0, j), -60.0f);
        EXPECT_EQ(graph.history().oldestFirst(5, j), 0.0f);
    }
    for (int push = 1; push <= 151; ++push)
    {
        for (size_t b = 0; b < 3; ++b)
        {
            // Each push gives every band distinct values: push 7 gives levels -0.7, -1.7 and -2.7,
            // and reductions 7, 8 and 9.
            values.limiterBandLevel[b] = -float(push) / 10.0f - float(b);
            values.limiterBandReduction[b] = float(push) + float(b);
        }
        graph.pushHistory();
        EXPECT_EQ(graph.history().newest(1), -float(push) / 10.0f - 1.0f);
        EXPECT_EQ(graph.history().newest(5), float(push) + 2.0f);
        // The write position wraps to 0 after 150 pushes and is 1 after the 151st.
        EXPECT_EQ(graph.history().position(), push % 150);
    }
    // After 151 pushes the oldest entry is the second push: no start value left.
    EXPECT_EQ(graph.history().oldestFirst(0, 0), -0.2f);
    // The newest slot, index 149 counting oldest first, holds band 0's reduction from the 151st
    // push: 151 + 0.
    EXPECT_EQ(graph.history().oldestFirst(3, 149), 151.0f);

    // Level 0 dB at the top, -24 at the bottom, clamped; reduction 0 at the bottom, 60 at the top.
    EXPECT_EQ(LimiterGraph::levelY(3.0f, 25.0f, 100.0f), 25.0f);
    // -60 dB is clamped to the bottom, top + height = 125; -12 lies half way, at 25 + 50.
    EXPECT_EQ(LimiterGraph::levelY(-60.0f, 25.0f, 100.0f), 125.0f);
    EXPECT_EQ(LimiterGraph::levelY(-12.0f, 25.0f, 100.0f), 75.0f);
    EXPECT_EQ(LimiterGraph::reductionY(0.0f, 25.0f, 100.0f), 125.0f);
    // 75 is above 60, so it clamps to the top, 25.
    EXPECT_EQ(LimiterGraph::reductionY(75.0f, 25.0f, 100.0f), 25.0f);
}

TEST(VoiceAnalysisMonitor, BarsAndWarningsSwitchAtTheirLimits)
{
    PublishedValues v;
    const auto bars = [&v] { return VoiceAnalysisMonitor::barsFor(v); };
    // Each case sets the five published values and checks one bar by column: its fill fraction,
    // its warning flag and text, and that the warning colours appear exactly when the warning is
    // on.
    struct Case
    {
        const char* what;
        float level, peak, bass, sibilance, variation;
        int column;
        float fraction;
        bool warning;
        const char* text;
    } cases[] = {
        {"level far below the range", -70, -80, -90, -90, 0, 0, 0.0f, false, "-70.0 dB"},
        {"level at full scale", 0, -80, -90, -90, 0, 0, 1.0f, false, "0.0 dB"},
        {"peak just over -1 dB", -20, -0.5f, -90, -90, 0, 1, 59.5f / 60.0f, true, "-0.5 dB"},
        {"peak at -1 dB exactly", -20, -1.0f, -90, -90, 0, 1, 59.0f / 60.0f, false, "-1.0 dB"},
        {"bass 5 dB under the voice", -20, -10, -25, -90, 0, 2, 25.0f / 30.0f, false, "-5.0 dB"},
        {"bass 4 dB under the voice", -20, -10, -24, -90, 0, 2, 26.0f / 30.0f, true, "-4.0 dB"},
        {"sibilance as loud as the voice", -20, -10, -90, -20, 0, 3, 1.0f, true, "0.0 dB"},
        {"phrase variation of -7", -20, -10, -90, -90, -7, 4, 7.0f / 18.0f, true, "7.0 dB"},
        {"phrase variation of 6", -20, -10, -90, -90, 6, 4, 6.0f / 18.0f, false, "6.0 dB"},
        // Silence: bass and sibilance read the floor like the voice; no
        // voice, nothing to compare, no warning and no level.
        {"bass in silence", -100, -100, -100, -100, 0, 2, 0.0f, false, "\xe2\x80\x94"},
        {"sibilance in silence", -100, -100, -100, -100, 0, 3, 0.0f, false, "\xe2\x80\x94"},
        {"sibilance just under the voice floor", -70, -60, -90, -70, 0, 3, 0.0f, false, "\xe2\x80\x94"},
        {"sibilance just over the voice floor", -69.5f, -60, -90, -69.5f, 0, 3, 1.0f, true, "0.0 dB"},
    };
    for (const auto& c : cases)
    {
        v.inputLevel = c.level;
        v.peakLevel = c.peak;
        v.bassLevel = c.bass;
        v.sibilanceLevel = c.sibilance;
        v.phraseVariation = c.variation;
        // The cases use column 0 for level, 1 for peak, 2 for bass, 3 for sibilance and 4 for
        // phrase variation.
        const auto bar = bars()[size_t(c.column)];
        // Fractions from the cases: the peak bar spans 60 dB, so -0.5 fills 59.5/60; bass is
        // measured against the voice over 30 dB, so 5 dB under gives 25/30; variation uses its
        // magnitude over 18, so -7 gives 7/18.
        EXPECT_NEAR(bar.fraction(), c.fraction, 1e-6f) << c.what;
        EXPECT_EQ(bar.warning, c.warning) << c.what;
        EXPECT_EQ(bar.text(), juce::String::fromUTF8(c.text)) << c.what;
        // The colours are compared as packed ARGB values, so only an exact match counts as the
        // warning colour.
        EXPECT_EQ(VoiceAnalysisMonitor::barColour(c.column, c.warning).getARGB() == 0xfff07868u, c.warning);
        EXPECT_EQ(VoiceAnalysisMonitor::textColour(c.warning).getARGB() == 0xffff8b73u, c.warning);
    }
}

// The graph reads the shared LevelHistory. Each push records the input level in row 0 and the
// loudest of the ten output bands in row 1, floored at -90.
TEST(VoiceAnalysisGraph, HistoryTakesTheVoiceAndTheLoudestOutputBand)
{
    nuvela::VelmoraAudioProcessor processor;
    PublishedValues v;
    nuvela::ui::LevelHistory levels(v);
    VoiceAnalysisGraph graph(v, processor.parameters, levels);
    EXPECT_EQ(graph.history().oldestFirst(0, 0), -90.0f);
    v.inputLevel = -18.0f;
    for (size_t i = 0; i < 10; ++i)
        v.outputBandLevels[i] = -100.0f;
    levels.push();
    EXPECT_EQ(graph.history().newest(0), -18.0f);
    EXPECT_EQ(graph.history().newest(1), -90.0f); // the floor
    v.outputBandLevels[7] = -12.5f;
    levels.push();
    EXPECT_EQ(graph.history().newest(1), -12.5f);
    EXPECT_EQ(graph.history().position(), 2);
}

// With the master colour switched off, turning on solo master is enough for the settings to report
// its low gain of -9.
TEST(VoiceAnalysisGraph, MasterCurveFollowsTheMasterColourOnlyWhileItRuns)
{
    nuvela::VelmoraAudioProcessor processor;
    PublishedValues v;
    nuvela::ui::LevelHistory levels(v);
    VoiceAnalysisGraph graph(v, processor.parameters, levels);
    const auto set = [&](const char* id, float plain)
    {
        auto* p = processor.parameters.getParameter(id);
        // Parameters are set through their normalised range, as a host would set them.
        p->setValueNotifyingHost(p->convertTo0to1(plain));
    };
    set("masterColorLow", -9.0f);
    set("masterColorOn", 0.0f);
    set("soloMasterOn", 0.0f);
    EXPECT_EQ(graph.masterCurveSettings(), (std::array<float, 3>{0, 0, 0})); // flat: half height
    set("soloMasterOn", 1.0f);
    EXPECT_EQ(graph.masterCurveSettings()[0], -9.0f);

    // Points: low at 0, mid at 0.42, high at 1, straight in between; not clamped.
    EXPECT_FLOAT_EQ(VoiceAnalysisGraph::masterCurveGain(0.0f, -12.0f, 2.0f, 6.0f), -12.0f);
    // The curve is linear between points: 0.21 is half way from 0 to 0.42, so the gain is half way
    // from -12 to 2, which is -5.
    EXPECT_FLOAT_EQ(VoiceAnalysisGraph::masterCurveGain(0.21f, -12.0f, 2.0f, 6.0f), -5.0f);
    EXPECT_FLOAT_EQ(VoiceAnalysisGraph::masterCurveGain(0.42f, -12.0f, 2.0f, 6.0f), 2.0f);
    EXPECT_FLOAT_EQ(VoiceAnalysisGraph::masterCurveGain(1.0f, -12.0f, 2.0f, 6.0f), 6.0f);
}

TEST_F(EditorFixture, PagesSetTheGraphsFaceAndTheRefreshTickFeedsEverything)
{
    open();
    using nuvela::editor::AnalyserPage;
    using nuvela::editor::CardId;
    using nuvela::editor::LimiterPage;
    // Returns the analysis graph a page holds, which may be null.
    const auto graphOn = [this](nuvela::editor::Page page) { return editor->getPage(page).analysisGraph(); };
    // For each page: whether its graph is compact and draws the master curve, and which of the
    // graph, the analyser's monitor and the limiter's graph are shown.
    struct Face
    {
        int page;
        bool compact, masterCurve, graphShown, monitorShown, limiterShown;
    } faces[] = {{0, true, false, false, false, false}, {2, true, false, true, false, false},
                 {3, true, false, false, false, true},  {4, true, false, true, false, false},
                 {5, true, false, true, false, false},  {6, false, false, true, true, false},
                 {7, false, true, true, false, false}};
    for (const auto& f : faces)
    {
        editor->showPage(pageNo(f.page));
        auto* graph = graphOn(pageNo(f.page));
        // A page without a graph counts as not showing one.
        EXPECT_EQ(graph != nullptr && shown(*graph), f.graphShown) << f.page;
        if (graph != nullptr)
        {
            EXPECT_EQ(graph->compact, f.compact) << f.page;
            EXPECT_EQ(graph->showMasterCurve, f.masterCurve) << f.page;
        }
        EXPECT_EQ(shown(editor->getPage<AnalyserPage>().analysisMonitor()), f.monitorShown) << f.page;
        EXPECT_EQ(shown(editor->getPage<LimiterPage>().limiterGraph()), f.limiterShown) << f.page;
        // Only pages 4 and above repaint the whole window.
        EXPECT_EQ(nuvela::editor::pageSpec(pageNo(f.page)).repaintsWholeWindow, f.page >= 4) << f.page;
    }

    // Ticks by hand with chosen published values: the histories advance
    // (hidden pages too) and the cards' activity follows the voice level.
    auto& published = processor.published;
    published.inputLevel = -15.0f; // activity level 1
    published.limiterBandLevel[2] = -4.0f;
    editor->showPage(pageNo(0));
    const auto& graph = *graphOn(pageNo(7));
    const int before = graph.history().position();
    for (int tick = 0; tick < 10; ++tick)
        editor->timerCallback();
    // Ten ticks move the position on by ten, wrapping at 150.
    EXPECT_EQ(graph.history().position(), (before + 10) % 150);
    EXPECT_EQ(graph.history().newest(0), -15.0f);
    // Pages share one history object, so the test compares addresses.
    EXPECT_EQ(&graphOn(pageNo(2))->history(), &graph.history()); // one history for every page
    EXPECT_EQ(editor->getPage<LimiterPage>().limiterGraph().history().newest(2), -4.0f);
    // Each tick moves activity 12% of the way from 0 toward its target of 1, so after ten ticks it
    // is 1 - 0.88^10, about 0.721.
    EXPECT_NEAR(editor->getCard(CardId::cleanup).getActivity(), 1.0f - std::pow(0.88f, 10.0f), 1e-5f);

    // No signal: activity decays by 0.88 per tick.
    published.inputLevel = -100.0f;
    const float active = editor->getCard(CardId::cleanup).getActivity();
    editor->timerCallback();
    EXPECT_NEAR(editor->getCard(CardId::cleanup).getActivity(), 0.88f * active, 1e-6f);
}

// The whole editor is first painted into an 800 by 600 image on each page that has a display; then
// each display is painted alone at 0 by 0 and at 3 by 3, where it has almost no room to draw.
TEST_F(EditorFixture, EveryDisplayPaintsAtItsSizeAndAtZeroSize)
{
    open();
    for (int page : {2, 3, 6, 7})
    {
        editor->showPage(pageNo(page));
        juce::Image image(juce::Image::ARGB, 800, 600, true);
        juce::Graphics g(image);
        editor->paintEntireComponent(g, false);
    }
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &editor->getPage<nuvela::editor::LimiterPage>().limiterGraph(),
             &editor->getPage<nuvela::editor::AnalyserPage>().analysisMonitor(),
             editor->getPage<nuvela::editor::AnalyserPage>().analysisGraph()})
    {
        c->setBounds(0, 0, 0, 0);
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::Graphics g(image);
        // These paints check nothing in the images; the test passes if they finish without an
        // assertion or a crash.
        c->paintEntireComponent(g, false);
        c->setBounds(0, 0, 3, 3);
        c->paintEntireComponent(g, false);
    }
}
