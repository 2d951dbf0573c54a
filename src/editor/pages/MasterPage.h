#pragma once

#include "editor/pages/EditorPage.h"
#include "ui/graphs/VoiceAnalysisGraph.h"

namespace nuvela::editor
{

// "MASTER": the full analysis with the master colour curve, over the
// MASTER PRINCIPAL card.
class MasterPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::master;
    explicit MasterPage(PageContext& context);

    void resized() override;
    void tick(float phase) override;

    ui::VoiceAnalysisGraph& analysisGraph() noexcept { return graph; }

    struct Layout
    {
        juce::Rectangle<int> analysisGraph, masterCard;
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    ui::VoiceAnalysisGraph graph;
};

} // namespace nuvela::editor
