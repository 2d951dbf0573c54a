#pragma once

#include "editor/pages/EditorPage.h"
#include "ui/graphs/VoiceAnalysisGraph.h"

#include <array>

namespace nuvela::editor
{

// "INTELIGENCIA": the four adaptive modules' violet cards, and the live strip.
class IntelligencePage : public EditorPage
{
public:
    static constexpr Page kPage = Page::intelligence;
    explicit IntelligencePage(PageContext& context);

    void resized() override;
    void tick(float phase) override;

    ui::VoiceAnalysisGraph& analysisGraph() noexcept { return strip; }

    struct Layout
    {
        std::array<juce::Rectangle<int>, 4> cards;
        juce::Rectangle<int> analysisGraph;
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    ui::VoiceAnalysisGraph strip;
};

} // namespace nuvela::editor
