#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace nuvela::ui
{

// The two ways the drawings stroke a path: curved joints with rounded caps
// (the default), or mitred joints with flat caps.
inline juce::PathStrokeType roundStroke(float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

inline juce::PathStrokeType flatStroke(float width)
{
    return {width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt};
}

// A straight line with rounded ends in the current colour.
inline void strokeLine(juce::Graphics& g, float x1, float y1, float x2, float y2, float width)
{
    juce::Path p;
    p.startNewSubPath(x1, y1);
    p.lineTo(x2, y2);
    g.strokePath(p, roundStroke(width));
}

// A polyline over x = 0, step, 2 step ... up to last, through
// y = baseY + amplitude sin(k x + phase).
inline juce::Path sineWave(float step, float last, float baseY, float amplitude, float k, float phase)
{
    juce::Path p;
    for (float x = 0.0f; x <= last; x += step)
    {
        const float y = baseY + amplitude * std::sin(k * x + phase);
        if (x == 0.0f)
            p.startNewSubPath(x, y);
        else
            p.lineTo(x, y);
    }
    return p;
}

} // namespace nuvela::ui
