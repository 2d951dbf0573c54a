/*
 * Lays the intelligence page's four cards out in a two-by-two grid above the live strip.
 */
#include "editor/pages/IntelligencePage.h"

namespace nuvela::editor
{

IntelligencePage::IntelligencePage(PageContext& pageContext) : EditorPage(kPage, pageContext)
{
    addAnalysisGraph(true);
}

IntelligencePage::Layout IntelligencePage::layout(const DesignScale& u) noexcept
{
    Layout l;
    // Two columns share the width less u(48) and a u(14) gap. With u(x) = x and a width of 1024,
    // (1024 − 48 − 14) / 2 = 481.
    const int halfWidth = (u.width - u(48) - u(14)) / 2;
    // j % 2 picks the column and j / 2 the row. For j = 3 the card sits at x = margin + 14 + 481
    // and y = 178 + 242, and the u(226) height leaves u(16) between rows.
    for (int j = 0; j < 4; ++j)
        l.cards[static_cast<size_t>(j)] = {u.margin() + (j % 2) * (u(14) + halfWidth),
                                           u(178) + (j / 2) * u(242), halfWidth, u(226)};
    l.analysisGraph = u.liveStrip();
    return l;
}

void IntelligencePage::resized()
{
    const auto l = layout(scale());
    for (int i = 0; i < cards().size(); ++i)
        cards()[i].setBounds(inPage(l.cards[static_cast<size_t>(i)]));
    analysisGraph()->setBounds(inPage(l.analysisGraph));
}

} // namespace nuvela::editor
