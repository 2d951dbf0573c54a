#pragma once

#include "editor/pages/EditorPage.h"

namespace nuvela::editor
{

// "ARMONICOS": the exciter's card over the sea, and the live strip.
class HarmonicsPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::harmonics;
    explicit HarmonicsPage(PageContext& context);

    void resized() override;

    struct Layout
    {
        juce::Rectangle<int> exciterCard, analysisGraph;
    };
    static Layout layout(const DesignScale& u) noexcept;
};

} // namespace nuvela::editor
