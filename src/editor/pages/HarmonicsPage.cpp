#include "editor/pages/HarmonicsPage.h"

#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::editor
{

HarmonicsPage::HarmonicsPage(PageContext& pageContext)
    : EditorPage(kPage, pageContext),
      strip(pageContext.processor.published, pageContext.processor.parameters, pageContext.levels)
{
    strip.compact = true;
    addAndMakeVisible(strip);
}

HarmonicsPage::Layout HarmonicsPage::layout(const DesignScale& u) noexcept
{
    return {.exciterCard = u.box(250, 250, 524, 300),
            .analysisGraph = {u.margin(), u(585), u.fullWidth(), u(78)}};
}

void HarmonicsPage::resized()
{
    const auto l = layout(scale());
    cards()[0].setBounds(inPage(l.exciterCard));
    strip.setBounds(inPage(l.analysisGraph));
}

void HarmonicsPage::tick(float phase)
{
    EditorPage::tick(phase);
    strip.repaint();
}

} // namespace nuvela::editor
