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
    if (commonHeight > 0.0f)
        return juce::LookAndFeel_V4::getTextButtonFont(button, buttonHeight).withHeight(commonHeight);
    return fittedFont(button, buttonHeight);
}

void TabLookAndFeel::fitTogether(const std::vector<juce::TextButton*>& tabs)
{
    commonHeight = 0.0f;
    float smallest = 0.0f;
    for (auto* tab : tabs)
    {
        const float h = fittedFont(*tab, tab->getHeight()).getHeight();
        smallest = smallest > 0.0f ? std::min(smallest, h) : h;
    }
    commonHeight = smallest;
    for (auto* tab : tabs)
        tab->repaint();
}

juce::Font TabLookAndFeel::fittedFont(juce::TextButton& button, int buttonHeight)
{
    const juce::Font font = juce::LookAndFeel_V4::getTextButtonFont(button, buttonHeight);
    const auto text = button.getButtonText();
    // The framework's fitted text squeezes a word horizontally before it cuts
    // it; a squeeze to kSqueeze keeps the letters legible at a larger size.
    const auto fits = [&](float height)
    {
        return font.withHeight(height).getStringWidthFloat(text) * kSqueeze <=
               textRoom(button.getWidth(), buttonHeight, height) - 1.0f;
    };
    if (fits(font.getHeight()))
        return font;
    float small = 1.0f, large = font.getHeight(); // the largest size that fits lies between
    for (int step = 0; step < 16; ++step)
    {
        const float middle = 0.5f * (small + large);
        (fits(middle) ? small : large) = middle;
    }
    return font.withHeight(small);
}

} // namespace nuvela::ui
