#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace nuvela::ui
{

inline constexpr float kDefaultKnobRowTop = 91.0f;

// Where a card's children go, for a card of width W and height H.
struct CardLayout
{
    float scale = 1.0f; // s = clamp(min(W / 316, H / 226), 0.78, 1)
    juce::Rectangle<int> power, styleList, fxButton, eqButton, smartButton, globalButton;
    std::array<juce::Rectangle<int>, 7> captions{}, knobs{};
};

CardLayout computeCardLayout(int width, int height, int knobCount, float knobRowTop = kDefaultKnobRowTop,
                             float labelOffset = 0.0f) noexcept;

} // namespace nuvela::ui
