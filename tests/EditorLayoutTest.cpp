// The editor's pixel layout at 800 x 600 and which children each page shows.
#include "editor/EditorLayout.h"
#include "EditorTestSupport.h"
#include "editor/EditorPages.h"

#include <gtest/gtest.h>

using juce::Rectangle;
using nuvela::editor::computeEditorLayout;
using nuvela::editor::designToPixels;

TEST(EditorLayout, DesignUnitsRoundHalvesToEven)
{
    // At 800 px one unit is 0.78125 px.
    struct Case
    {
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

TEST(EditorLayout, FixedChildrenAt800x600)
{
    const auto l = computeEditorLayout(800, 600, 0, false);
    struct Row
    {
        const char* name;
        Rectangle<int> actual, expected;
    };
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
        {"CADENA", l.chainCaption, {33, 554, 61, 22}},
        {"chain list", l.chainList, {95, 554, 234, 25}},
        {"GUARDAR", l.saveButton, {339, 554, 81, 25}},
        {"CARGAR", l.loadButton, {427, 554, 81, 25}},
        {"EQ graph", l.eqGraph, {19, 123, 762, 106}},
        {"limiter graph", l.limiterGraph, {19, 123, 762, 138}},
        {"EQ global", l.eqGlobalButton, {673, 234, 108, 20}},
        {"dynamic EQ", l.dynamicEqButton, {19, 234, 117, 19}},
        {"dynamic threshold", l.dynamicThresholdSlider, {144, 235, 184, 16}},
        {"dynamic range", l.dynamicRangeSlider, {338, 235, 184, 16}},
        {"limiter card", l.limiterCard, {19, 273, 762, 239}},
        {"exciter card", l.exciterCard, {195, 195, 409, 234}},
        {"master card", l.masterCard, {19, 305, 762, 209}},
        {"analysis monitor", l.analysisMonitor, {19, 123, 762, 78}},
        {"fit button", l.fitButton, {360, 214, 81, 81}},
        {"status", l.statusLabel, {78, 296, 644, 20}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;

    EXPECT_EQ(l.title.getRight(), 652);
    EXPECT_EQ(l.outputModeList.getRight(), 792);
}

TEST(EditorLayout, CardAndButtonGridsAt800x600)
{
    const auto l = computeEditorLayout(800, 600, 6, true);
    const int effectX[] = {19, 276, 533};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l.effectCards[size_t(i)], Rectangle<int>(effectX[i % 3], i < 3 ? 120 : 331, 246, 202)) << i;

    const int bandX[] = {19, 173, 327, 481, 635};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l.eqBandCards[size_t(i)], Rectangle<int>(bandX[i], 259, 146, 253)) << i;

    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(l.adaptiveCards[size_t(j)],
                  Rectangle<int>(j % 2 == 0 ? 19 : 405, j < 2 ? 139 : 328, 375, 177))
            << j;

    const int recommendationX[] = {19, 172, 325, 478, 631};
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(l.recommendationButtons[size_t(j)],
                  Rectangle<int>(recommendationX[j % 5], j < 5 ? 441 : 472, 147, 27))
            << j;
}

TEST(EditorLayout, AnalysisGraphByPage)
{
    struct Case
    {
        int page;
        bool fitResult;
        bool compact;
        int y, height;
    };
    // With the ten variants below it, the ANALIZADOR graph is too short for the
    // large view (its spectrum would have no height): it turns compact.
    const Case cases[] = {{6, false, false, 320, 211}, {6, true, true, 320, 113}, {7, false, false, 123, 172},
                          {4, false, true, 457, 61},   {0, false, true, 516, 25}, {2, false, true, 516, 25},
                          {3, false, true, 516, 25},   {5, true, true, 516, 25}};
    for (const auto& c : cases)
    {
        const auto l = computeEditorLayout(800, 600, c.page, c.fitResult);
        EXPECT_EQ(l.analysisGraph, Rectangle<int>(19, c.y, 762, c.height)) << c.page;
        EXPECT_EQ(l.analysisGraphCompact, c.compact) << c.page;
    }
}

TEST(EditorLayout, FontsFollowTheWidth)
{
    const auto l = computeEditorLayout(800, 600, 0, false);
    EXPECT_FLOAT_EQ(l.titleFontHeight, 29.6875f);
    EXPECT_FLOAT_EQ(l.makerFontHeight, 9.375f);
    EXPECT_FLOAT_EQ(l.versionFontHeight, 8.59375f);
}

TEST(EditorLayout, PageVisibilityTable)
{
    using nuvela::editor::visibilityFor;
    for (int page : {0, 2, 3, 4, 5, 6, 7})
    {
        const auto v = visibilityFor(page, false);
        // Exactly one page's own children at a time.
        const int pageGroups = v.effectCards + v.eqBandCards + v.limiterCard + v.exciterCard +
                               v.adaptiveCards + v.masterCard + v.analysisMonitor;
        EXPECT_EQ(pageGroups, 1) << page;
        EXPECT_EQ(v.chainFooter, page == 0);
        EXPECT_EQ(v.eqControls, page == 2);
        EXPECT_EQ(v.limiterGraph, page == 3);
        EXPECT_EQ(v.fitControls, page == 6);
        EXPECT_EQ(v.analysisGraph, page != 0 && page != 3) << page;
        EXPECT_FALSE(v.recommendationButtons);
        EXPECT_EQ(visibilityFor(page, true).recommendationButtons, page == 6);
    }
}

// The same layout as the window applies it to the children that exist.
TEST_F(EditorFixture, ChildrenTakeTheirBoundsAt800x600)
{
    open();
    EXPECT_EQ(editor->getWidth(), 800);
    EXPECT_EQ(editor->getHeight(), 600);
    EXPECT_FALSE(editor->isResizable());

    const auto l = computeEditorLayout(800, 600, 0, false);
    EXPECT_EQ(child("title").getBounds(), Rectangle<int>(117, 12, 535, 41));
    EXPECT_EQ(child("outputModeList").getBounds(), Rectangle<int>(664, 82, 128, 23));
    EXPECT_EQ(child("chainList").getBounds(), Rectangle<int>(95, 554, 234, 25));
    EXPECT_EQ(child("tab.MASTER").getBounds(), Rectangle<int>(589, 82, 70, 23));
    EXPECT_EQ(child("power").getBounds(), l.powerButton);
    EXPECT_EQ(child("save").getBounds(), l.saveButton);
    EXPECT_EQ(child("status").getBounds(), l.statusLabel);
    EXPECT_EQ(child("dynamicRange").getBounds(), l.dynamicRangeSlider);

    editor->showPage(6);
    EXPECT_EQ(child("status").getBounds(), Rectangle<int>(78, 296, 644, 20));
}
