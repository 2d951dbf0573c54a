/*
 * Paints the editor's backdrop on a 1024-wide design canvas scaled to the window. The backdrop has
 * gradient bands for the header, page and footer, plus moving ornaments driven by SceneState's
 * phase. paintBackground draws the bands, either from a SceneBands cached picture or as vectors,
 * then paintMoving adds only the layers whose areas meet the clip. SceneBands and StillScene each
 * cache one image under a string key built from everything that changes their output, palette
 * colours included, and rebuild only when that key changes. The helpers in the anonymous namespace
 * each draw one layer at fixed design coordinates.
 */
#include "ui/scene/BackgroundScene.h"

#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/scene/SceneCreatures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nuvela::ui
{
namespace
{
using juce::Path;

// Cloud centred at x with width W: five cubic humps rising from a base at y+8 are filled, then an
// accent rim is stroked, both scaled by alpha a.
void drawCloud(juce::Graphics& g, float x, float y, float W, float a)
{
    Path cloud;
    cloud.startNewSubPath(x - 0.5f * W, y + 8.0f);
    cloud.cubicTo(x - 0.46f * W, y + 1.0f, x - 0.37f * W, y - 1.0f, x - 0.31f * W, y - 8.0f);
    cloud.cubicTo(x - 0.26f * W, y - 19.0f, x - 0.16f * W, y - 21.0f, x - 0.11f * W, y - 11.0f);
    cloud.cubicTo(x - 0.05f * W, y - 28.0f, x + 0.08f * W, y - 28.0f, x + 0.12f * W, y - 10.0f);
    cloud.cubicTo(x + 0.21f * W, y - 22.0f, x + 0.34f * W, y - 15.0f, x + 0.35f * W, y - 5.0f);
    cloud.cubicTo(x + 0.43f * W, y - 2.0f, x + 0.46f * W, y + 2.0f, x + 0.5f * W, y + 8.0f);
    cloud.closeSubPath();
    g.setColour(juce::Colour(0xffadc4dcu).withAlpha(a));
    g.fillPath(cloud);

    Path rim;
    rim.startNewSubPath(x - 0.44f * W, y + 4.0f);
    rim.cubicTo(x - 0.18f * W, y - 8.0f, x + 0.10f * W, y + 5.0f, x + 0.44f * W, y - 3.0f);
    g.setColour(palette().accent.withAlpha(0.46f * a));
    g.strokePath(rim, roundStroke(2.0f));
}

// Each cloud moves at its own speed. fmod wraps its position within its period, and shift starts
// it left of the canvas; e.g. the first cloud at t=1000 gives fmod(780−30, 1244)=750, minus 110,
// so x=640.
void paintClouds(juce::Graphics& g, float t)
{
    struct Cloud
    {
        float speed, offset, period, shift, y, W, a;
    };
    constexpr Cloud clouds[5] = {{0.78f, -30, 1244, 110, 75, 250, 0.20f},
                                 {0.52f, 130, 1304, 140, 125, 220, 0.16f},
                                 {0.42f, 430, 1344, 160, 72, 270, 0.13f},
                                 {0.66f, 760, 1324, 150, 122, 240, 0.18f},
                                 {0.34f, 990, 1264, 120, 64, 230, 0.14f}};
    for (const auto& c : clouds)
        drawCloud(g, std::fmod(c.speed * t + c.offset, c.period) - c.shift, c.y, c.W, c.a);
}

void paintVines(juce::Graphics& g, float t, float f)
{
    const auto& roles = palette();
    // pulse mixes a slow sine with the growth f: at f=0 it is fixed at 0.18, and at f=1 it swings
    // between about 0.82 and 1.0.
    const float pulse = ((0.5f * std::sin(0.035f * t) + 0.5f) * 0.22f + 0.78f) * 0.82f * f + 0.18f;
    for (int i = 0; i < 2; ++i)
    {
        // The vines form a mirrored pair: i=0 grows right from x=155 and i=1 grows left from
        // x=836, because w flips the sign of every x offset.
        const float w = i == 0 ? 1.0f : -1.0f, B = i == 0 ? 155.0f : 836.0f;
        const float s = 3.0f * std::sin(1.9f * float(i) + 0.045f * t);
        Path vine;
        vine.startNewSubPath(B, 92.0f);
        // The tip reaches 156·pulse+62 from the base, so vine length follows the growth; s adds a
        // small vertical sway.
        vine.cubicTo(B + 36.0f * w, 91.0f - 5.0f * pulse, B + 76.0f * w, 83.0f + s,
                     B + w * (156.0f * pulse + 62.0f), 75.0f - 20.0f * pulse + s);
        g.setColour(roles.accent.withAlpha(0.22f * f + 0.12f));
        g.strokePath(vine, roundStroke(3.5f * f + 5.5f));
        g.setColour(roles.highlight.withAlpha(0.3f * f + 0.68f));
        g.strokePath(vine, roundStroke(f + 2.2f));

        const auto leafColour = roles.highlight.withAlpha(0.38f * f + 0.58f);
        // Six leaves sit along the vine, with spacing and size scaled by pulse, so they crowd
        // together and shrink at low growth.
        for (int j = 0; j < 6; ++j)
        {
            const float u = 0.13f * float(j) + 0.16f;
            const float xj = B + w * (30.0f * float(j) * pulse + 16.0f);
            const float yj = 91.0f - 14.0f * u * pulse + u * s;
            Path vein;
            vein.startNewSubPath(xj, yj);
            vein.quadraticTo(xj + 5.0f * w, yj - 8.0f * pulse, xj + (10.0f * f + 10.0f) * w * pulse,
                             yj - (12.0f * f + 9.0f) * pulse);
            g.setColour(leafColour);
            g.strokePath(vein, flatStroke(1.25f));
            Path blade;
            blade.addEllipse(xj + 7.0f * w * pulse, yj - 13.0f * pulse, 8.0f * pulse, 4.0f * pulse);
            // Each leaf blade is tilted outward, by −0.28·w plus the sway, about a point near its
            // tip.
            g.fillPath(blade, juce::AffineTransform::rotation(0.02f * s - 0.28f * w, xj + 10.0f * w * pulse,
                                                              yj - 10.0f * pulse));
        }
    }
}

void paintFlourishAndSprouts(juce::Graphics& g, float t)
{
    const auto& roles = palette();
    Path flourish;
    flourish.startNewSubPath(205.0f, 105.0f);
    flourish.cubicTo(360.0f, 80.0f, 525.0f, 116.0f, 690.0f, 94.0f);
    flourish.cubicTo(790.0f, 82.0f, 865.0f, 104.0f, 985.0f, 88.0f);
    g.setColour(roles.highlight.withAlpha(0.62f));
    g.strokePath(flourish, roundStroke(1.8f));

    std::array<juce::Point<float>, 12> roots;
    // Twelve sprouts are spaced 61 apart from x=250; each sways by at most 1.3 units around a
    // fixed height pattern.
    for (size_t j = 0; j < roots.size(); ++j)
        roots[j] = {250.0f + 61.0f * float(j) + 1.3f * std::sin(0.02f * t + float(j)),
                    100.0f - 8.0f * std::sin(0.55f * float(j))};
    Path sprouts;
    for (const auto [x, y] : roots)
    {
        sprouts.startNewSubPath(x, y);
        sprouts.quadraticTo(x + 4.0f, y - 13.0f, x + 13.0f, y - 16.0f);
    }
    g.strokePath(sprouts, flatStroke(1.0f));
    g.setColour(roles.highlight.withAlpha(0.75f));
    for (const auto [x, y] : roots)
        g.fillEllipse(x + 9.0f, y - 20.0f, 6.0f, 3.0f);
}

juce::Colour ornamentColour(int themeIndex)
{
    // Three theme indices get fixed ornament colours and every other theme uses the palette's
    // highlight; the alpha is 0.88 in all cases.
    const auto c = themeIndex == 6   ? juce::Colour(0xff67f5a5u)
                   : themeIndex == 7 ? juce::Colour(0xff55d8ffu)
                   : themeIndex == 8 ? juce::Colour(0xffe7aaffu)
                                     : palette().highlight;
    return c.withAlpha(0.88f);
}

void paintBranches(juce::Graphics& g, const SceneState& s, int sceneIndex)
{
    const auto& roles = palette();
    const float t = s.phase;
    // The two branches mirror each other from the top corners; H sways each tip up and down by as
    // much as 7 units.
    for (int w = 0; w < 2; ++w)
    {
        const float B = w == 0 ? 18.0f : 1006.0f, A = w == 0 ? 1.0f : -1.0f;
        const float H = 7.0f * std::sin(0.035f * t + 1.7f * float(w));
        Path branch;
        branch.startNewSubPath(B, 14.0f);
        branch.cubicTo(B + 38.0f * A, 24.0f, B + 71.0f * A, 54.0f, B + 142.0f * A, 77.0f + H);
        branch.cubicTo(B + 181.0f * A, 88.0f, B + 209.0f * A, 76.0f, B + 246.0f * A, 56.0f + H);
        g.setColour(roles.highlight.withAlpha(0.73f));
        g.strokePath(branch, roundStroke(1.7f));

        for (int k = 0; k < 8; ++k)
        {
            // Each stem's base height includes a share of H, so the stems ride the branch's sway
            // rather than floating.
            const float y0 = (0.105f * float(k) + 0.12f) * H + 5.0f * float(k) + 18.0f;
            const float x0 = B + A * (27.0f * float(k) + 24.0f);
            const float sw = 5.5f * std::sin(0.8f * float(k) + 0.045f * t + float(w));
            Path stem;
            stem.startNewSubPath(x0, y0);
            stem.quadraticTo(x0 + 8.0f * A, y0 - 15.0f, x0 + A * (sw + 17.0f), y0 - 21.0f);
            g.setColour(roles.highlight.withAlpha(0.68f));
            g.strokePath(stem, flatStroke(1.0f));
            // Each stem carries a creature head chosen by sceneIndex, bobbing by 2 units and
            // coloured by the theme's ornament colour.
            creatures::drawHeader(g, sceneIndex, x0 + A * (sw + 11.0f),
                                  y0 - 21.0f + 2.0f * std::sin(0.055f * t + float(k + w)),
                                  ornamentColour(s.themeIndex), t, k, w);
        }
    }
}

void paintShootingStars(juce::Graphics& g, float t)
{
    const auto& roles = palette();
    Path trails;
    for (int k = 0; k < 9; ++k)
    {
        // Nine stars drift right at 1.25 units per phase step; fmod wraps x over 1076 and the −26
        // lets each star enter and leave just off the 1024 canvas.
        const float x = std::fmod(139.0f * float(k) + 1.25f * t, 1076.0f) - 26.0f;
        const float y = 8.0f * float(k % 3) + 7.0f;
        trails.startNewSubPath(x - 12.0f, y + 3.0f);
        trails.lineTo(x + 3.0f, y - 1.0f);
    }
    g.setColour(roles.highlight.withAlpha(0.72f));
    g.strokePath(trails, roundStroke(1.4f));
    g.setColour(juce::Colour(0xffffedbdu).withAlpha(0.85f));
    for (int k = 0; k < 9; ++k)
    {
        // The heads repeat the trails' position formula, so each lands on the front end of its
        // trail.
        const float x = std::fmod(139.0f * float(k) + 1.25f * t, 1076.0f) - 26.0f;
        const float y = 8.0f * float(k % 3) + 7.0f;
        g.fillEllipse(x + 1.0f, y - 3.0f, 4.0f, 4.0f);
    }
}

void paintLogo(juce::Graphics& g)
{
    const auto& roles = palette();
    g.setColour(roles.highlight.withAlpha(0.18f));
    g.fillEllipse(52.0f, 52.0f, 60.0f, 60.0f);
    g.setColour(roles.highlight);
    g.drawEllipse(56.0f, 56.0f, 52.0f, 52.0f, 1.5f);
    Path wave;
    wave.startNewSubPath(64.0f, 82.0f);
    for (int l = 1; l <= 36; ++l)
        wave.lineTo(64.0f + float(l), 82.0f + 9.0f * std::sin(0.48f * float(l)));
    g.setColour(roles.accent);
    g.strokePath(wave, roundStroke(2.2f));
}
} // namespace

// An animation index of 0 follows the theme; any other value picks scene index−1, e.g. animation 3
// gives scene 2. Either result is clamped into the creatures' scene range.
int sceneIndexFor(int animationIndex, int themeIndex) noexcept
{
    return std::clamp(animationIndex != 0 ? animationIndex - 1 : themeIndex, 0, creatures::kNumScenes - 1);
}

float vineGrowth(float outputGainDb) noexcept
{
    // −24 dB gives 0 and +12 dB gives 1, linear between; e.g. 0 dB gives about 0.67.
    return std::clamp((outputGainDb + 24.0f) / 36.0f, 0.0f, 1.0f);
}

namespace scene
{
void paintHeaderBand(juce::Graphics& g, const SceneState& s)
{
    // Clouds go first so the ornaments lie over them.
    paintClouds(g, s.phase);
    paintHeaderOrnaments(g, s);
}

void paintHeaderOrnaments(juce::Graphics& g, const SceneState& s)
{
    // Cut out, not covered: the texts stay legible over a vine at full growth
    // and the ornaments keep their look around them.
    juce::Graphics::ScopedSaveState saved(g);
    // Empty text rectangles are skipped; each other one is grown by 3 and cut from the clip, which
    // the saved state restores afterwards.
    for (const auto& text : s.headerTexts)
        if (!text.isEmpty())
            g.excludeClipRegion(text.expanded(3.0f).getSmallestIntegerContainer());
    paintVines(g, s.phase, vineGrowth(s.outputGainDb));
    paintFlourishAndSprouts(g, s.phase);
    paintBranches(g, s, sceneIndexFor(s.animationIndex, s.themeIndex));
    paintShootingStars(g, s.phase);
}

void fillBands(juce::Graphics& g, const SceneState& s)
{
    const auto& roles = palette();
    g.setGradientFill(
        juce::ColourGradient(roles.panel, 0.0f, 0.0f, roles.deepAccent, 1024.0f, kHeaderBandBottom, false));
    g.fillRect(0.0f, 0.0f, 1024.0f, kHeaderBandBottom);
    // The page band between header and footer is filled only for non-plain backdrops; otherwise
    // the background shows through.
    if (s.backdrop != PageBackdrop::plain)
    {
        g.setGradientFill(s.backdrop == PageBackdrop::harmonics
                              ? harmonicsGradient()
                              : adaptiveGradient(s.backdrop == PageBackdrop::master));
        g.fillRect(0.0f, kHeaderBandBottom, 1024.0f, 546.0f);
    }
    const float Y = s.footerTop;
    juce::ColourGradient band(roles.panel, 0.0f, Y, roles.deepAccent, 1024.0f, 768.0f, false);
    // The mid stop sits at 0.48, and theme 6 takes the accent there instead of the highlight.
    band.addColour(0.48, (s.themeIndex == 6 ? roles.accent : roles.highlight).withAlpha(0.1f));
    g.setGradientFill(band);
    g.fillRect(0.0f, Y, 1024.0f, 768.0f - Y);
}
} // namespace scene

const juce::Image& SceneBands::picture(int width, int height, const SceneState& s)
{
    const auto& r = palette();
    juce::String k;
    // The key holds the size, backdrop, footer top, theme and six palette colours; while it stays
    // equal, the same image is returned without redrawing.
    k << width << "x" << height << " " << int(s.backdrop) << " " << s.footerTop << " " << s.themeIndex;
    for (auto c : {r.background, r.panel, r.edge, r.accent, r.deepAccent, r.highlight})
        k << " " << juce::String::toHexString(int(c.getARGB()));
    if (k != key || !image.isValid())
    {
        key = k;
        // The image is at least one pixel each way; the RGB format needs no alpha because the
        // background is filled first.
        image = juce::Image(juce::Image::RGB, std::max(width, 1), std::max(height, 1), false,
                            juce::SoftwareImageType());
        juce::Graphics g(image);
        g.fillAll(r.background);
        // This scales the 1024-wide design canvas to the picture's width; heights scale by the
        // same factor.
        g.addTransform(juce::AffineTransform::scale(float(width) / 1024.0f));
        scene::fillBands(g, s);
    }
    return image;
}

namespace scene
{
void paintMoving(juce::Graphics& g, const SceneState& s)
{
    // Most repaints cover a card or the header alone: a layer wholly outside
    // the area being drawn is not built at all. (The cards are translucent, so
    // each of their repaints redraws the backdrop under them.)
    const auto clip = g.getClipBounds().toFloat().expanded(2.0f);
    const float Y = s.footerTop;
    if (clip.intersects(juce::Rectangle<float>(0.0f, 0.0f, 1024.0f, kHeaderBandBottom)))
        paintHeaderBand(g, s);
    if (s.backdrop != PageBackdrop::plain &&
        clip.intersects(juce::Rectangle<float>(0.0f, kHeaderBandBottom, 1024.0f, Y - kHeaderBandBottom)))
    {
        // Between header and footer: the footer band covers what reaches it.
        juce::Graphics::ScopedSaveState saved(g);
        // The page layer is clipped to the band between header and footer, so it cannot draw into
        // either.
        g.reduceClipRegion(juce::Rectangle<float>(0.0f, kHeaderBandBottom, 1024.0f, Y - kHeaderBandBottom)
                               .getSmallestIntegerContainer());
        if (s.backdrop == PageBackdrop::harmonics)
            paintHarmonicsBand(g, s);
        else
            paintAdaptiveBand(g, s);
    }
    if (clip.intersects(juce::Rectangle<float>(50.0f, 50.0f, 64.0f, 64.0f)))
        paintLogo(g);
    // The footer test starts 30 units above footerTop, and its height runs to 768+30.
    if (clip.intersects(
            juce::Rectangle<float>(0.0f, Y - 30.0f, 1024.0f, 798.0f - Y))) // creatures reach a little above
        paintFooterBand(g, s);
}
} // namespace scene

void StillScene::paint(juce::Graphics& g, int width, int height, const SceneState& s)
{
    // The cache is built at physical pixels, so the scale is part of the key and the image size.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& r = palette();
    juce::String k;
    // The key includes the phase, so any phase change rebuilds the whole frame.
    k << width << "x" << height << "@" << scale << " " << s.phase << " " << s.themeIndex << " "
      << s.animationIndex << " " << int(s.backdrop) << " " << s.footerTop << " " << s.outputGainDb << " "
      << s.footerControls.toString();
    for (const auto& text : s.headerTexts)
        k << " " << text.toString();
    for (auto c : {r.background, r.panel, r.edge, r.accent, r.deepAccent, r.highlight, r.text})
        k << " " << juce::String::toHexString(int(c.getARGB()));
    if (k != key || !image.isValid())
    {
        key = k;
        // The bands' cache is used only at scale 1, where its window-sized picture maps pixel for
        // pixel.
        const bool exact = scale == 1.0f;
        image = juce::Image(juce::Image::RGB, std::max(juce::roundToInt(float(width) * scale), 1),
                            std::max(juce::roundToInt(float(height) * scale), 1), false,
                            juce::SoftwareImageType());
        juce::Graphics picture(image);
        picture.addTransform(juce::AffineTransform::scale(scale));
        // The bands' own picture is at the window's size: at another scale
        // they are drawn as vectors too.
        paintBackground(picture, width, height, s, exact ? &bands : nullptr);
    }
    // At other scales the image is drawn back at 1/scale, so its pixels land one-to-one on
    // physical pixels.
    if (scale == 1.0f)
        g.drawImageAt(image, 0, 0);
    else
        g.drawImageTransformed(image, juce::AffineTransform::scale(1.0f / scale));
}

void paintBackground(juce::Graphics& g, int width, int height, const SceneState& s, SceneBands* bands)
{
    const auto& roles = palette();
    // A zero or negative size gets the plain background and nothing more.
    if (width <= 0 || height <= 0)
    {
        g.fillAll(roles.background);
        return;
    }
    // The cached bands are drawn before the scaling transform, because that picture is already at
    // window size.
    if (bands != nullptr)
        g.drawImageAt(bands->picture(width, height, s), 0, 0);
    else
        g.fillAll(roles.background);
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::scale(float(width) / 1024.0f));
    if (bands == nullptr)
        scene::fillBands(g, s);
    scene::paintMoving(g, s);
    g.setColour(roles.highlight.withAlpha(0.75f));
    // A thin highlight rule is drawn across the design canvas at y=144.
    g.fillRect(24.0f, 144.0f, 976.0f, 1.2f);
}

} // namespace nuvela::ui
