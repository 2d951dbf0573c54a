/*
 * Declares the equaliser page with its graph, toggles, sliders and their parameter attachments,
 * plus a static layout that computes every rectangle from a DesignScale without needing a page
 * instance.
 */
#pragma once

#include "editor/OnOffToggle.h"
#include "editor/pages/EditorPage.h"
#include "ui/graphs/MasterEQGraph.h"
#include "ui/widgets/ParameterSlider.h"

#include <array>
#include <memory>

namespace nuvela::editor
{

// "ECUALIZADOR": the EQ graph with its global and dynamic-EQ controls, the
// five band cards and the live strip.
class EqPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::eq;
    explicit EqPage(PageContext& context);

    void resized() override;
    void applyPalette() override;
    void tick(float phase) override;

    // Lets outside code reach the page's EQ graph directly.
    ui::MasterEQGraph& eqGraph() noexcept { return graph; }

    struct Layout
    {
        juce::Rectangle<int> eqGraph, eqGlobalButton, dynamicEqButton, dynamicThresholdSlider,
            dynamicRangeSlider;
        // One rectangle per band card, five in all, filled by layout.
        std::array<juce::Rectangle<int>, 5> bandCards;
        juce::Rectangle<int> analysisGraph;
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    ui::MasterEQGraph graph;
    juce::TextButton eqGlobalButton, dynamicEqButton;
    ui::ParameterSlider dynamicThresholdSlider, dynamicRangeSlider;
    // Declared after the controls, so the attachments are destroyed before the buttons and sliders
    // they bind, because members are destroyed in reverse order of declaration.
    std::unique_ptr<juce::ButtonParameterAttachment> eqGlobalAttachment, dynamicEqAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> dynamicThresholdAttachment, dynamicRangeAttachment;
};

} // namespace nuvela::editor
