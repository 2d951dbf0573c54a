/*
 * Splits a button's text at its first separator into two lines, then paints them stacked in one
 * bold font over the look's background, in the on or off colours.
 */
#include "ui/widgets/RecommendationButton.h"

namespace nuvela::ui
{

std::pair<juce::String, juce::String> RecommendationButton::lines(const juce::String& text)
{
    const auto dot = juce::String::fromUTF8(" \xc2\xb7 ");
    // Text without the separator stays a single line with an empty second, which paintButton draws
    // centred over the whole area.
    if (!text.contains(dot))
        return {text, {}};
    return {text.upToFirstOccurrenceOf(dot, false, false), text.fromFirstOccurrenceOf(dot, false, false)};
}

void RecommendationButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const bool on = getToggleState();
    getLookAndFeel().drawButtonBackground(g, *this, findColour(on ? buttonOnColourId : buttonColourId),
                                          highlighted, down);

    const auto [first, second] = lines(getButtonText());
    const auto area = getLocalBounds().reduced(4, 2);
    const int lineHeight = area.getHeight() / 2;
    // Both lines share one height, half the inner area capped at 12; drawFittedText can still
    // squeeze a long line to 70% of its width.
    g.setFont(juce::Font(std::min(12.0f, float(lineHeight)), juce::Font::bold));
    g.setColour(
        findColour(on ? textColourOnId : textColourOffId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    if (second.isEmpty())
    {
        g.drawFittedText(first, area, juce::Justification::centred, 1, 0.7f);
        return;
    }
    g.drawFittedText(first, area.withHeight(lineHeight), juce::Justification::centredBottom, 1, 0.7f);
    g.drawFittedText(second, area.withTrimmedTop(lineHeight), juce::Justification::centredTop, 1, 0.7f);
}

} // namespace nuvela::ui
