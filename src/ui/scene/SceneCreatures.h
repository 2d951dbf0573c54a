#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nuvela::ui
{

// The nine scenes' creatures, each in the three sizes the backdrop draws:
// hanging from the header's branches, swimming through the ARMONICOS band
// and walking along the footer. (x, y) is the creature's centre in design
// units, t the animation phase.
namespace creatures
{
inline constexpr int kNumScenes = 9;

// Ornament k of header branch w, in colour c.
void drawHeader(juce::Graphics& g, int scene, float x, float y, juce::Colour c, float t, int k, int w);
// Item E of the ARMONICOS band (scenes 1..8; the fish are drawn by the band).
void drawBand(juce::Graphics& g, int scene, float x, float y, float t, int E, int themeIndex);
// Creature k of the footer, in colour c.
void drawFooter(juce::Graphics& g, int scene, float x, float y, juce::Colour c, float t, int k);
} // namespace creatures

} // namespace nuvela::ui
