/*
 * Shows the limiter graph, built from the processor's published values and parameters, above the
 * multiband limiter's card. feed adds a history entry and tick redraws the graph while the page is
 * visible.
 */
#include "editor/pages/LimiterPage.h"

#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::editor
{

LimiterPage::LimiterPage(PageContext& pageContext)
    : EditorPage(kPage, pageContext), graph(pageContext.processor.published, pageContext.processor.parameters)
{
    addAndMakeVisible(graph);
}

LimiterPage::Layout LimiterPage::layout(const DesignScale& u) noexcept
{
    return {.limiterGraph = {u.margin(), u(158), u.fullWidth(), u(176)},
            .limiterCard = {u.margin(), u(350), u.fullWidth(), u(306)}};
}

void LimiterPage::resized()
{
    const auto l = layout(scale());
    graph.setBounds(inPage(l.limiterGraph));
    cards()[0].setBounds(inPage(l.limiterCard));
}

// Pushes a history entry on every call, visible or not, so the graph's history keeps up while the
// page is hidden.
void LimiterPage::feed()
{
    graph.pushHistory();
}

void LimiterPage::tick(float phase)
{
    EditorPage::tick(phase);
    if (isVisible())
        graph.refresh(motionReduced);
}

} // namespace nuvela::editor
