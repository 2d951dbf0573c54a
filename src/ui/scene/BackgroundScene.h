#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace nuvela::ui
{

// The header band's height in design units: the scene's header layers live
// above it, a page's own backdrop below it.
inline constexpr float kHeaderBandBottom = 145.0f;

// What a page shows between the header band and the footer band.
enum class PageBackdrop
{
    plain,        // the palette's background
    harmonics,    // the sea with its fish and bubbles
    intelligence, // violet glows, waves and sparks
    master        // the same, with brighter waves
};

// What the editor's backdrop depends on, read once per paint.
struct SceneState
{
    float phase = 0.0f;     // the refresh loop's animation phase
    int themeIndex = 0;     // palette 0..8
    int animationIndex = 0; // 0 = the palette's own scene, else scene index + 1
    PageBackdrop backdrop = PageBackdrop::plain;
    float footerTop = 694.0f;  // the footer band's top in design units, for the page shown
    float outputGainDb = 0.0f; // the header's vines grow with it
    // Where the header's texts stand (title, maker, version), in design
    // units: the vines, sprouts and ornaments leave them clear.
    std::array<juce::Rectangle<float>, 3> headerTexts{};
    // The footer's controls on the page shown, in design units (empty when
    // none): the footer's creatures walk below them.
    juce::Rectangle<float> footerControls{};
};

// The scene drawn: the chosen one, or the palette's own when automatic.
int sceneIndexFor(int animationIndex, int themeIndex) noexcept;
// How far the output gain has grown the vines, 0..1 (-24..+12 dB).
float vineGrowth(float outputGainDb) noexcept;

// The whole backdrop beneath the editor's children, in the 1024 x 768
// design space scaled to the window's width: the header band with its
// clouds, vines, ornaments and shooting stars, the logo, the animated
// backdrops of the ARMONICOS, INTELIGENCIA and MASTER pages, and the footer
// with its flute player and creatures.
// The still part of it (the background and the bands' gradients), kept as a
// picture until the size, page or palette changes: the gradients over most
// of the window cost more to fill than everything that moves.
class SceneBands
{
public:
    const juce::Image& picture(int width, int height, const SceneState& state);

private:
    juce::Image image;
    juce::String key;
};

void paintBackground(juce::Graphics& g, int width, int height, const SceneState& state,
                     SceneBands* bands = nullptr);

// The whole backdrop at one moment, kept as a picture while nothing it is
// drawn from changes (size, display scale, palette, page, scene, phase,
// output gain, the header's and footer's layout). With motion reduced the
// backdrop stands still, so a card or graph repainting over it costs one
// picture copy instead of the scene's vector layers. Drawn at the display's
// physical scale, so it stays sharp at 150 % and 200 %.
class StillScene
{
public:
    void paint(juce::Graphics& g, int width, int height, const SceneState& state);
    const juce::Image& picture() const noexcept { return image; }

private:
    SceneBands bands;
    juce::Image image;
    juce::String key;
};

// The colour the window shows on a page between header and footer, at a
// position 0..1 along its backdrop's gradient (top left to bottom right):
// the page's own backdrop over the background, or the background alone.
juce::Colour pageBackdropColour(PageBackdrop backdrop, float position);

namespace scene
{
// The bands' gradients, each from its page and the palette.
void fillBands(juce::Graphics& g, const SceneState& s);
// Everything that moves, over the bands.
void paintMoving(juce::Graphics& g, const SceneState& s);
juce::ColourGradient harmonicsGradient();
juce::ColourGradient adaptiveGradient(bool master);
// The layers, in design units; each sets its own colours.
void paintHeaderBand(juce::Graphics& g, const SceneState& s);
// The header band's lines and ornaments (all of it but the clouds).
void paintHeaderOrnaments(juce::Graphics& g, const SceneState& s);
void paintHarmonicsBand(juce::Graphics& g, const SceneState& s);
void paintAdaptiveBand(juce::Graphics& g, const SceneState& s);
void paintFooterBand(juce::Graphics& g, const SceneState& s);
// The footer's three creatures alone.
void paintFooterCreatures(juce::Graphics& g, const SceneState& s);
} // namespace scene

} // namespace nuvela::ui
