// The plant knob's visible rules, read back from pixels, and the button font rule.
#include "ui/look/NatureLookAndFeel.h"
#include "ui/look/EmbeddedFonts.h"
#include "ui/look/Palette.h"
#include "ui/look/TitleFont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kStart = juce::MathConstants<float>::pi * 1.2f;
constexpr float kEnd = juce::MathConstants<float>::pi * 2.8f;
const juce::Colour kFill(0xff00ff00); // the knob's rotary-fill colour, odd leaves

juce::Image drawKnob(int size, float position, float phase = 0.0f)
{
    nuvela::ui::NatureLookAndFeel lookAndFeel;
    lookAndFeel.phase = phase;
    juce::Slider slider;
    slider.setColour(juce::Slider::rotarySliderFillColourId, kFill);
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    lookAndFeel.drawRotarySlider(g, 0, 0, size, size, position, kStart, kEnd, slider);
    return image;
}

// Leaf tip ellipse centres for a 100 px knob at phase 0, worked out by hand:
// D = 84, centre (50, 48), r = 42, Q = 30.24.
struct Leaf
{
    float x, y;
};
Leaf leafCentre(int i)
{
    const float q = 30.24f;
    const float bases[4][2] = {{50 - 0.13f * q, 48 + 0.35f * q},
                               {50 + 0.05f * q, 48 + 0.02f * q},
                               {50 - 0.03f * q, 48 - 0.30f * q},
                               {50 - 0.03f * q, 48 - 0.30f * q}};
    const float offsets[4][2] = {{-0.34f, -0.13f}, {0.35f, -0.10f}, {-0.30f, -0.16f}, {0.30f, -0.18f}};
    const float sway = 2.2f * std::sin(static_cast<float>(i));
    return {bases[i][0] + offsets[i][0] * q + sway, bases[i][1] + offsets[i][1] * q - 0.1f};
}

bool close(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2 &&
           std::abs(a.getBlue() - b.getBlue()) <= 2;
}

// Leaves 0 and 2 take the palette highlight, 1 and 3 the fill colour.
bool leafShows(const juce::Image& image, int i)
{
    const auto c = leafCentre(i);
    const auto pixel = image.getPixelAt(static_cast<int>(c.x), static_cast<int>(c.y));
    return close(pixel, i % 2 == 0 ? nuvela::ui::palette().highlight : kFill);
}
} // namespace

TEST(NatureKnob, LeavesAppearAtFifthsOfTheRange)
{
    nuvela::ui::selectPalette(0);
    struct Case
    {
        float position;
        int leaves;
    };
    for (const auto c : {Case{0.0f, 0}, Case{0.19f, 0}, Case{0.2f, 1}, Case{0.39f, 1}, Case{0.4f, 2},
                         Case{0.6f, 3}, Case{0.7f, 3}, Case{0.8f, 4}, Case{1.0f, 4}})
    {
        const auto image = drawKnob(100, c.position);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(leafShows(image, i), i < c.leaves) << "leaf " << i << " at " << c.position;
    }
}

TEST(NatureKnob, LeavesSwayWithThePhase)
{
    nuvela::ui::selectPalette(0);
    // sway = 2.2 sin(0.035 phase + i): phase 0 puts leaf 0 at its tip; a phase
    // of pi / 0.07 swings it 2.2 px right, away from a point left of its centre.
    const auto still = drawKnob(100, 1.0f, 0.0f);
    const auto swayed = drawKnob(100, 1.0f, juce::MathConstants<float>::pi / 0.07f);
    const auto c = leafCentre(0);
    const int leftEdge = static_cast<int>(c.x - 1.5f);
    EXPECT_TRUE(close(still.getPixelAt(leftEdge, static_cast<int>(c.y)), nuvela::ui::palette().highlight));
    EXPECT_FALSE(close(swayed.getPixelAt(leftEdge, static_cast<int>(c.y)), nuvela::ui::palette().highlight));
}

TEST(NatureKnob, StemReachesTheTopOnlyAtFullValue)
{
    nuvela::ui::selectPalette(0);
    // P4 = (50 + 0.1 Q, 48 - 0.7 Q); the stem colour is a dark brown.
    const int x = static_cast<int>(50 + 0.1f * 30.24f), y = static_cast<int>(48 - 0.7f * 30.24f + 1.5f);
    const auto stemColour = juce::Colour(0xff5d431d);
    const auto full = drawKnob(100, 1.0f).getPixelAt(x, y);
    const auto most = drawKnob(100, 0.7f).getPixelAt(x, y);
    EXPECT_LT(std::abs(full.getRed() - stemColour.getRed()), 40);
    EXPECT_GT(std::abs(most.getRed() - stemColour.getRed()), 60);
}

TEST(NatureKnob, SmallKnobsHaveNoFace)
{
    nuvela::ui::selectPalette(0);
    // A point 4 px right and 4 px above the centre sits on the gold face of a
    // 60 px knob; at 42 px the face has size 0 and the dark body shows there.
    const auto facePixel = [](int size)
    {
        const auto image = drawKnob(size, 0.0f);
        return image.getPixelAt(size / 2 + 4, static_cast<int>(0.48f * size) - 4);
    };
    EXPECT_GT(facePixel(60).getRed(), 0x90);
    EXPECT_LT(facePixel(42).getRed(), 0x30);
    EXPECT_LT(facePixel(20).getRed(), 0x30); // smaller than the ring itself: still safe to draw
}

TEST(NatureLookAndFeel, TextButtonFontRule)
{
    nuvela::ui::NatureLookAndFeel lookAndFeel;
    juce::TextButton button("ON");
    struct Case
    {
        const char* text;
        int buttonHeight;
        float fontHeight;
    };
    const Case cases[] = {{"ON", 10, 11.0f}, {"ON", 20, 11.0f},           {"ON", 24, 13.2f},
                          {"ON", 40, 16.0f}, {"\xe2\x8f\xbb", 10, 22.0f}, {"\xe2\x8f\xbb", 60, 22.0f}};
    for (const auto& c : cases)
    {
        button.setButtonText(juce::String::fromUTF8(c.text));
        const auto font = lookAndFeel.getTextButtonFont(button, c.buttonHeight);
        EXPECT_FLOAT_EQ(font.getHeight(), c.fontHeight) << c.text << " " << c.buttonHeight;
        EXPECT_TRUE(font.isBold());
    }
}

// While the embedded faces are held, every text finds them: the framework's
// sans (plain and bold) is DejaVu Sans, the titles' serif DejaVu Serif.
// (The screenshot test shows the editor drawing the same picture with no
// system font reachable at all.)
TEST(EmbeddedFonts, EveryTextFindsTheCompiledInFaces)
{
    nuvela::ui::EmbeddedFonts::install();
    const struct
    {
        juce::Font font;
        const char* name;
        const char* style;
    } cases[] = {
        {juce::Font(12.0f), "DejaVu Sans", "Book"},
        {juce::Font(12.0f, juce::Font::bold), "DejaVu Sans", "Bold"},
        {nuvela::ui::titleFont(30.0f), "DejaVu Serif", "Bold"},
        {juce::Font(juce::Font::getDefaultSerifFontName(), 12.0f, juce::Font::plain), "DejaVu Serif", "Book"},
    };
    for (const auto& c : cases)
    {
        const auto face = c.font.getTypefacePtr();
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->getName(), c.name);
        EXPECT_EQ(face->getStyle(), c.style) << c.name;
    }
}
