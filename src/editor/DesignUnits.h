#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace nuvela::editor
{

// The layout is designed on a canvas 1024 units wide.
inline constexpr double kDesignWidth = 1024.0;

// A design value in pixels for a window `width` pixels wide: the nearest
// integer to v * width / 1024, halves to the even neighbour.
inline int designToPixels(double v, int width) noexcept
{
    // nearbyint rounds with the default mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(v * static_cast<double>(width) / kDesignWidth));
}

// Design units for one window size, and the measures every page shares.
struct DesignScale
{
    int width, height;

    int operator()(double v) const noexcept { return designToPixels(v, width); }
    juce::Rectangle<int> box(double x, double y, double w, double h) const noexcept
    {
        return {(*this)(x), (*this)(y), (*this)(w), (*this)(h)};
    }
    double factor() const noexcept { return static_cast<double>(width) / kDesignWidth; }
    int margin() const noexcept { return (*this)(24); }
    int fullWidth() const noexcept { return width - (*this)(48); }
    // The short "AUDIO EN VIVO" strip along the bottom of a page.
    juce::Rectangle<int> liveStrip() const noexcept
    {
        return {margin(), (*this)(660), fullWidth(), (*this)(32)};
    }
};

} // namespace nuvela::editor
