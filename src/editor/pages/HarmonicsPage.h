#pragma once

#include "editor/pages/EditorPage.h"
#include "ui/graphs/VoiceAnalysisGraph.h"

namespace nuvela::editor
{

// "ARMONICOS": the exciter's card over the sea, and the live strip.
class HarmonicsPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::harmonics;
    explicit HarmonicsPage(PageContext& context);

    void resized() override;
    void tick(float phase) override;

    ui::VoiceAnalysisGraph& analysisGraph() noexcept { return strip; }

    struct Layout
    {
        juce::Rectangle<int> exciterCard, analysisGraph;
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    ui::VoiceAnalysisGraph strip;
};

} // namespace nuvela::editor
