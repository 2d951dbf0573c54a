/*
 * Places the exciter's card and a full-width live strip on the harmonics page.
 */
#include "editor/pages/HarmonicsPage.h"

namespace nuvela::editor
{

HarmonicsPage::HarmonicsPage(PageContext& pageContext) : EditorPage(kPage, pageContext)
{
    addAnalysisGraph(true);
}

HarmonicsPage::Layout HarmonicsPage::layout(const DesignScale& u) noexcept
{
    return {.exciterCard = u.box(250, 250, 524, 300),
            .analysisGraph = {u.margin(), u(585), u.fullWidth(), u(78)}};
}

void HarmonicsPage::resized()
{
    const auto l = layout(scale());
    // Needs at least one card in the base page, since only card 0 is placed.
    cards()[0].setBounds(inPage(l.exciterCard));
    analysisGraph()->setBounds(inPage(l.analysisGraph));
}

} // namespace nuvela::editor
