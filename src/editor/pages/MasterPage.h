#pragma once

#include "editor/pages/EditorPage.h"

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

    struct Layout
    {
        juce::Rectangle<int> analysisGraph, masterCard;
    };
    static Layout layout(const DesignScale& u) noexcept;
};

} // namespace nuvela::editor
