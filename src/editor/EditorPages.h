#pragma once

#include <array>

namespace nuvela::editor
{

// Page numbers; there is no page 1.
inline constexpr int kEffectsPage = 0;
inline constexpr int kEqPage = 2;
inline constexpr int kLimiterPage = 3;
inline constexpr int kHarmonicsPage = 4;
inline constexpr int kIntelligencePage = 5;
inline constexpr int kAnalyserPage = 6;
inline constexpr int kMasterPage = 7;

// The tab row, left to right: text, page, and its x and width in design units.
struct TabSpec
{
    const char* text;
    int page;
    int x;
    int width;
};

inline constexpr std::array<TabSpec, 7> kTabs{{{"EFECTOS", kEffectsPage, 215, 75},
                                               {"ECUALIZADOR", kEqPage, 295, 88},
                                               {"LIMITADOR", kLimiterPage, 388, 80},
                                               {"ARMONICOS", kHarmonicsPage, 473, 88},
                                               {"INTELIGENCIA", kIntelligencePage, 566, 96},
                                               {"ANALIZADOR", kAnalyserPage, 667, 82},
                                               {"MASTER", kMasterPage, 754, 90}}};

// Which page-dependent children a page shows; the header shows on every page.
struct PageVisibility
{
    bool effectCards = false;
    bool eqBandCards = false;
    bool limiterCard = false;
    bool exciterCard = false;
    bool adaptiveCards = false;
    bool masterCard = false;
    bool analysisMonitor = false;
    bool analysisGraph = false;
    bool fitControls = false;           // fit button and status line
    bool recommendationButtons = false; // also needs a voice-fit result
    bool eqControls = false;            // EQ graph, EQ global, dynamic EQ button and sliders
    bool limiterGraph = false;
    bool chainFooter = false; // "CADENA", chain list, "GUARDAR", "CARGAR"
};

constexpr PageVisibility visibilityFor(int page, bool hasFitResult) noexcept
{
    PageVisibility v;
    v.effectCards = page == kEffectsPage;
    v.eqBandCards = page == kEqPage;
    v.limiterCard = page == kLimiterPage;
    v.exciterCard = page == kHarmonicsPage;
    v.adaptiveCards = page == kIntelligencePage;
    v.masterCard = page == kMasterPage;
    v.analysisMonitor = page == kAnalyserPage;
    v.analysisGraph = page == kEqPage || page == kHarmonicsPage || page == kIntelligencePage ||
                      page == kAnalyserPage || page == kMasterPage;
    v.fitControls = page == kAnalyserPage;
    v.recommendationButtons = page == kAnalyserPage && hasFitResult;
    v.eqControls = page == kEqPage;
    v.limiterGraph = page == kLimiterPage;
    v.chainFooter = page == kEffectsPage;
    return v;
}

// Each refresh tick repaints the whole window on the pages from ARMONICOS on,
// elsewhere only the header band (pixels from the top) where the scene moves.
inline constexpr int kHeaderBandHeight = 145;
constexpr bool repaintsWholeWindow(int page) noexcept
{
    return page >= kHarmonicsPage;
}

} // namespace nuvela::editor
