/*
 * Gives every page its shared behaviour: it holds the page's cards and forwards palette, backdrop
 * sampling, ticks and reduced motion to them. It also owns at most one analysis graph, which it
 * refreshes on visible ticks and holds still under reduced motion.
 */
#include "editor/pages/EditorPage.h"

#include "plugin/VelmoraAudioProcessor.h"
#include "ui/scene/BackgroundScene.h"

namespace nuvela::editor
{

EditorPage::EditorPage(Page page, PageContext& pageContext)
    : context(pageContext), which(page), moduleCards(pageContext.processor.parameters, page, *this)
{
    // The page itself lets clicks through to what lies behind it; only its children take them.
    setInterceptsMouseClicks(false, true);
    setComponentID(juce::String("page.") + pageSpec(page).tab);
}

int EditorPage::topInWindow(int windowWidth) noexcept
{
    // The header band's bottom, converted from design units for this window width.
    return designToPixels(ui::kHeaderBandBottom, windowWidth);
}

void EditorPage::applyPalette()
{
    moduleCards.applyPalette();
}

void EditorPage::tick(float phase)
{
    moduleCards.tick(phase, context.processor.published);
    if (analysis != nullptr && isVisible()) // a hidden page's displays are drawn when it shows
        analysis->refresh(motionReduced);
}

void EditorPage::setReducedMotion(bool reduced)
{
    motionReduced = reduced;
    moduleCards.repaintOnlyChanges(reduced);
    if (analysis != nullptr)
        analysis->holdMotion(reduced);
}

ui::VoiceAnalysisGraph& EditorPage::addAnalysisGraph(bool compact, bool masterCurve)
{
    auto& processor = context.processor;
    // Calling this again replaces the earlier graph, which the unique_ptr destroys.
    analysis =
        std::make_unique<ui::VoiceAnalysisGraph>(processor.published, processor.parameters, context.levels);
    analysis->compact = compact;
    analysis->showMasterCurve = masterCurve;
    addAndMakeVisible(*analysis);
    return *analysis;
}

void EditorPage::sampleBackdrop(const juce::Image& window, const juce::Component& windowComponent)
{
    moduleCards.sampleBackdrop(window, windowComponent);
}

} // namespace nuvela::editor
