// The editor's pixel layout at 800 x 600: the header's and each page's.
#include "EditorTestSupport.h"
#include "editor/HeaderLayout.h"
#include "editor/Page.h"

#include <gtest/gtest.h>

using juce::Rectangle;
using nuvela::editor::computeHeaderLayout;
using nuvela::editor::DesignScale;
using nuvela::editor::designToPixels;
namespace editor = nuvela::editor;

namespace
{
// The design scale handed to every page's layout function below, the same 800 x 600 size the
// fixture's window opens at.
constexpr DesignScale k800x600{800, 600};
}

// 800 px over 1024 design units gives 0.78125 px per unit. So 24 units is 18.75 px, which rounds
// to 19, and 59 units is 46.09 px, which rounds to 46.
TEST(EditorLayout, DesignUnitsRoundHalvesToEven)
{
    // At 800 px one unit is 0.78125 px.
    struct Case
    {
        // Design units are a double, so fractional inputs such as 2.5 can be checked directly.
        double units;
        int pixels;
    };
    // 16 and 48 units land exactly on 12.5 and 37.5 px: halves go to the even neighbour.
    for (const auto c : {Case{24, 19}, Case{59, 46}, Case{8, 6}, Case{104, 81}, Case{1024, 800}, Case{16, 12},
                         Case{48, 38}, Case{80, 62}})
        EXPECT_EQ(designToPixels(c.units, 800), c.pixels) << c.units;
    // Exact halves: 2.5 -> 2, 3.5 -> 4, 0.5 -> 0 (units scaled by 1.0 at 1024 px).
    EXPECT_EQ(designToPixels(2.5, 1024), 2);
    EXPECT_EQ(designToPixels(3.5, 1024), 4);
    EXPECT_EQ(designToPixels(0.5, 1024), 0);
}

// Each fixed child of the header and of the pages is compared with a literal rectangle; a row's
// name appears in the failure message so a mismatch points at one child.
TEST(EditorLayout, FixedChildrenAt800x600)
{
    const auto l = computeHeaderLayout(800, 600);
    const auto effects = editor::EffectsPage::layout(k800x600);
    const auto eq = editor::EqPage::layout(k800x600);
    const auto limiter = editor::LimiterPage::layout(k800x600);
    const auto harmonics = editor::HarmonicsPage::layout(k800x600);
    const auto master = editor::MasterPage::layout(k800x600);
    // The second argument chooses the analyser's state. With false there are no recommendation
    // buttons, and the graph keeps its level strip (see AnalysisGraphByPage).
    const auto analyser = editor::AnalyserPage::layout(k800x600, false);
    struct Row
    {
        const char* name;
        Rectangle<int> actual, expected;
    };
    // Rectangles are x, y, width, height. The tabs share y 82 and height 23 with the power button
    // and the output mode list, forming one row.
    const Row rows[] = {
        {"title", l.title, {117, 12, 535, 41}},
        {"maker", l.maker, {504, 53, 86, 13}},
        {"version", l.version, {504, 66, 86, 12}},
        {"palette button", l.paletteButton, {11, 6, 20, 17}},
        {"animation button", l.animationButton, {34, 6, 20, 17}},
        {"output knob", l.outputKnob, {602, 6, 125, 77}},
        {"power", l.powerButton, {83, 82, 81, 23}},
        {"EFECTOS", l.tabs[0], {168, 82, 59, 23}},
        {"ECUALIZADOR", l.tabs[1], {230, 82, 69, 23}},
        {"LIMITADOR", l.tabs[2], {303, 82, 62, 23}},
        {"ARMONICOS", l.tabs[3], {370, 82, 69, 23}},
        {"INTELIGENCIA", l.tabs[4], {442, 82, 75, 23}},
        {"ANALIZADOR", l.tabs[5], {521, 82, 64, 23}},
        {"MASTER", l.tabs[6], {589, 82, 70, 23}},
        {"output mode", l.outputModeList, {664, 82, 128, 23}},
        {"CADENA", effects.chainCaption, {33, 554, 61, 22}},
        {"chain list", effects.chainList, {95, 554, 234, 25}},
        {"GUARDAR", effects.saveButton, {339, 554, 81, 25}},
        {"CARGAR", effects.loadButton, {427, 554, 81, 25}},
        {"EQ graph", eq.eqGraph, {19, 123, 762, 106}},
        {"limiter graph", limiter.limiterGraph, {19, 123, 762, 138}},
        {"EQ global", eq.eqGlobalButton, {673, 234, 108, 20}},
        {"dynamic EQ", eq.dynamicEqButton, {19, 234, 117, 19}},
        {"dynamic threshold", eq.dynamicThresholdSlider, {144, 235, 184, 16}},
        {"dynamic range", eq.dynamicRangeSlider, {338, 235, 184, 16}},
        {"limiter card", limiter.limiterCard, {19, 273, 762, 239}},
        {"exciter card", harmonics.exciterCard, {195, 195, 409, 234}},
        {"master card", master.masterCard, {19, 305, 762, 209}},
        {"analysis monitor", analyser.analysisMonitor, {19, 123, 762, 78}},
        {"fit button", analyser.fitButton, {360, 214, 81, 81}},
        {"status", analyser.statusLabel, {78, 296, 644, 20}},
    };
    // EXPECT rather than ASSERT, so one run reports every misplaced child, not only the first.
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;

    // getRight is x plus width: 117 + 535 = 652 for the title, and 664 + 128 = 792 for the output
    // mode list, which leaves 8 px to the window's edge.
    EXPECT_EQ(l.title.getRight(), 652);
    EXPECT_EQ(l.outputModeList.getRight(), 792);
}

