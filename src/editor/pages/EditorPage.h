#pragma once

#include "editor/DesignUnits.h"
#include "editor/Page.h"
#include "editor/PageCards.h"
#include "ui/graphs/VoiceAnalysisGraph.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::ui
{
class NatureLookAndFeel;
} // namespace nuvela::ui

namespace nuvela::editor
{

// What every page may draw on: the processor, the level history the window
// keeps for all of them, and the window's look (its lists' menus).
struct PageContext
{
    VelmoraAudioProcessor& processor;
    const ui::LevelHistory& levels;
    ui::NatureLookAndFeel& windowLook;
};

// One page of the window: a transparent layer over the window below the
// header band that owns the page's controls and cards, lays them out,
// colours them and updates them on each refresh tick. Only its children take
// clicks; the window shows one page at a time.
class EditorPage : public juce::Component
{
public:
    EditorPage(Page page, PageContext& context);

    Page page() const noexcept { return which; }
    PageCards& cards() noexcept { return moduleCards; }

    // Recolours everything for the palette now selected.
    virtual void applyPalette();
    // Each refresh tick runs on every page, shown or not (histories and
    // smoothed displays keep running behind hidden pages), in two steps:
    // first every page takes in what the audio thread published (and what
    // it measures may write parameters), then every page updates its displays.
    virtual void feed() {}
    virtual void tick(float phase);
    // The page was just shown.
    virtual void shown() {}
    // Reduced motion: what moves stands still, and each tick repaints only
    // the displays whose values changed.
    virtual void setReducedMotion(bool reduced);

    // The cards learn what the window draws behind their texts.
    void sampleBackdrop(const juce::Image& window, const juce::Component& windowComponent);

    // The controls the page puts in the footer band, in the window's
    // coordinates (empty when it puts none there).
    virtual juce::Rectangle<int> footerControlsInWindow() const { return {}; }

    // The page's view of the live analysis, if it shows one.
    ui::VoiceAnalysisGraph* analysisGraph() noexcept { return analysis.get(); }

    // The page sits below the header band, so that keyboard focus walks the
    // header's controls before the page's.
    static int topInWindow(int windowWidth) noexcept;

protected:
    // The window's design units (the layouts are in window coordinates).
    DesignScale scale() const noexcept { return {getParentWidth(), getParentHeight()}; }
    // Adds the page's view of the live analysis, full or as the short strip
    // (every page's view draws the window's one level history); each tick
    // repaints it.
    ui::VoiceAnalysisGraph& addAnalysisGraph(bool compact, bool masterCurve = false);

    // A window area in this page's coordinates.
    juce::Rectangle<int> inPage(juce::Rectangle<int> windowArea) const noexcept
    {
        return windowArea.translated(-getX(), -getY());
    }

    PageContext& context;
    bool motionReduced = false;

private:
    const Page which;
    PageCards moduleCards;
    std::unique_ptr<ui::VoiceAnalysisGraph> analysis;
};

} // namespace nuvela::editor
