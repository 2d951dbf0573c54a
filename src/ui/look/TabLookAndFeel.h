#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace nuvela::ui
{

// The page tabs' look: the framework's, with one text size for every tab,
// the largest that keeps the whole word of each inside its button
// ("ECUALIZADOR" is wider than its tab at the framework's size and would be
// cut to "ECUALIZA...").
class TabLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    // Works out the common size for these tabs at their present bounds; until
    // then each tab is sized on its own.
    void fitTogether(const std::vector<juce::TextButton*>& tabs);

    static constexpr float kSqueeze = 0.85f; // the narrowest a tab's word is drawn

    // The room the framework leaves for a button's text at a font height.
    static float textRoom(int width, int height, float fontHeight) noexcept;

private:
    juce::Font fittedFont(juce::TextButton& button, int buttonHeight);

    float commonHeight = 0.0f; // 0: none worked out yet
};

} // namespace nuvela::ui
