#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// The analyser page's one-line message. A message wider than the line is
// drawn smaller (down to kSmallestHeight) and then narrower, so the user
// reads it whole instead of cut short.
class StatusLine : public juce::Label
{
public:
    static constexpr float kSmallestHeight = 11.5f;

    void paint(juce::Graphics& g) override;

    // The font a text is drawn with in a line `width` pixels wide.
    static juce::Font fontFor(const juce::String& text, juce::Font font, float width);
};

} // namespace nuvela::ui
