/*
 * Implements the WCAG 2 contrast formula and uses it to pull a text colour away from its
 * backgrounds. channel linearises one sRGB byte, and relativeLuminance weights the three channels.
 * contrastRatio compares two colours, and worstRatio keeps the lowest ratio across all
 * backgrounds. legibleOn then steps the text towards black or white until that worst ratio is
 * enough.
 */
#include "ui/look/Contrast.h"

#include <algorithm>
#include <cmath>

namespace nuvela::ui
{
namespace
{
float channel(juce::uint8 v) noexcept
{
    const float c = float(v) / 255.0f;
    // For example, byte 255 gives 1.0 and byte 0 gives 0.0.
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float worstRatio(juce::Colour text, std::initializer_list<juce::Colour> behind) noexcept
{
    // 21 is the highest possible ratio, so an empty list of backgrounds lets any text pass.
    float worst = 21.0f;
    for (auto b : behind)
        worst = std::min(worst, contrastRatio(text, b));
    return worst;
}
} // namespace

float relativeLuminance(juce::Colour c) noexcept
{
    return 0.2126f * channel(c.getRed()) + 0.7152f * channel(c.getGreen()) + 0.0722f * channel(c.getBlue());
}

float contrastRatio(juce::Colour a, juce::Colour b) noexcept
{
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    // The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

juce::Colour legibleOn(juce::Colour text, std::initializer_list<juce::Colour> behind, float minimum) noexcept
{
    if (worstRatio(text, behind) >= minimum)
        return text;
    // Towards black or white, whichever can stand out more; the smallest
    // change that is enough keeps the palette's hue.
    const auto black = juce::Colours::black.withAlpha(text.getFloatAlpha());
    const auto white = juce::Colours::white.withAlpha(text.getFloatAlpha());
    const auto target = worstRatio(black, behind) >= worstRatio(white, behind) ? black : white;
    // The colour moves in 5% steps and the first step that is enough wins. If no step is enough,
    // the pure target is returned.
    for (int step = 1; step <= 20; ++step)
    {
        const auto candidate = text.interpolatedWith(target, float(step) / 20.0f);
        if (worstRatio(candidate, behind) >= minimum)
            return candidate;
    }
    return target;
}

juce::Colour legibleOnFace(juce::Colour text, juce::Colour face) noexcept
{
    return legibleOn(text, {face, face.withMultipliedSaturation(0.9f), face.withMultipliedSaturation(1.3f)});
}

} // namespace nuvela::ui
