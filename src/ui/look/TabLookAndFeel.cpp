#include "ui/look/TabLookAndFeel.h"

namespace nuvela::ui
{

float TabLookAndFeel::textRoom(int width, int height, float fontHeight) noexcept
{
    // As the framework's button text drawing indents its text.
    const int indent = std::min(juce::roundToInt(fontHeight * 0.6f), 2 + std::min(width, height) / 4);
    return static_cast<float>(width - 2 * indent);
}

juce::Font TabLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    juce::Font font = juce::LookAndFeel_V4::getTextButtonFont(button, buttonHeight);
    const auto text = button.getButtonText();
    // The framework's fitted text squeezes a word horizontally before it cuts
    // it; a squeeze to kSqueeze keeps the letters legible at a larger size.
    for (int pass = 0; pass < 4; ++pass)
    {
        const float room = textRoom(button.getWidth(), buttonHeight, font.getHeight()) - 1.0f;
        const float needed = font.getStringWidthFloat(text) * kSqueeze;
        if (needed <= room || room <= 0.0f)
            break;
        font.setHeight(font.getHeight() * room / needed);
    }
    return font;
}

} // namespace nuvela::ui
