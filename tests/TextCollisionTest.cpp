// No text meets another text or a line that matters: the limiter graph's
// names at any ceiling and threshold, the header's maker and version over the
// vines at any output gain, the footer's creatures beside page 0's controls,
// and no two texts of any page on top of each other.
#include "DrawnTexts.h"
#include "EditorTestSupport.h"
#include "ui/graphs/LimiterGraph.h"
#include "ui/scene/BackgroundScene.h"

#include <gtest/gtest.h>

namespace
{
juce::String where(const DrawnText& t)
{
    return "'" + t.text + "' at " + t.box.toNearestInt().toString();
}

// The pixels of a picture inside an area that something was drawn on.
int coveredPixels(const juce::Image& layer, juce::Rectangle<int> area)
{
    area = area.getIntersection(layer.getBounds());
    const juce::Image::BitmapData pixels(layer, juce::Image::BitmapData::readOnly);
    int covered = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            covered += pixels.getPixelColour(x, y).getAlpha() > 0 ? 1 : 0;
    return covered;
}

// One of the scene's layers alone, on a transparent picture of the window.
template <typename PaintLayer> juce::Image layerAlone(const juce::Component& window, PaintLayer&& paintLayer)
{
    juce::Image layer(juce::Image::ARGB, window.getWidth(), window.getHeight(), true,
                      juce::SoftwareImageType());
    juce::Graphics g(layer);
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(window.getWidth()) / 1024.0f));
    paintLayer(g);
    return layer;
}
} // namespace

TEST_F(EditorFixture, LimiterGraphNamesMeetNoTextAndNoLine)
{
    open();
    editor->showPage(pageNo(3));
    auto* graph = findOfType<nuvela::ui::LimiterGraph>(*editor);
    ASSERT_NE(graph, nullptr);
    for (float ceiling : {0.0f, -12.0f})
        for (float low : {0.0f, -24.0f})
            for (float mid : {0.0f, -24.0f})
            {
                set("limiterMasterCeiling", ceiling);
                set("limiterLow", low);
                set("limiterMid", mid);
                set("limiterHigh", -12.0f);
                const auto texts = textsDrawnBy(*graph, *editor);
                ASSERT_GE(texts.size(), 10u); // title, five scale figures, four names

                // The plot's lines, in the window: the scale every 6 dB, the
                // ceiling and the three thresholds, from left to right.
                const auto area = editor->getLocalArea(graph, graph->getLocalBounds()).toFloat();
                const float top = area.getY() + 25.0f, height = area.getHeight() - 50.0f;
                const float left = area.getX() + 40.0f, right = area.getRight() - 40.0f;
                std::vector<float> lines;
                for (float db : {0.0f, -6.0f, -12.0f, -18.0f, -24.0f, ceiling, low, mid, -12.0f})
                    lines.push_back(std::round(top + height * -db / 24.0f - area.getY()) + area.getY());

                const juce::String situation = "ceiling " + juce::String(ceiling) + ", LOW " +
                                               juce::String(low) + ", MID " + juce::String(mid) + ": ";
                for (size_t i = 0; i < texts.size(); ++i)
                {
                    for (size_t j = i + 1; j < texts.size(); ++j)
                        EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                            << situation << where(texts[i]) << " meets " << where(texts[j]);
                    const auto& box = texts[i].box;
                    for (float y : lines)
                        EXPECT_FALSE(box.getRight() > left && box.getX() < right && y + 0.5f > box.getY() &&
                                     y - 0.5f < box.getBottom())
                            << situation << where(texts[i]) << " lies on the line at y " << y;
                }
            }
}

TEST_F(EditorFixture, MakerAndVersionStayClearOfTheVinesAtAnyOutputGain)
{
    open();
    editor->showPage(pageNo(0));
    for (float gain : {-12.0f, 0.0f, 12.0f})
    {
        set("outputGain", gain);
        for (int tick = 0; tick < 5; ++tick)
            editor->timerCallback();
        auto scene = editor->sceneState();
        ASSERT_FLOAT_EQ(scene.outputGainDb, gain);
        for (const char* id : {"maker", "version", "title"})
        {
            const auto texts = textsDrawnBy(child(id), *editor);
            ASSERT_FALSE(texts.empty()) << id;
            // The vines sway and grow with the phase: a stretch of it.
            for (float phase = 0.0f; phase < 600.0f; phase += 23.0f)
            {
                scene.phase = phase;
                const auto ornaments = layerAlone(*editor, [&](juce::Graphics& g)
                                                  { nuvela::ui::scene::paintHeaderOrnaments(g, scene); });
                for (const auto& t : texts)
                    EXPECT_EQ(coveredPixels(ornaments, t.box.getSmallestIntegerContainer()), 0)
                        << "output " << gain << " dB, phase " << phase << ": " << where(t);
            }
        }
    }
}

TEST_F(EditorFixture, FooterCreaturesWalkClearOfPageZerosControls)
{
    open();
    editor->showPage(pageNo(0));
    auto scene = editor->sceneState();
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> keepClear;
    for (const char* id : {"chainCaption", "chainList", "save", "load"})
        keepClear.emplace_back(id, boundsInWindow(child(id)));
    for (const auto& t : textsDrawnBy(child("chainCaption"), *editor))
        keepClear.emplace_back(t.text, t.box.getSmallestIntegerContainer());
    auto& cards = editor->getPage(pageNo(0)).cards();
    for (int i = 0; i < cards.size(); ++i)
        keepClear.emplace_back(cards[i].getCardTitle(), boundsInWindow(cards[i]));
    for (int animation = 0; animation < 10; ++animation)
    {
        scene.animationIndex = animation;
        for (float phase = 0.0f; phase < 2000.0f; phase += 37.0f)
        {
            scene.phase = phase;
            const auto creatures = layerAlone(*editor, [&](juce::Graphics& g)
                                              { nuvela::ui::scene::paintFooterCreatures(g, scene); });
            ASSERT_GT(coveredPixels(creatures, creatures.getBounds()), 0);
            for (const auto& [what, area] : keepClear)
                EXPECT_EQ(coveredPixels(creatures, area), 0)
                    << "animation " << animation << ", phase " << phase << ": a creature on " << what;
        }
    }
}

// On every page, in a dark and the light palette, no text is drawn on another.
TEST_F(EditorFixture, NoTextIsDrawnOverAnotherOnAnyPage)
{
    open();
    onEveryPage({0, 2},
                [&](int palette, int page)
                {
                    const auto texts = textsDrawnBy(*editor, *editor);
                    for (size_t i = 0; i < texts.size(); ++i)
                        for (size_t j = i + 1; j < texts.size(); ++j)
                            EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                                << "palette " << palette << ", page " << page << ": " << where(texts[i])
                                << " meets " << where(texts[j]);
                });
}
