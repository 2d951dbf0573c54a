/*
 * Paints a label's text on one line, first shrinking the font to fit the width, then letting
 * drawFittedText squeeze it further.
 */
#include "ui/widgets/StatusLine.h"

namespace nuvela::ui
{

juce::Font StatusLine::fontFor(const juce::String& text, juce::Font font, float width)
{
    const float natural = font.getStringWidthFloat(text);
    // Example: text 200 px wide in a 150 px line at height 16 gives 16 × 150 / 200 = 12; a result
    // below 11.5 stays at 11.5.
    if (natural > width && natural > 0.0f)
        font.setHeight(std::max(kSmallestHeight, font.getHeight() * width / natural));
    return font;
}

void StatusLine::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    if (isBeingEdited())
        return;
    const auto area = getBorderSize().subtractedFrom(getLocalBounds());
    const auto text = getText();
    g.setColour(findColour(textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.setFont(fontFor(text, getFont(), float(area.getWidth())));
    g.drawFittedText(text, area, getJustificationType(), 1, 0.7f);
}

} // namespace nuvela::ui
