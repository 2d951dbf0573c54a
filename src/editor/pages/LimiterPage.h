/*
 * Declares the limiter page, its graph member and the static layout of graph and card.
 */
#pragma once

#include "editor/pages/EditorPage.h"
#include "ui/graphs/LimiterGraph.h"

namespace nuvela::editor
{

// "LIMITADOR": the limiter graph over the multiband limiter's card.
class LimiterPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::limiter;
    explicit LimiterPage(PageContext& context);

    void resized() override;
    void feed() override;
    void tick(float phase) override;

    // Gives outside code direct access to the limiter graph.
    ui::LimiterGraph& limiterGraph() noexcept { return graph; }

    struct Layout
    {
        juce::Rectangle<int> limiterGraph, limiterCard;
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    // Constructed in the page's initialiser list from the processor's published values and
    // parameter tree.
    ui::LimiterGraph graph;
};

} // namespace nuvela::editor
