// The window's backdrop: the nine scenes, the automatic choice, the vines and
// the footer's place per page.
#include "ui/scene/BackgroundScene.h"
#include "editor/Page.h"
#include "ui/look/Palette.h"

#include <gtest/gtest.h>

#include <set>

using nuvela::ui::SceneState;

namespace
{
// The scene as the window draws it behind a page (0, 2..7).
SceneState onPage(int page, float phase = 0.0f, int palette = 0, float gainDb = 0.0f)
{
    const auto& spec = nuvela::editor::pageSpec(nuvela::editor::pageFromNumber(page).value());
    return {.phase = phase,
            .themeIndex = palette,
            .backdrop = spec.backdrop,
            .footerTop = spec.footerTop,
            .outputGainDb = gainDb};
}

juce::Image paintScene(const SceneState& s, int width = 800, int height = 600)
{
    // Transparent to begin with: whatever the backdrop leaves unpainted shows.
    juce::Image image(juce::Image::ARGB, std::max(width, 1), std::max(height, 1), true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    nuvela::ui::paintBackground(g, width, height, s);
    return image;
}

// A fingerprint of the pixels where a scene's creatures live: the header's
// branches, the ARMONICOS band and the footer. (Birds and doves share their
// header and footer forms and differ in the band.)
juce::int64 creaturesPrint(const juce::Image& image)
{
    juce::MemoryOutputStream bytes;
    for (auto area : {juce::Rectangle<int>(0, 0, 800, 80), juce::Rectangle<int>(0, 440, 800, 80),
                      juce::Rectangle<int>(0, 540, 800, 60)})
        for (int y = area.getY(); y < area.getBottom(); y += 2)
            for (int x = area.getX(); x < area.getRight(); x += 2)
                bytes.writeInt(int(image.getPixelAt(x, y).getARGB()));
    return juce::String::toHexString(bytes.getData(), int(bytes.getDataSize()), 0).hashCode64();
}
} // namespace

TEST(BackgroundScene, SceneChoiceVinesAndFooter)
{
    // Automatic: the palette's own scene; otherwise the chosen one whatever the palette.
    EXPECT_EQ(nuvela::ui::sceneIndexFor(0, 3), 3); // "Negro y rojo" brings the saucers
    EXPECT_EQ(nuvela::ui::sceneIndexFor(2, 3), 1); // "Aves"
    EXPECT_EQ(nuvela::ui::sceneIndexFor(9, 0), 8);
    EXPECT_EQ(nuvela::ui::vineGrowth(-30.0f), 0.0f);
    EXPECT_EQ(nuvela::ui::vineGrowth(-24.0f), 0.0f);
    EXPECT_FLOAT_EQ(nuvela::ui::vineGrowth(-6.0f), 0.5f);
    EXPECT_EQ(nuvela::ui::vineGrowth(12.0f), 1.0f);
    const std::pair<int, float> footers[] = {{0, 694}, {2, 694}, {3, 660}, {4, 664},
                                             {5, 694}, {6, 680}, {7, 650}};
    for (auto [page, top] : footers)
        EXPECT_EQ(onPage(page).footerTop, top) << page;
}

TEST(BackgroundScene, EveryScenePaintsAtSeveralPhasesAndLooksItsOwn)
{
    nuvela::ui::selectPalette(0);
    std::set<juce::int64> looks;
    for (int animation = 1; animation <= 9; ++animation)
    {
        juce::int64 first = 0;
        for (float phase : {0.0f, 333.3f, 1119.9f})
        {
            auto s = onPage(4, phase); // the page that shows the scene's band as well
            s.animationIndex = animation;
            const auto print = creaturesPrint(paintScene(s));
            if (phase == 0.0f)
                first = print;
            else
                EXPECT_NE(print, first) << "scene " << animation << " does not move";
        }
        looks.insert(first);
    }
    EXPECT_EQ(looks.size(), 9u); // nine different scenes

    // Each page's backdrop, every palette, any size, the output gain at its ends.
    for (int palette = 0; palette < nuvela::ui::kNumPalettes; ++palette)
    {
        nuvela::ui::selectPalette(palette);
        for (int page : {0, 2, 3, 4, 5, 6, 7})
            for (float gain : {-24.0f, 12.0f})
            {
                const auto s = onPage(page, 500.0f, palette, gain);
                const auto image = paintScene(s);
                int holes = 0;
                for (int y = 0; y < 600; y += 7)
                    for (int x = 0; x < 800; x += 7)
                        holes += image.getPixelAt(x, y).isOpaque() ? 0 : 1;
                EXPECT_EQ(holes, 0) << "palette " << palette << ", page " << page
                                    << ": the backdrop covers the window";
            }
    }
    nuvela::ui::selectPalette(0);
    for (auto size : {std::pair{0, 0}, std::pair{1, 1}, std::pair{1600, 1200}})
        paintScene({}, size.first, size.second);
}

TEST(BackgroundScene, PagesBetweenHeaderAndFooterShowTheirOwnBackdrop)
{
    nuvela::ui::selectPalette(0);
    const auto background = nuvela::ui::palette().background;
    // Middle of the window: the plain background on the pages without a backdrop.
    for (int page : {0, 2, 3, 6})
        EXPECT_EQ(paintScene(onPage(page, 100.0f)).getPixelAt(400, 250), background) << page;
    for (int page : {4, 5, 7})
        EXPECT_NE(paintScene(onPage(page, 100.0f)).getPixelAt(400, 250), background) << page;
}
