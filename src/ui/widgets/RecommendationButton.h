#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// One of the ten "VOZ n · ..." variant buttons. Its text is drawn as two
// lines of one size, "VOZ n" over the variant's label, so the row reads
// evenly whatever each label's length.
class RecommendationButton : public juce::TextButton
{
public:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    // The two lines a text is drawn as: before and after its first " · ".
    static std::pair<juce::String, juce::String> lines(const juce::String& text);
};

} // namespace nuvela::ui