TEST(EditorLayout, CardAndButtonGridsAt800x600)
{
    // Six effect cards in 3 columns by 2 rows. i % 3 picks the column, and i < 3 picks the top row
    // at y 120 over the bottom row at 331. Columns step 257 px, a 246 px card plus an 11 px gap.
    const int effectX[] = {19, 276, 533};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor::EffectsPage::layout(k800x600).cards[size_t(i)],
                  Rectangle<int>(effectX[i % 3], i < 3 ? 120 : 331, 246, 202))
            << i;

    // Five band cards in one row at y 259, stepping 154 px: 146 wide plus 8 gap.
    const int bandX[] = {19, 173, 327, 481, 635};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(editor::EqPage::layout(k800x600).bandCards[size_t(i)],
                  Rectangle<int>(bandX[i], 259, 146, 253))
            << i;

    // A 2 x 2 grid: even j in the left column at x 19, odd j at 405. j 0 and 1 sit on the row at y
    // 139, j 2 and 3 on the row at 328.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(editor::IntelligencePage::layout(k800x600).cards[size_t(j)],
                  Rectangle<int>(j % 2 == 0 ? 19 : 405, j < 2 ? 139 : 328, 375, 177))
            << j;

    // Ten recommendation buttons only exist in the layout with true, in 5 columns stepping 153 px
    // (147 plus 6) and two rows at y 441 and 472.
    const int recommendationX[] = {19, 172, 325, 478, 631};
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(editor::AnalyserPage::layout(k800x600, true).recommendationButtons[size_t(j)],
                  Rectangle<int>(recommendationX[j % 5], j < 5 ? 441 : 472, 147, 27))
            << j;
}

