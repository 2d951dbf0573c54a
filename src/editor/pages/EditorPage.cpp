#include "editor/pages/EditorPage.h"

#include "plugin/VelmoraAudioProcessor.h"
#include "ui/scene/BackgroundScene.h"

namespace nuvela::editor
{

EditorPage::EditorPage(Page page, PageContext& pageContext)
    : context(pageContext), which(page), moduleCards(pageContext.processor.parameters, page, *this)
{
    setInterceptsMouseClicks(false, true);
    setComponentID(juce::String("page.") + pageSpec(page).tab);
}

int EditorPage::topInWindow(int windowWidth) noexcept
{
    return designToPixels(ui::kHeaderBandBottom, windowWidth);
}

void EditorPage::applyPalette()
{
    moduleCards.applyPalette();
}

void EditorPage::tick(float phase)
{
    moduleCards.tick(phase, context.processor.published);
}

void EditorPage::sampleBackdrop(const juce::Image& window, const juce::Component& windowComponent)
{
    moduleCards.sampleBackdrop(window, windowComponent);
}

} // namespace nuvela::editor
