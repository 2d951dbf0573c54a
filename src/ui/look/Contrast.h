#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

namespace nuvela::ui
{

// Legibility by the WCAG 2 formula: relative luminance of sRGB colours and
// the contrast ratio (L1 + 0.05) / (L2 + 0.05), from 1 to 21.
float relativeLuminance(juce::Colour c) noexcept;
float contrastRatio(juce::Colour a, juce::Colour b) noexcept;

// Texts must stand out from what is behind them by at least this ratio.
inline constexpr float kMinimumTextContrast = 3.0f;

// The text colour itself when it stands out enough from every given
// background (opaque colours); otherwise the same hue made darker or lighter,
// whichever reaches the ratio against all of them first (or comes closest).
juce::Colour legibleOn(juce::Colour text, std::initializer_list<juce::Colour> behind,
                       float minimum = kMinimumTextContrast + 0.2f) noexcept;

} // namespace nuvela::ui
