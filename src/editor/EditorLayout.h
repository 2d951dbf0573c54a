#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace nuvela::editor
{

inline constexpr double kDesignWidth = 1024.0;

// A design value in pixels for a window `width` pixels wide: the nearest
// integer to v * width / 1024, halves to the even neighbour.
int designToPixels(double v, int width) noexcept;

// Every child's bounds for one window size and page.
struct EditorLayout
{
    juce::Rectangle<int> title, maker, version, paletteButton, animationButton, outputKnob, powerButton,
        outputModeList;
    std::array<juce::Rectangle<int>, 7> tabs; // in the tab row's order
    juce::Rectangle<int> chainCaption, chainList, saveButton, loadButton;
    juce::Rectangle<int> chainStatus; // below the chain row: what GUARDAR and CARGAR did
    juce::Rectangle<int> eqGraph, limiterGraph, eqGlobalButton, dynamicEqButton, dynamicThresholdSlider,
        dynamicRangeSlider;
    juce::Rectangle<int> limiterCard, exciterCard, masterCard, analysisMonitor, fitButton, statusLabel;
    std::array<juce::Rectangle<int>, 6> effectCards;
    std::array<juce::Rectangle<int>, 5> eqBandCards;
    std::array<juce::Rectangle<int>, 4> adaptiveCards;
    std::array<juce::Rectangle<int>, 10> recommendationButtons;
    juce::Rectangle<int> analysisGraph;
    bool analysisGraphCompact = true;
    float titleFontHeight = 0, makerFontHeight = 0, versionFontHeight = 0;
};

EditorLayout computeEditorLayout(int width, int height, int page, bool hasFitResult) noexcept;

} // namespace nuvela::editor