TEST(EditorLayout, AnalysisGraphByPage)
{
    struct Case
    {
        const char* page;
        // bounds is what the page's layout computes; expected is the literal it must equal.
        juce::Rectangle<int> bounds;
        Rectangle<int> expected;
    };
    // With the ten variants below it, the ANALIZADOR graph is shorter: the
    // large view without its level strip.
    const Case cases[] = {
        {"ANALIZADOR", editor::AnalyserPage::layout(k800x600, false).analysisGraph, {19, 320, 762, 211}},
        {"ANALIZADOR after a fit",
         editor::AnalyserPage::layout(k800x600, true).analysisGraph,
         {19, 320, 762, 113}},
        {"MASTER", editor::MasterPage::layout(k800x600).analysisGraph, {19, 123, 762, 172}},
        {"ARMONICOS", editor::HarmonicsPage::layout(k800x600).analysisGraph, {19, 457, 762, 61}},
        {"ECUALIZADOR", editor::EqPage::layout(k800x600).analysisGraph, {19, 516, 762, 25}},
        {"INTELIGENCIA", editor::IntelligencePage::layout(k800x600).analysisGraph, {19, 516, 762, 25}}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bounds, c.expected) << c.page;
    // The level strip shows only while there are no recommendation buttons, matching the graph's
    // 211 px against 113 px height above.
    EXPECT_TRUE(editor::AnalyserPage::layout(k800x600, false).analysisGraphLevelStrip);
    EXPECT_FALSE(editor::AnalyserPage::layout(k800x600, true).analysisGraphLevelStrip);
}

TEST(EditorLayout, FontsFollowTheWidth)
{
    // Same header layout as FixedChildrenAt800x600; only the font heights are read here.
    const auto l = computeHeaderLayout(800, 600);
    // Each expected height is a whole number of units times 0.78125 px (38, 12 and 11 units).
    // Float holds these values exactly, so EXPECT_FLOAT_EQ's tight tolerance is enough.
    EXPECT_FLOAT_EQ(l.titleFontHeight, 29.6875f);
    EXPECT_FLOAT_EQ(l.makerFontHeight, 9.375f);
    EXPECT_FLOAT_EQ(l.versionFontHeight, 8.59375f);
}

// The same layout as the window applies it to the children that exist.
TEST_F(EditorFixture, ChildrenTakeTheirBoundsAt800x600)
{
    // open() builds the editor for this fixture; the checks below read its real children.
    open();
    EXPECT_EQ(editor->getWidth(), 800);
    EXPECT_EQ(editor->getHeight(), 600);
    // A fixed size means these 800 x 600 rectangles are the only layout the window ever takes.
    EXPECT_FALSE(editor->isResizable());

    // boundsInWindow turns a child's bounds into window coordinates, so nested children compare
    // against the same literals as the pure layout.
    EXPECT_EQ(boundsInWindow(child("title")), Rectangle<int>(117, 12, 535, 41));
    EXPECT_EQ(boundsInWindow(child("outputModeList")), Rectangle<int>(664, 82, 128, 23));
    EXPECT_EQ(boundsInWindow(child("chainList")), Rectangle<int>(95, 554, 234, 25));
    EXPECT_EQ(boundsInWindow(child("tab.MASTER")), Rectangle<int>(589, 82, 70, 23));
    // These compare against the layout functions rather than literals: the window must place
    // children exactly as the pure computation says.
    EXPECT_EQ(boundsInWindow(child("power")), computeHeaderLayout(800, 600).powerButton);
    EXPECT_EQ(boundsInWindow(child("save")), editor::EffectsPage::layout(k800x600).saveButton);
    EXPECT_EQ(boundsInWindow(child("status")), editor::AnalyserPage::layout(k800x600, false).statusLabel);
    EXPECT_EQ(boundsInWindow(child("dynamicRange")), editor::EqPage::layout(k800x600).dynamicRangeSlider);

    // After showing page 6, the status label must still hold the same rectangle the analyser
    // layout gives.
    editor->showPage(pageNo(6));
    EXPECT_EQ(boundsInWindow(child("status")), Rectangle<int>(78, 296, 644, 20));

    // Every page lies below the header band, so the header's controls come
    // first when Tab walks the window.
    for (const auto& spec : editor::kPages)
        EXPECT_EQ(editor->getPage(spec.page).getBounds(), Rectangle<int>(0, 113, 800, 487)) << spec.tab;
}
