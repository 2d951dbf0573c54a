#pragma once

#include "editor/pages/EditorPage.h"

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

    struct Layout
    {
        std::array<juce::Rectangle<int>, 4> cards;
        juce::Rectangle<int> analysisGraph;
    };
    static Layout layout(const DesignScale& u) noexcept;
};

} // namespace nuvela::editor
