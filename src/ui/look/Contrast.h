#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

namespace nuvela::ui
{

// Legibility by the WCAG 2 formula: relative luminance of sRGB colours and
// the contrast ratio (L1 + 0.05) / (L2 + 0.05), from 1 to 21.
float relativeLuminance(juce::Colour c) noexcept;
float contrastRatio(juce::Colour a, juce::Colour b) noexcept;

// Texts must stand out from what is behind them by at least this ratio, and
// texts under 12 px by 4.5:1. The colours the editor derives aim a little
// higher, for the anti-aliasing and the backdrops that move.
inline constexpr float kMinimumTextContrast = 3.0f;
inline constexpr float kMinimumSmallTextContrast = 4.5f;
inline constexpr float kSmallTextContrast = kMinimumSmallTextContrast + 0.3f;

// The text colour itself when it stands out enough from every given
// background (opaque colours); otherwise the same hue made darker or lighter,
// whichever reaches the ratio against all of them first (or comes closest).
// Most of the editor's texts are small, so that is the default aim.
juce::Colour legibleOn(juce::Colour text, std::initializer_list<juce::Colour> behind,
                       float minimum = kSmallTextContrast) noexcept;
// A text on a button whose face is this colour, as the look draws the face
// (its saturation a little lowered, or raised while the button has focus).
juce::Colour legibleOnFace(juce::Colour text, juce::Colour face) noexcept;
// The aim for texts of 12 px and more (titles).
inline constexpr float kLargeTextContrast = kMinimumTextContrast + 0.2f;

} // namespace nuvela::ui
