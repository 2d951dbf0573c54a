#include "editor/pages/MasterPage.h"

#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::editor
{

MasterPage::MasterPage(PageContext& pageContext)
    : EditorPage(kPage, pageContext),
      graph(pageContext.processor.published, pageContext.processor.parameters, pageContext.levels)
{
    graph.compact = false;
    graph.showMasterCurve = true;
    addAndMakeVisible(graph);
}

MasterPage::Layout MasterPage::layout(const DesignScale& u) noexcept
{
    return {.analysisGraph = {u.margin(), u(158), u.fullWidth(), u(220)},
            .masterCard = {u.margin(), u(390), u.fullWidth(), u(268)}};
}

void MasterPage::resized()
{
    const auto l = layout(scale());
    graph.setBounds(inPage(l.analysisGraph));
    cards()[0].setBounds(inPage(l.masterCard));
}

void MasterPage::tick(float phase)
{
    EditorPage::tick(phase);
    graph.repaint();
}

} // namespace nuvela::editor
