/*
 * Places the full analysis graph above the master card on the master page.
 */
#include "editor/pages/MasterPage.h"

namespace nuvela::editor
{

MasterPage::MasterPage(PageContext& pageContext) : EditorPage(kPage, pageContext)
{
    addAnalysisGraph(false, true);
}

MasterPage::Layout MasterPage::layout(const DesignScale& u) noexcept
{
    // The graph ends at u(158) + u(220) = u(378), and the card starts u(12) lower at u(390).
    return {.analysisGraph = {u.margin(), u(158), u.fullWidth(), u(220)},
            .masterCard = {u.margin(), u(390), u.fullWidth(), u(268)}};
}

void MasterPage::resized()
{
    const auto l = layout(scale());
    analysisGraph()->setBounds(inPage(l.analysisGraph));
    cards()[0].setBounds(inPage(l.masterCard));
}

} // namespace nuvela::editor
