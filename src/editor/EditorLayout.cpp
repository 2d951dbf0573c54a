/*
 * Turns a window size and page number into every child's bounds in one EditorLayout value, without
 * reading or writing any component. Each design value goes through designToPixels with the width
 * alone, so vertical positions scale with width too; only the footer row and chainStatus depend on
 * the height, measured up from the bottom edge. A final switch places analysisGraph per page.
 */
#include "editor/EditorLayout.h"

#include "editor/EditorPages.h"

#include <cmath>

namespace nuvela::editor
{

// Example: v = 24 at a width of 800 gives 18.75, so 19; v = 1 at a width of 512 gives exactly 0.5,
// which goes to 0.
int designToPixels(double v, int width) noexcept
{
    // nearbyint rounds with the default mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(v * static_cast<double>(width) / kDesignWidth));
}

EditorLayout computeEditorLayout(int W, int H, int page, bool hasFitResult) noexcept
{
    const auto u = [W](double v) { return designToPixels(v, W); };
    const auto box = [&u](double x, double y, double w, double h)
    { return juce::Rectangle<int>(u(x), u(y), u(w), u(h)); };
    const double s = static_cast<double>(W) / kDesignWidth;
    const int M = u(24);
    const int fullWidth = W - u(48);
    const int footerY = H - u(59);

    EditorLayout l;
    l.titleFontHeight = static_cast<float>(38.0 * s);
    l.makerFontHeight = static_cast<float>(12.0 * s);
    l.versionFontHeight = static_cast<float>(11.0 * s);

    l.title = box(150, 16, 685, 52);
    l.maker = box(645, 68, 110, 17);
    l.version = box(645, 85, 110, 15);
    l.paletteButton = box(14, 8, 25, 22);
    l.animationButton = box(43, 8, 25, 22);
    l.outputKnob = box(770, 8, 160, 98);
    l.powerButton = box(106, 105, 104, 30);
    for (size_t i = 0; i < kTabs.size(); ++i)
        l.tabs[i] = box(kTabs[i].x, 105, kTabs[i].width, 30);
    l.outputModeList = box(850, 105, 164, 30);

    l.chainCaption = {u(42), footerY, u(78), u(28)};
    l.chainList = {u(122), footerY, u(300), u(32)};
    l.saveButton = {u(434), footerY, u(104), u(32)};
    l.loadButton = {u(546), footerY, u(104), u(32)};
    // chainStatus spans from the caption's left edge to the load button's right, one pixel below
    // the buttons; its height clamps to 0 when the window leaves no room.
    l.chainStatus = {u(42), l.loadButton.getBottom() + 1, l.loadButton.getRight() - u(42),
                     std::max(0, H - l.loadButton.getBottom() - 2)};

    l.eqGraph = {M, u(158), fullWidth, u(136)};
    l.limiterGraph = {M, u(158), fullWidth, u(176)};
    l.eqGlobalButton = {W - u(162), u(299), u(138), u(26)};
    l.dynamicEqButton = box(24, 299, 150, 24);
    l.dynamicThresholdSlider = box(184, 301, 235, 20);
    l.dynamicRangeSlider = box(432, 301, 235, 20);
    l.limiterCard = {M, u(350), fullWidth, u(306)};
    l.exciterCard = box(250, 250, 524, 300);
    l.masterCard = {M, u(390), fullWidth, u(268)};
    l.analysisMonitor = {M, u(158), fullWidth, u(100)};
    // Centred with integer halves: at 1024 wide, 512 - 52 = 460.
    l.fitButton = {W / 2 - u(104) / 2, u(274), u(104), u(104)};
    l.statusLabel = {u(100), u(379), W - u(200), u(26)};

    const int gap = u(14);
    // At 1024 wide: (1024 - 48 - 28) / 3 = 316 per card; the rows start at 153 and 153 + 12 + 258
    // = 423.
    const int cardWidth = (W - 2 * M - 2 * gap) / 3;
    const int cardHeight = u(258);
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 3, column = i % 3;
        l.effectCards[static_cast<size_t>(i)] = {M + column * (gap + cardWidth),
                                                 u(153) + row * (u(12) + cardHeight), cardWidth, cardHeight};
    }

    // Five bands with four 10-unit gaps inside the margins; at 1024 wide, 936 / 5 truncates 187.2
    // to 187.
    const int bandWidth = (W - 4 * u(10) - u(48)) / 5;
    for (int i = 0; i < 5; ++i)
        l.eqBandCards[static_cast<size_t>(i)] = {M + i * (bandWidth + u(10)), u(332), bandWidth, u(324)};

    const int halfWidth = (W - u(48) - u(14)) / 2;
    for (int j = 0; j < 4; ++j)
        l.adaptiveCards[static_cast<size_t>(j)] = {M + (j % 2) * (u(14) + halfWidth),
                                                   u(178) + (j / 2) * u(242), halfWidth, u(226)};

    const int recommendationWidth = (W - 4 * u(8) - u(48)) / 5;
    for (int j = 0; j < 10; ++j)
        l.recommendationButtons[static_cast<size_t>(j)] = {
            M + (j % 5) * (recommendationWidth + u(8)), u(565) + (j / 5) * u(40), recommendationWidth, u(34)};

    switch (page)
    {
    case kAnalyserPage:
        // Once the ten variants take the space below, the large view's
        // spectrum and level strip no longer fit: the compact view is shown.
        l.analysisGraphCompact = hasFitResult;
        // With a fit result the graph ends at 410 + 145 = 555, above the recommendation rows at
        // 565; the 270 height would reach 680.
        l.analysisGraph = {M, u(410), fullWidth, hasFitResult ? u(145) : u(270)};
        break;
    case kMasterPage:
        l.analysisGraphCompact = false;
        l.analysisGraph = {M, u(158), fullWidth, u(220)};
        break;
    // This case and the default leave analysisGraphCompact at its initial true.
    case kHarmonicsPage:
        l.analysisGraph = {M, u(585), fullWidth, u(78)};
        break;
    // Every other page, effects, limiter and intelligence included, gets a short strip at 660
    // units.
    default:
        l.analysisGraph = {M, u(660), fullWidth, u(32)};
        break;
    }
    return l;
}

} // namespace nuvela::editor
